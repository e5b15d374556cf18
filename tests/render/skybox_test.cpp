// The sky: a face that fails is reported and the others load, odd faces are named and made to
// match, rows are read unpadded, drawing restores the depth test, and the sky's view keeps only
// the camera's turn.
#include "camera/camera_math.hpp"
#include "render/built_shader.hpp"
#include "render/shader.hpp"
#include "render/skybox.hpp"
#include "support/fixture_files.hpp"
#include "support/gl_context.hpp"

#include <array>
#include <filesystem>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

using SkyboxTest = GlTest;

TEST_F(SkyboxTest, MissingFaceIsReportedAndTheOthersLoad) {
    const std::filesystem::path shaders = std::filesystem::current_path() / "Resources/shader";
    Shader shader = builtShader((shaders / "skyboxVertex.shader").string(),
                                (shaders / "skyboxFragment.shader").string());
    const TempDir dir;
    for (const char* face : {"right", "left", "bottom", "front", "back"}) {
        dir.writePng(std::string("Resources/skybox/") + face + ".jpg", 8, 8, 3);
    }
    const WorkingDirectory inside(dir.path());

    glActiveTexture(GL_TEXTURE0);
    testing::internal::CaptureStdout();
    const Skybox skybox(&shader);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cubemap tex failed to load at path: Resources/skybox/top.jpg\n");

    GLint width = 0;
    glBindTexture(GL_TEXTURE_CUBE_MAP, skybox.cubeMap());
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 8);
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);

    skybox.draw(glm::mat4(1.0f), glm::mat4(1.0f));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace {

using Rgb = std::array<unsigned char, 3>;

// The texels of one cube face, read back as packed RGB.
std::vector<unsigned char> faceTexels(unsigned cubemap, int face, int edge) {
    std::vector<unsigned char> texels(static_cast<std::size_t>(edge * edge * 3));
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubemap);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGB,
                  GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

const char* const faceNames[6] = {"right", "left", "top", "bottom", "front", "back"};

std::string facePath(int face) {
    return std::string("Resources/skybox/") + faceNames[face] + ".jpg";
}

} // namespace

// Faces a player can drop in: other sizes (the first face among them), not square, grey, with
// alpha. Each odd one gets one line naming it and is made an 8 x 8 RGB face of its own colour,
// the size most faces share, so the sky stays complete.
TEST_F(SkyboxTest, OddFacesAreNamedAndMadeToMatchTheOthers) {
    const TempDir dir;
    struct Face {
        int width;
        int height;
        std::vector<unsigned char> colour; // its channel count is the file's
        Rgb shown;
        const char* line; // after "Cubemap face <path> ", or nothing
    };
    const Face faces[6] = {
        {4,
         4,
         {200, 10, 10},
         {200, 10, 10},
         "is 4x4, not the size of the other faces; scaled to 8x8"},
        {8, 8, {10, 200, 10}, {10, 200, 10}, nullptr},
        {6, 3, {10, 10, 200}, {10, 10, 200}, "is 6x3, not square; scaled to 8x8"},
        {8, 8, {100}, {100, 100, 100}, nullptr},         // grey
        {8, 8, {10, 20, 30, 40}, {10, 20, 30}, nullptr}, // RGBA
        {1,
         1,
         {90, 80, 70},
         {90, 80, 70},
         "is 1x1, not the size of the other faces; scaled to 8x8"},
    };
    std::string expected;
    for (int i = 0; i < 6; ++i) {
        const Face& face = faces[i];
        dir.writePng(facePath(i), face.width, face.height, static_cast<int>(face.colour.size()),
                     face.colour);
        if (face.line != nullptr) {
            expected += "Cubemap face " + facePath(i) + " " + face.line + "\n";
        }
    }
    const WorkingDirectory inside(dir.path());
    testing::internal::CaptureStdout();
    const GlTexture cubemap =
        loadCubemap({facePath(0).c_str(), facePath(1).c_str(), facePath(2).c_str(),
                     facePath(3).c_str(), facePath(4).c_str(), facePath(5).c_str()});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(faceNames[i]);
        GLint width = 0;
        GLint height = 0;
        const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i);
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
        ASSERT_EQ(width, 8);
        ASSERT_EQ(height, 8);
        const std::vector<unsigned char> texels = faceTexels(cubemap.get(), i, 8);
        for (std::size_t t = 0; t < texels.size(); t += 3) {
            ASSERT_EQ((Rgb{texels[t], texels[t + 1], texels[t + 2]}), faces[i].shown) << t / 3;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Rows of a 5-pixel RGB face are 15 bytes: read with GL's default 4-byte row alignment they
// would run past the image and skew it.
TEST_F(SkyboxTest, FacesWhoseRowsAreNotWholeWordsUploadUnskewed) {
    const TempDir dir;
    std::vector<std::vector<unsigned char>> rows;
    std::vector<unsigned char> written;
    for (int y = 0; y < 5; ++y) {
        std::vector<unsigned char> row;
        for (int x = 0; x < 15; ++x) {
            row.push_back(static_cast<unsigned char>(y * 40 + x * 3));
        }
        written.insert(written.end(), row.begin(), row.end());
        rows.push_back(row);
    }
    for (int i = 0; i < 6; ++i) {
        dir.writeRawPng(facePath(i), 5, 5, 2, 8, rows);
    }
    const WorkingDirectory inside(dir.path());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GlTexture cubemap =
        loadCubemap({facePath(0).c_str(), facePath(1).c_str(), facePath(2).c_str(),
                     facePath(3).c_str(), facePath(4).c_str(), facePath(5).c_str()});
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(faceTexels(cubemap.get(), i, 5), written) << faceNames[i];
    }
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4) << "the alignment the caller had is restored";
}

TEST(SkyView, KeepsTheRotationAndDropsTheTranslation) {
    const CameraBasis basis = cameraBasis(30.0f, 10.0f);
    const glm::mat4 moved = viewMatrix({50, 3, -7}, basis);
    const glm::mat4 sky = viewWithoutTranslation(moved);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sky[3][i], 0.0f);
        EXPECT_EQ(sky[i][3], 0.0f);
        EXPECT_EQ(sky[i], glm::vec4(glm::vec3(moved[i]), 0.0f));
    }
    EXPECT_EQ(sky[3][3], 1.0f);
}
