// The building's look by level and selection: model tiers, selected-only parts, the
// footprint tint, the build grid and the small motions of icons and tools.
#include "village/displays/building_look.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"
#include "engine/shape.h"
#include "state/save_keys.h"
#include "village/common/ground_rect.h"
#include "village/common/labels.h"

namespace village {

QUILL_COMPONENT(TierByLevel);
QUILL_COMPONENT(TierColour);
QUILL_COMPONENT(SelectedParts);
QUILL_COMPONENT(FootprintTint);
QUILL_COMPONENT(BuildGridDisplay);
QUILL_COMPONENT(Wobble);
QUILL_COMPONENT(WallRow);

// The higher threshold is tested first, so a level that meets both gets tier 3. With thresholds 4
// and 7, level 3 gives 1, level 4 gives 2 and level 7 gives 3.
int TierByLevel::tierFor(int nivel, int tier2, int tier3) {
  if (nivel >= tier3) return 3;
  if (nivel >= tier2) return 2;
  return 1;
}

void TierByLevel::start() {
  prefs_ = &service<platform::PrefsStore>();
  nivelKey_ = state::SaveKeys::nivel.intern(*prefs_, tipo);
}

void TierByLevel::update() {
  engine::GameObject* m = model.get();
  // Leaving before shownTier is written keeps the change pending, so the tier is applied in the
  // first frame the model resolves.
  if (!m) return;
  const int tier = tierFor(prefs_->getInt(nivelKey_), tier2, tier3);
  // tierFor returns 1 to 3, so the initial 0 never matches and the first frame with a model runs
  // show.
  if (tier == shownTier) return;
  shownTier = tier;
  show(*m, tier);
}

void TierByLevel::show(engine::GameObject& m, int tier) {
  for (engine::GameObject* child : m.children()) {
    if (child->name() == "Tier 2" || child->name() == "Tier 3") {
      // Tiers add up: at tier 3 both children pass (3 >= 2 and 3 >= 3), at tier 2 only "Tier 2"
      // does. Only direct children of the model are matched by name.
      const bool on = tier >= (child->name() == "Tier 2" ? 2 : 3);
      if (child->activeSelf() != on) child->setActive(on);
    }
  }
  const float grow = tier == 3 ? grow3 : tier == 2 ? grow2 : 1.0f;
  // The scale is set outright, not multiplied, so repeated tier changes don't compound; it also
  // replaces any scale the model was given.
  m.transform().setLocalScale(glm::vec3(grow));
  for (TierColour* part : m.getComponentsInChildren<TierColour>(true)) {
    if (auto* shape = part->gameObject().getComponent<engine::Shape>()) {
      shape->color = tier == 3 ? part->colour3 : tier == 2 ? part->colour2 : part->colour1;
    }
  }
}

bool SelectedParts::isSelectedScale(float x) {
  // The selection scales the body to exactly 4.4 (see BuildingStateDisplay::kSelectedScale);
  // the tolerance only absorbs float rounding.
  return std::abs(x - 4.4f) < 1e-4f;
}

void SelectedParts::update() {
  const engine::GameObject* b = body.get();
  // Without a body, the labels and footprint keep the visibility they had.
  if (!b) return;
  const bool selected = isSelectedScale(b->transform().localScale().x);
  setShown(labels, selected);
  setShown(footprint, selected);
}

bool FootprintTint::overlaps(float ax, float az, float aw, float ad, float bx, float bz, float bw,
                             float bd) {
  return groundOverlaps({ax, az, aw, ad}, {bx, bz, bw, bd});
}

void FootprintTint::lateUpdate() {
  // After the updates, so a building the drag moved this frame is tested where it now is.
  const engine::GameObject* mine = area.get();
  if (!mine) return;
  overlapping = overlapsAnotherBuilding(*mine, scene());
  if (auto* shape = gameObject().getComponent<engine::Shape>()) {
    shape->color = overlapping ? blocked : free;
  }
}

void BuildGridDisplay::start() {
  prefs_ = &service<platform::PrefsStore>();
  blockmoveKey_ = prefs_->key(state::SaveKeys::blockmove);
}

void BuildGridDisplay::update() {
  setShown(grid, prefs_->getInt(blockmoveKey_) == 1);
}

void Wobble::start() {
  // update offsets from this position each frame, so the bob doesn't drift; a local position set
  // elsewhere later is overwritten.
  home_ = transform().localPosition();
}

void Wobble::update() {
  // Kept within a minute so the angles stay precise however long the village runs.
  t_ = std::fmod(t_ + engine().time().deltaTime, 60.0f);
  constexpr float kTau = 6.2831853f;
  glm::vec3 p = home_;
  p.y += bob * std::sin(t_ * bobSpeed * kTau);
  transform().setLocalPosition(p);
  const float swingAngle = swing * std::sin(t_ * swingSpeed * kTau);
  transform().setLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, spin * t_, swingAngle))));
}

void WallRow::start() {
  prefs_ = &service<platform::PrefsStore>();
  countKey_ = prefs_->key(state::SaveKeys::wp_muro);
}

void WallRow::update() {
  // The clamp also keeps a negative count from equalling the initial shownCount of -1, which would
  // skip the first pass.
  const int owned = std::max(prefs_->getInt(countKey_), 0);
  if (owned == shownCount) return;
  shownCount = owned;
  int n = 0;
  for (engine::GameObject* segment : gameObject().children()) {
    // With 3 owned, children 0, 1 and 2 show; a count above the number of children shows them all.
    const bool on = n++ < owned;
    if (segment->activeSelf() != on) segment->setActive(on);
  }
}

}  // namespace village
