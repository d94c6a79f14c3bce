// A headless engine with the animation step attached, and helpers to build clips in code.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/attach_animation.h"
#include "engine/anim/clip.h"
#include "engine/engine.h"

namespace anim_test {

// Drives an engine frame by frame, without a game loop, for tests that build their objects and
// clips in code. A test creates objects in the scene, gives them clips made by slide or track, and
// calls step, which passes a chosen dt to engine.tick; x then reads back the pose the frame left
// behind. Tests that need clip or controller files first write them into an AnimFiles folder and
// pass its root as the asset path.
struct AnimWorld {
  explicit AnimWorld(std::filesystem::path assets = QUILL_ASSET_DIR)
      : engine(engine::EngineConfig{std::move(assets), 7}) {}
  engine::Engine engine;
  /// Declared after the engine so that it detaches first.
  std::unique_ptr<engine::AnimationRuntime> animation = engine::attachAnimation(engine);

  // Each frame is a tick of its own: step(5, 0.25) runs five quarter-second frames, not one of
  // 1.25 s.
  void step(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine.tick(dt);
  }
  engine::GameObject& object(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine.scene().createObject(name, parent);
  }
};

inline engine::Track track(std::string path, engine::TrackProperty p,
                           std::initializer_list<std::pair<float, glm::vec4>> keys) {
  engine::Track t;
  t.path = std::move(path);
  t.property = p;
  // Keys are stored in the order given and are not sorted here, so callers list them by rising
  // time.
  for (const auto& [time, v] : keys) t.keys.push_back({time, v});
  return t;
}

inline glm::vec4 v3(float x, float y, float z) {
  return glm::vec4(x, y, z, 0.0f);
}

/// A clip moving `path` along x from 0 to `distance` over `length` seconds.
inline std::shared_ptr<engine::Clip> slide(const std::string& name, float length,
                                           engine::WrapMode wrap, const std::string& path = "",
                                           float distance = 10.0f) {
  auto c = std::make_shared<engine::Clip>();
  c->name = name;
  c->length = length;
  c->wrap = wrap;
  // The two keys give x = distance * t / length within one pass: with length 2 and distance 10,
  // 0.8 s puts the object at x = 4.
  c->tracks.push_back(track(path, engine::TrackProperty::Position,
                            {{0.0f, v3(0, 0, 0)}, {length, v3(distance, 0, 0)}}));
  c->finish();
  return c;
}

inline float x(engine::GameObject& o) {
  return o.transform().localPosition().x;
}

}  // namespace anim_test

namespace anim_test {

/// A throw-away asset folder with anims/ and anims/controllers/ beside scenes/ and prefabs/.
class AnimFiles {
 public:
  AnimFiles() {
    // The process id keeps test programs running at the same time apart, and the counter separates
    // several folders within one process.
    root_ = std::filesystem::temp_directory_path() /
            ("quill-anim-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    // create_directories also makes the missing parents, so the last entry creates anims/ as well.
    // write() creates no folders, so files belong in one of these.
    for (const char* d : {"scenes", "prefabs", "tables", "anims/controllers"})
      std::filesystem::create_directories(root_ / d);
  }
  ~AnimFiles() {
    // With an error_code, a failed removal does not throw out of the destructor, which would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  void write(const std::string& rel, const std::string& text) const {
    std::ofstream(root_ / rel) << text;
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path root_;
};

}  // namespace anim_test
