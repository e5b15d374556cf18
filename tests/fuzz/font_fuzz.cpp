// Fuzzing the font through the glyph path: FreeType opens the bytes as a font, and every glyph
// of codes 0-127 is rasterised into the coverage its texture would get, which must hold exactly
// width x rows bytes.
#include "assets/glyph_raster.hpp"
#include "fuzz_check.hpp"

#include <cstdint>
#include <numeric>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        FUZZ_CHECK(FT_Init_FreeType(&made) == 0);
        return made;
    }();
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0, &face) != 0) {
        return 0;
    }
    FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight);
    for (unsigned long code = 0; code < 128; ++code) {
        RasterGlyph glyph;
        if (!rasteriseGlyph(library, face, code, glyph)) {
            continue;
        }
        FUZZ_CHECK(glyph.size.x >= 0 && glyph.size.y >= 0);
        FUZZ_CHECK(glyph.coverage.size() ==
                   static_cast<std::size_t>(glyph.size.x) * static_cast<std::size_t>(glyph.size.y));
        volatile unsigned sum = std::accumulate(glyph.coverage.begin(), glyph.coverage.end(), 0u);
        (void)sum;
    }
    FT_Done_Face(face);
    return 0;
}
