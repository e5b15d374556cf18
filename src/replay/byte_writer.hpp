// Little-endian fields appended byte by byte: the file reads the same on every machine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

class ByteWriter {
  public:
    template <typename Unsigned> void unsignedField(Unsigned value) {
        static_assert(std::is_unsigned_v<Unsigned>);
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
            bytes_.push_back(static_cast<std::byte>(value >> (8u * i)));
        }
    }
    void u8(std::uint8_t value) { unsignedField(value); }
    void u16(std::uint16_t value) { unsignedField(value); }
    void u32(std::uint32_t value) { unsignedField(value); }
    void u64(std::uint64_t value) { unsignedField(value); }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void i64(std::int64_t value) { u64(static_cast<std::uint64_t>(value)); }
    // The exact bits, NaN payloads and the sign of zero included.
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    void bytes(std::span<const std::byte> more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }

    const std::vector<std::byte>& written() const { return bytes_; }
    std::vector<std::byte> take() { return std::move(bytes_); }

  private:
    std::vector<std::byte> bytes_;
};
