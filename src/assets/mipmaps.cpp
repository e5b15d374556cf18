// The 2x2 box filter that makes each mipmap level from the one above it.
#include "assets/mipmaps.hpp"

#include <algorithm>
#include <cstddef>

namespace {

// Each level is averaged from the level just above it, not from the full image, so the chain has
// to be made in order. Every output byte is written once, row by row, texel by texel and channel
// by channel, which is why the buffer may start uninitialised and a single running pointer
// suffices. An empty pixel buffer is the sign that memory ran out.
MipLevel halve(int width, int height, int channels, const unsigned char* above) {
    MipLevel level;
    level.width = std::max(width / 2, 1);
    level.height = std::max(height / 2, 1);
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    level.pixels = PixelBuffer::uninitialised(static_cast<std::size_t>(level.width) *
                                              static_cast<std::size_t>(level.height) *
                                              static_cast<std::size_t>(channels));
    if (level.pixels.empty()) {
        return level;
    }
    unsigned char* out = level.pixels.data();
    // At an edge of 1 the same row or column counts twice, so each texel is still a mean of 4.
    const std::size_t nextRow = height > 1 ? rowBytes : 0;
    const std::size_t nextTexel = width > 1 ? static_cast<std::size_t>(channels) : 0;
    for (int y = 0; y < level.height; ++y) {
        const unsigned char* top =
            above + static_cast<std::size_t>(height > 1 ? 2 * y : y) * rowBytes;
        const unsigned char* bottom = top + nextRow;
        for (int x = 0; x < level.width; ++x) {
            // A width of 5 gives 2 texels, which read columns 0 to 3.
            const std::size_t left = static_cast<std::size_t>(width > 1 ? 2 * x : x) *
                                     static_cast<std::size_t>(channels);
            const std::size_t right = left + nextTexel;
            for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
                // Adding 2 before the division by 4 rounds to nearest: 10, 10, 11 and 11 sum to 42
                // and give 11.
                const unsigned sum = static_cast<unsigned>(top[left + c]) + top[right + c] +
                                     bottom[left + c] + bottom[right + c];
                *out++ = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return level;
}

} // namespace

std::vector<MipLevel> makeMipmaps(int width, int height, int channels,
                                  const unsigned char* pixels) {
    std::vector<MipLevel> levels;
    // Runs until both edges are 1, so a 5x2 image gives 2x1 and then 1x1; a 1x1 image has no
    // further levels.
    while (width > 1 || height > 1) {
        MipLevel next = halve(width, height, channels, pixels);
        if (next.pixels.empty()) {
            // Drops the levels already made too, so the caller never gets a chain that stops
            // early.
            return {};
        }
        width = next.width;
        height = next.height;
        levels.push_back(std::move(next));
        // Taken from the stored level, since next has been moved from, and taken anew after each
        // push_back.
        pixels = levels.back().pixels.data();
    }
    return levels;
}
