// The game's one source of chance. A 32-bit Mersenne Twister, whose every output the C++ standard
// fixes, with the game's own mapping to ranges (the standard library's distributions differ
// between implementations), so one seed plays the same game with any compiler and library. One
// engine is made at start-up and handed to whatever draws from it; nothing else draws.
#pragma once

#include <cstdint>
#include <random>

class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    // The engine's next output, 0 to 2^32 - 1.
    std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }

    // From 0 up to but not including 1, in steps of 2^-24 (a float's precision at 1): one draw.
    float fraction();

    // A whole number from 0 to count - 1, each equally likely; count from 1. Usually one draw:
    // the rare outputs beyond the last whole multiple of count are drawn again.
    std::uint32_t below(std::uint32_t count);

  private:
    std::mt19937 engine_;
};
