// Choosing the render scale from the cost of the frames just drawn.
#include "app/dynamic_resolution.hpp"

#include <algorithm>
#include <cmath>

DynamicResolution::DynamicResolution(int percent) : percent_(percent) {
    costs_.reserve(framesPerDecision);
}

void DynamicResolution::restart(int percent) {
    percent_ = percent;
    costs_.clear();
}

int DynamicResolution::follow(double drawSeconds, double targetSeconds, int lowest, int highest) {
    costs_.push_back(drawSeconds);
    if (static_cast<int>(costs_.size()) >= framesPerDecision) {
        const auto middle = costs_.begin() + framesPerDecision / 2;
        std::nth_element(costs_.begin(), middle, costs_.end());
        percent_ = decide(*middle, targetSeconds, lowest, highest);
        costs_.clear();
    }
    percent_ = std::clamp(percent_, lowest, highest);
    return percent_;
}

// The cost is taken to grow with the pixels drawn, the square of the scale. Dropping by that
// rule may take a few steps, as part of a frame does not shrink with its pixels; climbing by it
// lands short of the aim, never beyond, so a climb never brings on the next drop.
int DynamicResolution::decide(double typicalSeconds, double targetSeconds, int lowest,
                              int highest) const {
    const double load = typicalSeconds / targetSeconds;
    if (load <= 0.0 || (load <= tooSlow && load >= roomToSpare)) {
        return percent_;
    }
    const double fitting = percent_ * std::sqrt(aim / load);
    if (load > tooSlow) {
        return std::clamp(std::min(static_cast<int>(fitting), percent_ - 1), lowest, highest);
    }
    return std::clamp(std::min(static_cast<int>(fitting), percent_ + largestClimb), lowest,
                      highest);
}

double targetFrameSeconds(int frameCap) {
    return 1.0 / (frameCap > 0 ? frameCap : 60);
}
