// rand() scaled to 0..1. The game's tuning reads rand() as 0..32767; on a C library whose
// RAND_MAX is larger, dividing by RAND_MAX keeps the ranges the tuning meant (spawn jitter of
// 0..3 units, the death spin's scales) instead of multiplying them by tens of thousands.
#pragma once

#include <cstdlib>

inline float randomFraction(int value) {
    return static_cast<float>(value) / static_cast<float>(RAND_MAX);
}
