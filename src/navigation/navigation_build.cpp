// Recast's usual single-mesh build with watershed regions, whose polygons give straighter ways
// than the faster monotone ones. It takes a few hundred milliseconds for the level (about
// 310 by 440 m), so the game reads it baked (enemy_navigation).
#include "navigation/navigation_build.hpp"

#include "platform/fnv1a_hash.hpp"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The build's own settings; the fingerprint covers them.
struct Settings {
    float cellSize = 0.5f;   // across: the enemies' radius
    float cellHeight = 0.1f; // up: fine enough for a low step
    // World units; configure turns it into cells, 12 / 0.5 = 24.
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f; // cells
    // Counted in cells of 0.5 by 0.5, so 64 cells are 16 square metres.
    int minRegionCells = 8 * 8;          // smaller islands are dropped
    // Regions under 400 cells, 100 square metres, are merged into a neighbour where Recast can.
    int mergeRegionCells = 20 * 20;
    // Six is also Detour's own limit, DT_VERTS_PER_POLYGON; with more, dtCreateNavMeshData refuses
    // the mesh.
    int verticesPerPolygon = 6;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f; // cell heights
};
constexpr Settings settings;

// Recast allocates its objects with its own allocator, so each kind must go back through its
// matching free function and not through delete. These deleters let unique_ptr do so on every
// early return of buildNavigationData.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Turns the level's extent and the agent's measures into Recast's configuration, most of it in
// whole cells. The level needs at least one corner, which buildNavigationData checks first; with
// none the bounds would stay inverted.
rcConfig configure(const StaticTriangles& level, const NavigationAgent& agent) {
    glm::vec3 low(std::numeric_limits<float>::max());
    // lowest(), not min(), which for a float is the smallest positive value and would be wrong for
    // corners below zero.
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : level.corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    // Holds only when the mesh bounds are in order; inverted ones leave the corners' extent
    // standing. Only x and z are replaced, so the height range still covers each corner.
    if (level.meshMin.x <= level.meshMax.x) {
        low.x = level.meshMin.x;
        low.z = level.meshMin.z;
        high.x = level.meshMax.x;
        high.z = level.meshMax.z;
    }

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.bmin[0] = low.x, config.bmin[1] = low.y, config.bmin[2] = low.z;
    config.bmax[0] = high.x, config.bmax[1] = high.y, config.bmax[2] = high.z;
    // Needs bmin, bmax and cs set beforehand. A level 310 by 440 m across gives a grid of 620 by
    // 880 cells.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    config.walkableSlopeAngle = agent.maxSlopeDegrees;
    // Height and radius round up and climb rounds down, so the agent is never taken for smaller or
    // more agile than it is. A height of 1.75 needs 18 cells, a climb of 0.45 allows 4, and a
    // radius of 0.6 takes 2.
    config.walkableHeight = static_cast<int>(std::ceil(agent.height / settings.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(agent.climb / settings.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(agent.radius / settings.cellSize));
    config.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / settings.cellSize);
    config.maxSimplificationError = settings.maxSimplificationError;
    config.minRegionArea = settings.minRegionCells;
    config.mergeRegionArea = settings.mergeRegionCells;
    config.maxVertsPerPoly = settings.verticesPerPolygon;
    config.detailSampleDist = settings.detailSampleDistance;
    // Given in cell heights but wanted in world units: 1.0 * 0.1 = 0.1. The sample distance above
    // is in world units already.
    config.detailSampleMaxError = settings.detailSampleMaxError * settings.cellHeight;
    return config;
}

// Recast's own test, on the triangle as wound: its outward normal must point up steeply enough.
std::vector<unsigned char> walkableAreas(const StaticTriangles& level, float maxSlopeDegrees) {
    // A unit normal's y is the cosine of the slope, so a limit of 45 degrees asks for more than
    // about 0.707.
    const float minNormalY = std::cos(glm::radians(maxSlopeDegrees));
    // One entry per three corners, unwalkable until shown otherwise. Unwalkable triangles are
    // still rasterized, so walls and ceilings go on blocking the space they fill.
    std::vector<unsigned char> areas(level.corners.size() / 3, RC_NULL_AREA);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const glm::vec3& a = level.corners[3 * i];
        const glm::vec3 normal =
            glm::cross(level.corners[3 * i + 1] - a, level.corners[3 * i + 2] - a);
        const float length = glm::length(normal);
        // The length test keeps triangles without area from dividing by zero. Faces wound to point
        // down have a negative y and fail too.
        if (length > 0.0f && normal.y / length > minNormalY) {
            areas[i] = RC_WALKABLE_AREA;
        }
    }
    return areas;
}

} // namespace

