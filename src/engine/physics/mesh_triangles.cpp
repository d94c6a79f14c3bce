// Triangle lists of the drawable shapes, built on a unit size and then stretched.
#include "engine/physics/mesh_triangles.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr int kSegments = 16;  // around the round shapes
constexpr int kRings = 8;      // from pole to pole of a sphere

using Tris = std::vector<glm::vec3>;

void quad(Tris& t, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  t.insert(t.end(), {a, b, c, a, c, d});
}

// A unit cube centred on the origin.
Tris box() {
  Tris t;
  const float h = 0.5f;
  glm::vec3 p[8];
  for (int i = 0; i < 8; ++i) p[i] = {i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h};
  quad(t, p[0], p[1], p[3], p[2]);  // -z
  quad(t, p[4], p[6], p[7], p[5]);  // +z
  quad(t, p[0], p[4], p[5], p[1]);  // -y
  quad(t, p[2], p[3], p[7], p[6]);  // +y
  quad(t, p[0], p[2], p[6], p[4]);  // -x
  quad(t, p[1], p[5], p[7], p[3]);  // +x
  return t;
}

glm::vec3 ring(float angle, float radius, float y) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A round solid of unit height and diameter whose radius at height y (from -0.5 to 0.5) is
// given by `radiusAt`, sampled at `rows` + 1 heights.
template <class RadiusAt>
Tris lathe(int rows, RadiusAt radiusAt, bool capBottom, bool capTop) {
  Tris t;
  const float step = glm::two_pi<float>() / kSegments;
  for (int r = 0; r < rows; ++r) {
    float y0 = -0.5f + static_cast<float>(r) / rows, y1 = -0.5f + static_cast<float>(r + 1) / rows;
    float r0 = radiusAt(y0), r1 = radiusAt(y1);
    for (int s = 0; s < kSegments; ++s) {
      float a0 = s * step, a1 = (s + 1) * step;
      quad(t, ring(a0, r0, y0), ring(a0, r1, y1), ring(a1, r1, y1), ring(a1, r0, y0));
    }
  }
  for (int s = 0; s < kSegments; ++s) {
    float a0 = s * step, a1 = (s + 1) * step;
    if (capBottom) t.insert(t.end(), {{0, -0.5f, 0}, ring(a1, 0.5f, -0.5f), ring(a0, 0.5f, -0.5f)});
    if (capTop)
      t.insert(t.end(),
               {{0, 0.5f, 0}, ring(a0, radiusAt(0.5f), 0.5f), ring(a1, radiusAt(0.5f), 0.5f)});
  }
  return t;
}

}  // namespace

std::vector<glm::vec3> shapeTriangles(const std::string& mesh, const glm::vec3& size,
                                      const glm::vec3& offset) {
  Tris t;
  if (mesh == "plane") {
    quad(t, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
  } else if (mesh == "sphere") {
    t = lathe(
        kRings, [](float y) { return std::sqrt(std::max(0.0f, 0.25f - y * y)); }, false, false);
  } else if (mesh == "cylinder") {
    t = lathe(
        1, [](float) { return 0.5f; }, true, true);
  } else if (mesh == "cone") {
    t = lathe(
        1, [](float y) { return 0.5f - (y + 0.5f) * 0.5f; }, true, false);
  } else if (mesh == "capsule") {
    // Hemispheres of the diameter's radius on a straight middle; built in real proportions.
    float radius = 0.5f * std::max(size.x, size.z);
    float half = std::max(0.5f * size.y, radius);
    float rel = half > 0.0f ? radius / (2.0f * half) : 0.5f;  // cap height as part of the whole
    t = lathe(
        kRings,
        [rel](float y) {
          float fromEnd = 0.5f - std::abs(y);
          if (fromEnd >= rel) return 0.5f;
          float d = (rel - fromEnd) / rel;
          return 0.5f * std::sqrt(std::max(0.0f, 1.0f - d * d));
        },
        false, false);
  } else {
    t = box();
  }
  for (glm::vec3& v : t) v = v * size + offset;
  return t;
}

}  // namespace engine
