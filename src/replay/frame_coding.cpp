// A frame is its flag byte and then, in this order, only what the flags announce: the time step
// when it differs from the frame before's, the look's x and y when not +0, the events when not
// 0, the answers (count, then one bit each, first answer in the lowest bit) and the amounts
// (count, then each float's bits) when they differ from the frame before's. Before the first
// frame the time step is +0 and there are no answers and no amounts.
#include "replay/frame_coding.hpp"

#include "replay/byte_reader.hpp"
#include "replay/byte_writer.hpp"

#include <algorithm>
#include <bit>
#include <string>

namespace {

namespace flag {
// Turns frames into flag-led bytes and back. flagsOf compares a frame with the one before, and
// both encodeFrames and codedFramesSize follow its answer, so the size worked out matches the
// bytes written. FrameDecoder keeps the last time step, answers and amounts, and fills in from
// them whatever a frame leaves out. Writer, size count and decoder must agree on the order and
// width of the fields.
constexpr std::uint8_t newDt = 1u << 0u;
constexpr std::uint8_t lookX = 1u << 1u;
constexpr std::uint8_t lookY = 1u << 2u;
constexpr std::uint8_t events = 1u << 3u;
constexpr std::uint8_t newAnswers = 1u << 4u;
constexpr std::uint8_t newAmounts = 1u << 5u;
// Bits 0 to 5, so 63 in all; the decoder refuses a flag byte with bit 6 or 7 set.
constexpr std::uint8_t known = newDt | lookX | lookY | events | newAnswers | newAmounts;
} // namespace flag

std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Comparing the floats with == would take -0 for +0 and lose the sign, and would find a NaN
// different from itself and write the amounts again each frame.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (bits(a[i]) != bits(b[i])) {
            return false;
        }
    }
    return true;
}

// The look and the events are held against zero, not against the frame before: a look of -0 has
// its sign bit set and is therefore written. The time step, answers and amounts are held against
// the frame before.
std::uint8_t flagsOf(const ReplayFrame& frame, const ReplayFrame& before) {
    std::uint8_t flags = 0;
    const auto set = [&flags](bool condition, std::uint8_t bit) {
        if (condition) {
            flags |= bit;
        }
    };
    set(bits(frame.dt) != bits(before.dt), flag::newDt);
    set(bits(frame.lookX) != 0, flag::lookX);
    set(bits(frame.lookY) != 0, flag::lookY);
    set(frame.events != 0, flag::events);
    set(frame.answers != before.answers, flag::newAnswers);
    set(!sameBits(frame.amounts, before.amounts), flag::newAmounts);
    return flags;
}

// Answers 1, 0, 1 pack to 1 | 0 << 1 | 1 << 2 = 5. Ten answers take two bytes, the second using
// only its lowest two bits. A list that has just become empty is written as a count of 0 with no
// bytes after it.
void writeAnswers(ByteWriter& out, const std::vector<std::uint8_t>& answers) {
    out.u16(static_cast<std::uint16_t>(answers.size()));
    for (std::size_t first = 0; first < answers.size(); first += 8) {
        std::uint8_t packed = 0;
        for (std::size_t i = first; i < answers.size() && i < first + 8; ++i) {
            packed = static_cast<std::uint8_t>(packed | ((answers[i] & 1u) << (i - first)));
        }
        out.u8(packed);
    }
}

void writeAmounts(ByteWriter& out, const std::vector<float>& amounts) {
    // The count is cut to one byte here without a check; callers keep the list within
    // maxAmountsPerFrame.
    out.u8(static_cast<std::uint8_t>(amounts.size()));
    for (const float amount : amounts) {
        out.f32(amount);
    }
}

// Reads what the frame before does not give; the reader keeps the reason when it fails.
class FrameDecoder {
  public:
    explicit FrameDecoder(std::span<const std::byte> stream) : in_(stream, "frame stream") {}

