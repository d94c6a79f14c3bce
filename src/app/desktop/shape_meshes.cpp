// Unit meshes built once at start-up; all shapes of a kind share one and differ per instance.
#include "app/desktop/shape_meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace app::desktop {

namespace {

/// How finely round shapes are cut.
struct Tessellation {
  int segments;        ///< around the Y axis of cylinders and cones
  int sphereSegments;  ///< around the Y axis of spheres and capsules
  int rings;           ///< pole to pole on spheres (even: capsules split at the equator)
};

// Shapes are a few dozen pixels across in the village view: beyond these counts more
// triangles no longer show, while each one costs every instance.
constexpr Tessellation kSeen{20, 16, 8};
// The shadow map is blurred when it is read: its casters need little more than their
// outline. Their vertices lie on the seen surface, so the coarser caster stays inside it
// and never shades a lit face.
constexpr Tessellation kShadow{10, 8, 4};

void addQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (glm::vec3 p : {a, b, c, d}) m.vertices.push_back({p, n, 0.0f});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

Mesh box() {
  Mesh m;
  const float h = 0.5f;
  // For each axis and sign: the face's normal and two edge directions.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = sign;
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h * sign;
      glm::vec3 c = n * h;
      addQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return m;
}

/// A latitude-longitude sphere of radius 0.5; with `capsule` the upper half is tagged +1 and
/// the lower half -1, and the equator is doubled so the stretched band between them is flat.
Mesh sphere(bool capsule, const Tessellation& t) {
  Mesh m;
  std::vector<std::pair<float, float>> rings;  // (latitude angle, cap tag)
  for (int r = 0; r <= t.rings; ++r) {
    float lat = glm::pi<float>() * static_cast<float>(r) / t.rings;  // 0 at the top
    if (capsule && r == t.rings / 2) {
      rings.push_back({lat, 1.0f});
      rings.push_back({lat, -1.0f});
    } else {
      rings.push_back({lat, capsule ? (r < t.rings / 2 ? 1.0f : -1.0f) : 0.0f});
    }
  }
  for (auto [lat, cap] : rings) {
    for (int s = 0; s <= t.sphereSegments; ++s) {
      float lon = glm::two_pi<float>() * static_cast<float>(s) / t.sphereSegments;
      glm::vec3 n(std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon));
      m.vertices.push_back({n * 0.5f, n, cap});
    }
  }
  const auto row = static_cast<std::uint32_t>(t.sphereSegments + 1);
  const auto last = static_cast<std::uint32_t>(rings.size() - 2);  // the band at the bottom
  for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(t.sphereSegments); ++s) {
      std::uint32_t a = r * row + s, b = a + row;
      // At the poles one triangle of each quad has no area.
      if (r != 0) {
        for (std::uint32_t i : {a, b, a + 1}) m.indices.push_back(i);
      }
      if (r != last) {
        for (std::uint32_t i : {a + 1, b, b + 1}) m.indices.push_back(i);
      }
    }
  }
  return m;
}

/// A disc at height y facing up (normalY = 1) or down (-1).
void addDisc(Mesh& m, float y, float normalY, int segments) {
  auto centre = static_cast<std::uint32_t>(m.vertices.size());
  glm::vec3 n(0.0f, normalY, 0.0f);
  m.vertices.push_back({{0.0f, y, 0.0f}, n, 0.0f});
  for (int s = 0; s <= segments; ++s) {
    float a = glm::two_pi<float>() * static_cast<float>(s) / segments;
    m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, 0.0f});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    for (std::uint32_t i : {centre, centre + 1 + s, centre + 2 + s}) m.indices.push_back(i);
  }
}

/// The side of a cylinder (topRadius 0.5) or cone (topRadius 0) from y=-0.5 to y=0.5.
void addSide(Mesh& m, float topRadius, int segments) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  // The side's slope tilts the normals of a cone upwards.
  float slope = 0.5f - topRadius;  // radius lost over the height of 1
  for (int s = 0; s <= segments; ++s) {
    float a = glm::two_pi<float>() * static_cast<float>(s) / segments;
    glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
    glm::vec3 n = glm::normalize(radial + glm::vec3(0.0f, slope, 0.0f));
    m.vertices.push_back({radial * 0.5f + glm::vec3(0, -0.5f, 0), n, 0.0f});
    m.vertices.push_back({radial * topRadius + glm::vec3(0, 0.5f, 0), n, 0.0f});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    std::uint32_t a = base + 2 * s;
    for (std::uint32_t i : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) m.indices.push_back(i);
  }
}

}  // namespace

std::optional<ShapeKind> shapeKindFromName(std::string_view mesh) {
  for (int i = 0; i < kShapeKindCount; ++i) {
    if (kShapeKindNames[i] == mesh) return static_cast<ShapeKind>(i);
  }
  return std::nullopt;
}

Mesh buildUnitMesh(ShapeKind kind, MeshDetail detail) {
  const Tessellation& t = detail == MeshDetail::ShadowCaster ? kShadow : kSeen;
  Mesh m;
  switch (kind) {
    case ShapeKind::Box:
      return box();
    case ShapeKind::Sphere:
      return sphere(false, t);
    case ShapeKind::Capsule:
      return sphere(true, t);
    case ShapeKind::Cylinder:
      addSide(m, 0.5f, t.segments);
      addDisc(m, 0.5f, 1.0f, t.segments);
      addDisc(m, -0.5f, -1.0f, t.segments);
      return m;
    case ShapeKind::Cone:
      addSide(m, 0.0f, t.segments);
      addDisc(m, -0.5f, -1.0f, t.segments);
      return m;
    case ShapeKind::Plane:
      addQuad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
      return m;
  }
  return m;
}

ShapeScale shapeScale(ShapeKind kind, glm::vec3 size) {
  switch (kind) {
    case ShapeKind::Plane:
      return {{size.x, 1.0f, size.z}, 0.0f};
    case ShapeKind::Capsule: {
      // Round caps of the capsule's diameter; the straight part takes the rest of the height.
      float d = std::max(1e-4f, std::min(size.x, size.z));
      float y = std::min(d, size.y);
      float stretch = std::max(0.0f, (size.y - d) / (2.0f * d));
      return {{size.x, y, size.z}, stretch};
    }
    default:
      return {size, 0.0f};
  }
}

}  // namespace app::desktop
