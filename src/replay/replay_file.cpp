// The file's fields in the order replay_file.hpp lists them, each refusal naming its field and
// byte position; reading and writing whole files through the platform's atomic replacement.
#include "replay/replay_file.hpp"

#include "platform/atomic_file.hpp"
#include "platform/diagnostics.hpp"
#include "replay/byte_reader.hpp"
#include "replay/byte_writer.hpp"
#include "replay/frame_coding.hpp"
#include "replay/replay_limits.hpp"
#include "replay/zlib_stream.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <system_error>

namespace {

// Binary, with the line ends and end-of-file byte that text transfers would mangle.
constexpr std::array<std::uint8_t, 8> magic{0x89, 'Q', 'R', 'P', 0x0D, 0x0A, 0x1A, 0x0A};

// The longest a file's start before its deflated frames can be: magic, format version, header,
// result, then the frames' count and sizes.
constexpr std::size_t maxPrefixBytes = magic.size() + 2 +
                                       (1 + maxGameVersionBytes + 8 + 4 + 1 + 8) +
                                       (4 + 4 + 4 + 4 + 4 + 1 + 8) + (4 + 4 + 4);

// What stands before the deflated frames. readPrefix fills it for both the summary and the full
// replay; the three sizes tell decodeReplay how much to inflate and how many frames to expect.
struct Prefix {
    ReplaySummary summary;
    std::uint32_t frameCount = 0;
    std::uint32_t streamBytes = 0;
    std::uint32_t deflatedBytes = 0;
};

// readHeader takes these fields in the same order and widths, so the two change together, as do
// writeResult and readResult.
void writeHeader(ByteWriter& out, const ReplayHeader& header) {
    for (const std::uint8_t byte : magic) {
        out.u8(byte);
    }
    out.u16(replayFormatVersion);
    // One byte of length, then the characters with no terminator. A longer text would have its
    // length cut, which is why beyondReplayLimits checks it before writeReplay encodes.
    out.u8(static_cast<std::uint8_t>(header.gameVersion.size()));
    for (const char c : header.gameVersion) {
        out.u8(static_cast<std::uint8_t>(c));
    }
    out.u64(header.rulesFingerprint);
    out.u32(header.seed);
    // Stored as a position in a list: readHeader looks the number up in allDifficulties, so
    // reordering that list would change what existing files mean.
    out.u8(static_cast<std::uint8_t>(difficultyIndex(header.difficulty)));
    out.i64(header.startedAt);
}

void writeResult(ByteWriter& out, const ReplayResult& result) {
    out.i32(result.wave);
    out.i32(result.kills);
    out.i32(result.shots);
    out.i32(result.hits);
    out.f32(result.gameSeconds);
    out.u8(result.flew ? 1 : 0);
    out.u64(result.stateHash);
}

void readHeader(ByteReader& in, ReplayHeader& header) {
    // Empty when the file is shorter than the magic. The comparison then fails too, but the
    // refusal below leaves the reader's own truncation reason in place.
    const std::span<const std::byte> start = in.bytes(magic.size(), "magic");
    if (!std::equal(
            start.begin(), start.end(), magic.begin(), magic.end(),
            [](std::byte a, std::uint8_t b) { return std::to_integer<std::uint8_t>(a) == b; })) {
        in.refuse(0, "not a replay file (wrong magic bytes)");
    }
    // Taken before the read, because a refusal names the byte where the field starts, not where it
    // ends.
    const std::size_t versionAt = in.position();
    const std::uint16_t formatVersion = in.u16("format version");
    if (formatVersion != replayFormatVersion) {
        in.refuse(versionAt, "format version " + std::to_string(formatVersion) +
                                 ", this game reads " + std::to_string(replayFormatVersion));
    }
    const std::size_t lengthAt = in.position();
    const std::size_t length = in.u8("game version length");
    if (length > maxGameVersionBytes) {
        in.refuse(lengthAt, "game version of " + std::to_string(length) + " bytes, at most " +
                                std::to_string(maxGameVersionBytes));
    }
    // After a length that was refused above, this gives an empty span, so the text read never
    // exceeds maxGameVersionBytes.
    const std::span<const std::byte> gameVersion = in.bytes(length, "game version");
    header.gameVersion.assign(reinterpret_cast<const char*>(gameVersion.data()),
                              gameVersion.size());
    header.rulesFingerprint = in.u64("rules fingerprint");
    header.seed = in.u32("seed");
    const std::size_t difficultyAt = in.position();
    const std::uint8_t difficulty = in.u8("difficulty");
    // A failed read gives 0 and passes as the first difficulty. That does no harm, as readPrefix
    // returns no value once the reader has failed.
    if (difficulty >= allDifficulties.size()) {
        in.refuse(difficultyAt, "difficulty " + std::to_string(difficulty) +
                                    " is none of 0 (easy), 1 (normal), 2 (hard)");
    } else {
        header.difficulty = allDifficulties.at(difficulty);
    }
    header.startedAt = in.i64("start time");
}

// Written as signed 32-bit, so a file can hold a negative count. The value is returned even when
// refused; readPrefix drops it with the rest.
int readCount(ByteReader& in, const char* field) {
    const std::size_t at = in.position();
    const std::int32_t value = in.i32(field);
    if (value < 0) {
        in.refuse(at, std::string(field) + " is negative (" + std::to_string(value) + ")");
    }
    return value;
}

void readResult(ByteReader& in, ReplayResult& result) {
    result.wave = readCount(in, "wave");
    result.kills = readCount(in, "kills");
    result.shots = readCount(in, "shots");
    result.hits = readCount(in, "hits");
    const std::size_t secondsAt = in.position();
    result.gameSeconds = in.f32("game seconds");
    // NaN and the infinities fail isfinite. -0 passes, since it is not less than 0.
    if (!std::isfinite(result.gameSeconds) || result.gameSeconds < 0.0f) {
        in.refuse(secondsAt,
                  "game seconds " + std::to_string(result.gameSeconds) + " is no length of time");
    }
    const std::size_t flewAt = in.position();
    const std::uint8_t flew = in.u8("flew");
    // Any other byte is refused rather than taken as true, so each result has just one way of
    // being written.
    if (flew > 1) {
        in.refuse(flewAt, "flew is " + std::to_string(flew) + ", neither 0 nor 1");
    }
    result.flew = flew == 1;
    result.stateHash = in.u64("state hash");
}

// The frames' sizes, held against the limits and against the file's own length.
void readFrameSizes(ByteReader& in, Prefix& prefix, std::uint64_t fileSize) {
    const std::size_t countAt = in.position();
    prefix.frameCount = in.u32("frame count");
    if (prefix.frameCount > maxReplayFrames) {
        in.refuse(countAt, std::to_string(prefix.frameCount) + " frames, at most " +
                               std::to_string(maxReplayFrames));
    }
    const std::size_t streamAt = in.position();
    prefix.streamBytes = in.u32("inflated size");
    // Widened to 64 bits so that the product with maxCodedFrameBytes below cannot wrap.
    const std::uint64_t frames = prefix.frameCount;
    if (prefix.streamBytes > maxFrameStreamBytes) {
        // A frame takes from 1 to maxCodedFrameBytes bytes, so 100 frames need an inflated size of
        // at least 100. No frames need exactly 0.
        in.refuse(streamAt, "inflated size " + std::to_string(prefix.streamBytes) +
                                " bytes, at most " + std::to_string(maxFrameStreamBytes));
    } else if (prefix.streamBytes < frames || prefix.streamBytes > frames * maxCodedFrameBytes) {
        in.refuse(streamAt, "inflated size " + std::to_string(prefix.streamBytes) +
                                " bytes cannot hold " + std::to_string(frames) + " frames");
    }
    const std::size_t deflatedAt = in.position();
    prefix.deflatedBytes = in.u32("deflated size");
    // The checks below need all three sizes to be real; after a failed read they would be working
    // on zeros.
    if (in.failed()) {
        return;
    }
    // The deflated bytes must end exactly at the file's end: starting at byte 100 with 50 of them,
    // the file must be 150 bytes long. fileSize is used and not in.remaining(), because for a
    // summary the reader holds only the start of the file.
    const std::uint64_t end = in.position() + std::uint64_t{prefix.deflatedBytes};
    if (end > fileSize) {
        in.refuse(deflatedAt, "the frames' " + std::to_string(prefix.deflatedBytes) +
                                  " deflated bytes end at byte " + std::to_string(end) +
                                  ", past the file's end at byte " + std::to_string(fileSize));
    } else if (end < fileSize) {
        in.refuse(static_cast<std::size_t>(end),
                  std::to_string(fileSize - end) + " bytes after the end of the frames");
    } else if (prefix.streamBytes > prefix.deflatedBytes * maxDeflateRatio) {
        // Refuses an inflated size out of proportion to the deflated bytes before anything is
        // inflated, so a small file cannot ask for a huge buffer.
        in.refuse(streamAt, "inflated size " + std::to_string(prefix.streamBytes) +
                                " bytes cannot come from " + std::to_string(prefix.deflatedBytes) +
                                " deflated bytes");
    }
}

std::string tooLarge(std::uint64_t fileSize) {
    return "file of " + std::to_string(fileSize) + " bytes, a replay has at most " +
           std::to_string(maxReplayFileBytes);
}

// Leaves in at the first deflated byte, where decodeReplay goes on reading. The three steps run
// without a check between them, because the reader keeps its first failure and one look at the end
// is enough.
ReadOutcome<Prefix> readPrefix(ByteReader& in, std::uint64_t fileSize) {
    if (fileSize > maxReplayFileBytes) {
        return {std::nullopt, tooLarge(fileSize)};
    }
    Prefix prefix;
    readHeader(in, prefix.summary.header);
    readResult(in, prefix.summary.result);
    readFrameSizes(in, prefix, fileSize);
    if (in.failed()) {
        return {std::nullopt, in.failure()};
    }
    return {prefix, {}};
}

// For example, 9 answers with a limit of 8 give "9 answers, at most 8".
std::string countBeyond(const std::string& what, std::uint64_t count, std::uint64_t most) {
    return std::to_string(count) + " " + what + ", at most " + std::to_string(most);
}

std::optional<std::string> frameBeyondLimits(const ReplayFrame& frame) {
    if (frame.answers.size() > maxAnswersPerFrame) {
        return countBeyond("answers", frame.answers.size(), maxAnswersPerFrame);
    }
    if (frame.amounts.size() > maxAmountsPerFrame) {
        return countBeyond("amounts", frame.amounts.size(), maxAmountsPerFrame);
    }
    // writeAnswers keeps only the lowest bit, so a 2 would come back as 0 and the replay would no
    // longer match what was recorded.
    for (const std::uint8_t answer : frame.answers) {
        if (answer > 1) {
            return "an answer of " + std::to_string(answer) + ", neither 0 nor 1";
        }
    }
    return std::nullopt;
}

void report(const std::string& line) {
    diagnose("Replay: " + line);
}

} // namespace

