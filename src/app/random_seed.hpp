// Where the game's random engine starts: the number given with --seed, or the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A whole number from 0 to 4294967295, written in decimal without a sign.
std::optional<std::uint32_t> parseSeed(const std::string& text);

// A seed taken from the wall clock at start-up, different from one second to the next.
std::uint32_t clockSeed();
