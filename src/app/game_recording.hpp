// The recording of a session at the keys: every frame since the game started, as the simulation
// consumed it, so that each game played can be kept as a file that plays the session from its
// seed to that game's end. One file per game ended (by death, a restart or quitting), written
// whole at that moment under the replays folder, which then keeps the recent and the best.
#pragma once

#include "player/input_tape.hpp"
#include "replay/replay.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

class GameRecording {
  public:
    // folder: where the files go; none: the session is recorded but nothing is kept.
    GameRecording(std::uint32_t seed, std::optional<std::filesystem::path> folder);

    // A new frame taking the time step dt, whose answers the tape notes from here on; null once
    // the session is longer than a file holds (then no later game is kept).
    ReplayFrame* beginFrame(float dt);
    InputTape& tape() { return tape_; }

    // A game started this frame: its date goes into its file.
    void gameStarted(std::int64_t now, Difficulty difficulty);
    // The game ended with this result after the frames so far: written, and the folder tidied.
    // The file's path, when one was written.
    std::optional<std::filesystem::path> gameEnded(const ReplayResult& result);

    std::size_t frameCount() const { return replay_.frames.size(); }

  private:
    Replay replay_;
    InputTape tape_{InputTape::Mode::recording};
    std::optional<std::filesystem::path> folder_;
    bool full_ = false;
    bool fingerprinted_ = false; // the rules fingerprint is read when the first file is written
};
