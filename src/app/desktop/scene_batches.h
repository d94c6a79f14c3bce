// What the renderer draws this frame: every running Shape of the scene as one instance in
// the batch of its kind, plus the light and camera it is seen with.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "app/desktop/shape_meshes.h"

namespace engine {
class Scene;
class Camera;
}  // namespace engine

namespace app::desktop {

/// One shape as the GPU gets it (the layout of the instance buffer).
struct ShapeInstance {
  glm::mat4 model;
  glm::vec4 color;
  float capStretch;
  float groundPattern;  ///< 1 on large planes: the lawn's tiles are drawn on them
};

/// The lighting of a scene: one directional light and the ambient term.
struct SceneLight {
  glm::vec3 towardsLight = glm::normalize(glm::vec3(-0.4f, 0.8f, -0.45f));
  glm::vec3 color{1.0f};
  glm::vec3 ambient{0.35f, 0.35f, 0.4f};
};

struct SceneBatches {
  std::array<std::vector<ShapeInstance>, kShapeKindCount> byKind;
  /// Bounds of the shapes that cast shadows (everything but planes).
  glm::vec3 castersMin{0.0f}, castersMax{0.0f};
  bool hasCasters = false;
  SceneLight light;
  std::size_t instanceCount() const;
};

/// Collects the shapes of active objects with enabled Shape components, in scene order.
/// Shapes with an unknown mesh name are drawn as boxes.
void collectBatches(engine::Scene& scene, SceneBatches& out);

}  // namespace app::desktop
