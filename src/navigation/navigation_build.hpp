// Recast's voxel pipeline: the level's triangles become Detour's polygon data for one size of
// walker; and the fingerprint of everything that pipeline reads, to tell whether data made
// earlier still fits a level.
#pragma once

#include "physics/static_triangles.hpp"

#include <cstdint>
#include <memory>

// What a walker needs of the ground.
struct NavigationAgent {
    float radius = 0.0f;          // the walkable area keeps this far from every wall
    float height = 0.0f;          // free room needed above the floor
    float climb = 0.0f;           // the highest step walked up without a jump
    float maxSlopeDegrees = 0.0f; // steeper ground counts as wall
};

struct DetourFree {
    void operator()(unsigned char* data) const;
};

// One Detour tile, allocated as Detour frees it.
struct NavigationData {
    std::unique_ptr<unsigned char, DetourFree> bytes;
    int size = 0;
};

// The ground the agent may stand on, over the extent of the level's triangle meshes (the
// modelled level; the boxes under it are cut to that extent), or over everything when there is
// no mesh. Null bytes when nothing is walkable.
NavigationData buildNavigationData(const StaticTriangles& level, const NavigationAgent& agent);

// Changes with any corner of the level, the agent or the build's own settings.
std::uint64_t navigationFingerprint(const StaticTriangles& level, const NavigationAgent& agent);
