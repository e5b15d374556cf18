// Heading maths of the enemy steering. Every enemy asks for its heading every frame, so the
// common case avoids the trial turn, with results bit for bit as with it.
#include "gameplay/enemy_heading.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Beyond this distance from the x = 0 line the sign of the heading is plain from x alone. Closer
// in, rounding in acos (about one float step of y over |x|) could tip the trial turn either way;
// 0.01 leaves a wide margin over the 6e-4 where that starts.
constexpr float plainSignBand = 0.01f;

// For x < 0 the positive turn lands about 2x² off (0, 1): past the tolerance outside the band.
static_assert(2.0f * plainSignBand * plainSignBand > 1.5f * headingTolerance);

} // namespace

// acos gives the size, and the sign is whichever turn actually lands on (0, 1). For x > 0 that
// is the positive turn; only directions near the x = 0 line need the trial turn to tell.
float headingTowards(const glm::vec2& direction) {
    const float angle = std::acos(std::clamp(direction.y, -1.0f, 1.0f));
    if (direction.x >= plainSignBand) {
        return angle;
    }
    if (direction.x <= -plainSignBand) {
        return -angle;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const glm::vec2 turned(direction.x * c - direction.y * s, direction.x * s + direction.y * c);
    const bool landsOnTarget = std::abs(turned.x - 0.0f) < headingTolerance &&
                               std::abs(turned.y - 1.0f) < headingTolerance;
    return landsOnTarget ? angle : -angle;
}

float shortestTurn(float heading, float yaw) {
    constexpr auto pi = glm::pi<float>();
    constexpr auto twoPi = glm::two_pi<float>();
    // fmod leaves anything shorter than a full turn as it is: the usual case, as a turning enemy
    // stays within a turn of every heading, and it spares the slow fmod call.
    const float difference = heading - yaw;
    float delta = std::abs(difference) < twoPi ? difference : std::fmod(difference, twoPi);
    if (delta > pi) {
        delta -= twoPi;
    } else if (delta < -pi) {
        delta += twoPi;
    }
    return delta;
}
