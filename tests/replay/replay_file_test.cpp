// The replay file: round trips to the bit, damaged and hostile files refused with a reason that
// names the field or position, the quick summary agreeing with the full read, files on disk, and
// the size of a realistic ten-minute game.
#include "replay/byte_writer.hpp"
#include "replay/frame_coding.hpp"
#include "replay/replay_file.hpp"
#include "replay/zlib_stream.hpp"
#include "support/fixture_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::byte>;

// Builds a float from its exact bit pattern, so a test can hold values no literal spells, such as
// a NaN with a chosen payload.
float fromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// The version text has to stay two bytes long. The byte positions below count on it, and a third
// character would move difficulty and everything after it up by one.
ReplayHeader smallHeader() {
    return {"v1", 0x0123456789abcdefull, 4242, Difficulty::hard, 1766056953};
}

// Game time is finite and the counts are not negative, so the result passes the limits and a test
// that breaks one field is refused for that field alone.
ReplayResult smallResult() {
    return {7, 93, 140, 88, 412.25f, false, 0xfeedfacecafebeefull};
}

// Between them the four frames repeat the answers and amounts of the frame before, change them,
// leave amounts out, set events and carry a negative zero. The ten answers do not fill a whole
// number of bytes. Tests index into these frames, for example answers[3] of frame 1, so shortening
// a list can break them.
Replay smallReplay() {
    Replay replay{smallHeader(), smallResult(), {}};
    const std::vector<std::uint8_t> answers{0, 1, 0, 0, 1, 1, 0, 0, 0, 1};
    replay.frames = {
        {0.016f, 0.0f, 0.0f, 0, answers, {0.0f, 0.5f}},
        {0.016f, 0.25f, -0.125f, 0, answers, {0.0f, 0.5f}},
        {0.017f, 0.0f, 0.0f, 3, {1, 1}, {}},
        {0.017f, -0.0f, 0.0f, 0, {1, 1}, {1.0f}},
    };
    return replay;
}

// Byte positions in the file of a replay whose game version is two bytes long, as smallHeader's.
constexpr std::size_t formatVersionAt = 8;
// One length byte, followed by the text itself. Each later position depends on that length.
constexpr std::size_t gameVersionLengthAt = 10;
// 10 + 1 length byte + 2 bytes of text + 12 bytes of further header fields = 25.
constexpr std::size_t difficultyAt = 25;
// Difficulty takes one byte and the 64-bit start time eight: 25 + 1 + 8 = 34, where the result
// begins.
constexpr std::size_t waveAt = 34;
// Four 32-bit counts come first in the result: 34 + 4 * 4 = 50.
constexpr std::size_t gameSecondsAt = 50;
constexpr std::size_t flewAt = 54;
// The flew byte at 54 and a 64-bit value at 55 to 62 end the result.
constexpr std::size_t frameCountAt = 63;
constexpr std::size_t inflatedSizeAt = 67;
// Three 32-bit fields precede the stream: the frame count at 63, the inflated size at 67 and the
// deflated size at 71.
constexpr std::size_t framesAt = 75;

// Goes through at(), so a position outside the file throws instead of writing past the buffer.
void poke8(Bytes& bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = std::byte{value};
}

// Writes the low byte first, the order the file uses. 8000001 is 0x007a1201 and is stored as 01 12
// 7a 00.
void poke32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<std::byte>(value >> (8 * i));
    }
}

// A file of smallHeader and smallResult with the frame fields and deflated bytes given.
Bytes fileWith(std::uint32_t frameCount, std::uint32_t inflatedSize, const Bytes& deflated) {
    // Encodes a replay without frames and cuts it just before the frame count, which leaves a
    // valid header and result to append the chosen fields to.
    Bytes bytes = encodeReplay({smallHeader(), smallResult(), {}});
    bytes.resize(frameCountAt);
    ByteWriter tail;
    tail.u32(frameCount);
    tail.u32(inflatedSize);
    // The deflated size always matches the bytes given, so a refusal comes from the count, the
    // inflated size or the contents and not from a wrong file length.
    tail.u32(static_cast<std::uint32_t>(deflated.size()));
    tail.bytes(deflated);
    bytes.insert(bytes.end(), tail.written().begin(), tail.written().end());
    return bytes;
}

