// The schedule of the timedemo's player, in frames of 1/60 s counted from the first frame of
// play. Nothing here reads the clock or rand(): the same frame and view give the same input.
#include "app/timedemo_script.hpp"

#include "input/key_codes.hpp"
#include "input/scripted_input.hpp"

#include <GLFW/glfw3.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cmath>

namespace {

constexpr int enterFrame = TimedemoScript::startScreenFrames + 1;
// Frames of play (0 = the first) at which things happen.
constexpr int spectatorToggle = 10;
constexpr int riseStart = 20;
constexpr int riseFrames = 96; // 1.6 s of rising at walking speed: out of the crowd's reach
constexpr int flightStart = riseStart + riseFrames + 1; // after the last read of Space
constexpr int hoverStart = flightStart + 240;
constexpr int throwEvery = 30; // a book every half second
constexpr int shootEvery = 20;

// Above the middle of the field, where the straight paths from all four enemy spawn points
// are free: the one from the south climbs the platform's ramps instead of running into their
// sides.
constexpr glm::vec2 hoverSpot{49.0f, -100.0f};
constexpr float arrivedWithin = 1.0f;    // units, horizontally
constexpr float sprintBeyond = 20.0f;    // units: closer than this the flight slows to walking
constexpr float headingTolerance = 5.0f; // degrees off the spot before the flight starts

// The hover view: a slow full turn every 24 s while the pitch swings between near the horizon
// and the ground below, so the crowd is sometimes in view and sometimes behind.
constexpr double hoverStartYaw = -65.0; // about the heading of the flight from the start
constexpr double turnDegreesPerSecond = 15.0;
constexpr double pitchMiddle = -45.0;
constexpr double pitchSwing = 35.0;
constexpr double pitchPeriodSeconds = 7.0;
// Mouse units per degree still to turn. Steering by the remaining angle keeps the view's path
// the same whatever the game's mouse sensitivity, as long as no frame overshoots.
constexpr double mouseUnitsPerDegree = 1.5;

constexpr double pi = 3.14159265358979323846;
constexpr double degreesPerRadian = 180.0 / pi;

void turnTowards(const PlayerView& view, double yaw, double pitch, ScriptedInput& input) {
    // The pitch grows when the mouse moves up (negative y).
    input.moveMouse(mouseUnitsPerDegree * (yaw - view.yaw),
                    mouseUnitsPerDegree * (view.pitch - pitch));
}

void hold(ScriptedInput& input, int key, bool held) {
    if (held) {
        input.press(key);
    } else {
        input.release(key);
    }
}

// Faces the hover spot and flies forward once facing it; stops when there.
void flyToHoverSpot(const PlayerView& view, ScriptedInput& input) {
    const glm::vec2 position{view.position.x, view.position.z};
    const glm::vec2 toSpot = hoverSpot - position;
    const float distance = glm::length(toSpot);
    const bool arrived = distance < arrivedWithin;
    double heading = view.yaw;
    if (!arrived) {
        // Yaw 0 looks along +x and yaw 90 along +z; keep the turn under half a circle.
        heading = std::atan2(toSpot.y, toSpot.x) * degreesPerRadian;
        heading += 360.0 * std::round((view.yaw - heading) / 360.0);
    }
    turnTowards(view, heading, 0.0, input);
    const bool facing = std::abs(heading - view.yaw) < headingTolerance;
    hold(input, keys::w, !arrived && facing);
    hold(input, keys::leftShift, !arrived && facing && distance > sprintBeyond);
}

void hoverAndAttack(int frameOfHover, const PlayerView& view, ScriptedInput& input) {
    const double seconds = frameOfHover / 60.0;
    const double targetYaw = hoverStartYaw + turnDegreesPerSecond * seconds;
    const double targetPitch =
        pitchMiddle + pitchSwing * std::sin(2.0 * pi * seconds / pitchPeriodSeconds);
    turnTowards(view, targetYaw, targetPitch, input);
    if (frameOfHover % throwEvery == 0) {
        input.click(mouseButtons::middle);
    }
    if (frameOfHover % shootEvery == 0) {
        input.click(mouseButtons::left);
    }
}

} // namespace

std::vector<int> TimedemoScript::switchKeysReleasedBefore(int frame) {
    if (frame == enterFrame) {
        return {GLFW_KEY_ENTER};
    }
    return {};
}

void TimedemoScript::steer(int frame, const PlayerView* view, ScriptedInput& input) {
    const int play = frame - enterFrame;
    if (play < 0 || view == nullptr) {
        return;
    }
    if (play == spectatorToggle) {
        input.press(keys::f5);
        input.release(keys::f5);
    }
    if (play == riseStart) {
        input.press(keys::space);
    }
    if (play == riseStart + riseFrames) {
        input.release(keys::space);
    }
    if (play >= flightStart && play < hoverStart) {
        flyToHoverSpot(*view, input);
    } else if (play == hoverStart) {
        hold(input, keys::w, false);
        hold(input, keys::leftShift, false);
    }
    if (play >= hoverStart) {
        hoverAndAttack(play - hoverStart, *view, input);
    }
}