    // Fields are read on even after a failure, since the reader then gives zeros and keeps its
    // first reason. The frame returned is only meaningful while reader() has not failed, which
    // decodeFrames checks after each call.
    ReplayFrame next() {
        ReplayFrame frame;
        const std::size_t flagsAt = in_.position();
        const std::uint8_t flags = in_.u8("flags");
        if ((flags & ~flag::known) != 0) {
            in_.refuse(flagsAt, "unknown flags " + std::to_string(flags));
        }
        if ((flags & flag::newDt) != 0) {
            // Kept for the frames that follow, which leave the time step out while it stays the
            // same.
            dt_ = in_.f32("dt");
        }
        frame.dt = dt_;
        frame.lookX = (flags & flag::lookX) != 0 ? in_.f32("look x") : 0.0f;
        frame.lookY = (flags & flag::lookY) != 0 ? in_.f32("look y") : 0.0f;
        frame.events = (flags & flag::events) != 0 ? in_.u8("events") : 0;
        if ((flags & flag::newAnswers) != 0) {
            readAnswers();
        }
        if ((flags & flag::newAmounts) != 0) {
            readAmounts();
        }
        // Repeated lists count again in every frame. A frame that repeats its answers costs one
        // byte in the stream but a full copy in memory, so the stream's length alone would not
        // bound what the decoded frames hold.
        answerTotal_ += answers_.size();
        amountTotal_ += amounts_.size();
        if (answerTotal_ > maxAnswersPerReplay || amountTotal_ > maxAmountsPerReplay) {
            in_.refuse(flagsAt, "the frames so far read more than " +
                                    std::to_string(maxAnswersPerReplay) + " answers or " +
                                    std::to_string(maxAmountsPerReplay) + " amounts in all");
        }
        // The copies are made only after the totals have passed, so a refused frame adds none.
        if (!in_.failed()) {
            frame.answers = answers_;
            frame.amounts = amounts_;
        }
        return frame;
    }

    ByteReader& reader() { return in_; }

  private:
    void readAnswers() {
        const std::size_t countAt = in_.position();
        const std::size_t count = in_.u16("answer count");
        if (count > maxAnswersPerFrame) {
            in_.refuse(countAt, std::to_string(count) + " answers, at most " +
                                    std::to_string(maxAnswersPerFrame));
            return;
        }
        const std::size_t packedAt = in_.position();
        // Rounded up to whole bytes: 10 answers need (10 + 7) / 8 = 2.
        const std::span<const std::byte> packed = in_.bytes((count + 7) / 8, "answers");
        if (in_.failed()) {
            return;
        }
        answers_.assign(count, 0);
        for (std::size_t i = 0; i < count; ++i) {
            // Answer 9 is bit 1 of byte 1 (9 / 8 = 1, 9 % 8 = 1).
            answers_[i] = static_cast<std::uint8_t>(
                (std::to_integer<unsigned>(packed[i / 8]) >> (i % 8)) & 1u);
        }
        // The writer leaves the unused high bits 0, so a set one means the bytes are not its work.
        // With 10 answers the last byte shifted right by 2 must be 0. A count that is a multiple
        // of 8 has no spare bits, and skipping it also keeps back() off an empty span when the
        // count is 0.
        if (count % 8 != 0 && std::to_integer<unsigned>(packed.back()) >> (count % 8) != 0) {
            in_.refuse(packedAt,
                       "bits set beyond the last of " + std::to_string(count) + " answers");
        }
    }

    void readAmounts() {
        const std::size_t countAt = in_.position();
        const std::size_t count = in_.u8("amount count");
        if (count > maxAmountsPerFrame) {
            in_.refuse(countAt, std::to_string(count) + " amounts, at most " +
                                    std::to_string(maxAmountsPerFrame));
            return;
        }
        // Checked for the list as a whole before resizing, so that a short stream is refused with
        // one reason for all the amounts and amounts_ is left as it was.
        if (count * 4 > in_.remaining()) {
            in_.bytes(count * 4, "amounts"); // fails, naming the field
            return;
        }
        amounts_.resize(count);
        for (float& amount : amounts_) {
            amount = in_.f32("amount");
        }
    }

