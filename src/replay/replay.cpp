// Comparing frames by their bits: a replay is played from its bits, not from their values.
#include "replay/replay.hpp"

#include <algorithm>
#include <bit>

namespace {

// Compares recorded frames field by field, with floats by bit pattern, and works out a result's
// hit rate. The four-iterator std::equal also compares lengths, so a list that is only the start
// of another differs from it.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameFrame(const ReplayFrame& a, const ReplayFrame& b) {
    return sameBits(a.dt, b.dt) && sameBits(a.lookX, b.lookX) && sameBits(a.lookY, b.lookY) &&
           a.events == b.events && a.answers == b.answers &&
           std::equal(a.amounts.begin(), a.amounts.end(), b.amounts.begin(), b.amounts.end(),
                      sameBits);
}

} // namespace

double accuracy(const ReplayResult& result) {
    // Also keeps a negative count from giving a negative rate.
    if (result.shots <= 0) {
        return 0.0;
    }
    return static_cast<double>(result.hits) / static_cast<double>(result.shots);
}

bool sameFrames(const std::vector<ReplayFrame>& a, const std::vector<ReplayFrame>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameFrame);
}
