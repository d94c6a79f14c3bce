// Small navigation scenes for the tests: a 30 x 30 m ground, walls, agents, and the sampling
// of where the agents walked.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_world.h"
#include "support/game_harness.h"

namespace nav_test {

/// The ground object: a 30 x 30 m box whose top is at y = 0, walkable.
inline std::string ground(const std::string& surfaceFields = "") {
  return R"({"name": "Ground", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [30, 1, 30]},
     "components": [{"type": "NavSurface", "agentRadius": 0.5)" +
         (surfaceFields.empty() ? std::string() : ", " + surfaceFields) + "}]}";
}

/// A 2 m tall box obstacle standing on the ground.
inline std::string wall(const std::string& name, float x, float z, float sx, float sz) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 1, " +
         std::to_string(z) + R"(], "collider": {"type": "box", "size": [)" + std::to_string(sx) +
         ", 2, " + std::to_string(sz) + R"(]}, "components": [{"type": "NavObstacle"}]})";
}

/// An agent standing at (x, 0, z); extra fields are added to its NavAgent entry.
inline std::string agent(const std::string& name, float x, float z,
                         const std::string& fields = "") {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
         std::to_string(z) + R"(], "components": [{"type": "NavAgent")" +
         (fields.empty() ? std::string() : ", " + fields) + "}]}";
}

inline std::string scene(std::initializer_list<std::string> objects) {
  std::string s = R"({"objects": [)";
  bool first = true;
  for (const std::string& o : objects) {
    s += (first ? "" : ",") + o;
    first = false;
  }
  return s + "]}";
}

struct NavGame {
  testing_support::GameHarness h;
  explicit NavGame(const std::string& json) {
    h.loadJson(json);
    h.step();  // the first navigation step builds the mesh and lets the agents join
  }
  engine::NavWorld& world() { return h.engine.service<engine::NavWorld>(); }
  engine::NavAgent& agent(const std::string& name) { return h.component<engine::NavAgent>(name); }
  glm::vec3 at(const std::string& name) { return h.get(name).transform().position(); }
  /// Steps frames until the agent reached its destination or `seconds` passed; true if it did.
  bool walk(const std::string& name, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      h.step();
      if (agent(name).reached()) return true;
    }
    return false;
  }
};

inline float flatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace nav_test
