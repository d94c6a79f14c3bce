// The navmesh: whole builds, tile rebuilds under changed obstacles, queries and the frame step.
#include "engine/nav/nav_world.h"

#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/log.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_world_impl.h"
#include "engine/scene.h"

namespace engine {
namespace {

// Keeps one tiled Detour mesh in step with the scene and answers path and ray queries on it. build
// copies the surface settings, triangles and obstacles into Impl and fills the grid from them;
// step then compares fresh obstacles with that copy and rebuilds just the tiles the differences
// reach. The query and the crowd are set up on the mesh's raw pointer, so they come after it in
// build and are cleared before it in reset. Queries build a missing mesh first, then snap their
// start to a polygon through Impl::nearest.
constexpr int kMaxPathPolys = 512;
// Size of the search's node pool. A path search that uses it up ends with a partial path, which
// straightPath handles like an unreachable goal.
constexpr int kQueryNodes = 4096;

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The smallest n for which 2^n is at least v: 1 gives 0, 5 and 8 both give 3.
int bitsFor(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

}  // namespace

NavWorld::NavWorld(Scene* scene) : impl_(std::make_unique<Impl>()) {
  impl_->scene = scene;
  // Accepts a polygon with any flag bit set; one whose flags are 0 is still refused, which is why
  // buildTile sets a flag.
  impl_->filter.setIncludeFlags(0xffff);
  impl_->filter.setExcludeFlags(0);
}

NavWorld::~NavWorld() {
  impl_->crowd.clear();
}

bool NavWorld::built() const {
  return impl_->mesh != nullptr;
}
const NavBuildStats& NavWorld::lastBuild() const {
  return impl_->built;
}
const NavBuildStats& NavWorld::lastTileRebuild() const {
  return impl_->rebuilt;
}
int NavWorld::agentCount() const {
  return impl_->crowd.count();
}

// The scene pointer, the settings and the statistics stay, so build can run again and lastBuild
// still reports the previous build.
void NavWorld::reset() {
  impl_->crowd.clear();
  impl_->query.reset();
  impl_->mesh.reset();
  impl_->obstacles.clear();
  impl_->geometry = {};
}

bool NavWorld::build() {
  Impl& m = *impl_;
  if (!m.scene) return false;
  NavSurface* surface = firstSurface(*m.scene);
  if (!surface) return false;
  const auto start = std::chrono::steady_clock::now();
  reset();
  // The settings come straight from the component, so they are limited here. The lower limits on
  // cell and tile size keep a tile at least 16 * 0.05 = 0.8 wide, and the divisions by cell and
  // tile size rely on that.
  m.config.agentRadius = std::max(surface->agentRadius, 0.0f);
  m.config.agentHeight = std::max(surface->agentHeight, 0.1f);
  m.config.agentMaxClimb = std::max(surface->agentMaxClimb, 0.0f);
  m.config.agentMaxSlope = std::clamp(surface->agentMaxSlope, 0.0f, 90.0f);
  m.config.cellSize = std::max(surface->cellSize, 0.05f);
  m.config.cellHeight = std::max(surface->cellHeight, 0.05f);
  m.config.tileSize = std::clamp(surface->tileSize, 16, 1024);
  m.searchExtent = surface->searchExtent;
  m.maxAgents = std::max(surface->maxAgents, 1);
  m.geometry = collectWalkable(*m.scene);
  m.obstacles = collectObstacles(*m.scene);

  const float tw = m.config.tileWorldSize();
  m.origin = m.geometry.bmin;
  // A partly covered tile counts as a whole one: 30 units of ground at 14.4 per tile give 2.08, so
  // 3 tiles. Ground without extent still gets one.
  m.tilesX = std::max(1, static_cast<int>(std::ceil((m.geometry.bmax.x - m.origin.x) / tw)));
  m.tilesZ = std::max(1, static_cast<int>(std::ceil((m.geometry.bmax.z - m.origin.z) / tw)));
  // Polygon refs are 32 bits: tile and polygon bits share 22 of them (10 stay for the salt).
  const int tileBits = std::min(bitsFor(static_cast<unsigned>(m.tilesX * m.tilesZ)), 14);
  // A grid of 5 by 3 tiles needs 4 bits, which leaves 18 for polygons: 16 tile slots with up to
  // 262144 polygons each. At the limit of 14 tile bits, 8 remain, or 256 polygons per tile.
  const int polyBits = 22 - tileBits;
  dtNavMeshParams params{};
  params.orig[0] = m.origin.x;
  params.orig[1] = m.origin.y;
  params.orig[2] = m.origin.z;
  params.tileWidth = tw;
  params.tileHeight = tw;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  m.mesh.reset(dtAllocNavMesh());
  m.query.reset(dtAllocNavMeshQuery());
  if (!m.mesh || dtStatusFailed(m.mesh->init(&params)) || !m.query ||
      dtStatusFailed(m.query->init(m.mesh.get(), kQueryNodes))) {
    log("navmesh could not be created");
    reset();
    return false;
  }
  NavBuildStats stats;
  stats.triangles = m.geometry.triangleCount();
  for (int z = 0; z < m.tilesZ; ++z) {
    for (int x = 0; x < m.tilesX; ++x) {
      const int polys = m.buildTileAt(x, z);
      stats.polys += polys;
      // Only tiles that got polygons count here, whereas rebuildUnder counts each tile it redoes,
      // even one that ends up empty.
      if (polys > 0) ++stats.tiles;
    }
  }
  m.crowd.init(m.mesh.get(), m.maxAgents, std::max(2.0f, m.config.agentRadius * 2.0f));
  stats.ms = msSince(start);
  m.built = stats;
  char line[160];
  std::snprintf(line, sizeof line, "navmesh built: %d triangles, %d polys, %d tiles, %.1f ms",
                stats.triangles, stats.polys, stats.tiles, stats.ms);
  log(line);
  return true;
}

int NavWorld::Impl::buildTileAt(int tx, int tz) {
  // The old tile has to go first, because addTile refuses an occupied place. If the new build
  // gives no data, the place simply stays empty.
  if (dtTileRef old = mesh->getTileRefAt(tx, tz, 0)) mesh->removeTile(old, nullptr, nullptr);
  NavTileData tile = buildTile(geometry, obstacles, config, origin, tx, tz);
  if (!tile.data) return 0;
  // With DT_TILE_FREE_DATA the mesh owns the data once the call succeeds. After a failure it is
  // still ours to free.
  if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(tile.data);
    return 0;
  }
  return tile.polys;
}

// Expects `obstacles` to hold the new list already, since buildTileAt carves from it. Tiles are
// marked first and built afterwards, so one touched by several footprints is built once.
void NavWorld::Impl::rebuildUnder(const std::vector<NavFootprint>& changed) {
  const auto start = std::chrono::steady_clock::now();
  const float tw = config.tileWorldSize();
  // A tile's build reads a border of cells around it, so footprints reach a little further.
  const float reach =
      config.agentRadius + (std::ceil(config.agentRadius / config.cellSize) + 3) * config.cellSize;
  std::vector<char> dirty(static_cast<std::size_t>(tilesX * tilesZ), 0);
  for (const NavFootprint& f : changed) {
    // With the defaults, reach is 0.5 + 5 * 0.3 = 2. A footprint from x = 15 to 16 then covers 13
    // to 18 from the origin, which is tiles 0 and 1 at 14.4 each. For a footprint far off the grid
    // the clamping leaves the first index above the last, so nothing is marked.
    const int x0 = std::max(0, static_cast<int>(std::floor((f.min.x - reach - origin.x) / tw)));
    const int x1 =
        std::min(tilesX - 1, static_cast<int>(std::floor((f.max.x + reach - origin.x) / tw)));
    const int z0 = std::max(0, static_cast<int>(std::floor((f.min.y - reach - origin.z) / tw)));
    const int z1 =
        std::min(tilesZ - 1, static_cast<int>(std::floor((f.max.y + reach - origin.z) / tw)));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) dirty[static_cast<std::size_t>(z * tilesX + x)] = 1;
    }
  }
  NavBuildStats stats;
  stats.triangles = geometry.triangleCount();
  for (int z = 0; z < tilesZ; ++z) {
    for (int x = 0; x < tilesX; ++x) {
      if (!dirty[static_cast<std::size_t>(z * tilesX + x)]) continue;
      stats.polys += buildTileAt(x, z);
      ++stats.tiles;
    }
  }
  stats.ms = msSince(start);
  rebuilt = stats;
  char line[160];
  std::snprintf(line, sizeof line, "navmesh tiles rebuilt: %d tiles, %d polys, %.2f ms",
                stats.tiles, stats.polys, stats.ms);
  log(line);
}

