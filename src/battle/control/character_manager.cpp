// The deployment manager: army counts, placement on the deployment ground, the bomb bar and
// box selection.
#include "battle/control/character_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "battle/control/button_tint.h"
#include "battle/control/mobile.h"
#include "battle/state/battle_state.h"
#include "battle/units/character.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/physics/physics_world.h"
#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace battle {

// Deploys the player's units and lets the player select them during a battle. At start the army
// counts go into BattleState::tropa, which the count labels show and placing a unit lowers. Button
// methods such as choose0 and placeBomb set the kind or mode that update acts on, as it runs the
// bomb bar, then placement, then box selection. These share the pointer, so isPlacingBomb and
// selectionMode decide which of them a press reaches. awake must run before start, since it sets
// state_ and prefs_.
QUILL_COMPONENT(CharacterManager);

using state::SaveKeys;

// The twelve fields have separate names so the scene can fill them; this table of their addresses
// lets loops use an index. The index is not checked: kind must be 0 to 11.
engine::Ref<engine::UiText>& CharacterManager::countText(int kind) {
  engine::Ref<engine::UiText>* all[12] = {
#define QUILL_ENTRY(n) &totaltrop##n##x,
      QUILL_PER_KIND(QUILL_ENTRY)
#undef QUILL_ENTRY
  };
  return *all[kind];
}
engine::ObjectRef& CharacterManager::ativo(int kind) {
  engine::ObjectRef* all[12] = {
#define QUILL_ENTRY(n) &ativo##n,
      QUILL_PER_KIND(QUILL_ENTRY)
#undef QUILL_ENTRY
  };
  return *all[kind];
}
engine::ObjectRef& CharacterManager::desativo(int kind) {
  engine::ObjectRef* all[12] = {
#define QUILL_ENTRY(n) &desativo##n,
      QUILL_PER_KIND(QUILL_ENTRY)
#undef QUILL_ENTRY
  };
  return *all[kind];
}

// Steps 28 and 30 play with the trained counts. At another step, say 5, the trained counts are
// ignored and the army is six of kind 0 and none of the rest.
std::array<int, 12> CharacterManager::armyFor(int tutorial, const std::array<int, 12>& trained) {
  if (tutorial == 30 || tutorial == 28) return trained;
  std::array<int, 12> fixed{};
  fixed[0] = 6;  // the tutorial battle's own army
  return fixed;
}

void CharacterManager::awake() {
  prefs_ = &service<platform::PrefsStore>();
  state_ = &service<BattleState>();
  kPermitido_ = prefs_->key(SaveKeys::permitido);
  characterParent_ = &scene().createObject("Characters");
  selectButton_ = scene().find("Character selection button");
  state_->target = scene().find("target");
  engine::setShown(state_->target, false);
  // Read once, so the army that start picks does not follow a later change of the tutorial step.
  tutorial = prefs_->getInt(SaveKeys::tutorial1);
}

void CharacterManager::start() {
  permitido = prefs_->getInt(kPermitido_);
  std::array<int, 12> trained{};
  for (int k = 0; k < 12; ++k) trained[k] = prefs_->getInt(SaveKeys::tropa(k));
  // This is a working copy: placing a unit lowers it, and this class writes nothing back to the
  // stored counts.
  state_->tropa = armyFor(tutorial, trained);
  pointerPicture_ = cursorTexture;
  goldWarning_ = scene().find("gold warning");
  engine::setShown(goldWarning_, false);
  bombLoadingBar_ = scene().find("Loading bar");
  bombButton_ = scene().find("Bomb button");
  bombRange_ = scene().find("Bomb range");
  engine::setShown(bombRange_, false);
  isPlacingBomb = false;
}

// The permission is read again on each frame because Manager sets it to 0 in its start and to 1 in
// startGame. The counts are shown before place runs, so a unit placed now changes its label on the
// next frame.
void CharacterManager::update() {
  const float dt = engine().time().deltaTime;
  permitido = prefs_->getInt(kPermitido_);
  showCounts();
  selectedUnit = myhero;
  fillBombBar(dt);
  place();
  boxSelection();
  // Runs after boxSelection, so holding x also clears the units the box has marked in this same
  // frame.
  if (engine().input().getKey("x")) {
    for (engine::GameObject* k : scene().findAllWithTag("Knight")) {
      if (Character* c = k->getComponent<Character>()) c->selected = false;
    }
  }
}

