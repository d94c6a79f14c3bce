// A village camera rig for the camera tests: the MobileRTSCam root with its "Main Camera"
// child, a listener that records every gesture, and finger helpers that feed the input one
// frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/game_harness.h"
#include "village/camera/ground_plane.h"
#include "village/camera/mobile_rts_cam.h"

namespace camera_test {

/// Records the gestures in the order the camera reports them ("Wheel" only when not 0).
class RecordingListener : public village::MobileRTSCamListner {
 public:
  std::vector<std::string> events;
  std::vector<float> wheelValues;  ///< every OnMouseWheel value, zeros included
  void OnTouchDown(const engine::Ray&) override { events.push_back("TouchDown"); }
  void OnTouchUp(const engine::Ray&) override { events.push_back("TouchUp"); }
  void OnTouch(const engine::Ray&) override { events.push_back("Touch"); }
  void OnDragStart(const engine::Ray&) override { events.push_back("DragStart"); }
  void OnDragEnd(const engine::Ray&) override { events.push_back("DragEnd"); }
  void OnDrag(const engine::Ray&) override { events.push_back("Drag"); }
  void OnLongPress(const engine::Ray&) override { events.push_back("LongPress"); }
  void OnMouseWheel(float v) override {
    wheelValues.push_back(v);
    if (v != 0.0f) events.push_back("Wheel");
  }
  int count(const std::string& e) const {
    int n = 0;
    for (const auto& x : events) n += x == e;
    return n;
  }
};

struct RigOptions {
  bool orthographic = false;
  float zoom = 40.0f;                   ///< the camera's distance behind the rig
  glm::vec3 angles{50.0f, 0.0f, 0.0f};  ///< rig rotation (pitch, yaw, roll)
  std::string extraFields;              ///< more MobileRTSCam fields, as JSON members
};

/// A rig of the given kind.
inline RigOptions rigOf(bool orthographic, float zoom, glm::vec3 angles = {50.0f, 0.0f, 0.0f}) {
  RigOptions o;
  o.orthographic = orthographic;
  o.zoom = zoom;
  o.angles = angles;
  return o;
}
/// The default perspective rig with more MobileRTSCam fields.
inline RigOptions rigWith(std::string fields) {
  RigOptions o;
  o.extraFields = std::move(fields);
  return o;
}

inline std::string rigScene(const RigOptions& o) {
  std::string fields = o.extraFields.empty() ? "" : ", " + o.extraFields;
  return R"({"objects": [
    {"name": "Rig", "rotation": [)" +
         std::to_string(o.angles.x) + ", " + std::to_string(o.angles.y) + ", " +
         std::to_string(o.angles.z) + R"(],
     "components": [{"type": "MobileRTSCam")" +
         fields + R"(}],
     "children": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, )" +
         std::to_string(-o.zoom) + R"(],
                   "camera": {"orthographic": )" +
         (o.orthographic ? "true" : "false") + R"(, "orthographicSize": 30}}]}
  ]})";
}

/// One rig in a headless game; the first frame has run (the rig has started).
class CameraGame {
 public:
  explicit CameraGame(const RigOptions& o = {}) {
    engine::setLogToStderr(false);
    game.loadJson(rigScene(o));
    cam().Listner = &listener;
    game.step();
  }
  ~CameraGame() {
    if (village::MobileRTSCam::instance) village::MobileRTSCam::instance->Listner = nullptr;
    engine::setLogToStderr(true);
  }

  village::MobileRTSCam& cam() { return game.component<village::MobileRTSCam>("Rig"); }
  engine::Camera& camera() { return game.component<engine::Camera>("Main Camera"); }
  engine::Transform& rig() { return game.get("Rig").transform(); }
  engine::Input& input() { return game.engine.input(); }

  /// The ground point under a screen point, as the camera sees it now.
  glm::vec3 groundUnder(glm::vec2 screen) {
    return village::Plane{}.hitPoint(camera().screenPointToRay(screen));
  }
  /// Where a world point shows on the screen now.
  glm::vec2 screenOf(const glm::vec3& world) {
    return glm::vec2(camera().worldToScreenPoint(world));
  }

  // One frame each.
  void down(glm::vec2 at, int finger = 0) {
    input().feedFingerDown(finger, at);
    game.step();
  }
  void move(glm::vec2 to, int finger = 0) {
    input().feedFingerMove(finger, to);
    game.step();
  }
  void up(int finger = 0) {
    const engine::Input& in = input();
    glm::vec2 at{0.0f};
    for (const auto& t : in.touches())
      if (t.fingerId == finger) at = t.position;
    input().feedFingerUp(finger, at);
    game.step();
  }
  /// Frames with the fingers held still.
  void hold(int frames) { game.step(frames); }
  /// A straight drag of finger 0 from `from` to `to` in `steps` frames, finger still down.
  void dragTo(glm::vec2 from, glm::vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
  }

  testing_support::GameHarness game;
  RecordingListener listener;
};

inline void PrintTo(const RigOptions& o, std::ostream* os) {
  *os << (o.orthographic ? "orthographic" : "perspective") << " zoom " << o.zoom;
}

}  // namespace camera_test
