// What the timedemo measures frame by frame and the one line it prints at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Seconds of wall-clock time spent in the parts of one frame.
struct FrameTimes {
    double simulation = 0.0; // restart step, game update and physics
    double render = 0.0;     // draw submission: scene, HUD, frame-rate counter
    double swap = 0.0;       // buffer swap and clear, where a software rasteriser draws
    double total = 0.0;      // the whole frame, start to start
};

// The game's state when the run ended.
struct RunOutcome {
    int wave = 0;
    int kills = 0;
    std::size_t bodies = 0;
    double peakMib = 0.0;
    std::uint32_t seed = 0; // where the random engine started
};

class FrameStats {
  public:
    // A hitch: a frame longer than twice the median of the frames before it, over this many.
    static constexpr std::size_t hitchWindow = 60;

    // wave: the wave the frame showed (0 on the start screen). renderScale: the percentage of the
    // window's size the scene was drawn at.
    void add(int wave, const FrameTimes& times, int renderScale = 100);

    // "timedemo frames=... bodies=..."; a wave the run never reached shows 0 fps.
    std::string line(const RunOutcome& outcome) const;

    int frames() const { return static_cast<int>(totals_.size()); }
    double seconds() const { return sum_.total; }
    double framesPerSecond() const;
    double waveFramesPerSecond(int wave) const;
    // The frame time (ms) below which the given fraction (0..1) of the frames lie: of every
    // frame, or of the wave's (0 when the run never reached it).
    double percentileMs(double fraction) const;
    double wavePercentileMs(int wave, double fraction) const;
    int hitches() const { return hitches_; }

  private:
    struct Span {
        double seconds = 0.0;
        std::vector<double> totals;
    };
    bool isHitch(double total) const;

    FrameTimes sum_;
    std::vector<double> totals_;
    std::map<int, Span> waves_;
    int hitches_ = 0;
    int lowestScale_ = 100;
    int highestScale_ = 100;
    bool scaled_ = false;
};

// The process's peak resident memory in MiB (VmHWM), 0 where the system does not say.
double peakResidentMib();
