// What of the frame's batches actually goes to the GPU: shapes outside the camera's view
// are left out of the lit pass, and the exact copies of a shape already drawn (the same
// kind, transform and colour, as when unplaced buildings all wait at the village centre)
// are left out of both passes, since they cannot change a pixel.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <glm/glm.hpp>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/desktop/scene_batches.h"

namespace app::desktop {

struct DrawLists {
  /// Per kind: the instances the camera sees first (opaque ones nearest first), then those
  /// that only cast shadows.
  std::array<std::vector<ShapeInstance>, kShapeKindCount> byKind;
  /// Per kind: how many of the first instances the camera sees.
  std::array<std::size_t, kShapeKindCount> seen{};
  std::size_t seenCount() const;
};

/// Fills `out` from `batches`. With `skipUnseen` false every instance is kept and seen.
/// Copies are only dropped when opaque: a translucent copy darkens what is behind it.
void buildDrawLists(const SceneBatches& batches, const glm::mat4& viewProjection, bool skipUnseen,
                    DrawLists& out);

/// The world-space sphere that holds an instance's unit mesh.
struct BoundingSphere {
  glm::vec3 centre;
  float radius;
};
BoundingSphere boundsOf(const ShapeInstance& instance);

/// Whether any part of the sphere can be inside the view of `viewProjection` (conservative).
bool mayBeSeen(const BoundingSphere& sphere, const glm::mat4& viewProjection);

// ---- definitions ----

inline std::size_t DrawLists::seenCount() const {
  std::size_t n = 0;
  for (std::size_t s : seen) n += s;
  return n;
}

inline BoundingSphere boundsOf(const ShapeInstance& instance) {
  // Unit meshes fit in the unit cube; capsule caps move apart by the stretch (a torus's tube
  // stays inside, so the same bound holds it).
  const glm::vec3 half(0.5f, 0.5f + instance.stretch, 0.5f);
  const glm::mat4& m = instance.model;
  glm::vec3 extent(glm::length(glm::vec3(m[0])) * half.x, glm::length(glm::vec3(m[1])) * half.y,
                   glm::length(glm::vec3(m[2])) * half.z);
  return {glm::vec3(m[3]), glm::length(extent)};
}

inline bool mayBeSeen(const BoundingSphere& sphere, const glm::mat4& vp) {
  // The view's planes from the rows of the matrix; a sphere wholly behind one is unseen.
  const glm::vec4 row0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
  const glm::vec4 row1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
  const glm::vec4 row2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
  const glm::vec4 row3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
  const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1,
                               row3 - row1, row3 + row2, row3 - row2};
  const glm::vec4 p(sphere.centre, 1.0f);
  for (const glm::vec4& plane : planes) {
    const float normal = glm::length(glm::vec3(plane));
    if (normal <= 0.0f) continue;
    if (glm::dot(plane, p) < -sphere.radius * normal) return false;
  }
  return true;
}

namespace draw_lists_detail {

/// An instance's bytes as a key: equal keys draw the same pixels at the same depth.
inline std::string_view bytesOf(const ShapeInstance& i) {
  return {reinterpret_cast<const char*>(&i), sizeof(ShapeInstance)};
}

/// Opaque shapes near the camera first: the depth test then rejects the hidden parts of
/// those behind before they are shaded. A batch with a translucent shape keeps scene order,
/// in which the scene lays its transparency.
inline void nearestFirst(std::vector<ShapeInstance>& list, const glm::mat4& viewProjection) {
  for (const ShapeInstance& i : list) {
    if (i.color.a < 1.0f) return;
  }
  // Clip-space z grows with the distance along the view, for either projection.
  std::vector<std::pair<float, std::size_t>> order;
  order.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    order.push_back({(viewProjection * list[i].model[3]).z, i});
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ShapeInstance> sorted;
  sorted.reserve(list.size());
  for (const auto& o : order) sorted.push_back(list[o.second]);
  list.swap(sorted);
}

}  // namespace draw_lists_detail

inline void buildDrawLists(const SceneBatches& batches, const glm::mat4& viewProjection,
                           bool skipUnseen, DrawLists& out) {
  std::unordered_set<std::string_view> drawn;
  std::vector<const ShapeInstance*> castersOnly;
  for (int k = 0; k < kShapeKindCount; ++k) {
    auto& list = out.byKind[k];
    list.clear();
    castersOnly.clear();
    drawn.clear();
    for (const ShapeInstance& instance : batches.byKind[k]) {
      if (!skipUnseen) {
        list.push_back(instance);
        continue;
      }
      if (instance.color.a >= 1.0f && !drawn.insert(draw_lists_detail::bytesOf(instance)).second)
        continue;
      if (mayBeSeen(boundsOf(instance), viewProjection)) {
        list.push_back(instance);
      } else {
        castersOnly.push_back(&instance);
      }
    }
    out.seen[k] = list.size();
    if (skipUnseen) draw_lists_detail::nearestFirst(list, viewProjection);
    for (const ShapeInstance* instance : castersOnly) list.push_back(*instance);
  }
}

}  // namespace app::desktop
