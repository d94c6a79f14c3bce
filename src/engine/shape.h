// What the renderer draws for an object: a simple lit shape with a colour, and the lights.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/color.h"
#include "engine/component.h"

namespace engine {

/// A simple mesh drawn at the object's transform. `mesh` is one of "box", "sphere",
/// "cylinder", "capsule" (round caps of the smaller of x and z), "plane" (x, z), "cone",
/// "pyramid" (four-sided roof, apex up), "wedge" (gable roof, ridge along X), "ramp" (slope
/// rising towards +Z) or "torus" (ring in XZ: outer diameter x and z, tube thickness y, so
/// the hole's radius is x / 2 - y); `size` is its extent in local units, `offset` its centre
/// relative to the object.
class Shape : public Component {
 public:
  std::string mesh = "box";
  glm::vec3 size{1.0f};
  glm::vec3 offset{0.0f};
  Color color{0.8f, 0.8f, 0.8f, 1.0f};
  static bool knownMesh(const std::string& mesh);
};

/// A directional light shining along its object's +Z axis, plus the scene's ambient light.
class Light : public Component {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
};

}  // namespace engine
