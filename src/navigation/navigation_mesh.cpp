// One tile holds the whole level, so a polygon's number in it is all a search needs to know.
#include "navigation/navigation_mesh.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

// Answers where a point stands on the ground and which corners lead from there to another point,
// using one Detour mesh and a query over it. The constructor sets mesh_ and query_ together or
// leaves both null, in which case the searches return nothing. It then clears the flags of the
// polygons outside the largest piece, and filter_, which both searches pass to Detour, leaves
// those out. A caller gets its points from nearest and gives two of them to findCorners.
constexpr int maxSearchNodes = 2048;
constexpr unsigned short walkableFlag = 1; // as the build marks every polygon

// The floor area of polygon p of the tile, seen from above.
float floorArea(const dtMeshTile& tile, const dtPoly& p) {
    float twice = 0.0f;
    const float* first = &tile.verts[std::ptrdiff_t{3} * p.verts[0]];
    for (int i = 2; i < p.vertCount; ++i) {
        const float* b = &tile.verts[std::ptrdiff_t{3} * p.verts[i - 1]];
        const float* c = &tile.verts[std::ptrdiff_t{3} * p.verts[i]];
        // Sums a fan of triangles from the first corner, using x and z alone. A rectangle of 2 by
        // 3 gives 6 + 6 = 12, halved to 6 below; the sign depends only on which way round the
        // corners run.
        twice += (b[0] - first[0]) * (c[2] - first[2]) - (c[0] - first[0]) * (b[2] - first[2]);
    }
    return 0.5f * (twice < 0.0f ? -twice : twice);
}

} // namespace

NavigationMesh::NavigationMesh(NavigationData data) {
    filter_.setIncludeFlags(walkableFlag);
    if (data.bytes == nullptr) {
        return;
    }
    std::unique_ptr<dtNavMesh, MeshFree> made(dtAllocNavMesh());
    // From here on the mesh frees the bytes with the tile.
    if (made == nullptr ||
        dtStatusFailed(made->init(data.bytes.get(), data.size, DT_TILE_FREE_DATA))) {
        return;
    }
    // Given up only once init has succeeded: earlier, a failure would leak the bytes; kept any
    // longer, they would be freed twice.
    static_cast<void>(data.bytes.release());
    std::unique_ptr<dtNavMeshQuery, QueryFree> searcher(dtAllocNavMeshQuery());
    // On failure, made takes the tile down with it and both members stay null.
    if (searcher == nullptr || dtStatusFailed(searcher->init(made.get(), maxSearchNodes))) {
        return;
    }
    // Moving the owner leaves the mesh at its address, so the pointer the query holds to it stays
    // good.
    mesh_ = std::move(made);
    query_ = std::move(searcher);
    keepLargestPiece();
}

// Members are destroyed in reverse order, so the query goes before the mesh it points to.
NavigationMesh::~NavigationMesh() = default;

void NavigationMesh::keepLargestPiece() {
    // The cast picks the public const getTile; the non-const overload is private to Detour.
    const dtMeshTile& tile = *static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    const auto polygons = static_cast<std::size_t>(tile.header->polyCount);
    // The tile's part of a reference; a polygon's index fits into the low bits left at zero.
    const dtPolyRef base = mesh_->getPolyRefBase(&tile);

    // Pieces numbered from 0 by a walk over the links; each piece's floor area summed.
    constexpr std::size_t none = ~std::size_t{0};
    std::vector<std::size_t> piece(polygons, none);
    std::vector<float> pieceArea;
    std::vector<std::size_t> open;
    for (std::size_t seed = 0; seed < polygons; ++seed) {
        if (piece[seed] != none) {
            continue;
        }
        const std::size_t number = pieceArea.size();
        pieceArea.push_back(0.0f);
        piece[seed] = number;
        open.push_back(seed);
        while (!open.empty()) {
            const std::size_t index = open.back();
            open.pop_back();
            const dtPoly& p = tile.polys[index];
            pieceArea[number] += floorArea(tile, p);
            for (unsigned link = p.firstLink; link != DT_NULL_LINK; link = tile.links[link].next) {
                const std::size_t next = mesh_->decodePolyIdPoly(tile.links[link].ref);
                if (next < polygons && piece[next] == none) {
                    // Numbered when pushed, not when popped, so a polygon reached from several
                    // neighbours is stacked once and its area counted once.
                    piece[next] = number;
                    open.push_back(next);
                }
            }
        }
    }

    std::size_t largest = 0;
    for (std::size_t number = 1; number < pieceArea.size(); ++number) {
        // On a tie the piece found first wins: areas 4, 90 and 90 keep piece 1.
        if (pieceArea[number] > pieceArea[largest]) {
            largest = number;
        }
    }
    for (std::size_t index = 0; index < polygons; ++index) {
        if (piece[index] != largest) {
            // Without flags a polygon no longer matches walkableFlag, so the filter rejects it.
            mesh_->setPolyFlags(base | static_cast<dtPolyRef>(index), 0);
        }
    }
}

