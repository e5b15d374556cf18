// FreeType bitmaps converted to tightly packed 8-bit coverage.
#include "assets/glyph_raster.hpp"

#include FT_BITMAP_H

#include <algorithm>
#include <cstring>

std::vector<unsigned char> coverageOf(FT_Library library, const FT_Bitmap& bitmap) {
    const std::size_t width = bitmap.width;
    const std::size_t rows = bitmap.rows;
    if (width == 0 || rows == 0 || bitmap.buffer == nullptr) {
        return {};
    }
    // One byte per pixel with rows packed to single bytes, whatever the source layout.
    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    std::vector<unsigned char> coverage;
    if (FT_Bitmap_Convert(library, &bitmap, &converted, 1) == 0 && converted.buffer != nullptr &&
        converted.width == bitmap.width && converted.rows == bitmap.rows) {
        coverage.resize(width * rows);
        const auto pitch = static_cast<std::size_t>(std::abs(converted.pitch));
        for (std::size_t row = 0; row < rows; ++row) {
            std::memcpy(coverage.data() + row * width, converted.buffer + row * pitch, width);
        }
        // The conversion keeps the source's levels: a mono bitmap gives 0 and 1, a 2-bit one
        // 0 .. 3. Spread them over 0 .. 255.
        const int levels = converted.num_grays;
        if (levels > 1 && levels != 256) {
            for (unsigned char& value : coverage) {
                value = static_cast<unsigned char>(std::min(255, value * 255 / (levels - 1)));
            }
        }
    }
    FT_Bitmap_Done(library, &converted);
    return coverage;
}

bool rasteriseGlyph(FT_Library library, FT_Face face, unsigned long code, RasterGlyph& glyph) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
        return false;
    }
    const FT_GlyphSlotRec* slot = face->glyph;
    // A damaged font can claim glyphs of gigabytes; a HUD glyph is never that big.
    if (slot->bitmap.width > largestGlyphEdge || slot->bitmap.rows > largestGlyphEdge) {
        return false;
    }
    glyph.coverage = coverageOf(library, slot->bitmap);
    // A bitmap that could not be converted is drawn as nothing, with the glyph's advance kept.
    const bool hasPixels = !glyph.coverage.empty();
    glyph.size = hasPixels ? glm::ivec2(static_cast<int>(slot->bitmap.width),
                                        static_cast<int>(slot->bitmap.rows))
                           : glm::ivec2(0, 0);
    glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
    glyph.advance = static_cast<std::uint32_t>(slot->advance.x);
    return true;
}
