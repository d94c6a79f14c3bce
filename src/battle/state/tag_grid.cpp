// Bucketing a tag's objects and the ring walk of the nearest-object query.
#include "battle/state/tag_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene.h"

namespace battle {

int TagGrid::cellOf(float v) const {
  return static_cast<int>(std::floor(v / cell_));
}

engine::GameObject* TagGrid::scan(engine::Scene& scene, const std::string& tag,
                                  const glm::vec3& from) {
  float best = std::numeric_limits<float>::infinity();
  engine::GameObject* chosen = nullptr;
  for (engine::GameObject* o : scene.findAllWithTag(tag)) {
    const float d = glm::distance(o->transform().position(), from);
    if (d < best) {
      best = d;
      chosen = o;
    }
  }
  return chosen;
}

void TagGrid::build(engine::Scene& scene, const std::string& tag, Buckets& b) const {
  int minX = std::numeric_limits<int>::max(), minZ = minX;
  int maxX = std::numeric_limits<int>::min(), maxZ = maxX;
  for (engine::GameObject* o : scene.findAllWithTag(tag)) {
    const glm::vec3 p = o->transform().position();
    minX = std::min(minX, cellOf(p.x));
    maxX = std::max(maxX, cellOf(p.x));
    minZ = std::min(minZ, cellOf(p.z));
    maxZ = std::max(maxZ, cellOf(p.z));
  }
  for (auto& c : b.cells) c.clear();
  if (minX > maxX) {
    b.width = b.depth = 0;
    return;
  }
  b.minX = minX;
  b.minZ = minZ;
  b.width = maxX - minX + 1;
  b.depth = maxZ - minZ + 1;
  const std::size_t n = static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.depth);
  if (b.cells.size() < n) b.cells.resize(n);
  std::uint32_t order = 0;
  // Appending in scene order keeps every bucket in scene order.
  for (engine::GameObject* o : scene.findAllWithTag(tag)) {
    const glm::vec3 p = o->transform().position();
    const std::size_t i =
        static_cast<std::size_t>(cellOf(p.z) - minZ) * b.width + (cellOf(p.x) - minX);
    b.cells[i].push_back({p, order++, o});
  }
}

engine::GameObject* TagGrid::nearest(engine::Scene& scene, const std::string& tag,
                                     const glm::vec3& from, std::uint64_t stamp) {
  Buckets& b = tags_[tag];
  if (b.stamp != stamp) {
    build(scene, tag, b);
    b.stamp = stamp;
  }
  if (b.width == 0) return nullptr;
  const int cx = cellOf(from.x) - b.minX, cz = cellOf(from.z) - b.minZ;
  float best = std::numeric_limits<float>::infinity();
  std::uint32_t bestOrder = 0;
  engine::GameObject* chosen = nullptr;
  auto visit = [&](int x, int z) {
    if (x < 0 || z < 0 || x >= b.width || z >= b.depth) return;
    for (const Entry& e : b.cells[static_cast<std::size_t>(z) * b.width + x]) {
      // The position read at the build: the same bits a read of the transform gives while
      // the object has not moved, and the stamp changes when it may have.
      const float d = glm::distance(e.position, from);
      if (d < best || (d == best && e.order < bestOrder)) {
        best = d;
        bestOrder = e.order;
        chosen = e.object;
      }
    }
  };
  // Rings of cells around the query's cell; cells of ring r + 1 lie at least r cells away
  // (horizontally, so at least that far in space), so once the best is nearer than that no
  // farther ring can hold a nearer or equally near object.
  const int rings = std::max({cx, cz, b.width - 1 - cx, b.depth - 1 - cz});
  for (int r = 0; r <= rings; ++r) {
    if (r == 0) {
      visit(cx, cz);
    } else {
      for (int x = cx - r; x <= cx + r; ++x) {
        visit(x, cz - r);
        visit(x, cz + r);
      }
      for (int z = cz - r + 1; z <= cz + r - 1; ++z) {
        visit(cx - r, z);
        visit(cx + r, z);
      }
    }
    if (chosen && best < static_cast<float>(r) * cell_) break;
  }
  return chosen;
}

}  // namespace battle