// Gives the first reason the replay cannot be stored, or nothing when it can. The limits are the
// ones the reading side enforces, so a change to either side needs the same change to the other.
std::optional<std::string> beyondReplayLimits(const Replay& replay) {
    const ReplayHeader& header = replay.header;
    const ReplayResult& result = replay.result;
    if (header.gameVersion.size() > maxGameVersionBytes) {
        return "game version of " +
               countBeyond("bytes", header.gameVersion.size(), maxGameVersionBytes);
    }
    if (result.wave < 0 || result.kills < 0 || result.shots < 0 || result.hits < 0) {
        return std::string("a negative wave, kill, shot or hit count");
    }
    if (!std::isfinite(result.gameSeconds) || result.gameSeconds < 0.0f) {
        return "game seconds " + std::to_string(result.gameSeconds) + " is no length of time";
    }
    if (replay.frames.size() > maxReplayFrames) {
        return countBeyond("frames", replay.frames.size(), maxReplayFrames);
    }
    // Summed over every frame, repeated lists included, just as FrameDecoder counts them.
    std::uint64_t answers = 0;
    std::uint64_t amounts = 0;
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
        const ReplayFrame& frame = replay.frames[i];
        if (std::optional<std::string> beyond = frameBeyondLimits(frame)) {
            return "frame " + std::to_string(i) + ": " + *beyond;
        }
        answers += frame.answers.size();
        amounts += frame.amounts.size();
    }
    if (answers > maxAnswersPerReplay || amounts > maxAmountsPerReplay) {
        // Names both totals even when only one of them is too large.
        return countBeyond("answers", answers, maxAnswersPerReplay) + " and " +
               countBeyond("amounts", amounts, maxAmountsPerReplay);
    }
    // Runs over all frames without building the stream. It comes after the per-frame checks, so an
    // oversized list is reported by its frame number first.
    const std::uint64_t stream = codedFramesSize(replay.frames);
    if (stream > maxFrameStreamBytes) {
        return countBeyond("bytes of coded frames", stream, maxFrameStreamBytes);
    }
    return std::nullopt;
}

