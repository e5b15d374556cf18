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
    // wave: the wave the frame showed (0 on the start screen).
    void add(int wave, const FrameTimes& times);

    // "timedemo frames=... bodies=..."; a wave the run never reached shows 0 fps.
    std::string line(const RunOutcome& outcome) const;

    int frames() const { return static_cast<int>(totals_.size()); }
    double seconds() const { return sum_.total; }
    double framesPerSecond() const;
    double waveFramesPerSecond(int wave) const;
    // The frame time (ms) below which the given fraction (0..1) of the frames lie.
    double percentileMs(double fraction) const;

  private:
    struct Span {
        int frames = 0;
        double seconds = 0.0;
    };
    FrameTimes sum_;
    std::vector<double> totals_;
    std::map<int, Span> waves_;
};

// The process's peak resident memory in MiB (VmHWM), 0 where the system does not say.
double peakResidentMib();
