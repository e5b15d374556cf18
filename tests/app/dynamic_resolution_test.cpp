// Dynamic resolution against a model of a frame's drawing cost: a part that shrinks with the
// pixels drawn and a part that does not.
#include "app/dynamic_resolution.hpp"

#include <gtest/gtest.h>

namespace {

constexpr double target = 1.0 / 60.0;

struct CostModel {
    double fixedSeconds; // what does not shrink with the scale
    double fullSeconds;  // what the pixels cost at 100 %
    double at(int percent) const {
        const double share = percent / 100.0;
        return fixedSeconds + fullSeconds * share * share;
    }
};

// Plays frames through the model; returns how often the scale changed in the last half.
int playFrames(DynamicResolution& resolution, const CostModel& model, int frames, int lowest,
               int highest) {
    int changes = 0;
    int scale = resolution.percent();
    for (int frame = 0; frame < frames; ++frame) {
        const int next = resolution.follow(model.at(scale), target, lowest, highest);
        changes += frame >= frames / 2 && next != scale ? 1 : 0;
        scale = next;
    }
    return changes;
}

} // namespace

// Whatever the machine, the scale settles where frames fit (or at an end of its range) and then
// stays there.
TEST(DynamicResolution, SettlesWithoutHuntingAndStaysInRange) {
    struct Case {
        const char* machine;
        CostModel model;
        int start;
        int settlesAt; // -1: anywhere the frame fits between the bands
    };
    const Case cases[] = {
        {"fast: stays at the top", {0.002, 0.006}, 100, 100},
        {"slow: drops until frames fit", {0.004, 0.030}, 100, -1},
        {"hopeless: never below the lowest", {0.020, 0.060}, 100, 50},
        {"fast after slow: climbs back to the top", {0.002, 0.006}, 50, 100},
    };
    for (const Case& c : cases) {
        DynamicResolution resolution(c.start);
        EXPECT_EQ(playFrames(resolution, c.model, 3000, 50, 100), 0) << c.machine;
        const int settled = resolution.percent();
        EXPECT_GE(settled, 50) << c.machine;
        EXPECT_LE(settled, 100) << c.machine;
        if (c.settlesAt >= 0) {
            EXPECT_EQ(settled, c.settlesAt) << c.machine;
        } else {
            const double load = c.model.at(settled) / target;
            EXPECT_LE(load, DynamicResolution::tooSlow) << c.machine;
            EXPECT_GE(load, DynamicResolution::roomToSpare) << c.machine;
        }
    }
}

TEST(DynamicResolution, ALoneSlowFrameMovesNothing) {
    DynamicResolution resolution(100);
    for (int frame = 0; frame < 10 * DynamicResolution::framesPerDecision; ++frame) {
        const double cost = frame % 20 == 7 ? 0.200 : 0.010; // a hitch now and then
        EXPECT_EQ(resolution.follow(cost, target, 50, 100), 100) << frame;
    }
}

// The player's own scale is the top of the range, and a restart starts from it.
TEST(DynamicResolution, TheChosenScaleIsTheTop) {
    DynamicResolution resolution(100);
    EXPECT_EQ(resolution.follow(0.001, target, 50, 75), 75);
    const CostModel fast{0.001, 0.001};
    playFrames(resolution, fast, 600, 50, 75);
    EXPECT_EQ(resolution.percent(), 75);
    resolution.restart(60);
    EXPECT_EQ(resolution.percent(), 60);
}

TEST(DynamicResolution, AimsAtTheFrameCap) {
    EXPECT_DOUBLE_EQ(targetFrameSeconds(0), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(targetFrameSeconds(144), 1.0 / 144.0);
}
