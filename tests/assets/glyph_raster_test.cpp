// Glyph bitmaps into 8-bit coverage: every pixel mode FreeType renders, any row pitch, and a
// 1-bit bitmap font end to end (such a font once made the upload read past FreeType's buffer).
#include "assets/glyph_raster.hpp"
#include "support/fixture_files.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GlyphRaster : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
    void TearDown() override { FT_Done_FreeType(library); }

    FT_Bitmap bitmap(unsigned width, unsigned rows, int pitch, unsigned char mode, int grays,
                     std::vector<unsigned char>& buffer) {
        FT_Bitmap b{};
        b.width = width;
        b.rows = rows;
        b.pitch = pitch;
        b.pixel_mode = mode;
        b.num_grays = static_cast<unsigned short>(grays);
        b.buffer = buffer.data();
        return b;
    }

    FT_Library library = nullptr;
};

TEST_F(GlyphRaster, EveryPixelModeAndPitchGivesPackedCoverage) {
    struct Case {
        const char* name;
        unsigned width;
        int pitch;
        unsigned char mode;
        int grays;
        std::vector<unsigned char> buffer; // two rows
        std::vector<unsigned char> coverage;
    };
    const Case cases[] = {
        {"mono, 10 px in 2-byte rows",
         10,
         2,
         FT_PIXEL_MODE_MONO,
         2,
         {0x80, 0x40, 0x7F, 0x80},
         {255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0}},
        {"mono, bottom row first",
         3,
         -1,
         FT_PIXEL_MODE_MONO,
         2,
         {0x20, 0xC0},
         {255, 255, 0, 0, 0, 255}},
        {"grey, rows padded to 4 bytes",
         3,
         4,
         FT_PIXEL_MODE_GRAY,
         256,
         {1, 2, 3, 99, 4, 5, 6, 99},
         {1, 2, 3, 4, 5, 6}},
        {"2-bit grey",
         4,
         1,
         FT_PIXEL_MODE_GRAY2,
         4,
         {0x1B, 0xE4},
         {0, 85, 170, 255, 255, 170, 85, 0}},
        {"4-bit grey", 2, 1, FT_PIXEL_MODE_GRAY4, 16, {0x0F, 0x50}, {0, 255, 85, 0}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        const FT_Bitmap source = bitmap(c.width, 2, c.pitch, c.mode, c.grays, c.buffer);
        EXPECT_EQ(coverageOf(library, source), c.coverage);
    }
    std::vector<unsigned char> none;
    EXPECT_TRUE(coverageOf(library, bitmap(0, 0, 0, FT_PIXEL_MODE_GRAY, 256, none)).empty());
}

TEST_F(GlyphRaster, OneBitBitmapFontGivesFullCoverageWhereItsBitsAreSet) {
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, monoBitmapFont, 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight); // refused: the font has only its 12 px strike

    RasterGlyph glyph;
    ASSERT_TRUE(rasteriseGlyph(library, face, 'A', glyph));
    EXPECT_EQ(glyph.size, glm::ivec2(10, 12));
    EXPECT_EQ(glyph.bearing, glm::ivec2(0, 10));
    EXPECT_EQ(glyph.advance >> 6, 11u);
    EXPECT_EQ(glyph.coverage, monoFontA());
    FT_Done_Face(face);
}

} // namespace

namespace {

// Found by fuzzing: a damaged font claimed a glyph of gigabytes. A glyph wider than any HUD
// glyph could be counts as one that does not load.
TEST_F(GlyphRaster, AGlyphWiderThanTheLargestEdgeIsRefused) {
    const unsigned width = largestGlyphEdge + 8;
    const std::string row(width / 4, 'F'); // one hex digit per four pixels
    const std::string font =
        "STARTFONT 2.1\nFONT -fixture-wide-medium-r-normal--2-20-75-75-c-" +
        std::to_string(width * 10) + "-iso10646-1\nSIZE 2 75 75\nFONTBOUNDINGBOX " +
        std::to_string(width) + " 2 0 0\nCHARS 1\nSTARTCHAR A\nENCODING 65\n" +
        "SWIDTH 600 0\nDWIDTH " + std::to_string(width) + " 0\nBBX " + std::to_string(width) +
        " 2 0 0\nBITMAP\n" + row + "\n" + row + "\nENDCHAR\nENDFONT\n";
    const TempDir dir;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, dir.write("wide.bdf", font).c_str(), 0, &face), 0);
    RasterGlyph glyph;
    EXPECT_FALSE(rasteriseGlyph(library, face, 'A', glyph));
    FT_Done_Face(face);
}

} // namespace
