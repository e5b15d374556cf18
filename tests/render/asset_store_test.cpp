// The asset store on a hidden GL context, loaded from the game's own Resources/: every slot of
// its catalogue filled, a missing model costing one line and its own slot only, and a texture
// file that several models name uploaded once.
#include "render/asset_store.hpp"
#include "render/model.hpp"
#include "render/shader.hpp"
#include "support/fixture_files.hpp"
#include "support/gl_context.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Loads the catalogue through AssetStore::load and checks the model slots, the report and the text
// sent to standard output. models() gathers the model pointers so that a test can loop over the
// slots. Tests that need a missing or damaged file first build a linked copy of Resources/ in a
// temporary directory and then make that the working directory, because the store looks for its
// files relative to it. The order matters: the copy takes its source from the working directory as
// well.
std::array<Model*, 14> models(const Assets& assets) {
    return {assets.man,         assets.woman,       assets.floor,        assets.book,
            assets.crossbow,    assets.semmel,      assets.syringeWhite, assets.syringeOrange,
            assets.syringeBlue, assets.laptop,      assets.mask,         assets.world,
            assets.tree,        assets.bookAnimated};
}

// Resources/ of the repository, linked file by file, without one file.
void mirrorResourcesWithout(const fs::path& into, const fs::path& leftOut) {
    // Absolute, so the links still lead to the real files after the working directory changes.
    // Call this before switching directories.
    const fs::path source = fs::current_path() / "Resources";
    fs::create_directories(into / "Resources");
    // A directory is visited before its contents, so the parent of each link already exists.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        // Paths begin with Resources/, and leftOut must be written the same way to match.
        const fs::path relative = fs::path("Resources") / entry.path().lexically_relative(source);
        if (entry.is_directory()) {
            fs::create_directories(into / relative);
        } else if (relative != leftOut) {
            // Writing to such a path would go through the link into the repository's own file; a
            // test that needs different contents has to leave the file out first.
            fs::create_symlink(entry.path(), into / relative);
        }
    }
}

} // namespace

using AssetStoreLoading = GlTest;

TEST_F(AssetStoreLoading, EveryFileLoadsIntoItsSlot) {
    AssetStore store;
    const Assets& assets = store.catalogue;
    testing::internal::CaptureStdout();
    const ShaderReport report = store.load();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(report.lines, "");
    ASSERT_NE(assets.shader, nullptr);
    // The catalogue only points to the shader; the store owns it, so the catalogue must not be
    // used after the store is gone.
    EXPECT_EQ(assets.shader, store.shader.get());
    EXPECT_NE(assets.shader->program(), 0u);
    for (const Model* model : models(assets)) {
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->meshes.empty()) << model->directory;
    }
    EXPECT_TRUE(assets.bookAnimated->hasAnimation());
}

TEST_F(AssetStoreLoading, AMissingModelGivesOneLineAndTheOthersStillLoad) {
    const TempDir dir;
    mirrorResourcesWithout(dir.path(), "Resources/models/semmel/semmel.fbx");
    const WorkingDirectory inside(dir.path());
    AssetStore store;
    const Assets& assets = store.catalogue;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(store.load().fatal);
    const std::string output = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(output.rfind("[ERROR] Assimp: ", 0), 0u) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;

    // A failed load leaves a model without meshes in the slot, not a null pointer.
    ASSERT_NE(assets.semmel, nullptr);
    EXPECT_TRUE(assets.semmel->meshes.empty());
    for (const Model* model : models(assets)) {
        ASSERT_NE(model, nullptr);
        // Checks both directions: semmel must be empty and each of the others must not be.
        EXPECT_EQ(model->meshes.empty(), model == assets.semmel) << model->directory;
    }
}

// A texture file that several models name goes up once, and every model draws with it.
TEST_F(AssetStoreLoading, ModelsThatNameOneTextureFileDrawWithOneTexture) {
    AssetStore store;
    const Assets& assets = store.catalogue;
    ASSERT_FALSE(store.load().fatal);
    const auto texture = [](const Model& model, const std::string& path) {
        for (const Texture& loaded : model.loadedTextures) {
            if (loaded.path == path) {
                return loaded.id;
            }
        }
        // OpenGL never gives 0 to a generated texture, so it can stand for a path the model did
        // not load.
        return 0u;
    };
    struct Case {
        const Model* first;
        const Model* second;
        std::string path;
    };
    for (const Case& c : {Case{assets.man, assets.woman, "human_diffuse.png"},
                          Case{assets.man, assets.woman, "human_normal.png"},
                          Case{assets.book, assets.bookAnimated, "book_diffuse.png"},
                          Case{assets.syringeWhite, assets.syringeBlue, "syringe_normal.png"}}) {
        const unsigned id = texture(*c.first, c.path);
        // Without this check, a path missing from both models would compare as 0 == 0 and pass.
        EXPECT_NE(id, 0u) << c.path;
        EXPECT_EQ(texture(*c.second, c.path), id) << c.path;
        EXPECT_TRUE(glIsTexture(id)) << c.path;
    }
    // The counterpart: different files must keep different textures, so sharing goes by file and
    // not by kind of model.
    EXPECT_NE(texture(*assets.syringeWhite, "syringe_white_diffuse.png"),
              texture(*assets.syringeBlue, "syringe_blue_diffuse.png"));
}

// A damaged file that two models name is named once for each of them, as when each model had
// its own copy.
TEST_F(AssetStoreLoading, ADamagedSharedTextureIsNamedForEveryModelThatUsesIt) {
    const TempDir dir;
    const fs::path damaged = "Resources/models/human/human_diffuse.png";
    mirrorResourcesWithout(dir.path(), damaged);
    // The name was left out of the mirror, so this creates a new file instead of writing through a
    // link. It starts with the PNG signature but no valid image follows. The temporary stream
    // closes at the end of the statement, so the contents are on disk before the load.
    std::ofstream(dir.path() / damaged) << "\x89PNG\r\n\x1a\n damaged";
    const WorkingDirectory inside(dir.path());
    AssetStore store;
    const Assets& assets = store.catalogue;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(store.load().fatal);
    const std::string line = "Texture failed to load at path: " + damaged.string() + "\n";
    // One line for man and one for woman; a shared failure must not be reported only once.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + line);
    EXPECT_FALSE(assets.man->meshes.empty());
    EXPECT_FALSE(assets.woman->meshes.empty());
}
