// Little-endian fields read from bytes it never reads past. The first read that would, or the
// first refusal a caller makes, becomes the one reason the bytes are refused; every read after it
// gives zeros, so a caller may read a group of fields and check once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ByteReader {
  public:
    // place names the bytes in reasons: "file", "frame stream".
    ByteReader(std::span<const std::byte> bytes, std::string_view place);

    std::uint8_t u8(std::string_view field);
    std::uint16_t u16(std::string_view field);
    std::uint32_t u32(std::string_view field);
    std::uint64_t u64(std::string_view field);
    std::int32_t i32(std::string_view field);
    std::int64_t i64(std::string_view field);
    float f32(std::string_view field);
    // count bytes as they are; empty once failed.
    std::span<const std::byte> bytes(std::size_t count, std::string_view field);

    // Refuses the bytes for what lies at position: "<place> byte <position>: <what>".
    void refuse(std::size_t position, std::string_view what);

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

  private:
    std::uint64_t unsignedField(std::size_t size, std::string_view field);
    bool available(std::size_t count, std::string_view field);

    std::span<const std::byte> bytes_;
    std::string place_;
    std::size_t position_ = 0;
    std::string failure_;
};