// A file whose frame stream is exactly stream, claimed as frameCount frames.
Bytes fileWithStream(std::uint32_t frameCount, const Bytes& stream) {
    // Both sizes are true here, so the reader gets past them and the stream's own contents decide
    // the outcome.
    return fileWith(frameCount, static_cast<std::uint32_t>(stream.size()), deflateBytes(stream));
}

Bytes streamOf(std::initializer_list<std::uint8_t> values) {
    Bytes stream;
    for (const std::uint8_t value : values) {
        stream.push_back(std::byte{value});
    }
    return stream;
}

// Game seconds are compared by bits first because == takes 0.0 and -0.0 as equal. Frames go
// through sameFrames since the tests put NaNs in them, and a NaN is not equal even to itself under
// ==.
void expectSameReplay(const Replay& read, const Replay& written) {
    EXPECT_EQ(read.header, written.header);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.result.gameSeconds),
              std::bit_cast<std::uint32_t>(written.result.gameSeconds));
    EXPECT_EQ(read.result, written.result);
    EXPECT_TRUE(sameFrames(read.frames, written.frames));
}

TEST(ReplayFile, RoundTripsToTheBit) {
    // Exponent bits all set with the quiet bit clear. Arithmetic on such a value may set the quiet
    // bit, so it survives only if the coding moves bits and does no sums on floats.
    const float signallingNan = fromBits(0x7f800001u);
    const float quietNanWithPayload = fromBits(0xffc01234u);
    const float denormal = fromBits(0x00000001u);
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Replay replay;
    };
    Replay oddFloats = smallReplay();
    // Negative zero is the odd value game seconds can take here, because infinity and NaN are
    // refused for that field.
    oddFloats.result.gameSeconds = -0.0f;
    oddFloats.frames = {
        {-0.0f, -0.0f, denormal, 0, {}, {signallingNan, quietNanWithPayload, -0.0f}},
        {signallingNan, quietNanWithPayload, -infinity, 0, {}, {denormal, infinity}},
        {quietNanWithPayload, signallingNan, 0.0f, 0, {}, {quietNanWithPayload, denormal}},
        {0.0f, fromBits(0x807fffffu), std::numeric_limits<float>::max(), 0, {}, {}},
    };
    // Sits exactly on the limits: 64 bytes of version, 1024 answers and 64 amounts must pass,
    // while the refusal tests use 65, 1025 and 65.
    Replay widest = smallReplay();
    widest.header.gameVersion.assign(maxGameVersionBytes, 'x');
    widest.header.startedAt = std::numeric_limits<std::int64_t>::min();
    widest.header.rulesFingerprint = std::numeric_limits<std::uint64_t>::max();
    widest.header.difficulty = Difficulty::easy;
    widest.result = {std::numeric_limits<int>::max(), 0, 0, 0, 0.0f, true, 0};
    widest.frames.push_back({1.0f, 0.0f, 0.0f, 0xff, std::vector<std::uint8_t>(1024, 1),
                             std::vector<float>(64, 0.75f)});
    // 1023 answers leave the last packed byte one bit short of full (127 * 8 + 7), with no amounts
    // after them.
    widest.frames.push_back({1.0f, 0.0f, 0.0f, 0x80, std::vector<std::uint8_t>(1023, 0), {}});
    widest.frames.push_back({1.0f, 0.0f, 0.0f, 0, {}, std::vector<float>(64, 0.25f)});
    const Case cases[] = {
        {"no frames", {smallHeader(), smallResult(), {}}},
        {"empty frames", {{"", 0, 0, Difficulty::normal, 0}, {}, std::vector<ReplayFrame>(5)}},
        {"small game", smallReplay()},
        {"odd floats", oddFloats},
        {"widest fields", widest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks that the case itself is allowed before blaming the coding. The message is
        // evaluated only when the assertion fails, so the optional holds a value whenever it is
        // dereferenced.
        ASSERT_FALSE(beyondReplayLimits(c.replay)) << *beyondReplayLimits(c.replay);
        const ReadOutcome<Replay> read = decodeReplay(encodeReplay(c.replay));
        ASSERT_TRUE(read.value) << read.refusal;
        expectSameReplay(*read.value, c.replay);
    }
}

