// Seeds are refused rather than wrapped: "--seed -1" or one digit too many is a typo, and a
// typo must not quietly play another game than the one asked for.
#include "app/random_seed.hpp"

#include <charconv>
#include <chrono>

std::optional<std::uint32_t> parseSeed(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::uint32_t clockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto bits = static_cast<std::uint64_t>(ticks);
    // Both halves, so that the seconds and their fraction both count.
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}