// Expects a replay that beyondReplayLimits has passed, as the casts to narrower fields do not
// check. The frames are coded and deflated before their sizes are written, since the sizes stand
// in front of them.
std::vector<std::byte> encodeReplay(const Replay& replay) {
    ByteWriter out;
    writeHeader(out, replay.header);
    writeResult(out, replay.result);
    const std::vector<std::byte> stream = encodeFrames(replay.frames);
    const std::vector<std::byte> deflated = deflateBytes(stream);
    out.u32(static_cast<std::uint32_t>(replay.frames.size()));
    out.u32(static_cast<std::uint32_t>(stream.size()));
    out.u32(static_cast<std::uint32_t>(deflated.size()));
    out.bytes(deflated);
    return out.take();
}

// start may be just the beginning of the file, as long as it covers everything before the deflated
// frames. The frames are neither inflated nor checked, so a file with damaged frames can still
// give a summary.
ReadOutcome<ReplaySummary> decodeReplaySummary(std::span<const std::byte> start,
                                               std::uint64_t fileSize) {
    // Cut to fileSize, so bytes beyond the stated end of the file are never read as fields.
    ByteReader in(
        start.first(static_cast<std::size_t>(std::min<std::uint64_t>(start.size(), fileSize))),
        "file");
    ReadOutcome<Prefix> prefix = readPrefix(in, fileSize);
    if (!prefix.value) {
        return {std::nullopt, std::move(prefix.refusal)};
    }
    return {prefix.value->summary, {}};
}

