// Texture loading: GL formats by channel count, and the line for an image that fails.
#include "render/fixture_files.hpp"
#include "render/texture.hpp"
#include "support/gl_context.hpp"

using TextureLoading = GlTest;

TEST_F(TextureLoading, FormatFollowsTheImagesChannelCount) {
    const TempDir dir;
    struct Case {
        int channels;
        GLint format;
    };
    // Odd widths: rows of 1- and 3-channel images do not fill whole 4-byte units.
    const Case cases[] = {{1, GL_RED}, {2, GL_RG}, {3, GL_RGB}, {4, GL_RGBA}};
    for (const Case& c : cases) {
        const std::string file =
            dir.writePng("image" + std::to_string(c.channels) + ".png", 5, 3, c.channels);
        const unsigned id = loadTexture(file);
        glBindTexture(GL_TEXTURE_2D, id);
        GLint format = 0;
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(format, c.format) << c.channels << " channels";
        EXPECT_EQ(width, 5);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureLoading, FailedImageIsReportedAndStillGetsATextureName) {
    const TempDir dir;
    const std::string broken = dir.write("broken.png", "not an image");
    const std::string missing = (dir.path() / "missing.png").string();
    for (const std::string& file : {broken, missing}) {
        testing::internal::CaptureStdout();
        const unsigned id = loadTexture(file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Texture failed to load at path: " + file + "\n");
        EXPECT_NE(id, 0u);
    }
}