void NavWorld::Impl::updateObstacles() {
  std::vector<NavFootprint> now = collectObstacles(*scene);
  if (now == obstacles) return;
  // Footprints that are not in both lists mark the tiles to rebuild: the old place of a moved
  // or removed obstacle opens, the new place closes.
  std::vector<NavFootprint> changed;
  // Equal footprints count as one: if one of two identical obstacles goes away, nothing is marked,
  // because the other still closes the same ground.
  auto missingFrom = [](const std::vector<NavFootprint>& list, const NavFootprint& f) {
    return std::find(list.begin(), list.end(), f) == list.end();
  };
  for (const NavFootprint& f : obstacles) {
    if (missingFrom(now, f)) changed.push_back(f);
  }
  for (const NavFootprint& f : now) {
    if (missingFrom(obstacles, f)) changed.push_back(f);
  }
  // Stored before the early return, so that a mere change of order is not compared again at the
  // next step, and before rebuildUnder, which reads it.
  obstacles = std::move(now);
  if (changed.empty()) return;  // the same footprints in another order
  rebuildUnder(changed);
  // Rebuilt tiles get new polygon refs, so paths planned earlier may lead through polygons that no
  // longer exist.
  crowd.replanAll();
}

dtPolyRef NavWorld::Impl::nearest(const glm::vec3& p, const glm::vec3& ext,
                                  glm::vec3& onMesh) const {
  if (!query) return 0;
  dtPolyRef ref = 0;
  float out[3];
  const float center[3] = {p.x, p.y, p.z};
  const float half[3] = {ext.x, ext.y, ext.z};
  // The search also succeeds when the box holds no polygon and then leaves ref at 0, so both are
  // checked. onMesh is written only when a polygon was found.
  if (dtStatusFailed(query->findNearestPoly(center, half, &filter, &ref, out)) || !ref) return 0;
  onMesh = toGlm(out);
  return ref;
}