ReadOutcome<Replay> decodeReplay(std::span<const std::byte> bytes) {
    ByteReader in(bytes, "file");
    ReadOutcome<Prefix> prefix = readPrefix(in, bytes.size());
    if (!prefix.value) {
        return {std::nullopt, std::move(prefix.refusal)};
    }
    // Kept before bytes moves the position, so that an inflate failure can name where the frames
    // start in the file.
    const std::size_t deflatedAt = in.position();
    // readPrefix has already made sure that these bytes reach exactly to the end, so this read
    // does not run short.
    ReadOutcome<std::vector<std::byte>> stream =
        inflateExactly(in.bytes(prefix.value->deflatedBytes, "frames"), prefix.value->streamBytes);
    if (!stream.value) {
        return {std::nullopt, "file byte " + std::to_string(deflatedAt) + ": " + stream.refusal};
    }
    ReadOutcome<std::vector<ReplayFrame>> frames =
        decodeFrames(*stream.value, prefix.value->frameCount);
    if (!frames.value) {
        // Passed on as it is: the reason gives a position in the inflated stream, not in the file.
        return {std::nullopt, std::move(frames.refusal)};
    }
    return {Replay{prefix.value->summary.header, prefix.value->summary.result,
                   std::move(*frames.value)},
            {}};
}

// Reports each failure itself and returns false, so the caller need not print anything.
bool writeReplay(const std::filesystem::path& path, const Replay& replay) {
    if (std::optional<std::string> beyond = beyondReplayLimits(replay)) {
        report("not written to " + path.string() + ": " + *beyond);
        return false;
    }
    const std::vector<std::byte> bytes = encodeReplay(replay);
    // The deflated size is known only once the frames are encoded, so this limit cannot be part of
    // beyondReplayLimits.
    if (bytes.size() > maxReplayFileBytes) {
        report("not written to " + path.string() + ": " +
               countBeyond("bytes", bytes.size(), maxReplayFileBytes));
        return false;
    }
    // Built with its length, because the bytes can include zeros that would end a C string.
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (std::optional<std::string> failure = replaceFile(path, text)) {
        report("cannot write " + path.string() + ": " + *failure);
        return false;
    }
    return true;
}

namespace {

// The first readAtMost bytes of the file, and the file's whole size; a file above
// maxReplayFileBytes is refused before any of it is read.
struct FileStart {
    std::vector<std::byte> bytes;
    // The size of the whole file, even when bytes holds only its start.
    std::uint64_t size = 0;
};

// The size is looked up through an error code, so a missing file becomes a refusal and not an
// exception. Checking it before the resize also bounds the buffer.
ReadOutcome<FileStart> readStart(const std::filesystem::path& path, std::uint64_t readAtMost) {
    std::error_code sized;
    const std::uintmax_t size = std::filesystem::file_size(path, sized);
    if (sized) {
        return {std::nullopt, "cannot read the file: " + sized.message()};
    }
    if (size > maxReplayFileBytes) {
        return {std::nullopt, tooLarge(size)};
    }
    std::ifstream file(path, std::ios::binary);
    FileStart start;
    start.size = size;
    start.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, readAtMost)));
    file.read(reinterpret_cast<char*>(start.bytes.data()),
              static_cast<std::streamsize>(start.bytes.size()));
    // Catches a file that would not open as well as one that gave fewer bytes than its size
    // promised, for instance because it shrank in between.
    if (!file || static_cast<std::size_t>(file.gcount()) != start.bytes.size()) {
        return {std::nullopt, "cannot read the file: read " + std::to_string(file.gcount()) +
                                  " of its first " + std::to_string(start.bytes.size()) + " bytes"};
    }
    return {std::move(start), {}};
}

} // namespace

ReadOutcome<Replay> readReplay(const std::filesystem::path& path) {
    // readStart refuses larger files, so this limit means the whole file is read.
    ReadOutcome<FileStart> file = readStart(path, maxReplayFileBytes);
    if (!file.value) {
        return {std::nullopt, std::move(file.refusal)};
    }
    return decodeReplay(file.value->bytes);
}

ReadOutcome<ReplaySummary> readReplaySummary(const std::filesystem::path& path) {
    // Enough for the longest possible prefix, so listing a folder does not load the frames. A
    // shorter file is read whole, and with a shorter game version some deflated bytes come along
    // unread.
    ReadOutcome<FileStart> file = readStart(path, maxPrefixBytes);
    if (!file.value) {
        return {std::nullopt, std::move(file.refusal)};
    }
    return decodeReplaySummary(file.value->bytes, file.value->size);
}
