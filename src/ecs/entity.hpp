// Entity identifiers: a 32-bit id packing a 20-bit index and a 12-bit version, laid out like
// EnTT 3.x so that ids can travel through physics user pointers and compare across frames.
#pragma once

// The registry keeps EnTT's names (snake_case), so that game code reads as EnTT's does.
// NOLINTBEGIN(readability-identifier-naming)

#include <cstdint>

namespace ecs {

enum class entity : std::uint32_t {};

template <typename> struct entity_traits;

template <> struct entity_traits<entity> {
    using value_type = entity;
    using entity_type = std::uint32_t;
    using version_type = std::uint16_t;

    static constexpr entity_type entity_mask = 0xFFFFF;
    static constexpr entity_type version_mask = 0xFFF;
    static constexpr int entity_bits = 20;

    static constexpr entity_type to_integral(entity value) noexcept {
        return static_cast<entity_type>(value);
    }
    static constexpr entity_type to_entity(entity value) noexcept {
        return to_integral(value) & entity_mask;
    }
    static constexpr version_type to_version(entity value) noexcept {
        return static_cast<version_type>(to_integral(value) >> entity_bits);
    }
    static constexpr entity construct(entity_type index, entity_type version) noexcept {
        return entity{(index & entity_mask) | ((version & version_mask) << entity_bits)};
    }
    // The all-ones version is skipped, as EnTT reserves it, so a recycled id cycles through
    // versions 0..4094 and can never spell the null id.
    static constexpr version_type next_version(version_type version) noexcept {
        const entity_type next = (entity_type{version} + 1u) & version_mask;
        return static_cast<version_type>(next == version_mask ? 0u : next);
    }
};

constexpr std::uint32_t to_integral(entity value) noexcept {
    return entity_traits<entity>::to_integral(value);
}
constexpr std::uint32_t to_entity(entity value) noexcept {
    return entity_traits<entity>::to_entity(value);
}
constexpr std::uint16_t to_version(entity value) noexcept {
    return entity_traits<entity>::to_version(value);
}

// "No entity". Like EnTT, any id whose index bits are all ones compares equal to null; no live
// entity can have that index, so null is never valid.
struct null_t {
    constexpr operator entity() const noexcept {
        return entity_traits<entity>::construct(entity_traits<entity>::entity_mask,
                                                entity_traits<entity>::version_mask);
    }
    constexpr bool operator==(null_t /*other*/) const noexcept { return true; }
    constexpr bool operator==(entity value) const noexcept {
        return to_entity(value) == entity_traits<entity>::entity_mask;
    }
};

inline constexpr null_t null{};

} // namespace ecs

// NOLINTEND(readability-identifier-naming)
