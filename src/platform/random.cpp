// The mappings use only exact integer arithmetic and one exact conversion to float, so they give
// the same numbers on every machine.
#include "platform/random.hpp"

float Random::fraction() {
    constexpr float step = 1.0f / 16777216.0f; // 2^-24
    return static_cast<float>(next() >> 8) * step;
}

std::uint32_t Random::below(std::uint32_t count) {
    // 2^32 mod count: the outputs below it would favour the low numbers.
    const std::uint32_t unfair = static_cast<std::uint32_t>(-count) % count;
    std::uint32_t value = next();
    while (value < unfair) {
        value = next();
    }
    return value % count;
}
