/*
 * Splits the ground into square tiles and runs the Recast pipeline for one tile at a time. The
 * constructor fixes the grid and caches each triangle's flat bounds; build() uses those to pick
 * its triangles, then goes from voxels to regions, contours, polygons and packed Detour data.
 * build() is const and keeps its working data local, which lets several threads call it on one
 * builder. The geometry is held by reference and must outlive the builder unchanged.
 */
#include "platform/nav/NavTileBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace ws {

namespace {

constexpr unsigned short kWalkableFlag = 1;

// One deleter with an overload per Recast type, so a stage that throws or returns early still
// releases what came before it.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Turns a false result into an exception naming the tile and the stage.
void require(bool ok, int x, int z, const char* stage) {
  if (!ok)
    throw std::runtime_error("navigation tile " + std::to_string(x) + "," + std::to_string(z) + ": " + stage +
                             " failed");
}

}  // namespace

NavTileBuilder::NavTileBuilder(const NavGeometry& geometry, const NavBakeSettings& settings)
    : geometry_(geometry), settings_(settings) {
  origin_ = geometry.boundsMin();
  top_ = geometry.boundsMax();
  const float width = tileWidth();
  // At least one tile, even when the geometry has no extent along an axis. With tileSize 128 and
  // cellSize 0.3 a tile is 38.4 wide, so ground 100 long takes 3 tiles.
  tilesX_ = std::max(1, static_cast<int>(std::ceil((top_.x - origin_.x) / width)));
  tilesZ_ = std::max(1, static_cast<int>(std::ceil((top_.z - origin_.z) / width)));

  const auto& v = geometry.vertices();
  const auto& t = geometry.triangles();
  triBounds_.resize(static_cast<size_t>(geometry.triangleCount()) * 4);
  for (int i = 0; i < geometry.triangleCount(); ++i) {
    float* b = &triBounds_[static_cast<size_t>(i) * 4];
    // Starts the box at the first corner; the loop widens it by the other two. Each vertex is
    // three floats, so + 2 is its z.
    b[0] = b[2] = v[t[i * 3] * 3];
    b[1] = b[3] = v[t[i * 3] * 3 + 2];
    for (int k = 1; k < 3; ++k) {
      float x = v[t[i * 3 + k] * 3], z = v[t[i * 3 + k] * 3 + 2];
      b[0] = std::min(b[0], x);
      b[1] = std::min(b[1], z);
      b[2] = std::max(b[2], x);
      b[3] = std::max(b[3], z);
    }
  }
}

float NavTileBuilder::tileWidth() const { return settings_.tileSize * settings_.cellSize; }

std::vector<int> NavTileBuilder::trianglesTouching(float minX, float minZ, float maxX, float maxZ) const {
  std::vector<int> out;
  for (int i = 0; i < geometry_.triangleCount(); ++i) {
    const float* b = &triBounds_[static_cast<size_t>(i) * 4];
    // Inclusive on all sides, so a triangle that only touches the box's edge is picked. It
    // compares boxes, so some picked triangles may not really reach the tile.
    if (b[0] <= maxX && b[2] >= minX && b[1] <= maxZ && b[3] >= minZ) out.push_back(i);
  }
  return out;
}

std::vector<unsigned char> NavTileBuilder::build(int x, int z) const {
  const NavBakeSettings& s = settings_;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Rounded against the agent: height and radius up, climb down, so the voxel grid never allows
  // more than the settings do. A radius of 0.5 with cells of 0.3 becomes 2 cells, a height of 2.0
  // with 0.1 becomes 20.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  // The tile is built with a margin of its neighbours' ground, so erosion and regions at its edge
  // see what lies beyond. A radius of 2 cells gives a border of 5 and, for tileSize 128, a grid
  // 138 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;

  const float width = tileWidth();
  const float border = cfg.borderSize * cfg.cs;
  cfg.bmin[0] = origin_.x + x * width - border;
  // The same floor for each tile, so heights fall on the same voxel levels on both sides of a tile
  // edge.
  cfg.bmin[1] = origin_.y;
  cfg.bmin[2] = origin_.z + z * width - border;
  cfg.bmax[0] = origin_.x + (x + 1) * width + border;
  cfg.bmax[1] = top_.y + s.agentHeight;
  cfg.bmax[2] = origin_.z + (z + 1) * width + border;

  std::vector<int> picked = trianglesTouching(cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2]);
  if (picked.empty()) return {};

  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  require(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch), x,
          z, "making the voxel grid");

  const auto& verts = geometry_.vertices();
  const auto& allTris = geometry_.triangles();
  std::vector<int> tris(picked.size() * 3);
  std::vector<unsigned char> areas(picked.size(), 0);
  for (size_t i = 0; i < picked.size(); ++i)
    std::memcpy(&tris[i * 3], &allTris[static_cast<size_t>(picked[i]) * 3], 3 * sizeof(int));
  // Walkable triangles count as ground only where they are flat enough; obstacles never do.
  const int nverts = geometry_.vertexCount();
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(),
                          static_cast<int>(picked.size()), areas.data());
  for (size_t i = 0; i < picked.size(); ++i)
    if (!geometry_.walkable()[picked[i]]) areas[i] = RC_NULL_AREA;
  // Obstacle and steep triangles are rasterised too: with a null area they are no ground, but
  // their voxels still block what they stand on.
  require(rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), static_cast<int>(picked.size()),
                               *solid, cfg.walkableClimb),
          x, z, "rasterising");

  // The order matters: this first filter makes low steps within the climb height walkable and
  // would undo the ledge filter if it ran after it.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  require(chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf), x, z,
          "compacting the voxels");
  // No longer needed once compacted; freeing it now lowers the peak memory of the later stages,
  // which counts with several tiles in work.
  solid.reset();
  // Has to precede the distance field and regions, so that they are built only on ground where the
  // agent's centre can be.
  require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf), x, z, "shrinking by the agent radius");
  require(rcBuildDistanceField(&ctx, *chf), x, z, "the distance field");
  require(rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea), x, z, "regions");

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  require(contours && rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours), x, z,
          "contours");
  // Not an error: nothing walkable was left after filtering and erosion.
  if (contours->nconts == 0) return {};
  RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  require(poly && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly), x, z, "polygons");
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  require(detail && rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail),
          x, z, "height detail");
  if (poly->npolys == 0) return {};
  // Polygons store vertex indices in 16 bits with 0xffff as the "none" mark, so a tile must stay
  // below that count.
  if (poly->nverts >= 0xffff)
    throw std::runtime_error("navigation tile " + std::to_string(x) + "," + std::to_string(z) +
                             ": too many vertices for one tile, use a smaller tileSize");
  // The query filter tests these flags; a polygon with flags of 0 is never matched by it.
  for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  // Voxel tops lie up to one voxel above the ground (heights round up); half a voxel down
  // centres that error, so agents' feet meet flat ground.
  const float drop = cfg.ch * 0.5f;
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= drop;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // World units here, unlike the voxel counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  params.tileX = x;
  params.tileY = z;
  params.tileLayer = 0;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  // Polygon vertices are stored as voxel steps from bmin, so lowering the bounds lowers them as
  // much as the detail vertices above. With a cellHeight of 0.1 both go down by 0.05.
  params.bmin[1] -= drop;
  params.bmax[1] -= drop;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  require(dtCreateNavMeshData(&params, &data, &size), x, z, "packing the tile");
  // Detour's buffer must be released with dtFree, so the bytes are copied into a vector the caller
  // can own.
  std::vector<unsigned char> out(data, data + size);
  dtFree(data);
  return out;
}

}  // namespace ws
