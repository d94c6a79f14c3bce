// One navmesh tile built with Recast, in the usual order: rasterise, filter, compact, erode,
// carve obstacles, regions, contours, polygons, detail, Detour data.
#include "engine/nav/nav_tile_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Turns the scene's triangles and obstacle outlines into the Detour data of one grid tile.
// buildTile passes the shape through a chain of Recast objects, from heightfield to detail mesh,
// each made from earlier ones. RcPtr owns them, so an early return frees what was allocated so
// far. A failed stage and a tile with nothing to walk on both end in null data, so the caller
// can't tell them apart.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, HeightfieldFree>;

// Detour's query filter refuses a polygon whose flags share no bit with its include mask, so a
// walkable polygon needs at least one bit set.
constexpr unsigned short kWalkableFlag = 1;

}  // namespace

NavTileData buildTile(const NavInputGeometry& geometry, const std::vector<NavFootprint>& obstacles,
                      const NavBuildConfig& c, const glm::vec3& origin, int tx, int tz) {
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = c.cellSize;
  cfg.ch = c.cellHeight;
  cfg.walkableSlopeAngle = c.agentMaxSlope;
  // Lengths become whole cells, rounded to the strict side: height and radius up, climb down. With
  // the defaults, 2.0 / 0.2 gives 10 cells of headroom and 0.5 / 0.3 = 1.67 gives a radius of 2
  // cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(c.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(c.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(c.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = c.tileSize;
  // The border lets the erosion see the ground beyond the tile; without it, a tile edge in the
  // middle of a floor would be eroded like a real one. By default it is 2 + 3 = 5 cells, so the
  // grid is 48 + 10 = 58 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;

  const float tw = c.tileWorldSize();
  cfg.bmin[0] = origin.x + tx * tw - cfg.borderSize * cfg.cs;
  // The height range comes from the whole geometry, not from this tile's triangles, so the height
  // steps of neighbouring tiles start at the same level.
  cfg.bmin[1] = geometry.bmin.y - 1.0f;
  cfg.bmin[2] = origin.z + tz * tw - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = origin.x + (tx + 1) * tw + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = geometry.bmax.y + c.agentHeight + 1.0f;
  cfg.bmax[2] = origin.z + (tz + 1) * tw + cfg.borderSize * cfg.cs;

  NavTileData out;
  const int nverts = static_cast<int>(geometry.verts.size() / 3);
  const int ntris = geometry.triangleCount();
  if (ntris == 0) return out;

  RcPtr<rcHeightfield> hf(rcAllocHeightfield());
  if (!hf ||
      !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return out;
  }
  // 0 is Recast's null area. The marking below changes only triangles within the slope limit, so
  // steeper ones are still rasterised as solid but can't be walked on.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.verts.data(), nverts,
                          geometry.tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.verts.data(), nverts, geometry.tris.data(), areas.data(),
                            ntris, *hf, cfg.walkableClimb)) {
    return out;
  }
  // The first filter makes spans walkable and the next two take that away, so a kerb accepted here
  // must still pass the ledge and headroom tests.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
    return out;
  }
  hf.reset();
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);

  // Obstacles are carved after the erosion, grown by the agent radius themselves, so that an
  // agent's centre keeps the same clearance from a building as from the ground's edge.
  const float bx0 = cfg.bmin[0], bz0 = cfg.bmin[2], bx1 = cfg.bmax[0], bz1 = cfg.bmax[2];
  for (const NavFootprint& raw : obstacles) {
    NavFootprint f = grown(raw, c.agentRadius);
    // The outline is two-dimensional: its y is world z, hence the comparison with bz0 and bz1.
    if (f.outline.size() < 3 || f.max.x < bx0 || f.min.x > bx1 || f.max.y < bz0 || f.min.y > bz1) {
      continue;
    }
    std::vector<float> verts;
    for (const glm::vec2& p : f.outline) verts.insert(verts.end(), {p.x, f.ymin, p.y});
    // The range starts one agent height below the obstacle, because an agent standing there would
    // hit it with its head. For a beam from 1.5 to 3 and an agent 2 tall, the range is -0.5 to 3,
    // which closes a floor at 0.
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(f.outline.size()),
                         f.ymin - c.agentHeight, f.ymax, RC_NULL_AREA, *chf);
  }

  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return out;
  }
  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    return out;
  }
  if (cset->nconts == 0) return out;
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return out;
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    return out;
  }
  if (pmesh->nverts == 0 || pmesh->npolys == 0) return out;
  if (pmesh->nverts >= 0xffff) return out;  // Detour tiles index vertices with 16 bits

  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkableFlag;
  }
  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = c.agentHeight;
  params.walkableRadius = c.agentRadius;
  params.walkableClimb = c.agentMaxClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // rcBuildContours has taken the border off these bounds. Those in cfg still include it and would
  // shift the tile by the border's width.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    out = NavTileData{};
    return out;
  }
  out.polys = pmesh->npolys;
  return out;
}

}  // namespace engine
