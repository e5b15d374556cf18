// The events byte: bit 0 restarted, bit 1 playing, bit 2 paused, bits 3-4 the difficulty.
#include "app/frame_events.hpp"

namespace {

// Packs a frame's three flags and its difficulty into one byte and reads them back. Both
// directions use the same masks, so a layout change made here reaches both.
constexpr std::uint8_t restartedBit = 1u << 0;
constexpr std::uint8_t playingBit = 1u << 1;
constexpr std::uint8_t pausedBit = 1u << 2;
constexpr int difficultyShift = 3;
constexpr std::uint8_t difficultyBits = 3u << difficultyShift;

} // namespace

std::uint8_t packFrameEvents(const FrameEvents& events) {
    // The difficulty is not masked, so its value must fit two bits: a 4 would set bit 5, which
    // unpacking refuses. Playing at difficulty value 2 gives 16 + 2 = 18.
    auto bits =
        static_cast<std::uint8_t>(static_cast<unsigned>(events.difficulty) << difficultyShift);
    bits |= events.restarted ? restartedBit : 0;
    bits |= events.playing ? playingBit : 0;
    bits |= events.paused ? pausedBit : 0;
    return bits;
}

std::optional<FrameEvents> unpackFrameEvents(std::uint8_t bits) {
    if ((bits & ~(restartedBit | playingBit | pausedBit | difficultyBits)) != 0) {
        return std::nullopt;
    }
    const unsigned difficulty = (bits & difficultyBits) >> difficultyShift;
    // Two bits can hold up to 3, so the range is checked before the cast. This relies on hard
    // being the highest enumerator.
    if (difficulty > static_cast<unsigned>(Difficulty::hard)) {
        return std::nullopt;
    }
    return FrameEvents{.restarted = (bits & restartedBit) != 0,
                       .playing = (bits & playingBit) != 0,
                       .paused = (bits & pausedBit) != 0,
                       .difficulty = static_cast<Difficulty>(difficulty)};
}
