// The baked navigation file: what is written is read back, and whatever is damaged is named and
// never reaches Detour; a game whose file is missing, stale or damaged builds its own mesh.
#include "gameplay/enemy_navigation.hpp"
#include "gameplay_scene.hpp"
#include "navigation/navigation_file.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A 40 m square of ground, quick to build a mesh for.
struct SmallLevel : gameplay_scene::Scene {
    // The box comes before the bodies, because the mesh is built from the collision world and not
    // from the registry.
    SmallLevel() {
        createBox(&assets, registry, {0, -2, 0}, {0, 0, 0}, {40, 2, 40});
        makeBodies();
    }
    const btCollisionWorld& world() { return physics->collisionWorld(); }
};

// Copies the tile, so that it can be compared by value and damaged without touching the data that
// owns it.
std::vector<unsigned char> tileOf(const NavigationData& data) {
    return {data.bytes.get(), data.bytes.get() + data.size};
}

// The way back from tileOf(). The block comes from Detour's own allocator because the owner
// releases it through DetourFree, not through delete.
NavigationData dataOf(const std::vector<unsigned char>& tile) {
    auto* bytes = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    std::memcpy(bytes, tile.data(), tile.size());
    return {std::unique_ptr<unsigned char, DetourFree>(bytes), static_cast<int>(tile.size())};
}

TEST(NavigationFile, ReadsBackWhatWasWritten) {
    SmallLevel level;
    const NavigationData data = buildNavigationData(enemyObstacles(level.world()), enemyWalker());
    ASSERT_NE(data.bytes, nullptr);
    const NavigationFile read = parseNavigationFile(navigationFileBytes(data, 0x1234abcdull));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.fingerprint, 0x1234abcdull);
    ASSERT_NE(read.data.bytes, nullptr);
    EXPECT_EQ(tileOf(read.data), tileOf(data));
    // The const result above cannot give up its tile, which a unique_ptr owns, so the mesh is made
    // from a second, temporary parse.
    EXPECT_TRUE(NavigationMesh(parseNavigationFile(navigationFileBytes(data, 1)).data).hasGround());
}

TEST(NavigationFile, NamesWhatIsWrongAndKeepsNoTile) {
    SmallLevel level;
    const NavigationData data = buildNavigationData(enemyObstacles(level.world()), enemyWalker());
    const std::vector<unsigned char> good = navigationFileBytes(data, 7);
    // A tile starts with its header. The vertices follow, 12 bytes each for three floats, then the
    // polygons, and each part starts at a multiple of 4: adding 3 and clearing the two lowest bits
    // turns 101 into 104 and leaves 100 as it is.
    const auto header = *reinterpret_cast<const dtMeshHeader*>(data.bytes.get());
    // The first polygon's first corner, as Detour lays out a tile.
    const std::size_t firstCorner =
        ((sizeof(dtMeshHeader) + 3) & ~std::size_t{3}) +
        ((12 * static_cast<std::size_t>(header.vertCount) + 3) & ~std::size_t{3}) +
        offsetof(dtPoly, verts);

    struct Case {
        std::string what;
        // A function, so that each case damages its own fresh copy. The captured file and data are
        // only read and outlive the table.
        std::function<std::vector<unsigned char>()> bytes;
        std::string problem;
    };
    // The first five cases hand over wrong raw bytes. The last two damage the tile and then write
    // a whole new file around it, so the checksum agrees and only the checks of the tile's
    // contents can find the fault.
    const std::vector<Case> cases{
        {"empty", [] { return std::vector<unsigned char>{}; }, "is not a navigation file"},
        {"another kind of file",
         [&] {
             auto b = good;
             b[0] = 'X';
             return b;
         },
         "is not a navigation file"},
        {"another version",
         [&] {
             auto b = good;
             // One more is a different version whatever the byte held, even 255, which wraps to 0.
             b[4] += 1;
             return b;
         },
         "is of another format version"},
        {"cut short",
         [&] {
             auto b = good;
             b.pop_back();
             return b;
         },
         "is damaged"},
        {"a byte changed",
         [&] {
             auto b = good;
             // Flipping the lowest bit changes any value: 6 becomes 7 and 7 becomes 6. The length
             // stays the same, so only the contents can give it away.
             b[b.size() / 2] ^= 1;
             return b;
         },
         "is damaged"},
        {"a corner outside the tile, checksum made to fit",
         [&] {
             std::vector<unsigned char> tile = tileOf(data);
             // A corner is an index into the tile's vertices and has to be below their count;
             // 65535 is far beyond that for this small ground.
             const unsigned short outside = 0xffff;
             std::memcpy(&tile[firstCorner], &outside, sizeof outside);
             return navigationFileBytes(dataOf(tile), 7);
         },
         "a polygon of its tile points outside it"},
        {"a tile cut short, checksum made to fit",
         [&] {
             std::vector<unsigned char> tile = tileOf(data);
             // The header keeps its old counts, so the size they add up to is 4 bytes more than
             // the tile has.
             tile.resize(tile.size() - 4);
             return navigationFileBytes(dataOf(tile), 7);
         },
         "its tile's size does not fit its counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NavigationFile read = parseNavigationFile(c.bytes());
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.data.bytes, nullptr);
    }
}

TEST(EnemyNavigationFile, AMissingOrStaleFileIsNamedAndTheMeshBuiltAnew) {
    SmallLevel level;
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("quarantor-navigation-test-" + std::to_string(::getpid()) + ".navmesh"))
            .string();
    // Removing a file that is not there is no error, so this only clears what an earlier run with
    // the same process id may have left.
    std::filesystem::remove(path);
    // Built from this very level, so its tile is good; only the fingerprint 99 written with it
    // makes the file stale.
    const NavigationData other = buildNavigationData(enemyObstacles(level.world()), enemyWalker());

    struct Case {
        std::string what;
        // ASSERT_TRUE returns from the function it stands in, here only the lambda, so a failed
        // preparation is reported and the loop still goes on.
        std::function<void()> prepare;
        std::string line;
    };
    // The order matters, since all cases share one path: nothing is there at first, then the stale
    // file is written, then the bake replaces it.
    const std::vector<Case> cases{
        {"missing", [] {}, path + " cannot be read; the enemies' ways are worked out anew\n"},
        {"stale", [&] { ASSERT_TRUE(writeNavigationFile(path, other, 99)); },
         path + " was made for another level; the enemies' ways are worked out anew\n"},
        {"baked for this level", [&] { ASSERT_TRUE(bakeEnemyNavigation(level.world(), path)); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Capturing starts after the preparation, so only what the loading prints is compared.
        testing::internal::CaptureStdout();
        const std::unique_ptr<NavigationMesh> mesh = loadEnemyNavigation(level.world(), path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_TRUE(mesh->hasGround());
    }
    std::filesystem::remove(path);
}

} // namespace
