// The walkable ground as Detour's polygons, and the ways across it: where a point stands on
// the ground, and the corners of the shortest way from there to another.
#pragma once

#include "navigation/navigation_build.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <span>

// A point on the ground and the polygon it lies in.
struct NavigationPoint {
    glm::vec3 position{0.0f};
    dtPolyRef polygon = 0;
};

// What a path search found: how many corners it wrote, whether the last of them ends the way
// (a long way may have more corners than were asked for), and whether the way ends at the goal
// itself rather than at the reachable point nearest to it.
struct PathCorners {
    int count = 0;
    bool lastEndsWay = false;
    bool reachesGoal = false;
};

class NavigationMesh {
  public:
    // Polygons searched per way at most; a longer way is followed as far as it was found.
    static constexpr int maxPathPolygons = 256;

    // Only the largest connected piece of ground stays walkable: the tops of walls, rocks and
    // roofs are islands nobody walks onto, and a goal there is better met at their foot.
    explicit NavigationMesh(NavigationData data);
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // False when there is no walkable ground at all; every search then finds nothing.
    bool hasGround() const { return mesh_ != nullptr; }

    // The walkable point nearest to point within reach (half the sides of a box around it);
    // a point above the ground counts as nearest to the ground under it.
    std::optional<NavigationPoint> nearest(const glm::vec3& point, const glm::vec3& reach) const;

    // The corners of the shortest way from one point towards another, after the start, the goal
    // (or the reachable point nearest to it) last; as many as fit in corners.
    PathCorners findCorners(const NavigationPoint& from, const NavigationPoint& to,
                            std::span<glm::vec3> corners);

  private:
    struct MeshFree {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    };
    struct QueryFree {
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };

    void keepLargestPiece();

    std::unique_ptr<dtNavMesh, MeshFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
    dtQueryFilter filter_;
};
