// What the village shows when something happens to a building: a collection rises as a
// floating "+N" over a burst of coins or drops; a finished construction bursts.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"

namespace village {

/// A world label that rises `rise` units a second and fades out over `lifetime` seconds,
/// then destroys its object.
class RisingLabel : public engine::Component {
 public:
  float rise = 1.5f, lifetime = 1.2f;
  float age = 0.0f;  ///< seconds since it appeared

  /// The label's opacity at an age: full at 0, none from the lifetime on.
  static float alphaAt(float age, float lifetime);

  void update() override;

  static void reflect(engine::Reflect<RisingLabel>& r) {
    r.field("rise", &RisingLabel::rise).field("lifetime", &RisingLabel::lifetime);
  }

 private:
  float startAlpha_ = -1.0f;
};

/// Watches its building: when the producer on the same object (goldmine, elixirmine) pays
/// out, shows `collectFx` as it starts and a "+N" (`floatingText` prefab) when it ends; when
/// "build"+id goes from 1 (building) to 2 (done), shows `completeFx`. Prefab names are under
/// assets/prefabs.
class BuildingFeedback : public engine::Component {
 public:
  int tipo = 0;           ///< building id
  std::string collectFx;  ///< e.g. "fx/coins"; empty on buildings that produce nothing
  std::string completeFx = "fx/level_up";
  std::string floatingText = "buildings/floating_text";
  float height = 2.0f;    ///< world height above the building the effects start at
  int lastCollected = 0;  ///< the amount the last "+N" showed

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<BuildingFeedback>& r) {
    r.field("tipo", &BuildingFeedback::tipo)
        .field("collectFx", &BuildingFeedback::collectFx)
        .field("completeFx", &BuildingFeedback::completeFx)
        .field("floatingText", &BuildingFeedback::floatingText)
        .field("height", &BuildingFeedback::height);
  }

 private:
  void spawn(const std::string& prefab) const;
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey buildKey_;
  int lastBuild_ = -1;
  platform::PrefKey goldKey_, elixirKey_;
  bool collecting_ = false;  ///< a collection is being paid out
  int currencyAtStart_ = 0;  ///< the currency when it began
  int currencyLastFrame_ = 0;
};

}  // namespace village
