// Reading model files ahead on a worker thread, from the game's own Resources/: the sources
// come back in the order asked, each texture file decoded for the first model that names it
// only, and a reader whose files are never taken stops when it goes.
#include "assets/model_read_ahead.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> keys(const ModelSource& source) {
    std::vector<std::string> files;
    for (const auto& [file, image] : source.images) {
        files.push_back(file);
    }
    return files;
}

} // namespace

TEST(ModelReadAhead, SourcesComeInOrderAndASharedTextureIsDecodedForTheFirstModelOnly) {
    const std::string human = "Resources/models/human/";
    const std::string syringe = "Resources/models/syringe/";
    struct Case {
        std::string model;
        std::vector<std::string> decoded; // what the source brings, decoded
    };
    const std::vector<Case> cases = {
        {human + "man.fbx", {human + "human_diffuse.png", human + "human_normal.png"}},
        {human + "woman.fbx", {}}, // the same two files as the man's
        {syringe + "syringe_white.fbx",
         {syringe + "syringe_normal.png", syringe + "syringe_white_diffuse.png"}},
        {syringe + "syringe_orange.fbx", {syringe + "syringe_orange_diffuse.png"}},
        {"Resources/models/no-such-model.fbx", {}},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        paths.push_back(c.model);
    }
    ModelReadAhead reader(paths, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const ModelSource source = reader.next();
        EXPECT_EQ(source.scene != nullptr, c.model.find("no-such") == std::string::npos);
        EXPECT_EQ(source.scene == nullptr, !source.error.empty());
        EXPECT_EQ(keys(source), c.decoded);
        for (const auto& [file, image] : source.images) {
            EXPECT_TRUE(image.decoded()) << file;
        }
    }
}

TEST(ModelReadAhead, AReaderWhoseFilesAreNeverTakenStopsWhenItGoes) {
    const std::vector<std::string> paths(8, "Resources/models/book/book.fbx");
    constexpr int ahead = 1;
    for (const int taken : {0, 1, 3}) {
        SCOPED_TRACE(taken);
        std::atomic<int> read = 0; // outlives the reader: counted after it went
        {
            ModelReadAhead reader(paths, ahead,
                                  [&read](const std::string& path, std::set<std::string>* decoded) {
                                      ++read;
                                      return readModelSource(path, decoded);
                                  });
            for (int i = 0; i < taken; ++i) {
                EXPECT_NE(reader.next().scene, nullptr);
            }
        } // goes without waiting for files no one takes
        EXPECT_LE(read.load(), taken + ahead) << "it read files no one would take";
    }
}
