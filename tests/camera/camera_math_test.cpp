// Camera maths against the game's own figures and GLM's look-at.
#include "camera/camera_math.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

TEST(ProjectionMatrix, HasTheSeventyDegreeElementsAndZerosElsewhere) {
    const glm::mat4 p = projectionMatrix(800.0f, 600.0f);
    const float tanHalf = std::tan(0.61086524f);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float expected = 0.0f;
            if (column == 0 && row == 0) {
                expected = 1.0f / ((800.0f / 600.0f) * tanHalf);
            } else if (column == 1 && row == 1) {
                expected = 1.0f / tanHalf;
            } else if (column == 2 && row == 2) {
                expected = -1.0004001f;
            } else if (column == 2 && row == 3) {
                expected = -1.0f;
            } else if (column == 3 && row == 2) {
                expected = -0.20004001f;
            }
            EXPECT_FLOAT_EQ(p[column][row], expected) << "[" << column << "][" << row << "]";
        }
    }
    EXPECT_NEAR(p[1][1], 1.4281480f, 1e-6f);
}

TEST(CameraBasis, FrontFollowsYawAndPitch) {
    struct Case {
        float yaw, pitch;
        glm::vec3 front;
    };
    const Case cases[] = {
        {0.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
        {90.0f, 0.0f, {0.0f, 0.0f, 1.0f}},
        {-90.0f, 0.0f, {0.0f, 0.0f, -1.0f}},
        {0.0f, 89.0f, {std::cos(89.0f * radiansPerDegree), std::sin(89.0f * radiansPerDegree), 0}},
    };
    for (const Case& c : cases) {
        const CameraBasis basis = cameraBasis(c.yaw, c.pitch);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(basis.front[i], c.front[i], 1e-6f) << c.yaw << "/" << c.pitch;
        }
        EXPECT_NEAR(glm::dot(basis.right, basis.front), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::dot(basis.up, basis.front), 0.0f, 1e-6f);
        EXPECT_GT(basis.up.y, 0.0f);
    }
}

TEST(ViewMatrix, IsGlmsRightHandedLookAt) {
    struct Case {
        glm::vec3 eye;
        float yaw, pitch;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0}, {{3, 2, -5}, 37, -20}, {{-100, 12, 40}, -135, 60}, {{1, 1, 1}, 720, 89}};
    for (const Case& c : cases) {
        const CameraBasis basis = cameraBasis(c.yaw, c.pitch);
        const glm::mat4 expected = glm::lookAtRH(c.eye, c.eye + basis.front, basis.up);
        const glm::mat4 view = viewMatrix(c.eye, basis);
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(view[column][row], expected[column][row], 1e-4f);
            }
        }
    }
    // Looking along +x from (2, 0, 0): a point one unit ahead lands on the -z axis.
    const glm::vec4 ahead = viewMatrix({2, 0, 0}, cameraBasis(0, 0)) * glm::vec4(3, 0, 0, 1);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-6f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-6f);
    EXPECT_NEAR(ahead.z, -1.0f, 1e-6f);
}

// The field of view is the horizontal angle of a 16:9 window; every window shape keeps the
// vertical angle that gives, seeing more or less at the sides.
struct FieldOfViewCase {
    float fieldOfView; // the player's setting, degrees
    float width;       // the window
    float height;
    double horizontalDegrees; // what the window shows across
    double verticalDegrees;   // and from top to bottom
};

class FieldOfViewTest : public ::testing::TestWithParam<FieldOfViewCase> {};

TEST_P(FieldOfViewTest, IsHorizontalAt16By9AndKeepsTheVerticalAngle) {
    const FieldOfViewCase& c = GetParam();
    const glm::mat4 p = projectionMatrix(c.width, c.height, c.fieldOfView);
    const double degreesPerRadian = 180.0 / 3.14159265358979323846;
    EXPECT_NEAR(2.0 * std::atan(1.0 / p[0][0]) * degreesPerRadian, c.horizontalDegrees, 0.01);
    EXPECT_NEAR(2.0 * std::atan(1.0 / p[1][1]) * degreesPerRadian, c.verticalDegrees, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldOfViewTest,
    ::testing::Values(
        // The default is the 70 degrees vertical the game has always drawn, in any shape.
        FieldOfViewCase{defaultFieldOfView, 1920.0f, 1080.0f, 102.448, 70.0},
        FieldOfViewCase{defaultFieldOfView, 800.0f, 600.0f, 86.07, 70.0},
        FieldOfViewCase{defaultFieldOfView, 2560.0f, 1080.0f, 117.86, 70.0},
        // 90 degrees across 16:9: 58.72 degrees from top to bottom, everywhere.
        FieldOfViewCase{90.0f, 1280.0f, 720.0f, 90.0, 58.72},
        FieldOfViewCase{90.0f, 1024.0f, 768.0f, 73.74, 58.72},
        // A window taller than wide keeps the angle too, and sees less across.
        FieldOfViewCase{minFieldOfView, 600.0f, 800.0f, 27.38, 35.98},
        FieldOfViewCase{maxFieldOfView, 1920.0f, 1080.0f, 130.0, 100.68}));
