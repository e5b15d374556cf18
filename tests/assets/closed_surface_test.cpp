// The closed-surface test that decides which meshes may lose their back faces: a cube in its
// many forms, broken cubes, and index lists that are not a surface at all.
#include "assets/closed_surface.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

// A unit cube: 8 corners, 12 triangles wound counter-clockwise seen from outside.
constexpr std::array<glm::vec3, 8> corners{{
    {0, 0, 0},
    {1, 0, 0},
    {1, 1, 0},
    {0, 1, 0},
    {0, 0, 1},
    {1, 0, 1},
    {1, 1, 1},
    {0, 1, 1},
}};
constexpr std::array<unsigned, 36> cubeTriangles{
    0, 2, 1, 0, 3, 2, // z = 0, seen from -z
    4, 5, 6, 4, 6, 7, // z = 1
    0, 1, 5, 0, 5, 4, // y = 0
    3, 7, 6, 3, 6, 2, // y = 1
    0, 4, 7, 0, 7, 3, // x = 0
    1, 2, 6, 1, 6, 5, // x = 1
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
};

MeshData sharedCube() {
    MeshData mesh;
    for (const glm::vec3& corner : corners) {
        mesh.vertices.push_back(Vertex{.position = corner});
    }
    mesh.indices.assign(cubeTriangles.begin(), cubeTriangles.end());
    return mesh;
}

// Every triangle with its own three vertices, as a model with hard edges and texture seams
// arrives: no index is shared, only positions are.
MeshData splitCube() {
    MeshData mesh;
    for (const unsigned index : cubeTriangles) {
        mesh.indices.push_back(static_cast<unsigned>(mesh.vertices.size()));
        mesh.vertices.push_back(Vertex{.position = corners[index], .normal = {0, 0, 1}});
    }
    return mesh;
}

bool closed(const MeshData& mesh) {
    return isClosedSurface(mesh.vertices, mesh.indices);
}

} // namespace

TEST(ClosedSurface, CubesAreClosedWhetherCornersAreSharedOrSplit) {
    EXPECT_TRUE(closed(sharedCube()));
    EXPECT_TRUE(closed(splitCube()));
}

TEST(ClosedSurface, TrianglesWithoutAreaAreLeftOut) {
    MeshData mesh = splitCube();
    // A sliver with two corners at one position, hanging off an edge of the cube.
    mesh.vertices.push_back(Vertex{.position = {0, 0, 0}});
    mesh.vertices.push_back(Vertex{.position = {0, 0, 0}});
    mesh.vertices.push_back(Vertex{.position = {2, 2, 2}});
    const auto first = static_cast<unsigned>(mesh.vertices.size() - 3);
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
    EXPECT_TRUE(closed(mesh));
}

TEST(ClosedSurface, OpenInsideOutOrTangledCubesAreNot) {
    MeshData open = sharedCube();
    open.indices.resize(open.indices.size() - 3); // one triangle missing: a hole
    EXPECT_FALSE(closed(open));

    MeshData insideOut = sharedCube();
    for (std::size_t i = 0; i < insideOut.indices.size(); i += 3) {
        std::swap(insideOut.indices[i + 1], insideOut.indices[i + 2]);
    }
    EXPECT_FALSE(closed(insideOut)) << "culling would remove the faces that are seen";

    MeshData oneFlipped = sharedCube();
    std::swap(oneFlipped.indices[1], oneFlipped.indices[2]);
    EXPECT_FALSE(closed(oneFlipped));

    MeshData doubled = sharedCube(); // a second cube on top of the first: edges walked twice
    doubled.indices.insert(doubled.indices.end(), cubeTriangles.begin(), cubeTriangles.end());
    EXPECT_FALSE(closed(doubled));
}

TEST(ClosedSurface, IndexListsThatAreNoSurface) {
    MeshData mesh = sharedCube();
    EXPECT_FALSE(isClosedSurface(mesh.vertices, {}));
    std::vector<unsigned> partial = mesh.indices;
    partial.push_back(0);
    EXPECT_FALSE(isClosedSurface(mesh.vertices, partial));
    std::vector<unsigned> outOfRange = mesh.indices;
    outOfRange[5] = 99;
    EXPECT_FALSE(isClosedSurface(mesh.vertices, outOfRange));
    // A single flat quad, seen from either side, has no inside.
    EXPECT_FALSE(isClosedSurface(mesh.vertices, {0, 1, 2, 0, 2, 3}));
}