void CharacterManager::showCounts() {
  for (int k = 0; k < 12; ++k) {
    const int count = state_->tropa[k];
    engine::setShown(ativo(k), count >= 1);
    engine::setShown(desativo(k), count < 1);
    engine::showText(countText(k), "x" + std::to_string(count));
  }
}

// At the default speed of 0.1 the bar takes 10 s to fill. A step may overshoot, say from 0.98 to
// 1.03: the button is enabled at once, the next frame sets progress back to 1 and changes the
// colour, and the min below keeps the picture's fill at 1 meanwhile.
void CharacterManager::fillBombBar(float dt) {
  engine::UiImage* bar =
      bombLoadingBar_ ? bombLoadingBar_->getComponent<engine::UiImage>() : nullptr;
  if (bombProgress < 1.0f) {
    bombProgress += bombLoadingSpeed * dt;
    if (bar) bar->color = engine::Color{1, 0, 0, 1};
  } else {
    bombProgress = 1.0f;
    if (bar) bar->color = engine::Color{0, 1, 1, 1};
  }
  if (engine::GameObject* b = bombButton_.get()) {
    if (auto* button = b->getComponent<engine::UiButton>())
      button->interactable = bombProgress >= 1.0f;
  }
  if (bar) bar->fillAmount = std::min(bombProgress, 1.0f);
}

void CharacterManager::place() {
  engine::Input& in = engine().input();
  engine::Camera* cam = engine::Camera::main(scene());
  auto* physics = engine().findService<engine::PhysicsWorld>();
  if (!cam || !physics) return;
  // The ray's hit matters only to the bomb's range marker and to a press that may deploy: on
  // other frames the cast (and the physics catch-up it forces) is skipped.
  if (!isPlacingBomb && (permitido != 1 || !in.getMouseButtonDown(0))) return;
  engine::RaycastHit hit;
  if (!physics->raycast(cam->screenPointToRay(in.mousePosition), hit)) return;
  const bool overUi = in.pointerOverUi;
  if (isPlacingBomb && !overUi) {
    if (engine::GameObject* range = bombRange_.get()) {
      // The marker follows the hit point in x and z only; its height is fixed, so uneven ground
      // does not move it up or down.
      range->transform().setPosition({hit.point.x, 75.0f, hit.point.z});
      range->setActive(true);
    }
  }
  if (permitido != 1 || !in.getMouseButtonDown(0)) return;
  // myhero indexes the twelve army counts and selectedUnit the scene's troops list, which may be
  // shorter, so both are checked before the references below are taken.
  if (myhero < 0 || myhero >= 12 || selectedUnit >= static_cast<int>(troops.size())) return;
  const Troop& troop = troops[selectedUnit];
  int& count = state_->tropa[myhero];
  // troopCosts is paid from the kind's own count, not in gold: with a cost of 1, a count of 0
  // warns and a count of 1 places the unit and leaves 0.
  if (count < troop.troopCosts && !overUi) {
    goldWarning();
    return;
  }
  engine::GameObject* mobile = scene().find("Mobile");
  // A scene with a "Mobile" object also needs deployMode on; without that object the mode is not
  // asked for.
  if (!hit.gameObject || hit.gameObject->tag() != "Ground" || state_->selectionMode ||
      isPlacingBomb || overUi || count < troop.troopCosts || (mobile && !state_->deployMode)) {
    return;
  }
  engine::GameObject* unit = scene().instantiate(troop.deployableTroops, hit.point,
                                                 glm::quat(1, 0, 0, 0), characterParent_.get());
  if (!unit) return;
  ++state_->changes;
  if (!newUnitEffect.empty()) {
    // The rotation turns the effect's z axis onto the surface normal, so it stands out from sloped
    // ground.
    scene().instantiate(newUnitEffect, hit.point,
                        glm::rotation(glm::vec3(0, 0, 1), glm::normalize(hit.normal)));
  }
  // Paid last, so a prefab that yields no unit costs nothing. count refers into the shared army,
  // so the label follows.
  count -= troop.troopCosts;
}

void CharacterManager::goldWarning() {
  engine::GameObject* warning = goldWarning_.get();
  // A press while the warning is up neither restarts its 2 s nor starts a second timer.
  if (!warning || warning->activeSelf()) return;
  warning->setActive(true);
  startRoutine(2.0, [this] { engine::setShown(goldWarning_, false); });
}

