// The building-state displays' frame: scaffold, model, driven component and arrow by state.
#include "village/displays/building_state_display.h"

#include <cmath>

#include "engine/game_object.h"
#include "state/save_keys.h"
#include "village/common/labels.h"

namespace village {

QUILL_COMPONENT(ger_building);
QUILL_COMPONENT(gerbuildin3);
QUILL_COMPONENT(gerbuilding4);
QUILL_COMPONENT(gerbuildingready);
QUILL_COMPONENT(ger_building2);

void BuildingStateDisplay::bindKeys() {
  if (prefs_) return;
  using state::SaveKeys;
  prefs_ = &service<platform::PrefsStore>();
  buildKey_ = SaveKeys::build.intern(*prefs_, tipo);
  nivelKey_ = SaveKeys::nivel.intern(*prefs_, tipo);
  buildingKey_ = prefs_->key(SaveKeys::building);
}

void BuildingStateDisplay::start() {
  bindKeys();
}

void BuildingStateDisplay::showParts(bool scaffold, bool model) {
  setShown(progresso, scaffold);
  setShown(pronto, model);
}

void BuildingStateDisplay::drive(bool on) {
  if (engine::Component* c = driven(); c && c->enabled() != on) c->setEnabled(on);
}

void BuildingStateDisplay::arrowBySelection() {
  const engine::GameObject* body = base1.get();
  if (!body) return;
  // The placement scales the selected body to exactly 4.4; the tolerance only absorbs the
  // float rounding of that value.
  setShown(setaverde, std::abs(body->transform().localScale().x - kSelectedScale) < 1e-4f);
}

void BuildingStateDisplay::updateProducer() {
  if (build1 == 0 || (build1 == 1 && nivel <= 0)) {
    drive(false);
    showParts(true, false);
  } else if (build1 == 1) {
    // Upgrading: the producer goes on producing under the scaffold.
    drive(true);
    showParts(true, true);
  } else if (build1 == 2) {
    drive(true);
    showParts(false, true);
  }
  // From 20 held on the ready bubble shows and the arrow keeps its state.
  if (held() < kHeldArrowLimit) arrowBySelection();
}

void BuildingStateDisplay::updateBuilding() {
  if (build1 == 0) {
    drive(false);
    showParts(true, false);
  } else if (build1 == 1 && nivel > 0) {
    // Upgrading: the building's level row stands still until it completes.
    drive(false);
    showParts(true, true);
  } else if (build1 == 1) {
    showParts(true, false);
  } else if (build1 == 2) {
    drive(true);
    showParts(false, true);
  }
  arrowBySelection();
}

void BuildingStateDisplay::update() {
  bindKeys();
  build1 = prefs_->getInt(buildKey_);
  nivel = prefs_->getInt(nivelKey_);
  switch (rule_) {
    case Rule::Producer:
      updateProducer();
      break;
    case Rule::Building:
      updateBuilding();
      break;
    case Rule::ArrowOnly:
      arrowBySelection();
      break;
  }
}

void BuildingStateDisplay::onMouseDown() {
  bindKeys();
  prefs_->setInt(buildingKey_, tipo);
}

void ger_building2::awake() {
  bindKeys();
  build1 = prefs_->getInt(buildKey_);
}

void ger_building2::start() {
  BuildingStateDisplay::start();
  if (build1 == 0) prefs_->setInt(buildKey_, 2);
}

}  // namespace village
