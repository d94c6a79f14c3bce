// A village for the placement tests: the camera rig, the selection, buildings with colliders,
// physics attached, and finger helpers that aim at world points through the camera.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/physics/attach_physics.h"
#include "engine/physics/physics_world.h"
#include "support/game_harness.h"
#include "village/camera/mobile_rts_cam.h"
#include "village/placement/scene_test.h"

namespace placement_test {

/// The camera rig and the selection component, as JSON objects (no surrounding brackets).
inline const std::string kRigAndSelection = R"(
  {"name": "Rig", "rotation": [60, 0, 0], "components": [{"type": "MobileRTSCam"}],
   "children": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -40],
                 "camera": {}}]},
  {"name": "Selection", "components": [{"type": "SceneTest"}]})";

/// A building body: scale 4, a 4 x 2 x 4 box, untagged so that selection grows it.
inline std::string body(const std::string& name, glm::vec3 at, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
         std::to_string(at.y) + ", " + std::to_string(at.z) +
         R"(], "scale": 4, "collider": {"type": "box", "size": [1, 0.5, 1]})" + extra + "}";
}

/// Mine at (-8, 0, 0) and Storage at (8, 0, 4) under "Village".
inline std::string villageScene(const std::string& more = "") {
  return R"({"objects": [)" + kRigAndSelection + R"(,
  {"name": "Village", "children": [)" +
         body("Mine", {-8, 0, 0}) + ", " + body("Storage", {8, 0, 4}) + more + "]}]}";
}

/// A headless game with physics (attached here unless the harness already has it).
class PlacementGame {
 public:
  explicit PlacementGame(std::filesystem::path assets = QUILL_ASSET_DIR) : game(std::move(assets)) {
    engine::setLogToStderr(false);
    if (!game.engine.findService<engine::PhysicsWorld>()) {
      physics_ = engine::attachPhysics(game.engine);
    }
  }
  ~PlacementGame() {
    physics_.reset();
    engine::setLogToStderr(true);
  }

  engine::Camera& camera() { return *engine::Camera::main(game.engine.scene()); }
  engine::Input& input() { return game.engine.input(); }
  engine::Transform& at(const std::string& name) { return game.get(name).transform(); }
  village::SceneTest& selection() { return game.component<village::SceneTest>("Selection"); }
  village::MobileRTSCam& cam() { return *village::MobileRTSCam::instance; }

  /// The screen point a world point shows at now.
  glm::vec2 screenOf(const glm::vec3& world) {
    return glm::vec2(camera().worldToScreenPoint(world));
  }
  glm::vec2 screenOfObject(const std::string& name) { return screenOf(at(name).position()); }

  void down(glm::vec2 p) {
    input().feedFingerDown(0, p);
    game.step();
  }
  void move(glm::vec2 p) {
    input().feedFingerMove(0, p);
    game.step();
  }
  void up() {
    glm::vec2 p{0.0f};
    for (const auto& t : input().touches()) p = t.position;
    input().feedFingerUp(0, p);
    game.step();
  }
  void tap(glm::vec2 p) {
    down(p);
    up();
  }
  void tapObject(const std::string& name) { tap(screenOfObject(name)); }
  /// Presses at `from` and drags in `steps` frames to `to`, without releasing.
  void drag(glm::vec2 from, glm::vec2 to, int steps = 8) {
    down(from);
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
  }

  bool selected(const std::string& name) {
    return game.get(name).transform().localScale().x == 4.4f;
  }

  testing_support::GameHarness game;

 private:
  std::unique_ptr<engine::PhysicsRuntime> physics_;
};

}  // namespace placement_test