TEST(ReplayFile, AnyTruncationIsRefused) {
    const Bytes bytes = encodeReplay(smallReplay());
    // Stops one short of the full size, so each proper prefix is tried, the empty one included.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const ReadOutcome<Replay> read = decodeReplay(std::span(bytes).first(length));
        EXPECT_FALSE(read.value) << "cut at " << length;
        EXPECT_FALSE(read.refusal.empty()) << "cut at " << length;
    }
}

TEST(ReplayFile, AFlippedByteIsRefusedOrReadWithinTheLimits) {
    const Bytes original = encodeReplay(smallReplay());
    // Flips the lowest bit, the highest bit and then all eight bits of each byte in turn.
    for (const std::byte mask : {std::byte{0x01}, std::byte{0x80}, std::byte{0xff}}) {
        for (std::size_t at = 0; at < original.size(); ++at) {
            Bytes bytes = original;
            bytes[at] ^= mask;
            const ReadOutcome<Replay> read = decodeReplay(bytes);
            // Some flips only change a stored value, such as a bit of the fingerprint, and still
            // read well. Either outcome is fine, but there must be a value or a reason and not
            // both or neither.
            ASSERT_EQ(read.value.has_value(), read.refusal.empty()) << at;
            EXPECT_EQ(read.refusal.find('\n'), std::string::npos) << read.refusal;
            if (read.value) {
                EXPECT_FALSE(beyondReplayLimits(*read.value)) << "byte " << at;
            }
        }
    }
}

