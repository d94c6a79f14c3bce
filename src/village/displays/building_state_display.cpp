// The building-state displays' frame: scaffold, model, driven component and arrow by state.
#include "village/displays/building_state_display.h"

#include "engine/game_object.h"
#include "state/save_keys.h"
#include "village/displays/producer_view.h"

namespace village {

QUILL_COMPONENT(ger_building);
QUILL_COMPONENT(gerbuildin3);
QUILL_COMPONENT(gerbuilding4);
QUILL_COMPONENT(gerbuildingready);
QUILL_COMPONENT(ger_building2);

namespace {

void show(const engine::ObjectRef& object, bool visible) {
  if (engine::GameObject* o = object.get()) o->setActive(visible);
}

}  // namespace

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

engine::Component* BuildingStateDisplay::driven() {
  if (drivenType_.empty()) return nullptr;
  engine::GameObject* object = scriptgold.get();
  if (object != drivenObject_) {
    drivenObject_ = object;
    driven_ = object ? object->getComponent(drivenType_) : nullptr;
  }
  return driven_;
}

void BuildingStateDisplay::showParts(bool scaffold, bool model) {
  show(progresso, scaffold);
  show(pronto, model);
}

void BuildingStateDisplay::drive(bool on) {
  if (engine::Component* c = driven()) c->setEnabled(on);
}

void BuildingStateDisplay::arrowBySelection() {
  engine::GameObject* body = base1.get();
  if (!body) return;
  show(setaverde, body->transform().localScale.x == kSelectedScale);
}

bool BuildingStateDisplay::producerHoldsLittle() {
  const auto* producer = dynamic_cast<const ProducerView*>(driven());
  return !producer || producer->heldAmount() < kHeldArrowLimit;
}

void BuildingStateDisplay::update() {
  bindKeys();
  build1 = prefs_->getInt(buildKey_);
  nivel = prefs_->getInt(nivelKey_);

  switch (rule_) {
    case Rule::Producer:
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
      if (producerHoldsLittle()) arrowBySelection();
      break;
    case Rule::Building:
      if (build1 == 0) {
        drive(false);
        showParts(true, false);
      } else if (build1 == 1 && nivel > 0) {
        drive(false);
        showParts(true, true);
      } else if (build1 == 1) {
        showParts(true, false);
      } else if (build1 == 2) {
        drive(true);
        showParts(false, true);
      }
      arrowBySelection();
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
