// A finger on the "gameplay" village: presses, moves and lifts fed to the engine's input one
// frame at a time, aimed at world points through the village camera, the way the touch
// camera and the selection see a player's gestures.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "village/camera/ground_plane.h"
#include "village_scene.h"

namespace village_scene {

class VillageFinger {
 public:
  explicit VillageFinger(GameHarness& g) : g_(g) {}

  engine::Camera& camera() { return *engine::Camera::main(g_.engine.scene()); }
  /// The screen point (pixels, bottom-left origin) a world point shows at now.
  glm::vec2 screenOf(const glm::vec3& world) {
    return glm::vec2(camera().worldToScreenPoint(world));
  }
  glm::vec2 screenOfObject(const std::string& path) {
    return screenOf(g_.get(path).transform().position());
  }
  /// The point of the village ground (height 0) under a screen point.
  glm::vec3 groundUnder(glm::vec2 screen) {
    return village::Plane{}.hitPoint(camera().screenPointToRay(screen));
  }

  /// True when a tap at the screen point would find nothing to pick (bare ground).
  bool nothingUnder(glm::vec2 screen) {
    engine::RaycastHit hit;
    return !g_.engine.service<engine::PhysicsWorld>().raycast(camera().screenPointToRay(screen),
                                                              hit);
  }

  void down(glm::vec2 p) {
    at_ = p;
    g_.engine.input().feedFingerDown(0, p);
    g_.step();
  }
  void move(glm::vec2 p) {
    at_ = p;
    g_.engine.input().feedFingerMove(0, p);
    g_.step();
  }
  void up() {
    g_.engine.input().feedFingerUp(0, at_);
    g_.step();
  }
  void tap(glm::vec2 p) {
    down(p);
    up();
  }
  /// Presses at `from` and slides to `to` over `steps` frames, without lifting.
  void drag(glm::vec2 from, glm::vec2 to, int steps = 10) {
    down(from);
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
  }

 private:
  GameHarness& g_;
  glm::vec2 at_{0.0f};
};

}  // namespace village_scene
