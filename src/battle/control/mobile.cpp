// The battle's touch overlay.
#include "battle/control/mobile.h"

#include "battle/control/button_tint.h"
#include "battle/control/character_manager.h"
#include "battle/state/battle_state.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/ui_show.h"

namespace battle {

// Moves the battle camera while direction flags are held and switches the deploy and selection
// modes. The modes live in the shared BattleState; the button handlers only record a change, and
// update() turns held flags into motion frame by frame. awake() must fetch that state first, since
// start() already reads it for the labels.
QUILL_COMPONENT(Mobile);

void Mobile::awake() {
  state_ = &service<BattleState>();
}

void Mobile::start() {
  buttons_ = scene().find("Buttons");
  switchSelectionModeButton_ = scene().find("Switch selection mode button");
  showSwitchMode();
}

void Mobile::update() {
  const float dt = engine().time().deltaTime;
  if (state_->camEnabled) {
    if (engine::Camera* cam = engine::Camera::main(scene())) {
      engine::Transform& t = cam->transform();
      // Scaled by frame time, so speed does not depend on frame rate: movespeed 10 with dt 0.02
      // moves 0.2. Opposite flags cancel out.
      const float step = state_->movespeed * dt;
      if (moveRight) t.setPosition(t.position() + t.right() * step);
      if (moveLeft) t.setPosition(t.position() - t.right() * step);
      if (moveUp) t.setPosition(t.position() + t.up() * step);
      if (moveDown) t.setPosition(t.position() - t.up() * step);
    }
  }
  const bool startShown = state_->StartMenu && state_->StartMenu->activeInHierarchy();
  const bool menuShown = state_->settingsMenu && state_->settingsMenu->activeInHierarchy();
  // The start panel, a decided battle or the open settings menu each hide the buttons.
  engine::setShown(buttons_, !startShown && !state_->victory && !state_->gameOver && !menuShown);
}

void Mobile::toggleDeployMode() {
  state_->deployMode = !state_->deployMode;
  engine::GameObject* button = scene().find("Deploy units button");
  if (!state_->deployMode) {
    tintButton(button, engine::Color{1, 1, 1, 1});
    // Camera movement is the inverse of deploy mode: leaving the mode frees the camera, entering
    // it stops the motion in update().
    state_->camEnabled = true;
    return;
  }
  tintButton(button, engine::Color{1, 0, 0, 1});
  // Runs only if selection mode is on when deploy mode begins.
  if (state_->selectionMode) {
    if (engine::GameObject* m = scene().find("Manager")) {
      if (auto* cm = m->getComponent<CharacterManager>()) cm->selectCharacters();
    }
  }
  state_->camEnabled = false;
}

void Mobile::switchSelectionMode() {
  state_->selectionModeMove = !state_->selectionModeMove;
  engine::GameObject* b = switchSelectionModeButton_.get();
  if (auto* img = b ? b->getComponent<engine::UiImage>() : nullptr) {
    img->sprite = state_->selectionModeMove ? moveUnits : selectUnits;
  }
  showSwitchMode();
}

void Mobile::showSwitchMode() {
  // The picture lies under the button's face, so the face says the mode in words as well.
  if (engine::GameObject* b = switchSelectionModeButton_.get()) {
    engine::setShown(b->findChild("Move label"), state_->selectionModeMove);
    engine::setShown(b->findChild("Select label"), !state_->selectionModeMove);
  }
}

// An unknown direction matches no line and leaves the flags as they were.
void Mobile::hold(const std::string& direction, bool held) {
  if (direction == "right") moveRight = held;
  if (direction == "left") moveLeft = held;
  if (direction == "up") moveUp = held;
  if (direction == "down") moveDown = held;
}

void Mobile::moveCameraButtonDown(const std::string& direction) {
  hold(direction, true);
}
void Mobile::moveCameraButtonUp(const std::string& direction) {
  hold(direction, false);
}

}  // namespace battle