TEST(ReplayFile, DamagedAndHostileFilesAreRefusedForWhatIsWrong) {
    const Bytes valid = encodeReplay(smallReplay());
    // Applies one change to a fresh copy of the valid file, so the cases do not affect each other.
    const auto changed = [&valid](auto change) {
        Bytes bytes = valid;
        change(bytes);
        return bytes;
    };
    const Bytes stream = encodeFrames(smallReplay().frames);
    const auto streamSize = static_cast<std::uint32_t>(stream.size());
    Bytes streamWithExtra = stream;
    streamWithExtra.push_back(std::byte{0});
    Bytes notDeflate = deflateBytes(stream);
    // Leaves the first two bytes alone and damages what follows. At the start of a deflate block
    // 0xff gives block type 3, which the format reserves as an error.
    std::fill(notDeflate.begin() + 2, notDeflate.end(), std::byte{0xff});
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // The handmade streams show the frame layout: a flags byte, in which 0x01 announces dt, 0x10
    // answers and 0x20 amounts. The answer count is two bytes, low first, so 01 04 is 1025; the
    // amount count is one byte. In the last case frame 0 is the single byte 00, frame 1 has flags
    // 01, and dt then finds one byte where it needs four. For the 1000000-byte claim, deflate
    // expands by about 1032 to 1 at most, so two bytes cannot reach it.
    const Case cases[] = {
        {"empty", {}, "magic needs 8 bytes"},
        {"wrong magic", changed([](Bytes& b) { poke8(b, 1, 'X'); }), "wrong magic"},
        {"unknown format version", changed([](Bytes& b) { poke8(b, formatVersionAt, 2); }),
         "byte 8: format version 2"},
        {"game version too long", changed([](Bytes& b) { poke8(b, gameVersionLengthAt, 65); }),
         "byte 10: game version of 65 bytes, at most 64"},
        {"difficulty out of range", changed([](Bytes& b) { poke8(b, difficultyAt, 3); }),
         "byte 25: difficulty 3 is none"},
        {"negative wave", changed([](Bytes& b) { poke32(b, waveAt, 0xffffffffu); }),
         "byte 34: wave is negative"},
        {"game time not a number", changed([](Bytes& b) { poke32(b, gameSecondsAt, 0x7fc00000u); }),
         "byte 50: game seconds"},
        {"flew neither 0 nor 1", changed([](Bytes& b) { poke8(b, flewAt, 2); }),
         "byte 54: flew is 2"},
        {"huge frame count", changed([](Bytes& b) { poke32(b, frameCountAt, 8'000'001); }),
         "byte 63: 8000001 frames, at most 8000000"},
        {"huge inflated size",
         changed([](Bytes& b) { poke32(b, inflatedSizeAt, (256u << 20u) + 1); }),
         "byte 67: inflated size 268435457 bytes, at most 268435456"},
        {"inflated size below one byte a frame",
         fileWith(5, 4, deflateBytes(streamOf({0, 0, 0, 0}))),
         "byte 67: inflated size 4 bytes cannot hold 5 frames"},
        {"more inflated than deflate can give", fileWith(1'000'000, 1'000'000, streamOf({0, 0})),
         "byte 67: inflated size 1000000 bytes cannot come from 2 deflated bytes"},
        {"trailing garbage", changed([](Bytes& b) { b.push_back(std::byte{0}); }),
         "bytes after the end of the frames"},
        {"frames cut short", changed([](Bytes& b) { b.pop_back(); }), "past the file's end"},
        {"stream longer than claimed", fileWith(4, streamSize - 1, deflateBytes(stream)),
         "more than the"},
        {"stream shorter than claimed", fileWith(4, streamSize + 1, deflateBytes(stream)),
         "less than the"},
        {"not deflated", fileWith(4, streamSize, notDeflate), "byte 75: deflated frames damaged"},
        {"bytes after the frames", fileWithStream(4, streamWithExtra), "1 bytes after the last"},
        {"unknown frame flags", fileWithStream(1, streamOf({0x40})), "unknown flags 64"},
        {"too many answers", fileWithStream(1, streamOf({0x10, 0x01, 0x04})),
         "frame 0: frame stream byte 1: 1025 answers, at most 1024"},
        {"too many amounts", fileWithStream(1, streamOf({0x20, 65})),
         "frame 0: frame stream byte 1: 65 amounts, at most 64"},
        {"answer bits past the count", fileWithStream(1, streamOf({0x10, 0x03, 0x00, 0xff})),
         "bits set beyond the last of 3 answers"},
        {"frame cut short", fileWithStream(2, streamOf({0x00, 0x01, 0x00})),
         "frame 1: frame stream truncated at byte 2: dt needs 4 bytes, 1 left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadOutcome<Replay> read = decodeReplay(c.bytes);
        EXPECT_FALSE(read.value);
        // The reason is looked for as a part of the refusal, so the words around it may change
        // freely while the position and numbers quoted may not.
        EXPECT_NE(read.refusal.find(c.reason), std::string::npos) << read.refusal;
        EXPECT_EQ(read.refusal.find('\n'), std::string::npos) << read.refusal;
    }
}

TEST(ReplayFile, ReplaysBeyondTheLimitsAreNamedBeforeWriting) {
    struct Case {
        const char* name;
        void (*change)(Replay&);
        const char* reason;
    };
    // Each change breaks one limit on a new small replay. The lambdas capture nothing, which lets
    // them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"answer neither 0 nor 1", [](Replay& r) { r.frames[1].answers[3] = 2; },
         "frame 1: an answer of 2"},
        {"too many answers", [](Replay& r) { r.frames[2].answers.assign(1025, 0); },
         "frame 2: 1025 answers"},
        {"too many amounts", [](Replay& r) { r.frames[0].amounts.assign(65, 0.0f); },
         "frame 0: 65 amounts"},
        {"game version too long", [](Replay& r) { r.header.gameVersion.assign(65, 'v'); },
         "65 bytes"},
        {"negative kills", [](Replay& r) { r.result.kills = -1; }, "negative"},
        {"endless game time",
         [](Replay& r) { r.result.gameSeconds = std::numeric_limits<float>::infinity(); },
         "game seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay replay = smallReplay();
        c.change(replay);
        const std::optional<std::string> beyond = beyondReplayLimits(replay);
        ASSERT_TRUE(beyond);
        EXPECT_NE(beyond->find(c.reason), std::string::npos) << *beyond;
    }
}

