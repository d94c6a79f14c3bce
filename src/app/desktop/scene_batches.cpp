// Gathering the frame's shapes into per-kind batches.
#include "app/desktop/scene_batches.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/shape.h"

namespace app::desktop {

std::size_t SceneBatches::instanceCount() const {
  std::size_t n = 0;
  for (const auto& b : byKind) n += b.size();
  return n;
}

std::size_t SceneBatches::particleCount() const {
  std::size_t n = 0;
  for (const auto& b : particles) n += b.size();
  return n;
}

namespace {

glm::vec3 rgb(const engine::Color& c) {
  return {c.r, c.g, c.b};
}

/// The smaller side, in world units, from which a plane counts as ground.
constexpr float kGroundExtent = 16.0f;

}  // namespace

void collectBatches(engine::Scene& scene, SceneBatches& out, int layerMask) {
  for (auto& b : out.byKind) b.clear();
  for (auto& b : out.particles) b.clear();
  collectParticles(scene, out.particles);
  out.hasCasters = false;
  out.light = SceneLight{};
  if (auto* light = scene.findFirst<engine::Light>(); light && light->enabled()) {
    // The light shines along its +Z; shading needs the direction back towards it.
    out.light.towardsLight = -glm::normalize(light->transform().forward());
    out.light.color = rgb(light->color) * light->intensity;
    out.light.ambient = rgb(light->ambient);
  }
  for (engine::Shape* shape : scene.findAll<engine::Shape>()) {
    if (!shape->enabled()) continue;
    const int layer = shape->gameObject().layer;
    if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0)
      continue;
    ShapeKind kind = shapeKindFromName(shape->mesh).value_or(ShapeKind::Box);
    ShapeScale s = shapeScale(kind, shape->size);
    glm::mat4 model = shape->transform().localToWorld();
    model = glm::translate(model, shape->offset);
    model = glm::scale(model, s.scale);
    const engine::Color& c = shape->color;
    if (kind == ShapeKind::Plane) {
      // Large planes are the ground: they get the lawn's tiles; small ones stay plain.
      float extent = std::min(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
      float pattern = extent >= kGroundExtent ? 1.0f : 0.0f;
      out.byKind[static_cast<int>(kind)].push_back({model, {c.r, c.g, c.b, c.a}, 0.0f, pattern});
      continue;
    }
    out.byKind[static_cast<int>(kind)].push_back({model, {c.r, c.g, c.b, c.a}, s.stretch, 0.0f});
    // The corners of the unit cube bound every unit mesh (capsules: allow for the stretch).
    glm::vec3 half(0.5f, 0.5f + s.stretch, 0.5f);
    for (int i = 0; i < 8; ++i) {
      glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                       (i & 4) ? half.z : -half.z);
      glm::vec3 p = glm::vec3(model * glm::vec4(corner, 1.0f));
      if (!out.hasCasters) {
        out.castersMin = out.castersMax = p;
        out.hasCasters = true;
      } else {
        out.castersMin = glm::min(out.castersMin, p);
        out.castersMax = glm::max(out.castersMax, p);
      }
    }
  }
}

}  // namespace app::desktop
