// The asset catalogue on a hidden GL context, loaded from the game's own Resources/: every slot
// filled, and a missing model costing one line and its own slot only.
#include "render/assets.hpp"
#include "render/fixture_files.hpp"
#include "render/model.hpp"
#include "render/shader.hpp"
#include "support/gl_context.hpp"

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Loads the catalogue twice: from the repository's own resources, and from a temporary tree of
// symbolic links that lacks one model. Both tests collect the model pointers through one helper,
// so the same loop can check each slot. The second test builds its link tree before it changes the
// working directory, because the tree's source is looked up from the current directory, and it
// calls load() only after the change. Standard output is captured around the load, since that is
// where failures are reported.
std::array<Model*, 14> models(const Assets& assets) {
    return {assets.man.get(),          assets.woman.get(),         assets.floor.get(),
            assets.book.get(),         assets.crossbow.get(),      assets.semmel.get(),
            assets.syringeWhite.get(), assets.syringeOrange.get(), assets.syringeBlue.get(),
            assets.laptop.get(),       assets.mask.get(),          assets.world.get(),
            assets.tree.get(),         assets.bookAnimated.get()};
}

// Resources/ of the repository, linked file by file, without one file.
void mirrorResourcesWithout(const fs::path& into, const fs::path& leftOut) {
    // current_path() is absolute, so the links made from it still resolve once the test has moved
    // into the temporary directory.
    const fs::path source = fs::current_path() / "Resources";
    fs::create_directories(into / "Resources");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path relative = fs::path("Resources") / entry.path().lexically_relative(source);
        // The iterator yields a directory before its contents, so a file's folder exists by the
        // time its link is made.
        if (entry.is_directory()) {
            fs::create_directories(into / relative);
        } else if (relative != leftOut) {
            fs::create_symlink(entry.path(), into / relative);
        }
    }
}

} // namespace

using AssetsLoading = GlTest;

TEST_F(AssetsLoading, EveryFileLoadsIntoItsSlot) {
    Assets assets;
    testing::internal::CaptureStdout();
    assets.load();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(assets.shader, nullptr);
    EXPECT_NE(assets.shader->program, 0u);
    for (const Model* model : models(assets)) {
        // Asserted rather than expected, because the next line dereferences the pointer.
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->meshes.empty()) << model->directory;
    }
    EXPECT_TRUE(assets.bookAnimated->hasAnimation());
}

TEST_F(AssetsLoading, AMissingModelGivesOneLineAndTheOthersStillLoad) {
    const TempDir dir;
    mirrorResourcesWithout(dir.path(), "Resources/models/semmel/semmel.fbx");
    const WorkingDirectory inside(dir.path());
    Assets assets;
    testing::internal::CaptureStdout();
    assets.load();
    const std::string output = testing::internal::GetCapturedStdout();
    // rfind with start position 0 can match only at the very beginning, which makes this a
    // starts-with check.
    EXPECT_EQ(output.rfind("[ERROR] Assimp: ", 0), 0u) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;

    ASSERT_NE(assets.semmel, nullptr);
    EXPECT_TRUE(assets.semmel->meshes.empty());
    for (const Model* model : models(assets)) {
        ASSERT_NE(model, nullptr);
        // Comparing the two booleans checks both directions: the semmel model has no meshes, and
        // the other models have some.
        EXPECT_EQ(model->meshes.empty(), model == assets.semmel.get()) << model->directory;
    }
}
