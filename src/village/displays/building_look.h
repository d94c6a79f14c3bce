// How a village building looks beyond its construction state: the model tier its level
// shows, the parts shown only while it is selected (name and level labels, the footprint
// under it, tinted green on free ground and red over another building), the village's
// build grid shown only while a building is selected to be moved, and small motions
// (a bobbing, spinning ready icon; a hammer swinging on the scaffold).
#pragma once

#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace village {

/// The model's look by "nivel"+id: tier 1 below level `tier2`, tier 2 from `tier2`, tier 3
/// from `tier3`. At tier N the model's children "Tier 2" ... "Tier N" show (each tier adds
/// parts to the one before), the model is scaled by 1, `grow2` or `grow3`, and every part
/// with a `TierColour` takes that tier's colour.
class TierByLevel : public engine::Component {
 public:
  int tipo = 0;              ///< building id
  engine::ObjectRef model;   ///< the model: its parts, "Tier 2" and "Tier 3"
  int tier2 = 4, tier3 = 7;  ///< first levels of tiers 2 and 3
  float grow2 = 1.07f, grow3 = 1.14f;
  int shownTier = 0;  ///< the tier shown now (0 before the first frame)

  /// The tier a level shows (levels 0 and below show tier 1).
  static int tierFor(int nivel, int tier2, int tier3);

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<TierByLevel>& r) {
    r.field("tipo", &TierByLevel::tipo)
        .field("model", &TierByLevel::model)
        .field("tier2", &TierByLevel::tier2)
        .field("tier3", &TierByLevel::tier3)
        .field("grow2", &TierByLevel::grow2)
        .field("grow3", &TierByLevel::grow3);
  }

 private:
  void show(engine::GameObject& m, int tier);
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey nivelKey_;
};

/// A model part's colour at tiers 1, 2 and 3 (the part's shape takes it; see TierByLevel).
class TierColour : public engine::Component {
 public:
  engine::Color colour1, colour2, colour3;

  static void reflect(engine::Reflect<TierColour>& r) {
    r.field("colour1", &TierColour::colour1)
        .field("colour2", &TierColour::colour2)
        .field("colour3", &TierColour::colour3);
  }
};

/// Shows `labels` and `footprint` exactly while `body` has the selected scale (4.4).
class SelectedParts : public engine::Component {
 public:
  engine::ObjectRef body, labels, footprint;

  /// Whether a body with this local x scale is the selected one.
  static bool isSelectedScale(float x);

  void update() override;

  static void reflect(engine::Reflect<SelectedParts>& r) {
    r.field("body", &SelectedParts::body)
        .field("labels", &SelectedParts::labels)
        .field("footprint", &SelectedParts::footprint);
  }
};

/// The footprint shown under a selected building: its shape is `free` while the building's
/// ground (the box collider of `area`) overlaps no other building's (objects tagged
/// "predio"), `blocked` while it does.
class FootprintTint : public engine::Component {
 public:
  engine::ObjectRef area;
  engine::Color free{0.2f, 0.85f, 0.3f, 0.55f};
  engine::Color blocked{0.9f, 0.15f, 0.15f, 0.6f};
  bool overlapping = false;  ///< this frame's result

  /// Whether two ground rectangles (centre x, z and full extent x, z) overlap.
  static bool overlaps(float ax, float az, float aw, float ad, float bx, float bz, float bw,
                       float bd);

  void lateUpdate() override;

  static void reflect(engine::Reflect<FootprintTint>& r) {
    r.field("area", &FootprintTint::area)
        .field("free", &FootprintTint::free)
        .field("blocked", &FootprintTint::blocked);
  }
};

/// Shows `grid` exactly while "blockmove" is 1 (a building is selected and a drag moves it).
class BuildGridDisplay : public engine::Component {
 public:
  engine::ObjectRef grid;

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<BuildGridDisplay>& r) {
    r.field("grid", &BuildGridDisplay::grid);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey blockmoveKey_;
};

/// Moves its object up and down by `bob` around where it started, `bobSpeed` cycles a
/// second, spins it `spin` degrees a second about Y and swings it `swing` degrees about Z.
class Wobble : public engine::Component {
 public:
  float bob = 0.0f, bobSpeed = 1.0f, spin = 0.0f, swing = 0.0f, swingSpeed = 1.0f;

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<Wobble>& r) {
    r.field("bob", &Wobble::bob)
        .field("bobSpeed", &Wobble::bobSpeed)
        .field("spin", &Wobble::spin)
        .field("swing", &Wobble::swing)
        .field("swingSpeed", &Wobble::swingSpeed);
  }

 private:
  glm::vec3 home_{0.0f};
  float t_ = 0.0f;
};

}  // namespace village

namespace village {

/// Shows as many of its object's children (the wall segments, in the order they go up) as
/// the village owns walls ("wp_muro"), and hides the rest.
class WallRow : public engine::Component {
 public:
  int shownCount = -1;  ///< segments shown now (-1 before the first frame)

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<WallRow>&) {}

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey countKey_;
};

}  // namespace village
