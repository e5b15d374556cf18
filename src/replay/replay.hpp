// A recorded game as plain data: what game it was, how it ended, and frame by frame what the
// simulation consumed, so that the same build plays it again to the same end.
#pragma once

#include "settings/difficulty.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct ReplayHeader {
    std::string gameVersion;
    // Differs between builds whose rules or level would play the same input differently.
    std::uint64_t rulesFingerprint = 0;
    std::uint32_t seed = 0;
    Difficulty difficulty = Difficulty::normal;
    std::int64_t startedAt = 0; // seconds since the epoch, UTC

    friend bool operator==(const ReplayHeader&, const ReplayHeader&) = default;
};

struct ReplayResult {
    int wave = 0;
    int kills = 0;
    int shots = 0;
    int hits = 0;
    float gameSeconds = 0.0f;
    bool flew = false; // fly mode was used: the game is listed but never ranked
    std::uint64_t stateHash = 0;

    friend bool operator==(const ReplayResult&, const ReplayResult&) = default;
};

// hits / shots; 0 for a game without a shot.
double accuracy(const ReplayResult& result);

struct ReplayFrame {
    float dt = 0.0f;    // the time step as the simulation took it
    float lookX = 0.0f; // the view's turn this frame, in the game's look units
    float lookY = 0.0f;
    std::uint8_t events = 0;           // the game's own bits (restart, pause, ...)
    std::vector<std::uint8_t> answers; // each yes/no input read of the frame, in order: 0 or 1
    std::vector<float> amounts;        // each analogue amount read (0..1), in order
};

struct Replay {
    ReplayHeader header;
    ReplayResult result;
    std::vector<ReplayFrame> frames;
};

// True when both hold the same frames to the bit (a NaN equals the same NaN, -0 differs from 0).
bool sameFrames(const std::vector<ReplayFrame>& a, const std::vector<ReplayFrame>& b);
