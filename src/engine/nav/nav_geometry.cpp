// Walkable triangles and obstacle footprints gathered from the scene's components.
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_triangles.h"
#include "engine/scene.h"
#include "engine/shape.h"

namespace engine {
namespace {

/// Adds the triangles in world space. Recast takes a face as walkable by the cross product of
/// its first two edges, so each face of a closed convex shape is wound to point away from the
/// shape's centre (the shapes themselves are wound for drawing).
void addTriangles(NavInputGeometry& g, const std::vector<glm::vec3>& local, const glm::mat4& m,
                  const glm::vec3* localCenter) {
  const glm::vec3 center =
      localCenter ? glm::vec3(m * glm::vec4(*localCenter, 1.0f)) : glm::vec3(0.0f);
  for (std::size_t i = 0; i + 2 < local.size(); i += 3) {
    glm::vec3 w[3];
    for (int k = 0; k < 3; ++k) w[k] = glm::vec3(m * glm::vec4(local[i + k], 1.0f));
    const glm::vec3 n = glm::cross(w[1] - w[0], w[2] - w[0]);
    const glm::vec3 outward =
        localCenter ? (w[0] + w[1] + w[2]) / 3.0f - center : glm::vec3(0, 1, 0);
    if (glm::dot(n, outward) < 0.0f) std::swap(w[1], w[2]);
    for (const glm::vec3& p : w) {
      g.tris.push_back(static_cast<int>(g.verts.size() / 3));
      g.verts.insert(g.verts.end(), {p.x, p.y, p.z});
    }
  }
}

std::vector<glm::vec3> surfaceTriangles(const Collider& c, const NavSurface& s) {
  if (c.type == "plane") {
    const float hx = s.planeSize.x * 0.5f, hz = s.planeSize.y * 0.5f;
    // Counter-clockwise seen from above, so the faces point up.
    return {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {-hx, 0, -hz}, {hx, 0, hz}, {hx, 0, -hz}};
  }
  if (c.type == "mesh") {
    if (const Shape* shape = c.gameObject().getComponent<Shape>()) {
      return shapeTriangles(shape->mesh, shape->size, shape->offset);
    }
  }
  // Boxes, and round shapes by their bounding box.
  glm::vec3 size = c.size;
  if (c.type == "sphere") size = glm::vec3(c.radius * 2.0f);
  if (c.type == "capsule") size = glm::vec3(c.radius * 2.0f, c.height, c.radius * 2.0f);
  return shapeTriangles("box", size, c.center);
}

/// Convex hull of points in XZ, counter-clockwise (Andrew's monotone chain).
std::vector<glm::vec2> hull(std::vector<glm::vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](const glm::vec2& a, const glm::vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> h(pts.size() * 2);
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f) --k;
    h[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f) --k;
    h[k++] = pts[i];
  }
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

void computeBounds(NavFootprint& f) {
  f.min = f.max = f.outline.empty() ? glm::vec2(0.0f) : f.outline[0];
  for (const glm::vec2& p : f.outline) {
    f.min = glm::min(f.min, p);
    f.max = glm::max(f.max, p);
  }
}

NavFootprint footprintOf(const NavObstacle& o) {
  glm::vec3 center = o.center, size = o.size;
  if (const Collider* c = o.gameObject().getComponent<Collider>(); c && c->enabled()) {
    center = c->center;
    size = c->size;
    if (c->type == "sphere") size = glm::vec3(c->radius * 2.0f);
    if (c->type == "capsule") size = glm::vec3(c->radius * 2.0f, c->height, c->radius * 2.0f);
  }
  const glm::mat4 m = o.transform().localToWorld();
  const glm::vec3 h = size * 0.5f;
  NavFootprint f;
  std::vector<glm::vec2> pts;
  f.ymin = INFINITY;
  f.ymax = -INFINITY;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner =
        center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
    pts.emplace_back(w.x, w.z);
    f.ymin = std::min(f.ymin, w.y);
    f.ymax = std::max(f.ymax, w.y);
  }
  f.outline = hull(std::move(pts));
  computeBounds(f);
  return f;
}

}  // namespace

NavSurface* firstSurface(const Scene& scene) {
  for (Component* c : scene.findAllOfType(typeid(NavSurface))) {
    if (c->enabled()) return static_cast<NavSurface*>(c);
  }
  return nullptr;
}

NavInputGeometry collectWalkable(const Scene& scene) {
  NavInputGeometry g;
  for (Component* c : scene.findAllOfType(typeid(NavSurface))) {
    if (!c->enabled()) continue;
    const auto& surface = static_cast<NavSurface&>(*c);
    const glm::mat4 m = surface.transform().localToWorld();
    for (const auto& owned : surface.gameObject().components()) {
      auto* collider = dynamic_cast<Collider*>(owned.get());
      if (!collider || !collider->enabled()) continue;
      // Planes face up; the closed shapes face away from their centre.
      const bool plane = collider->type == "plane";
      addTriangles(g, surfaceTriangles(*collider, surface), m, plane ? nullptr : &collider->center);
    }
  }
  for (std::size_t i = 0; i < g.verts.size(); i += 3) {
    glm::vec3 p(g.verts[i], g.verts[i + 1], g.verts[i + 2]);
    g.bmin = i == 0 ? p : glm::min(g.bmin, p);
    g.bmax = i == 0 ? p : glm::max(g.bmax, p);
  }
  return g;
}

std::vector<NavFootprint> collectObstacles(const Scene& scene) {
  std::vector<NavFootprint> out;
  for (Component* c : scene.findAllOfType(typeid(NavObstacle))) {
    if (c->enabled()) out.push_back(footprintOf(static_cast<NavObstacle&>(*c)));
  }
  return out;
}

NavFootprint grown(const NavFootprint& f, float distance) {
  const std::size_t n = f.outline.size();
  if (n < 3 || distance <= 0.0f) return f;
  // Each edge moves out along its normal; a corner goes to where its two moved edges meet.
  NavFootprint g = f;
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 prev = f.outline[(i + n - 1) % n], cur = f.outline[i], next = f.outline[(i + 1) % n];
    glm::vec2 e0 = glm::normalize(cur - prev), e1 = glm::normalize(next - cur);
    glm::vec2 n0(e0.y, -e0.x), n1(e1.y, -e1.x);  // outward for a counter-clockwise outline
    glm::vec2 bisector = n0 + n1;
    float len = glm::length(bisector);
    if (len < 1e-6f) {
      g.outline[i] = cur + n0 * distance;
      continue;
    }
    bisector /= len;
    float cosHalf = std::max(glm::dot(bisector, n0), 0.25f);  // cap very sharp mitres
    g.outline[i] = cur + bisector * (distance / cosHalf);
  }
  computeBounds(g);
  return g;
}

}  // namespace engine
