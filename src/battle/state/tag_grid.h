// TagGrid: the nearest object of a tag without scanning every one. Objects of a tag are
// bucketed in square cells on the ground plane, each bucket in scene order, and a query walks
// rings of cells outwards; ties are broken by scene order, so it picks exactly what a scan of
// every object in scene order (strictly nearer replaces) picks. Each bucket entry keeps the
// object's position from the build, so a query reads only the buckets, never a transform.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace battle {

class TagGrid {
 public:
  /// `cellSize` in metres on the ground plane.
  explicit TagGrid(float cellSize = 8.0f) : cell_(cellSize) {}

  /// The nearest active object tagged `tag` to `from` (nullptr when there is none). The
  /// buckets of a tag are rebuilt when `stamp` differs from the one they were built for;
  /// until then the objects are taken where they stood at the build, so the caller changes
  /// the stamp whenever a tagged object may have moved, appeared or gone.
  engine::GameObject* nearest(engine::Scene& scene, const std::string& tag, const glm::vec3& from,
                              std::uint64_t stamp);

  /// The same choice by scanning every object of the tag in scene order (the reference).
  static engine::GameObject* scan(engine::Scene& scene, const std::string& tag,
                                  const glm::vec3& from);

 private:
  struct Entry {
    glm::vec3 position;   ///< the object's world position at the build
    std::uint32_t order;  ///< place in scene order among the tag's objects
    engine::GameObject* object;
  };
  struct Buckets {
    std::uint64_t stamp = ~std::uint64_t{0};
    int minX = 0, minZ = 0, width = 0, depth = 0;
    std::vector<std::vector<Entry>> cells;  ///< width x depth, kept (with capacity) between builds
  };
  void build(engine::Scene& scene, const std::string& tag, Buckets& b) const;
  int cellOf(float v) const;

  float cell_;
  std::unordered_map<std::string, Buckets> tags_;
};

}  // namespace battle
