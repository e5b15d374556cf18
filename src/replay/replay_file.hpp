// A recorded game's file (.qrp): its header and result, then its frames deflated. All numbers
// little-endian, floats as their exact bits:
//   magic      8 bytes, 89 'Q' 'R' 'P' 0D 0A 1A 0A
//   version    u16, replayFormatVersion
//   header     game version (u8 length, then its bytes), rules fingerprint u64, seed u32,
//              difficulty u8 (0 easy, 1 normal, 2 hard), started at i64
//   result     wave, kills, shots, hits i32, game seconds f32, flew u8 (0 or 1), state hash u64
//   frames     count u32, inflated size u32, deflated size u32, then the deflated bytes (zlib)
//              to the end of the file; frame_coding.cpp says how the inflated stream codes them.
// Every size and count is checked against replay_limits.hpp before anything is allocated.
#pragma once

#include "replay/read_outcome.hpp"
#include "replay/replay.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr std::uint16_t replayFormatVersion = 1;

// What a listing of many files needs: all but the frames.
struct ReplaySummary {
    ReplayHeader header;
    ReplayResult result;
};

// The first thing that keeps the replay out of a file, in words: a size beyond
// replay_limits.hpp, an answer other than 0 or 1, a negative count or game time. Nothing when
// the file can hold it, and then decoding its encoding gives it back to the bit.
std::optional<std::string> beyondReplayLimits(const Replay& replay);

// The file's bytes; for a replay that beyondReplayLimits accepts (writeReplay checks).
std::vector<std::byte> encodeReplay(const Replay& replay);

// The whole file's bytes read back, or why they are refused, in one line that names the field or
// the byte position at fault. Never trusts a size before checking it.
ReadOutcome<Replay> decodeReplay(std::span<const std::byte> bytes);

// The header and result from the start of a file of fileSize bytes (the whole of its header
// need be there, the frames need not: they are not inflated, only their sizes checked against
// the limits and the file's length).
ReadOutcome<ReplaySummary> decodeReplaySummary(std::span<const std::byte> start,
                                               std::uint64_t fileSize);

// Replaces path atomically (platform/atomic_file.hpp), making its folders. False, with one
// diagnostic line, when the replay is beyond the limits or the file cannot be written.
bool writeReplay(const std::filesystem::path& path, const Replay& replay);

// The file read and decoded; a file above maxReplayFileBytes is refused before it is read.
ReadOutcome<Replay> readReplay(const std::filesystem::path& path);

// Only the start of the file is read and nothing inflated: quick enough to list many files.
ReadOutcome<ReplaySummary> readReplaySummary(const std::filesystem::path& path);