TEST(ReplayFile, SummaryIsTheFullReadWithoutTheFrames) {
    const Bytes bytes = encodeReplay(smallReplay());
    const ReadOutcome<Replay> full = decodeReplay(bytes);
    ASSERT_TRUE(full.value) << full.refusal;
    // The summary needs no more than the file's start, nor frames that inflate.
    Bytes damagedFrames = bytes;
    // Damages a byte inside the deflated frames, beyond the part handed to the summary.
    damagedFrames.at(framesAt + 2) ^= std::byte{0xff};
    for (const Bytes& file : {bytes, damagedFrames}) {
        // Gets just the first 75 bytes along with the size of the whole file, which is what lets
        // it notice frames that would run past the end without seeing them.
        const ReadOutcome<ReplaySummary> summary =
            decodeReplaySummary(std::span(file).first(framesAt), file.size());
        ASSERT_TRUE(summary.value) << summary.refusal;
        EXPECT_EQ(summary.value->header, full.value->header);
        EXPECT_EQ(summary.value->result, full.value->result);
    }
    // All the bytes are there but the stated size is one short, so the refusal must come from the
    // size.
    const ReadOutcome<ReplaySummary> cut = decodeReplaySummary(bytes, bytes.size() - 1);
    EXPECT_NE(cut.refusal.find("past the file's end"), std::string::npos) << cut.refusal;
}

// GoogleTest builds a new fixture for each test, so each starts with its own folder and may count
// the entries in it.
class ReplayFileOnDisk : public ::testing::Test {
  protected:
    TempDir folder;

