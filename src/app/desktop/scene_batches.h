// What the renderer draws this frame: every running Shape of the scene as one instance in
// the batch of its kind, every live particle in the batch of its particle kind, plus the
// light it is seen with.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "app/desktop/particle_batches.h"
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
  float stretch;        ///< capsules: how far the caps move apart; tori: the tube's radius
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
  /// Live particles by particle kind (drawn blended after the shapes; they cast no shadow).
  ParticleBatches particles;
  /// Shapes in all batches.
  std::size_t instanceCount() const;
  std::size_t particleCount() const;
};

/// Collects the shapes of active objects with enabled Shape components, in scene order, and
/// the particles of their enabled ParticleSystems. Shapes with an unknown mesh name are
/// drawn as boxes. Only objects in the layers of `layerMask` (bit n for layer n) are taken.
void collectBatches(engine::Scene& scene, SceneBatches& out, int layerMask = -1);

}  // namespace app::desktop
