// The command-line options of the timedemo: --timedemo, --timedemo-shot N:FILE (repeatable) and
// --timedemo-frames N (a shortened run, for tests). Kept apart from the rest of the command line
// so that one parser can take them over whole.
#pragma once

#include <string>
#include <vector>

struct FrameShot {
    static constexpr int lastFrame = 0; // "last:FILE": the frame the run ends with
    int frame = lastFrame;              // 1 is the first frame
    std::string file;
};

struct TimedemoOptions {
    bool enabled = false;
    std::vector<FrameShot> shots;
    int frameLimit = 0; // 0: the whole timedemo
};

enum class OptionResult {
    notTimedemo, // args[index] is none of the timedemo's options
    taken,       // read; index now points at the option's last word
    malformed,   // a timedemo option with a missing or bad value; error says why
};

// Reads the option at args[index] and, for options with a value, the word after it.
OptionResult readTimedemoOption(const std::vector<std::string>& args, std::size_t& index,
                                TimedemoOptions& options, std::string& error);

// After all options are read: the shot and frame options mean nothing without --timedemo.
bool checkTimedemoOptions(const TimedemoOptions& options, std::string& error);
