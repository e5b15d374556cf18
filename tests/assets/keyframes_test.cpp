// Animation sampling maths: the looping clock, key selection and both interpolations.
#include "assets/keyframes.hpp"

#include <assimp/anim.h>
#include <gtest/gtest.h>

#include <cmath>

TEST(AnimationTicks, LoopsOverTheDurationAtTheFilesRate) {
    struct Case {
        float seconds;
        double ticksPerSecond, duration;
        float ticks;
    };
    const Case cases[] = {
        {0.2f, 25.0, 100.0, 5.0f}, // plain rate
        {0.2f, 0.0, 100.0, 5.0f},  // 0 in the file plays at 25
        {1.0f, 20.0, 20.0, 0.0f},  // exactly the duration wraps to 0
        {1.5f, 20.0, 20.0, 10.0f}, // second lap
        {0.0f, 30.0, 45.0, 0.0f},  // start
        {2.0f, 24.0, 0.0, 0.0f},   // empty animation stays at its first instant
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(animationTicks(c.seconds, c.ticksPerSecond, c.duration), c.ticks)
            << c.seconds << " s at " << c.ticksPerSecond << "/s over " << c.duration;
    }
}

TEST(InterpolateVector, PicksTheEnclosingPairAndBlendsLinearly) {
    const aiVectorKey keys[] = {
        {0.0, aiVector3D(0, 0, 0)}, {10.0, aiVector3D(10, 2, 0)}, {20.0, aiVector3D(10, 2, 8)}};
    struct Case {
        float ticks;
        unsigned pair;
        glm::vec3 value;
    };
    const Case cases[] = {
        {5.0f, 0, {5, 1, 0}},                           // midpoint of keys 0 and 1
        {15.0f, 1, {10, 2, 4}},                         // midpoint of keys 1 and 2
        {0.0f, 0, {0, 0, 0}},   {10.0f, 1, {10, 2, 0}}, // a key's own time starts the next pair
        {25.0f, 0, {25, 5, 0}}, // past the last key: first pair, extrapolated
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findKeyPair(c.ticks, keys, 3), c.pair) << c.ticks;
        const glm::vec3 value = interpolateVector(c.ticks, keys, 3, glm::vec3(0.0f));
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(value[i], c.value[i]) << c.ticks;
        }
    }
    EXPECT_EQ(interpolateVector(7.0f, keys + 2, 1, glm::vec3(0.0f)), glm::vec3(10, 2, 8));
    EXPECT_EQ(interpolateVector(7.0f, nullptr, 0, glm::vec3(1.0f)), glm::vec3(1.0f));
}

namespace {

void expectQuat(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_NEAR(actual.w, expected.w, 1e-5f);
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

} // namespace

TEST(BlendRotations, NeverFlipsANegativeDotProduct) {
    const glm::quat identity(1, 0, 0, 0);
    const glm::quat farSide(-0.6f, 0.8f, 0, 0); // dot with identity is -0.6
    // Without the flip the midpoint lies between a and b themselves: normalise(a + b).
    expectQuat(blendRotations(identity, farSide, 0.5f), glm::quat(0.4472136f, 0.8944272f, 0, 0));
    expectQuat(blendRotations(identity, farSide, 0.0f), identity);
    expectQuat(blendRotations(identity, farSide, 1.0f), farSide);
}

TEST(BlendRotations, SlerpsAndBlendsLinearlyWhenNearlyParallel) {
    const glm::quat identity(1, 0, 0, 0);
    const glm::quat quarterTurnY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    expectQuat(blendRotations(identity, quarterTurnY, 0.5f),
               glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    const glm::quat tiny = glm::angleAxis(1e-4f, glm::vec3(1, 0, 0)); // dot above 0.99999988
    const glm::quat blended = blendRotations(identity, tiny, 0.5f);
    EXPECT_NEAR(glm::length(blended), 1.0f, 1e-6f);
    EXPECT_NEAR(blended.x, 0.25e-4f, 1e-6f);
}

TEST(InterpolateRotation, UsesTheChannelsKeyPair) {
    aiNodeAnim channel;
    channel.mNumRotationKeys = 3;
    channel.mRotationKeys = new aiQuatKey[3]{
        {0.0, aiQuaternion(1, 0, 0, 0)},
        {10.0, aiQuaternion(-0.6f, 0.8f, 0, 0)}, // aiQuaternion takes w first
        {20.0, aiQuaternion(0, 0, 1, 0)},
    };
    expectQuat(interpolateRotation(5.0f, &channel), glm::quat(0.4472136f, 0.8944272f, 0, 0));
    expectQuat(interpolateRotation(10.0f, &channel), glm::quat(-0.6f, 0.8f, 0, 0));

    channel.mNumRotationKeys = 1;
    expectQuat(interpolateRotation(15.0f, &channel), glm::quat(1, 0, 0, 0));
}