    ByteReader in_;
    float dt_ = 0.0f;
    std::vector<std::uint8_t> answers_;
    std::vector<float> amounts_;
    std::uint64_t answerTotal_ = 0;
    std::uint64_t amountTotal_ = 0;
};

} // namespace

// Does not check the limits itself: counts too large for their fields would be cut short.
// beyondReplayLimits makes those checks for writeReplay.
std::vector<std::byte> encodeFrames(const std::vector<ReplayFrame>& frames) {
    ByteWriter out;
    const ReplayFrame start;
    // The first frame is compared with a default frame, the same state FrameDecoder starts from.
    // After that, before points into frames, which does not change during the loop.
    const ReplayFrame* before = &start;
    for (const ReplayFrame& frame : frames) {
        const std::uint8_t flags = flagsOf(frame, *before);
        out.u8(flags);
        if ((flags & flag::newDt) != 0) {
            out.f32(frame.dt);
        }
        if ((flags & flag::lookX) != 0) {
            out.f32(frame.lookX);
        }
        if ((flags & flag::lookY) != 0) {
            out.f32(frame.lookY);
        }
        if ((flags & flag::events) != 0) {
            out.u8(frame.events);
        }
        if ((flags & flag::newAnswers) != 0) {
            writeAnswers(out, frame.answers);
        }
        if ((flags & flag::newAmounts) != 0) {
            writeAmounts(out, frame.amounts);
        }
        before = &frame;
    }
    return out.take();
}

// Must add up the same fields as encodeFrames. A frame with a new time step and 10 new answers,
// all else unchanged or zero, takes 1 + 4 + 2 + 2 = 9 bytes.
std::uint64_t codedFramesSize(const std::vector<ReplayFrame>& frames) {
    std::uint64_t size = 0;
    const ReplayFrame start;
    const ReplayFrame* before = &start;
    for (const ReplayFrame& frame : frames) {
        const std::uint8_t flags = flagsOf(frame, *before);
        size += 1;
        size += (flags & flag::newDt) != 0 ? 4 : 0;
        size += (flags & flag::lookX) != 0 ? 4 : 0;
        size += (flags & flag::lookY) != 0 ? 4 : 0;
        size += (flags & flag::events) != 0 ? 1 : 0;
        size += (flags & flag::newAnswers) != 0 ? 2 + (frame.answers.size() + 7) / 8 : 0;
        size += (flags & flag::newAmounts) != 0 ? 1 + 4 * frame.amounts.size() : 0;
        before = &frame;
    }
    return size;
}

ReadOutcome<std::vector<ReplayFrame>> decodeFrames(std::span<const std::byte> stream,
                                                   std::uint32_t frameCount) {
    FrameDecoder decoder(stream);
    ByteReader& in = decoder.reader();
    std::vector<ReplayFrame> frames;
    // Each frame is at least its flag byte, so the stream itself bounds what this holds.
    frames.reserve(std::min<std::size_t>(frameCount, stream.size()));
    for (std::uint32_t index = 0; index < frameCount; ++index) {
        ReplayFrame frame = decoder.next();
        if (in.failed()) {
            // Frames decoded so far are dropped: the caller gets the whole list or a reason.
            return {std::nullopt, "frame " + std::to_string(index) + ": " + in.failure()};
        }
        frames.push_back(std::move(frame));
    }
    // Bytes left over mean that the frame count and the stream disagree, so the frames are refused
    // although each one decoded.
    if (in.remaining() != 0) {
        in.refuse(in.position(), std::to_string(in.remaining()) + " bytes after the last of " +
                                     std::to_string(frameCount) + " frames");
        return {std::nullopt, in.failure()};
    }
    return {std::move(frames), {}};
}
