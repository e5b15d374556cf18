// Which way an enemy should face, and how far it has to turn to get there.
#pragma once

#include <glm/vec2.hpp>

// How close a trial turn must land on (0, 1) to count as the right one.
inline constexpr float headingTolerance = 1e-4f;

// The signed angle, in radians, turning direction (x, z; unit length) onto (0, 1): exactly as
// GLM's orientedAngle(direction, (0, 1)) finds it.
float headingTowards(const glm::vec2& direction);

// The part of the turn from yaw to heading (radians), taken the short way round: in [-pi, pi].
float shortestTurn(float heading, float yaw);