// Must cover whatever shapes the result: a field added to Settings or used from the agent has to
// be added here as well, or data baked with the old value would still match. Changes to the build
// steps themselves do not alter it. The order of the calls, and of the corners, is part of the
// value.
std::uint64_t navigationFingerprint(const StaticTriangles& level, const NavigationAgent& agent) {
    Fnv1aHash fingerprint; // over the exact bits of each value
    fingerprint.add(settings.cellSize), fingerprint.add(settings.cellHeight);
    fingerprint.add(settings.maxEdgeLength), fingerprint.add(settings.maxSimplificationError);
    fingerprint.add(settings.minRegionCells), fingerprint.add(settings.mergeRegionCells);
    fingerprint.add(settings.verticesPerPolygon), fingerprint.add(settings.detailSampleDistance);
    fingerprint.add(settings.detailSampleMaxError);
    fingerprint.add(agent.radius), fingerprint.add(agent.height), fingerprint.add(agent.climb);
    fingerprint.add(agent.maxSlopeDegrees);
    fingerprint.add(level.meshMin), fingerprint.add(level.meshMax);
    for (const glm::vec3& corner : level.corners) {
        fingerprint.add(corner);
    }
    return fingerprint.value();
}

// dtCreateNavMeshData takes its block from Detour's allocator, so it has to be returned there.
void DetourFree::operator()(unsigned char* data) const {
    dtFree(data);
}

// Runs triangles through heightfield, compact heightfield, regions, contours and polygons to one
// Detour data block. Each stage reads the one before it, and a failure at any of them returns an
// empty NavigationData.
NavigationData buildNavigationData(const StaticTriangles& level, const NavigationAgent& agent) {
    if (level.corners.size() < 3) {
        return {};
    }
    rcConfig config = configure(level, agent);
    // False switches off Recast's logging and timers, so the empty result is the only sign of a
    // failure.
    rcContext context(false);

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch)) {
        return {};
    }
    const std::vector<unsigned char> areas = walkableAreas(level, agent.maxSlopeDegrees);
    // Passes the corners as one flat run of floats, which relies on glm::vec3 being three packed
    // floats. No index list is given: each three corners in turn are a triangle, matching one
    // entry of areas.
    if (!rcRasterizeTriangles(&context, &level.corners.front().x, areas.data(),
                              static_cast<int>(areas.size()), *solid, config.walkableClimb)) {
        return {};
    }
    // This filter makes low obstacles within the climb walkable, and the next two take away ledges
    // and places too low to stand in. It runs first so that they also judge the spans it adds.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid,
                                   *compact)) {
        return {};
    }
    // The compact form replaces it from here on, so its memory is released before the next stages
    // allocate theirs.
    solid.reset();
    // Eroding first keeps the regions to where the agent's centre can be, and the watershed in
    // rcBuildRegions needs the distance field. The 0 is the border size, which only tiled meshes
    // need.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return {};
    }

    std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, PolyMeshFree> polygons(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    // The short-circuit keeps the order, each call needing the output of the last. The compact
    // field must live until the detail mesh, which samples heights from it. No polygons at all, as
    // when nothing is walkable, counts as failure.
    if (!rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen,
                         *contours) ||
        !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons) ||
        !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                               config.detailSampleMaxError, *detail) ||
        polygons->npolys == 0) {
        return {};
    }

    // Flag 1 marks a polygon to walk on; the navigation mesh clears it where nobody can get.
    std::vector<unsigned short> flags(static_cast<std::size_t>(polygons->npolys), 1);
    // Zeroed, so the fields not set below, such as off-mesh connections and tile position, mean
    // none. It only borrows its pointers: polygons, detail and flags must outlive
    // dtCreateNavMeshData, which copies them into its block.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = flags.data();
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, straight from the agent, not the rounded cell counts in config.
    params.walkableHeight = agent.height;
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.climb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size)) {
        return {};
    }
    // The raw block gains its owner here, with the deleter that matches Detour's allocator.
    return {std::unique_ptr<unsigned char, DetourFree>(bytes), size};
}
