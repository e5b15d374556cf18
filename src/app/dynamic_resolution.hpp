// Dynamic resolution: the render scale follows what drawing a frame costs. It drops when frames
// run long and climbs back when they are short, deciding on the median of a run of frames, so a
// lone slow frame moves nothing, and with a dead band between "too slow" and "room to spare", so
// it settles instead of hunting.
#pragma once

#include <vector>

class DynamicResolution {
  public:
    // Frames between two decisions: about half a second at 60 frames a second.
    static constexpr int framesPerDecision = 30;
    // Fractions of the target frame time. Above the first the scale drops; below the second it
    // climbs; it moves towards the third.
    static constexpr double tooSlow = 0.9;
    static constexpr double roomToSpare = 0.6;
    static constexpr double aim = 0.8;
    static constexpr int largestClimb = 10; // percent at a time

    explicit DynamicResolution(int percent);

    // One frame's drawing cost (seconds) against the frame time aimed at; returns the scale to
    // draw the next frame at, between lowest and highest (percent of the window's size).
    int follow(double drawSeconds, double targetSeconds, int lowest, int highest);
    // Starts over at percent: the player chose a scale, or turned dynamic resolution on.
    void restart(int percent);

    int percent() const { return percent_; }

  private:
    int decide(double typicalSeconds, double targetSeconds, int lowest, int highest) const;

    int percent_;
    std::vector<double> costs_; // since the last decision
};

// The frame time a game aims at: its frame cap, or 60 frames a second without one.
double targetFrameSeconds(int frameCap);
