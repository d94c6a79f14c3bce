// Test components that write every lifecycle call they get into one shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/engine.h"

namespace probe {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

/// Records "id:event" for every call; can start a routine at start().
class Probe : public engine::Component {
 public:
  std::string id;
  float routineDelay = -1.0f;  ///< >= 0: start() starts a routine with this delay
  engine::ObjectRef other;

  void awake() override { journal().push_back(id + ":awake"); }
  void start() override {
    journal().push_back(id + ":start");
    if (routineDelay >= 0.0f) {
      startRoutine(routineDelay, [this] {
        journal().push_back(id + ":routine@" + std::to_string(engine().time().frameCount));
      });
    }
  }
  void update() override { journal().push_back(id + ":update"); }
  void lateUpdate() override { journal().push_back(id + ":late"); }
  void onMouseDown() override { journal().push_back(id + ":down"); }
  void onApplicationPause(bool p) override { journal().push_back(id + (p ? ":pause" : ":resume")); }
  void onApplicationQuit() override { journal().push_back(id + ":quit"); }
  void onDestroy() override { journal().push_back(id + ":destroy"); }
  void poke() { journal().push_back(id + ":poke"); }
  void say(std::string s) { journal().push_back(id + ":say:" + s); }
  void add(int n) { journal().push_back(id + ":add:" + std::to_string(n)); }

  static void reflect(engine::Reflect<Probe>& r) {
    r.field("id", &Probe::id)
        .field("routineDelay", &Probe::routineDelay)
        .field("other", &Probe::other)
        .method("poke", &Probe::poke)
        .method("say", &Probe::say)
        .method("add", &Probe::add);
  }
};

/// Only an update: counts frames (for the per-pass lists).
class Counter : public engine::Component {
 public:
  int updates = 0;
  void update() override { ++updates; }
};

}  // namespace probe
