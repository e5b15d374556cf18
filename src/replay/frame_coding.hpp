// The frames as one byte stream, each frame coded against the one before it: a flag byte says
// which of its fields differ and only those follow, so the frames of a steady stretch of play
// are a byte each and the stream deflates well.
#pragma once

#include "replay/read_outcome.hpp"
#include "replay/replay.hpp"
#include "replay/replay_limits.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The longest a frame is coded: its flags, time step, look, events, then its answers (a count
// and one bit each) and amounts (a count and four bytes each) when they changed.
inline constexpr std::size_t maxCodedFrameBytes =
    1 + 4 + 4 + 4 + 1 + 2 + (maxAnswersPerFrame + 7) / 8 + 1 + 4 * maxAmountsPerFrame;

// Frames within the limits of replay_limits.hpp with answers of 0 or 1 only.
std::vector<std::byte> encodeFrames(const std::vector<ReplayFrame>& frames);

// How many bytes encodeFrames gives for frames, worked out without making them.
std::uint64_t codedFramesSize(const std::vector<ReplayFrame>& frames);

// Exactly frameCount frames, filling the whole stream; otherwise the reason, naming the frame.
ReadOutcome<std::vector<ReplayFrame>> decodeFrames(std::span<const std::byte> stream,
                                                   std::uint32_t frameCount);