bool NavWorld::nearestPoint(const glm::vec3& point, glm::vec3& onMesh, glm::vec3 halfExtents) {
  if (!built() && !build()) return false;
  if (halfExtents == glm::vec3(0.0f)) halfExtents = impl_->searchExtent;
  return impl_->nearest(point, halfExtents, onMesh) != 0;
}

std::vector<glm::vec3> NavWorld::straightPath(const glm::vec3& from, const glm::vec3& to) {
  std::vector<glm::vec3> corners;
  if (!built() && !build()) return corners;
  Impl& m = *impl_;
  glm::vec3 a, b;
  const dtPolyRef startRef = m.nearest(from, m.searchExtent, a);
  const dtPolyRef endRef = m.nearest(to, m.searchExtent, b);
  if (!startRef || !endRef) return corners;
  // A route through more polygons than fit is cut off at its far end. Its last polygon is then not
  // endRef, so it is treated as partial below.
  dtPolyRef path[kMaxPathPolys];
  int npath = 0;
  float start[3] = {a.x, a.y, a.z}, end[3] = {b.x, b.y, b.z};
  if (dtStatusFailed(m.query->findPath(startRef, endRef, start, end, &m.filter, path, &npath,
                                       kMaxPathPolys)) ||
      npath == 0) {
    return corners;
  }
  if (path[npath - 1] != endRef) {
    // Partial: walk to the point of the last reachable polygon nearest the goal.
    float closest[3];
    m.query->closestPointOnPoly(path[npath - 1], end, closest, nullptr);
    dtVcopy(end, closest);
  }
  float straight[kMaxPathPolys * 3];
  int n = 0;
  m.query->findStraightPath(start, end, path, npath, straight, nullptr, nullptr, &n, kMaxPathPolys);
  for (int i = 0; i < n; ++i) corners.push_back(toGlm(&straight[i * 3]));
  return corners;
}

// -1 marks a missing path, since 0 is a valid length when both ends snap to the same point. A
// partial path is measured as far as it goes, so a positive length doesn't prove that `to` can be
// reached.
float NavWorld::pathLength(const glm::vec3& from, const glm::vec3& to) {
  std::vector<glm::vec3> corners = straightPath(from, to);
  if (corners.empty()) return -1.0f;
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

bool NavWorld::raycast(const glm::vec3& from, const glm::vec3& to, NavRaycastHit& hit) {
  if (!built() && !build()) return false;
  Impl& m = *impl_;
  glm::vec3 a;
  const dtPolyRef startRef = m.nearest(from, m.searchExtent, a);
  if (!startRef) return false;
  const float start[3] = {a.x, a.y, a.z}, end[3] = {to.x, a.y, to.z};
  float t = 0.0f, normal[3] = {0, 0, 0};
  dtPolyRef path[kMaxPathPolys];
  int npath = 0;
  if (dtStatusFailed(m.query->raycast(startRef, start, end, &m.filter, &t, normal, path, &npath,
                                      kMaxPathPolys))) {
    return false;
  }
  // Detour reports a t far above 1 when the ray reaches its end, otherwise the fraction covered
  // before the wall: 0.25 on a ray of 8 units stops after 2.
  const bool blocked = t <= 1.0f;
  const float along = blocked ? t : 1.0f;
  glm::vec3 point = a + (glm::vec3(end[0], end[1], end[2]) - a) * along;
  if (npath > 0) {
    // The ray is flat; the surface height at the stop comes from the last polygon crossed.
    float p[3] = {point.x, point.y, point.z}, onPoly[3];
    if (dtStatusSucceed(m.query->closestPointOnPoly(path[npath - 1], p, onPoly, nullptr))) {
      point.y = onPoly[1];
    }
  }
  // The hit is filled in for a clear way too, with the end as its point; only the early returns
  // leave it untouched.
  hit.point = point;
  hit.normal = toGlm(normal);
  hit.distance = glm::length(glm::vec2(point.x - a.x, point.z - a.z));
  return blocked;
}

void NavWorld::step(float dt) {
  Impl& m = *impl_;
  if (!m.scene) return;
  if (!m.mesh && !build()) return;
  // Obstacles come before the agents, so that the crowd is synced and moved on the mesh as it is
  // this frame. At a dt of 0 the sync still runs, but nobody moves.
  m.updateObstacles();
  m.crowd.sync(*this, *m.scene, m.searchExtent, dt);
  if (dt > 0.0f) m.crowd.update(dt);
}

}  // namespace engine
