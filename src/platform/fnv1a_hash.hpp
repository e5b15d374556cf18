// FNV-1a over 64 bits: a quick hash of exact bytes that comes out the same on every run and
// every build, for checksums and fingerprints of the game's own data (not for anything chosen
// to collide).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

class Fnv1aHash {
  public:
    void addBytes(std::span<const unsigned char> bytes) {
        for (const unsigned char byte : bytes) {
            hash_ = (hash_ ^ byte) * prime;
        }
    }

    // The exact bits of value, in the machine's byte order.
    template <typename Value> void add(const Value& value) {
        static_assert(std::is_trivially_copyable_v<Value>);
        std::array<unsigned char, sizeof(Value)> bytes;
        std::memcpy(bytes.data(), &value, sizeof(Value));
        addBytes(bytes);
    }

    std::uint64_t value() const { return hash_; }

  private:
    static constexpr std::uint64_t prime = 0x100000001b3ull;
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};
