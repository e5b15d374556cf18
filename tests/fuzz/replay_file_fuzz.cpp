// Fuzzing the replay file: whatever the bytes, the reader gives either a one-line reason or a
// replay within the limits, whose summary is what the quick reader gives and which encodes and
// decodes again to the same bits. The same bytes are also read as an inflated frame stream (its
// first two bytes the frame count): behind zlib's checksum, mutations of the file itself seldom
// reach the frames' own decoder.
#include "fuzz_check.hpp"
#include "replay/frame_coding.hpp"
#include "replay/replay_file.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void checkFile(std::span<const std::byte> bytes) {
    const ReadOutcome<Replay> read = decodeReplay(bytes);
    const ReadOutcome<ReplaySummary> summary = decodeReplaySummary(bytes, bytes.size());
    FUZZ_CHECK(read.value.has_value() == read.refusal.empty());
    FUZZ_CHECK(read.refusal.find('\n') == std::string::npos);
    FUZZ_CHECK(summary.value.has_value() == summary.refusal.empty());
    if (!read.value) {
        return;
    }
    FUZZ_CHECK(summary.value && summary.value->header == read.value->header &&
               summary.value->result == read.value->result);
    FUZZ_CHECK(!beyondReplayLimits(*read.value));
    const ReadOutcome<Replay> again = decodeReplay(encodeReplay(*read.value));
    FUZZ_CHECK(again.value && again.value->header == read.value->header &&
               again.value->result == read.value->result &&
               sameFrames(again.value->frames, read.value->frames));
}

void checkFrameStream(std::span<const std::byte> bytes) {
    if (bytes.size() < 2) {
        return;
    }
    const auto frameCount = static_cast<std::uint32_t>(std::to_integer<unsigned>(bytes[0]) |
                                                       std::to_integer<unsigned>(bytes[1]) << 8u);
    const ReadOutcome<std::vector<ReplayFrame>> frames = decodeFrames(bytes.subspan(2), frameCount);
    FUZZ_CHECK(frames.value.has_value() == frames.refusal.empty());
    if (!frames.value) {
        return;
    }
    const Replay replay{{}, {}, *frames.value};
    FUZZ_CHECK(!beyondReplayLimits(replay));
    const ReadOutcome<std::vector<ReplayFrame>> again =
        decodeFrames(encodeFrames(*frames.value), frameCount);
    FUZZ_CHECK(again.value && sameFrames(*again.value, *frames.value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    checkFile(bytes);
    checkFrameStream(bytes);
    return 0;
}
