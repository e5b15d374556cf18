// The best result across games and runs: read once at start-up, updated once per game when that
// game ends on the death screen, kept in the registry for the HUD and in the best file.
#pragma once

#include "ecs/ecs.hpp"

#include <filesystem>
#include <optional>

// The entity that holds the best results for the HUD, made if it is not there yet. A game at the
// keys always has it, whether or not a best file exists, so that the entities made after it are
// numbered alike in a game played and in the same game played back from its recording.
void holdBestResults(ecs::registry& registry);

class BestResultKeeper {
  public:
    // Tidies the best files' folder of temporary files an interrupted write left, reads the best
    // file of each difficulty, where there is one to read, and puts what they hold into the
    // registry. file is Normal's; the others lie beside it (bestResultFileOf).
    BestResultKeeper(ecs::registry& registry, std::optional<std::filesystem::path> file);

    // Once per frame, after the death rule, which is what ends a game: in the frame in which
    // `playing` turns false, the game's wave and kills are compared with the best of its
    // difficulty, and a better result is kept and recorded as that difficulty's. A game abandoned
    // by Enter or Escape did not end and is not counted, nor is one in which fly mode was used.
    void followGame(ecs::registry& registry, bool playing);

  private:
    void consider(ecs::registry& registry);

    std::optional<std::filesystem::path> file_;
    bool wasPlaying_ = false;
};
