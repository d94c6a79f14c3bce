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
  int ringSegments;    ///< around a torus's ring
  int tubeSegments;    ///< around a torus's tube
};

// Shapes are a few dozen pixels across in the village view: beyond these counts more
// triangles no longer show, while each one costs every instance.
constexpr Tessellation kSeen{20, 16, 8, 24, 10};
// The shadow map is blurred when it is read: its casters need little more than their
// outline. Their vertices lie on the seen surface, so the coarser caster stays inside it
// and never shades a lit face.
constexpr Tessellation kShadow{10, 8, 4, 12, 5};

void addQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (glm::vec3 p : {a, b, c, d}) m.vertices.push_back({p, n, {}});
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
      m.vertices.push_back({n * 0.5f, n, {0.0f, cap, 0.0f}});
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
  m.vertices.push_back({{0.0f, y, 0.0f}, n, {}});
  for (int s = 0; s <= segments; ++s) {
    float a = glm::two_pi<float>() * static_cast<float>(s) / segments;
    m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, {}});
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
    m.vertices.push_back({radial * 0.5f + glm::vec3(0, -0.5f, 0), n, {}});
    m.vertices.push_back({radial * topRadius + glm::vec3(0, 0.5f, 0), n, {}});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    std::uint32_t a = base + 2 * s;
    for (std::uint32_t i : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) m.indices.push_back(i);
  }
}

/// A flat face (a convex polygon, fanned from its first corner) with its own normal, turned
/// away from `inside`, a point within the solid.
void addFace(Mesh& m, std::initializer_list<glm::vec3> corners, glm::vec3 inside) {
  const glm::vec3* c = corners.begin();
  glm::vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
  glm::vec3 centroid(0.0f);
  for (glm::vec3 p : corners) centroid += p;
  centroid /= static_cast<float>(corners.size());
  if (glm::dot(n, centroid - inside) < 0.0f) n = -n;
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (glm::vec3 p : corners) m.vertices.push_back({p, n, {}});
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    for (std::uint32_t k : {0u, i, i + 1}) m.indices.push_back(base + k);
  }
}

/// A four-sided roof: a square base and an apex above its centre.
Mesh pyramid() {
  Mesh m;
  const glm::vec3 inside(0.0f, -0.25f, 0.0f), apex(0.0f, 0.5f, 0.0f);
  const glm::vec3 a(-0.5f, -0.5f, -0.5f), b(0.5f, -0.5f, -0.5f), c(0.5f, -0.5f, 0.5f),
      d(-0.5f, -0.5f, 0.5f);
  addFace(m, {a, b, apex}, inside);
  addFace(m, {b, c, apex}, inside);
  addFace(m, {c, d, apex}, inside);
  addFace(m, {d, a, apex}, inside);
  addFace(m, {a, b, c, d}, inside);
  return m;
}

/// A gable roof: two slopes meeting at a ridge along X over the middle of the base.
Mesh wedge() {
  Mesh m;
  const glm::vec3 inside(0.0f, -0.2f, 0.0f);
  const glm::vec3 r0(-0.5f, 0.5f, 0.0f), r1(0.5f, 0.5f, 0.0f);
  const glm::vec3 a(-0.5f, -0.5f, -0.5f), b(0.5f, -0.5f, -0.5f), c(0.5f, -0.5f, 0.5f),
      d(-0.5f, -0.5f, 0.5f);
  addFace(m, {a, b, r1, r0}, inside);
  addFace(m, {c, d, r0, r1}, inside);
  addFace(m, {a, d, r0}, inside);
  addFace(m, {b, c, r1}, inside);
  addFace(m, {a, b, c, d}, inside);
  return m;
}

/// A ramp (lean-to roof): one slope rising from the -Z edge of the base to the top at +Z.
Mesh ramp() {
  Mesh m;
  const glm::vec3 inside(0.0f, -0.2f, 0.2f);
  const glm::vec3 a(-0.5f, -0.5f, -0.5f), b(0.5f, -0.5f, -0.5f), c(0.5f, -0.5f, 0.5f),
      d(-0.5f, -0.5f, 0.5f), e(0.5f, 0.5f, 0.5f), f(-0.5f, 0.5f, 0.5f);
  addFace(m, {a, b, e, f}, inside);
  addFace(m, {d, c, e, f}, inside);
  addFace(m, {a, d, f}, inside);
  addFace(m, {b, c, e}, inside);
  addFace(m, {a, b, c, d}, inside);
  return m;
}

/// A ring in XZ of outer radius 0.5. Each vertex sits on the outer rim and is moved by the
/// instance's tube radius h along its stretch, onto the tube of radius h whose centre line
/// has radius 0.5 - h.
Mesh torus(const Tessellation& t) {
  Mesh m;
  for (int r = 0; r <= t.ringSegments; ++r) {
    const float a = glm::two_pi<float>() * static_cast<float>(r) / t.ringSegments;
    const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
    for (int s = 0; s <= t.tubeSegments; ++s) {
      const float phi = glm::two_pi<float>() * static_cast<float>(s) / t.tubeSegments;
      const glm::vec3 n = out * std::cos(phi) + glm::vec3(0.0f, std::sin(phi), 0.0f);
      m.vertices.push_back(
          {out * 0.5f, n, out * (std::cos(phi) - 1.0f) + glm::vec3(0, std::sin(phi), 0)});
    }
  }
  const auto row = static_cast<std::uint32_t>(t.tubeSegments + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(t.ringSegments); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(t.tubeSegments); ++s) {
      const std::uint32_t a = r * row + s, b = a + row;
      for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(i);
    }
  }
  return m;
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
    case ShapeKind::Pyramid:
      return pyramid();
    case ShapeKind::Wedge:
      return wedge();
    case ShapeKind::Ramp:
      return ramp();
    case ShapeKind::Torus:
      return torus(t);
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
    case ShapeKind::Torus: {
      // Outer diameter x (and z), tube thickness y (the hole's radius is x / 2 - y). Y is
      // scaled like the ring so the tube stays round; it is at most half the ring.
      float d = std::max(1e-4f, std::min(size.x, size.z));
      float tube = std::clamp(size.y / (2.0f * d), 0.0f, 0.25f);
      return {{size.x, d, size.z}, tube};
    }
    default:
      return {size, 0.0f};
  }
}

}  // namespace app::desktop
