// Key selection and interpolation for position, scaling and rotation channels.
#include "assets/keyframes.hpp"

#include "assets/assimp_convert.hpp"

#include <assimp/anim.h>

#include <cmath>

namespace {

// Turns a clock in seconds into a looping position in ticks, then samples a channel at such a
// position. The samplers settle channels with no key or one key themselves, because findKeyPair's
// result is used with the key after it and so needs two. Vectors are mixed linearly, rotations
// along an arc and then normalised.
constexpr double defaultTicksPerSecond = 25.0;
// Below this dot product the quaternions are far enough apart for a true spherical blend.
constexpr float nearlyParallel = 1.0f - 1.1920929e-7f;

} // namespace

float animationTicks(float animationTime, double ticksPerSecond, double duration) {
    const double rate = ticksPerSecond == 0.0 ? defaultTicksPerSecond : ticksPerSecond;
    if (duration <= 0.0) {
        return 0.0f; // a zero-length animation has only its first instant
    }
    // At 25 ticks per second and a duration of 50, 2.5 seconds give 62.5 ticks, which loop to
    // 12.5.
    const float elapsedTicks = static_cast<float>(rate) * animationTime;
    return static_cast<float>(std::fmod(static_cast<double>(elapsedTicks), duration));
}

float keyFactor(float ticks, double startTime, double endTime) {
    // Ticks 15 between keys at 10 and 30 give 0.25. The two times must differ, as their distance
    // is the divisor.
    return (ticks - static_cast<float>(startTime)) / static_cast<float>(endTime - startTime);
}

glm::vec3 interpolateVector(float ticks, const aiVectorKey* keys, unsigned count,
                            const glm::vec3& defaultValue) {
    if (count == 0) {
        return defaultValue;
    }
    if (count == 1) {
        return toGlm(keys[0].mValue);
    }
    const unsigned i = findKeyPair(ticks, keys, count);
    // Ticks before the first key give a negative factor: 5 with keys at 10 and 20 gives -0.5.
    const float factor = keyFactor(ticks, keys[i].mTime, keys[i + 1].mTime);
    const glm::vec3 start = toGlm(keys[i].mValue);
    const glm::vec3 end = toGlm(keys[i + 1].mValue);
    return start + (end - start) * factor;
}

glm::quat blendRotations(const glm::quat& a, const glm::quat& b, float factor) {
    const float d = glm::dot(a, b);
    glm::quat q;
    // Near a dot product of 1 the sine of the angle nears 0 and could not be divided by. Rounding
    // can also lift the product just above 1, where acos has no result; that case lands here too.
    if (d > nearlyParallel) {
        q = a * (1.0f - factor) + b * factor;
    } else {
        const float angle = std::acos(d);
        // With a dot product of 0 and factor 0.5, each side weighs sin 45 / sin 90 degrees, about
        // 0.707.
        q = (std::sin((1.0f - factor) * angle) * a + std::sin(factor * angle) * b) /
            std::sin(angle);
    }
    const float length = std::sqrt(glm::dot(q, q));
    if (length <= 0.0f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return q / length;
}

glm::quat interpolateRotation(float ticks, const aiNodeAnim* channel) {
    const aiQuatKey* keys = channel->mRotationKeys;
    const unsigned count = channel->mNumRotationKeys;
    if (count == 0) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (count == 1) {
        return toGlm(keys[0].mValue);
    }
    const unsigned i = findKeyPair(ticks, keys, count);
    const float factor = keyFactor(ticks, keys[i].mTime, keys[i + 1].mTime);
    return blendRotations(toGlm(keys[i].mValue), toGlm(keys[i + 1].mValue), factor);
}
