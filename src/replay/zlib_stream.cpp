// zlib's one-shot compress2 to write, and inflate with the output buffer exactly the claimed size
// to read, so a stream that would inflate to more than it claims stops at the claim.
#include "replay/zlib_stream.hpp"

#include <zlib.h>

#include <array>
#include <string>

namespace {

// zlib's interface takes unsigned char pointers to bytes it does not change on input.
const Bytef* zlibIn(const std::byte* bytes) {
    return reinterpret_cast<const Bytef*>(bytes);
}

Bytef* zlibOut(std::byte* bytes) {
    return reinterpret_cast<Bytef*>(bytes);
}

// Ends the inflate stream when it goes out of scope.
class Inflater {
  public:
    Inflater() { ready_ = inflateInit(&stream_) == Z_OK; }
    ~Inflater() {
        if (ready_) {
            inflateEnd(&stream_);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool ready() const { return ready_; }
    z_stream& stream() { return stream_; }

  private:
    z_stream stream_{};
    bool ready_ = false;
};

std::string streamMessage(const z_stream& stream, int status) {
    return stream.msg != nullptr ? std::string(stream.msg)
                                 : "zlib status " + std::to_string(status);
}

} // namespace

std::vector<std::byte> deflateBytes(std::span<const std::byte> bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::byte> compressed(size);
    // Only running out of memory fails with a big enough buffer, and that ends the process
    // anyway, as any other allocation would.
    compress2(zlibOut(compressed.data()), &size, zlibIn(bytes.data()),
              static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    compressed.resize(size);
    return compressed;
}

ReadOutcome<std::vector<std::byte>> inflateExactly(std::span<const std::byte> compressed,
                                                   std::size_t size) {
    Inflater inflater;
    if (!inflater.ready()) {
        return {std::nullopt, "zlib could not start inflating"};
    }
    std::vector<std::byte> bytes(size);
    std::array<std::byte, 1> spare{};
    z_stream& stream = inflater.stream();
    // zlib takes a non-const input pointer but only reads through it.
    stream.next_in = const_cast<Bytef*>(zlibIn(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = zlibOut(size > 0 ? bytes.data() : spare.data());
    stream.avail_out = static_cast<uInt>(size);
    int status = inflate(&stream, Z_FINISH);
    const std::size_t made = size - stream.avail_out;
    if (status != Z_STREAM_END && made == size && (status == Z_OK || status == Z_BUF_ERROR)) {
        // The buffer is full: the stream may still hold its end marker, or more than it claims.
        stream.next_out = zlibOut(spare.data());
        stream.avail_out = static_cast<uInt>(spare.size());
        status = inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0) {
            return {std::nullopt, "frames inflate to more than the " + std::to_string(size) +
                                      " bytes the file claims"};
        }
    }
    if (status == Z_STREAM_END) {
        if (made != size) {
            return {std::nullopt, "frames inflate to " + std::to_string(made) +
                                      " bytes, less than the " + std::to_string(size) +
                                      " the file claims"};
        }
        if (stream.avail_in != 0) {
            return {std::nullopt, std::to_string(stream.avail_in) +
                                      " bytes after the end of the deflated frames"};
        }
        return {std::move(bytes), {}};
    }
    if (status == Z_OK || status == Z_BUF_ERROR) {
        return {std::nullopt, "deflated frames end early, after " + std::to_string(made) + " of " +
                                  std::to_string(size) + " bytes"};
    }
    return {std::nullopt, "deflated frames damaged: " + streamMessage(stream, status)};
}
