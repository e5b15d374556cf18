// Texture loading: GL formats by channel count, the pixels of every PNG layout stb_image
// decodes, and the line for an image that fails.
#include "assets/image_decode.hpp"
#include "render/texture.hpp"
#include "support/fixture_files.hpp"
#include "support/gl_context.hpp"

#include <algorithm>
#include <array>
#include <vector>

using TextureLoading = GlTest;

namespace {
const unsigned char huffmanMarker[] = {0xFF, 0xC4};
}

TEST_F(TextureLoading, FormatFollowsTheImagesChannelCount) {
    const TempDir dir;
    struct Case {
        int channels;
        GLint format;
    };
    // Odd widths: rows of 1- and 3-channel images do not fill whole 4-byte units.
    const Case cases[] = {{1, GL_R8}, {2, GL_RG8}, {3, GL_RGB8}, {4, GL_RGBA8}};
    for (const Case& c : cases) {
        const std::string file =
            dir.writePng("image" + std::to_string(c.channels) + ".png", 5, 3, c.channels);
        const GlTexture texture = loadTexture(file);
        glBindTexture(GL_TEXTURE_2D, texture.get());
        GLint format = 0;
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(format, c.format) << c.channels << " channels";
        EXPECT_EQ(width, 5);
        // Storage for the whole chain at once, down to one texel: 5x3, 2x1, 1x1.
        GLint levels = 0;
        GLint lastWidth = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &lastWidth);
        EXPECT_EQ(levels, 3);
        EXPECT_EQ(lastWidth, 1);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The smaller levels are uploaded with the image, each one holding it (a flat colour stays the
// same colour all the way down to one texel).
TEST_F(TextureLoading, EveryMipmapLevelHoldsTheImage) {
    const TempDir dir;
    const GlTexture texture = loadTexture(dir.writePng("flat.png", 4, 4, 4, {10, 200, 30, 255}));
    glBindTexture(GL_TEXTURE_2D, texture.get());
    for (const int level : {1, 2}) {
        const int edge = 4 >> level;
        std::vector<unsigned char> texels(static_cast<std::size_t>(edge * edge * 4));
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        for (std::size_t i = 0; i < texels.size(); i += 4) {
            EXPECT_EQ(texels[i], 10) << "level " << level;
            EXPECT_EQ(texels[i + 1], 200) << "level " << level;
            EXPECT_EQ(texels[i + 2], 30) << "level " << level;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every layout a PNG can have decodes to exactly the bytes that are uploaded: the first texel
// read back must be the colour written, with the format the decoded channel count gives.
TEST_F(TextureLoading, EveryPngLayoutUploadsTheColourItHolds) {
    const TempDir dir;
    using Bytes = std::vector<unsigned char>;
    const auto repeat = [](const Bytes& pixel, int times) {
        Bytes row;
        for (int i = 0; i < times; ++i) {
            row.insert(row.end(), pixel.begin(), pixel.end());
        }
        return row;
    };
    const Bytes palette{10, 20, 30, 40, 50, 60};
    struct Case {
        const char* name;
        int colourType;
        int bitDepth;
        Bytes row; // one row of 5 pixels, repeated 3 times
        Bytes palette;
        Bytes transparency;
        GLint format;
        std::array<unsigned char, 4> texel; // as glGetTexImage gives it in RGBA
    };
    const Case cases[] = {
        {"grey 8-bit", 0, 8, repeat({200}, 5), {}, {}, GL_R8, {200, 0, 0, 255}},
        {"grey 1-bit", 0, 1, {0xF8}, {}, {}, GL_R8, {255, 0, 0, 255}},
        {"grey 16-bit", 0, 16, repeat({200, 1}, 5), {}, {}, GL_R8, {200, 0, 0, 255}},
        {"grey with a colour key", 0, 8, repeat({200}, 5), {}, {0, 7}, GL_RG8, {200, 255, 0, 255}},
        {"grey and alpha 16-bit",
         4,
         16,
         repeat({200, 1, 128, 1}, 5),
         {},
         {},
         GL_RG8,
         {200, 128, 0, 255}},
        {"RGB 16-bit",
         2,
         16,
         repeat({18, 52, 86, 120, 154, 188}, 5),
         {},
         {},
         GL_RGB8,
         {18, 86, 154, 255}},
        {"RGBA 16-bit",
         6,
         16,
         repeat({18, 0, 86, 0, 154, 0, 128, 0}, 5),
         {},
         {},
         GL_RGBA8,
         {18, 86, 154, 128}},
        {"palette 8-bit", 3, 8, repeat({1}, 5), palette, {}, GL_RGB8, {40, 50, 60, 255}},
        {"palette 4-bit", 3, 4, {0x11, 0x11, 0x10}, palette, {}, GL_RGB8, {40, 50, 60, 255}},
        {"palette with alpha",
         3,
         8,
         repeat({1}, 5),
         palette,
         {255, 128},
         GL_RGBA8,
         {40, 50, 60, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file =
            dir.writeRawPng(std::string(c.name) + ".png", 5, 3, c.colourType, c.bitDepth,
                            {c.row, c.row, c.row}, c.palette, c.transparency);
        testing::internal::CaptureStdout();
        const GlTexture texture = loadTexture(file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        glBindTexture(GL_TEXTURE_2D, texture.get());
        GLint format = 0;
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(width, 5);
        std::vector<unsigned char> texels(5 * 3 * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        for (std::size_t i = 0; i < texels.size(); i += 4) {
            const std::array<unsigned char, 4> texel{texels[i], texels[i + 1], texels[i + 2],
                                                     texels[i + 3]};
            ASSERT_EQ(texel, c.texel) << "texel " << i / 4;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Found by fuzzing: stb_image writes past its Huffman tables when a JPEG's table counts add up
// to more than 256 symbols. Such a file is refused like any other that does not decode.
TEST_F(TextureLoading, JpegWithAnOverfullHuffmanTableIsRefused) {
    const TempDir dir;
    const std::string good = dir.writeJpeg("good.jpg", 8, 8);
    std::vector<unsigned char> bytes = readFileBytes(good);
    EXPECT_TRUE(decodeTexture(bytes).decoded());
    const auto table =
        std::search(bytes.begin(), bytes.end(), std::begin(huffmanMarker), std::end(huffmanMarker));
    ASSERT_NE(table, bytes.end());
    std::fill(table + 5, table + 21, 0x20); // 16 lengths x 32 symbols
    const std::string damaged = dir.write("damaged.jpg", std::string(bytes.begin(), bytes.end()));

    EXPECT_FALSE(decodeTexture(bytes).decoded());
    std::string problem;
    EXPECT_FALSE(decodeSkyFace(bytes, 8, problem).decoded());
    EXPECT_EQ(skyFaceEdge({bytes}), 0);
    testing::internal::CaptureStdout();
    loadTexture(damaged);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Texture failed to load at path: " + damaged + "\n");
}

TEST_F(TextureLoading, FailedImageIsReportedAndStillGetsATextureName) {
    const TempDir dir;
    const std::string broken = dir.write("broken.png", "not an image");
    const std::string missing = (dir.path() / "missing.png").string();
    for (const std::string& file : {broken, missing}) {
        testing::internal::CaptureStdout();
        const GlTexture texture = loadTexture(file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Texture failed to load at path: " + file + "\n");
        EXPECT_NE(texture.get(), 0u);
    }
}
