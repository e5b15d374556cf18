// A glyph of the HUD font rasterised by FreeType into what its GL texture holds: 8-bit coverage,
// width x rows bytes without row padding, top row first. No GL here, so any font file can be
// tried on the CPU alone.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

struct RasterGlyph {
    glm::ivec2 size{0, 0};               // bitmap width and rows in pixels
    glm::ivec2 bearing{0, 0};            // bitmap left and bitmap top
    std::uint32_t advance = 0;           // in 1/64 pixel
    std::vector<unsigned char> coverage; // size.x * size.y bytes, 0 none .. 255 full
};

// The pixel size the HUD glyphs are rasterised at. A bitmap-only font without a strike of that
// size keeps the strike it has.
inline constexpr unsigned glyphPixelHeight = 48;

// Glyphs rasterised wider or taller than this (in pixels) count as glyphs that do not load.
inline constexpr unsigned largestGlyphEdge = 1024;

// Loads and renders one character code of the face; false when FreeType cannot, or when the
// glyph is larger than largestGlyphEdge.
bool rasteriseGlyph(FT_Library library, FT_Face face, unsigned long code, RasterGlyph& glyph);

// Any bitmap FreeType renders (1-bit mono, 2-, 4- and 8-bit grey, colour), with any row pitch,
// as 8-bit coverage: full coverage is 255 whatever number of grey levels the source has.
std::vector<unsigned char> coverageOf(FT_Library library, const FT_Bitmap& bitmap);
