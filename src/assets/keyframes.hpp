// The pure maths of sampling an animation: the clock-to-ticks loop and the interpolation
// between the keys of one channel. No GL and no file needed, so it is tested on its own.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

struct aiVectorKey;
struct aiNodeAnim;

// Ticks into the animation for a drawable's clock in seconds; 0 ticks per second (unknown in
// the file) plays at 25. Loops by fmod over the duration.
float animationTicks(float animationTime, double ticksPerSecond, double duration);

// Index i of the key pair (i, i+1) that encloses ticks: the first i with ticks < time of key
// i+1. Ticks at or past the last key fall back to the first pair (values then extrapolate).
template <typename Key> unsigned findKeyPair(float ticks, const Key* keys, unsigned count) {
    for (unsigned i = 0; i + 1 < count; ++i) {
        if (ticks < static_cast<float>(keys[i + 1].mTime)) {
            return i;
        }
    }
    return 0;
}

// How far ticks lies between two key times; not clamped.
float keyFactor(float ticks, double startTime, double endTime);

// Position or scaling keys; a lone key is used as is. defaultValue serves a channel without
// keys of this kind.
glm::vec3 interpolateVector(float ticks, const aiVectorKey* keys, unsigned count,
                            const glm::vec3& defaultValue);

// Spherical blend of two unit quaternions without flipping one when their dot product is
// negative (the blend may then take the long way round); normalised, identity if degenerate.
glm::quat blendRotations(const glm::quat& a, const glm::quat& b, float factor);

// The channel's rotation at ticks.
glm::quat interpolateRotation(float ticks, const aiNodeAnim* channel);
