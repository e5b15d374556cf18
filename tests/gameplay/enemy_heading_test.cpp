// The heading maths must give GLM's orientedAngle bit for bit: the steering, and with it every
// recorded game and reference picture, depends on the exact float.
#include "gameplay/enemy_heading.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/vector_angle.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Directions all round the circle, and many close to the x = 0 line on both sides and near both
// ends of it, where acos rounds coarsely and the sign is hardest to tell.
std::vector<glm::vec2> testDirections() {
    std::vector<glm::vec2> directions;
    constexpr int steps = 100000;
    for (int i = 0; i < steps; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / steps;
        directions.emplace_back(std::sin(a), std::cos(a));
    }
    for (float x = 1e-9f; x < 0.05f; x *= 1.0005f) {
        for (const float y : {1.0f, -1.0f, 0.3f, -0.3f}) {
            directions.push_back(glm::normalize(glm::vec2(x, y)));
            directions.push_back(glm::normalize(glm::vec2(-x, y)));
        }
    }
    directions.emplace_back(0.0f, 1.0f);
    directions.emplace_back(0.0f, -1.0f);
    directions.emplace_back(1.0f, 0.0f);
    directions.emplace_back(-1.0f, 0.0f);
    return directions;
}

TEST(EnemyHeading, MatchesOrientedAngleBitForBit) {
    const glm::vec2 ahead(0.0f, 1.0f);
    int mismatches = 0;
    for (const glm::vec2& direction : testDirections()) {
        const float expected = glm::orientedAngle(direction, ahead);
        const float heading = headingTowards(direction);
        if (bitsOf(heading) != bitsOf(expected) && ++mismatches <= 5) {
            ADD_FAILURE() << "direction (" << direction.x << ", " << direction.y << "): " << heading
                          << " instead of " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(EnemyHeading, ShortestTurnStaysWithinHalfACircle) {
    constexpr float pi = glm::pi<float>();
    struct Case {
        float heading, yaw, turn;
    };
    for (const Case& c :
         {Case{0.5f, 0.25f, 0.25f}, Case{-3.0f, 3.0f, 2.0f * pi - 6.0f},
          Case{3.0f, -3.0f, 6.0f - 2.0f * pi}, Case{0.0f, 4.0f * pi + 0.5f, -0.5f}}) {
        EXPECT_NEAR(shortestTurn(c.heading, c.yaw), c.turn, 1e-5f) << c.heading << " " << c.yaw;
    }
}

} // namespace