std::optional<NavigationPoint> NavigationMesh::nearest(const glm::vec3& point,
                                                       const glm::vec3& reach) const {
    if (query_ == nullptr) {
        return std::nullopt;
    }
    NavigationPoint found;
    const dtStatus status =
        query_->findNearestPoly(glm::value_ptr(point), glm::value_ptr(reach), &filter_,
                                &found.polygon, glm::value_ptr(found.position));
    // Detour also reports success when the box holds no polygon, and then leaves the reference at
    // 0.
    if (dtStatusFailed(status) || found.polygon == 0) {
        return std::nullopt;
    }
    return found;
}

PathCorners NavigationMesh::findCorners(const NavigationPoint& from, const NavigationPoint& to,
                                        std::span<glm::vec3> corners) {
    if (query_ == nullptr || corners.empty()) {
        return {};
    }
    std::array<dtPolyRef, maxPathPolygons> path;
    int pathLength = 0;
    if (dtStatusFailed(query_->findPath(from.polygon, to.polygon, glm::value_ptr(from.position),
                                        glm::value_ptr(to.position), &filter_, path.data(),
                                        &pathLength, maxPathPolygons)) ||
        pathLength == 0) {
        return {};
    }
    const dtPolyRef last = path[static_cast<std::size_t>(pathLength - 1)];
    // findPath succeeds even if it cannot get to the goal, runs out of nodes or fills the array;
    // the last polygon tells these apart from a full way.
    const bool reachesGoal = last == to.polygon;
    glm::vec3 end = to.position;
    if (!reachesGoal) {
        query_->closestPointOnPoly(last, glm::value_ptr(to.position), glm::value_ptr(end), nullptr);
    }

    // The way's first point is the start itself, which is left out.
    constexpr int maxWayPoints = 9;
    std::array<glm::vec3, maxWayPoints> way;
    std::array<unsigned char, maxWayPoints> kinds{};
    // One more than the caller's room, for the start: space for 3 corners asks for 4 points, space
    // for 20 is held to 9, which gives 8 corners.
    const int wanted = static_cast<int>(std::min<std::size_t>(corners.size() + 1, way.size()));
    int wayLength = 0;
    if (dtStatusFailed(query_->findStraightPath(glm::value_ptr(from.position), glm::value_ptr(end),
                                                path.data(), pathLength, glm::value_ptr(way[0]),
                                                kinds.data(), nullptr, &wayLength, wanted)) ||
        wayLength < 2) {
        return {};
    }
    PathCorners found;
    for (int i = 1; i < wayLength; ++i) {
        corners[static_cast<std::size_t>(found.count++)] = way[static_cast<std::size_t>(i)];
    }
    // Detour sets this mark on the way's final point, so it is absent when the points ran out
    // first.
    found.lastEndsWay = (kinds[static_cast<std::size_t>(wayLength - 1)] & DT_STRAIGHTPATH_END) != 0;
    found.reachesGoal = reachesGoal;
    return found;
}