// A press opens the box, and each frame until release marks the units inside it. Nothing is
// unmarked here, so a unit the box once covered stays selected when the box shrinks. The release
// frame still does a last pass before the box closes.
void CharacterManager::boxSelection() {
  engine::Input& in = engine().input();
  if (in.getMouseButtonDown(0) && state_->selectionMode && !isPlacingBomb &&
      (!scene().find("Mobile") || !state_->selectionModeMove)) {
    mouseDownPos = in.mousePosition;
    visible = true;
    isDown = true;
  }
  if (isDown) {
    mouseLastPos = in.mousePosition;
    // The units inside the box (screen points from the top, as the box is drawn).
    const float h = static_cast<float>(engine().screenHeight());
    const float left = std::min(mouseDownPos.x, mouseLastPos.x);
    // Pointer y counts from the bottom, so the higher end gives the top edge. On a screen 600
    // high, a drag from y 500 to y 300 gives top 100 and height 200; a unit at y 400 becomes 200
    // and lies inside.
    const float top = h - std::max(mouseDownPos.y, mouseLastPos.y);
    const float width = std::abs(mouseDownPos.x - mouseLastPos.x);
    const float height = std::abs(mouseDownPos.y - mouseLastPos.y);
    if (engine::Camera* cam = engine::Camera::main(scene())) {
      for (engine::GameObject* k : scene().findAllWithTag("Knight")) {
        const glm::vec3 p = cam->worldToScreenPoint(k->transform().position());
        const float y = h - p.y;
        if (p.x >= left && p.x <= left + width && y >= top && y <= top + height) {
          if (Character* c = k->getComponent<Character>()) c->selected = true;
        }
      }
    }
    if (in.getMouseButtonUp(0)) {
      visible = false;
      isDown = false;
    }
  }
}

// Draws from the same two corners that boxSelection tests, so the two rectangle calculations must
// be kept in step.
void CharacterManager::onGui(engine::Gui& gui) {
  if (!visible) return;
  const float h = gui.screenHeight();
  gui.setSkin(rectangleStyle);
  gui.box({std::min(mouseDownPos.x, mouseLastPos.x), h - std::max(mouseDownPos.y, mouseLastPos.y),
           std::abs(mouseDownPos.x - mouseLastPos.x), std::abs(mouseDownPos.y - mouseLastPos.y)},
          "");
}

// Moves the outline only; the kind to place is set by the choose methods. An index that matches no
// troop clears all the outlines.
void CharacterManager::selectUnit(int unit) {
  if (!highlightSelectedButton) return;
  // The outline is the button's child "Outline"; the pressed button is the kind's own.
  for (std::size_t k = 0; k < troops.size(); ++k) {
    engine::UiButton* b = troops[k].button.get();
    engine::GameObject* outline = b ? b->gameObject().findChild("Outline") : nullptr;
    if (outline) outline->setActive(static_cast<int>(k) == unit);
  }
}

// Switches selection mode on or off. While it is on, place refuses to deploy. Leaving it unmarks
// the units and hides the target, but does not bring back a deploy mode that entering it switched.
void CharacterManager::selectCharacters() {
  state_->selectionMode = !state_->selectionMode;
  Mobile* mobile = nullptr;
  if (engine::GameObject* m = scene().find("Mobile")) mobile = m->getComponent<Mobile>();
  if (state_->selectionMode) {
    tintButton(selectButton_.get(), engine::Color{1, 0, 0, 1});
    pointerPicture_ = cursorTexture1;
    if (scene().find("Mobile")) {
      // The call is a toggle, so it is made only while deployMode is set.
      if (state_->deployMode && mobile) mobile->toggleDeployMode();
      state_->camEnabled = false;
    }
  } else {
    tintButton(selectButton_.get(), engine::Color{1, 1, 1, 1});
    pointerPicture_ = cursorTexture;
    for (engine::GameObject* k : scene().findAllWithTag("Knight")) {
      if (Character* c = k->getComponent<Character>()) c->selected = false;
    }
    engine::setShown(state_->target, false);
    if (scene().find("Mobile")) state_->camEnabled = true;
  }
}

}  // namespace battle