    // Runs the body and returns what it wrote to standard output. An empty string means it
    // succeeded silently.
    template <typename Body> static std::string printed(Body body) {
        ::testing::internal::CaptureStdout();
        body();
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(ReplayFileOnDisk, WrittenFileReadsBackWholeAndSummarised) {
    Replay longestHeader = smallReplay();
    // With 64 bytes of version text the frames start at 75 - 2 + 64 = 137, so the summary read
    // from disk must take in more than the 75 bytes a short version needs.
    longestHeader.header.gameVersion.assign(maxGameVersionBytes, '9');
    for (const Replay& replay : {smallReplay(), longestHeader}) {
        // The replays folder does not exist on the first pass, so writing has to create it. The
        // second pass writes over the first file.
        const fs::path file = folder.path() / "replays" / "game.qrp";
        EXPECT_EQ(printed([&] { EXPECT_TRUE(writeReplay(file, replay)); }), "");
        EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1)
            << "no temporary file left beside it";
        const ReadOutcome<Replay> read = readReplay(file);
        ASSERT_TRUE(read.value) << read.refusal;
        expectSameReplay(*read.value, replay);
        const ReadOutcome<ReplaySummary> summary = readReplaySummary(file);
        ASSERT_TRUE(summary.value) << summary.refusal;
        EXPECT_EQ(summary.value->header, replay.header);
        EXPECT_EQ(summary.value->result, replay.result);
    }
}

TEST_F(ReplayFileOnDisk, WriteFailuresAreOneLineAndLeaveNothing) {
    Replay beyond = smallReplay();
    // Breaks a limit, so the refusal must come before a.qrp is created; the count at the end would
    // show it.
    beyond.frames[0].answers[0] = 7;
    const std::string refused =
        printed([&] { EXPECT_FALSE(writeReplay(folder.path() / "a.qrp", beyond)); });
    EXPECT_NE(refused.find("an answer of 7"), std::string::npos) << refused;
    const fs::path notAFolder = folder.write("file", "text");
    // The parent is a regular file, so no folder can be made there, whatever rights the user has.
    const std::string failed =
        printed([&] { EXPECT_FALSE(writeReplay(notAFolder / "b.qrp", smallReplay())); });
    EXPECT_NE(failed.find("cannot write"), std::string::npos) << failed;
    for (const std::string& line : {refused, failed}) {
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
    // The one entry is the text file made above.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

TEST_F(ReplayFileOnDisk, MissingAndOversizedFilesAreRefusedUnread) {
    EXPECT_NE(readReplay(folder.path() / "none.qrp").refusal.find("cannot read"),
              std::string::npos);
    const fs::path huge = folder.path() / "huge.qrp";
    // The temporary stream closes at the end of this statement, so the file exists on disk before
    // it is resized.
    std::ofstream(huge) << "x";
    fs::resize_file(huge, maxReplayFileBytes + 1); // sparse: nothing written
    for (const std::string& refusal : {readReplay(huge).refusal, readReplaySummary(huge).refusal}) {
        EXPECT_NE(refusal.find("file of 67108865 bytes"), std::string::npos) << refusal;
    }
}

// The player's ten minutes at 60 frames a second: frame times that jitter around 1/60 s with a
// hitch now and then, the mouse turning the view in bursts, a dozen yes/no reads of which one
// changes every half second or so, and three analogue reads that change now and then.
Replay tenMinuteGame() {
    // Must not be zero: xorshift maps zero to zero and would give nothing else.
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    const auto next = [&state] { // xorshift64*: the same numbers on every machine
        state ^= state >> 12u;
        state ^= state << 25u;
        state ^= state >> 27u;
        return state * 0x2545f4914f6cdd1dull;
    };
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2 to the 24th. The result
    // runs from 0 up to 16777215/16777216, so it stays below 1.
    const auto unit = [&next] { return static_cast<float>(next() >> 40u) / 16777216.0f; };
    Replay replay{smallHeader(), smallResult(), {}};
    std::vector<std::uint8_t> answers(12, 0);
    std::vector<float> amounts(3, 0.0f);
    int turning = 0;
    // 10 minutes * 60 seconds * 60 frames = 36000.
    for (int i = 0; i < 36'000; ++i) {
        ReplayFrame frame;
        // About 15.7 to 17.7 ms, with 20 ms added in roughly one frame out of 200.
        frame.dt = 1.0f / 60.0f + (unit() - 0.5f) * 0.002f + (next() % 200 == 0 ? 0.02f : 0.0f);
        if (turning == 0 && next() % 60 == 0) {
            // A burst lasts 30 to 119 frames, about half a second to two seconds, and begins in
            // this same frame because the countdown below runs next.
            turning = 30 + static_cast<int>(next() % 90);
        }
        if (turning > 0) {
            --turning;
            frame.lookX = (unit() - 0.5f) * 0.05f;
            frame.lookY = (unit() - 0.5f) * 0.02f;
        }
        if (next() % 30 == 0) {
            // Flipping the lowest bit keeps the answer at 0 or 1, the values the limits allow.
            answers[next() % answers.size()] ^= 1u;
        }
        if (next() % 120 == 0) {
            amounts[next() % amounts.size()] = unit();
        }
        frame.events = next() % 1000 == 0 ? 1 : 0;
        // Answers and amounts live outside the loop, so most frames repeat the lists of the frame
        // before, as held keys would.
        frame.answers = answers;
        frame.amounts = amounts;
        replay.frames.push_back(frame);
    }
    return replay;
}

TEST(ReplayFileSize, TenMinutesOfPlayTakeLessThanAMegabyte) {
    const Replay game = tenMinuteGame();
    const Bytes bytes = encodeReplay(game);
    // Goes into the test report, so the size can be followed even while the test passes.
    RecordProperty("bytes", static_cast<int>(bytes.size()));
    // Twelve answers at a byte each, three amounts, dt and two look values take 36 bytes a frame,
    // or 1296000 bytes in all. The limit therefore holds only if the coding saves space.
    EXPECT_LT(bytes.size(), 1'000'000u);
    const ReadOutcome<Replay> read = decodeReplay(bytes);
    ASSERT_TRUE(read.value) << read.refusal;
    EXPECT_TRUE(sameFrames(read.value->frames, game.frames));
}

} // namespace
