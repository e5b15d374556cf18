// Reading little-endian fields with the bounds checked on every read.
#include "replay/byte_reader.hpp"

#include <bit>

// Assembles integers and floats from a borrowed byte span. The fixed-width readers all go through
// unsignedField, and that and bytes both ask available before touching the span. position_ moves
// only after a successful check, so it never passes the end.
ByteReader::ByteReader(std::span<const std::byte> bytes, std::string_view place)
    : bytes_(bytes), place_(place) {}

bool ByteReader::available(std::size_t count, std::string_view field) {
    if (failed()) {
        return false;
    }
    // Comparing with what remains, rather than adding count to position_, cannot wrap round for a
    // huge count.
    if (count > remaining()) {
        failure_ = place_ + " truncated at byte " + std::to_string(position_) + ": " +
                   std::string(field) + " needs " + std::to_string(count) + " bytes, " +
                   std::to_string(remaining()) + " left";
        return false;
    }
    return true;
}

std::uint64_t ByteReader::unsignedField(std::size_t size, std::string_view field) {
    if (!available(size, field)) {
        return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The first byte is the lowest: 0x34 then 0x12 gives 0x34 | 0x12 << 8 = 0x1234, whatever
        // the machine's own byte order.
        value |= std::to_integer<std::uint64_t>(bytes_[position_ + i]) << (8u * i);
    }
    position_ += size;
    return value;
}

std::uint8_t ByteReader::u8(std::string_view field) {
    return static_cast<std::uint8_t>(unsignedField(1, field));
}

std::uint16_t ByteReader::u16(std::string_view field) {
    return static_cast<std::uint16_t>(unsignedField(2, field));
}

std::uint32_t ByteReader::u32(std::string_view field) {
    return static_cast<std::uint32_t>(unsignedField(4, field));
}

std::uint64_t ByteReader::u64(std::string_view field) {
    return unsignedField(8, field);
}

std::int32_t ByteReader::i32(std::string_view field) {
    return static_cast<std::int32_t>(u32(field));
}

std::int64_t ByteReader::i64(std::string_view field) {
    return static_cast<std::int64_t>(u64(field));
}

float ByteReader::f32(std::string_view field) {
    return std::bit_cast<float>(u32(field));
}

std::span<const std::byte> ByteReader::bytes(std::size_t count, std::string_view field) {
    if (!available(count, field)) {
        return {};
    }
    // A view into the caller's bytes, not a copy, so it is valid only as long as they are.
    const std::span<const std::byte> taken = bytes_.subspan(position_, count);
    position_ += count;
    return taken;
}

void ByteReader::refuse(std::size_t position, std::string_view what) {
    // The first reason stays: a check that trips on the zeros of a failed read cannot overwrite
    // it.
    if (!failed()) {
        failure_ = place_ + " byte " + std::to_string(position) + ": " + std::string(what);
    }
}
