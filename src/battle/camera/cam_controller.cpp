// The battle camera's controls.
#include "battle/camera/cam_controller.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "battle/state/battle_state.h"
#include "engine/engine.h"

namespace battle {

// Moves and turns the battle camera each frame from keys and mouse or from touches, with speeds
// and limits read from the shared BattleState. awake fetches that state and start takes the
// scene's angles into rotationX and rotationY. Both input paths turn through the same function,
// which rebuilds the rotation from those two stored angles.
QUILL_COMPONENT(CamController);

void CamController::awake() {
  state_ = &service<BattleState>();
}

void CamController::start() {
  const glm::vec3 e = transform().eulerAngles();
  rotationY = e.y;
  // A pitch read as 350 becomes -10, so the clamp around zero in turn keeps it instead of cutting
  // it to clampAngle.
  rotationX = e.x > 180.0f ? e.x - 360.0f : e.x;
  if (multiplayer && transform().position().x < 0.0f) rotationY += 180.0f;
}

void CamController::update() {
  const float dt = engine().time().deltaTime;
  const bool mobile = scene().find("Mobile") != nullptr;
  overlay_ = mobile || scene().find("Mobile multiplayer") != nullptr;
  // With only the multiplayer overlay in the scene, neither branch runs and the camera takes no
  // input.
  if (!overlay_) {
    computerControls(dt);
  } else if (mobile && state_->camEnabled) {
    touchControls(dt);
  }
}

void CamController::computerControls(float dt) {
  engine::Input& in = engine().input();
  engine::Transform& t = transform();
  const float step = state_->movespeed * dt;
  if (in.getKey("a")) t.setPosition(t.position() - t.right() * step);
  if (in.getKey("d")) t.setPosition(t.position() + t.right() * step);
  if (in.getKey("w")) t.setPosition(t.position() + t.up() * step);
  if (in.getKey("s")) t.setPosition(t.position() - t.up() * step);
  if (in.getMouseButton(2)) turn(in.getAxis("Mouse X"), -in.getAxis("Mouse Y"), dt);
  const float wheel = in.getAxis("Mouse ScrollWheel");
  if (wheel != 0.0f) t.setPosition(t.position() + t.forward() * (wheel * dt * state_->zoomSpeed));
}

void CamController::touchControls(float dt) {
  engine::Input& in = engine().input();
  if (in.touchCount() == 1) {
    const engine::Touch& f = in.getTouch(0);
    turn(f.deltaPosition.x, -f.deltaPosition.y, dt);
  } else if (in.touchCount() == 2) {
    const engine::Touch& a = in.getTouch(0);
    const engine::Touch& b = in.getTouch(1);
    // Subtracting each finger's delta gives its previous position. A spread from 100 to 140 pixels
    // at zoomSpeed 1 moves the camera 0.2 forward.
    const float d0 = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float d1 = glm::distance(a.position, b.position);
    engine::Transform& t = transform();
    t.setPosition(t.position() + t.forward() * pinchMove(d0, d1, state_->zoomSpeed));
  }
}

void CamController::turn(float x, float y, float dt) {
  // Until a settings menu has set the speeds the camera does not move (a clamp of 0 would
  // otherwise flatten its pitch at the first touch).
  if (state_->mouseSensitivity == 0.0f) return;
  const float slow = overlay_ ? 0.2f : 1.0f;
  rotationY += state_->mouseSensitivity * x * dt * slow;
  rotationX += state_->mouseSensitivity * y * dt * slow;
  // Clamping the stored pitch keeps overshoot from building up, so a reversed drag responds at
  // once. clampAngle must not be negative, as std::clamp needs ordered bounds.
  rotationX = std::clamp(rotationX, -state_->clampAngle, state_->clampAngle);
  transform().setEulerAngles({rotationX, rotationY, 0.0f});
}

}  // namespace battle
