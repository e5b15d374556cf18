// Fuzzing the replay file: whatever the bytes, the reader gives either a one-line reason or a
// replay within the limits, whose summary is what the quick reader gives and which encodes and
// decodes again to the same bits.
#include "fuzz_check.hpp"
#include "replay/replay_file.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const ReadOutcome<Replay> read = decodeReplay(bytes);
    const ReadOutcome<ReplaySummary> summary = decodeReplaySummary(bytes, size);
    FUZZ_CHECK(read.value.has_value() == read.refusal.empty());
    FUZZ_CHECK(read.refusal.find('\n') == std::string::npos);
    FUZZ_CHECK(summary.value.has_value() == summary.refusal.empty());
    if (!read.value) {
        return 0;
    }
    FUZZ_CHECK(summary.value && summary.value->header == read.value->header &&
               summary.value->result == read.value->result);
    FUZZ_CHECK(!beyondReplayLimits(*read.value));
    const ReadOutcome<Replay> again = decodeReplay(encodeReplay(*read.value));
    FUZZ_CHECK(again.value && again.value->header == read.value->header &&
               again.value->result == read.value->result &&
               sameFrames(again.value->frames, read.value->frames));
    return 0;
}
