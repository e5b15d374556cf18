// What the timedemo is asked for on the command line: the frames to save as pictures and, for
// tests, a shortened run. The values of its options are read here; the command line
// (command_line.hpp) decides which words are options.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct FrameShot {
    static constexpr int lastFrame = 0; // "last:FILE": the frame the run ends with
    int frame = lastFrame;              // 1 is the first frame
    std::string file;
};

struct TimedemoOptions {
    std::vector<FrameShot> shots;
    int frameLimit = 0; // 0: the whole timedemo
};

// "N:FILE" or "last:FILE", N a whole frame number from 1; only the first colon separates.
std::optional<FrameShot> parseFrameShot(const std::string& text);

// A whole number of frames from 1.
std::optional<int> parseFrameCount(const std::string& text);
