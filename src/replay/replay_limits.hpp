// The bounds a replay file is held to. A reader checks every size and count a file claims against
// them before it allocates anything, so a damaged or hostile file is refused, never believed.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t maxGameVersionBytes = 64;
inline constexpr std::size_t maxAnswersPerFrame = 1024;
inline constexpr std::size_t maxAmountsPerFrame = 64;
inline constexpr std::uint32_t maxReplayFrames = 8'000'000; // 37 hours at 60 frames a second
// The inflated frame stream.
inline constexpr std::uint32_t maxFrameStreamBytes = 256u << 20u;
inline constexpr std::uint64_t maxReplayFileBytes = 64u << 20u;
// "Same as the frame before" costs one bit in the stream, so the frames' reads are bounded as a
// whole as well: a decoded replay never holds more than about half a gigabyte of them.
inline constexpr std::uint64_t maxAnswersPerReplay = 256u << 20u;
inline constexpr std::uint64_t maxAmountsPerReplay = 64u << 20u;
// Deflate codes at most 258 bytes in two bits: more than this many bytes out of each byte in is
// no deflate stream.
inline constexpr std::uint64_t maxDeflateRatio = 1032;
