// The game's end is seen as `playing` turning from true to false, which happens once per game:
// only a restart sets it again, and a restart begins the next game. The file may have been
// bettered by another game since it was read: what it holds after the record is what is shown.
#include "gameplay/best_result_keeper.hpp"

#include "components/best_result.hpp"
#include "components/game_state.hpp"
#include "gameplay/best_result_file.hpp"
#include "platform/diagnostics.hpp"

namespace {

void keepInRegistry(ecs::registry& registry, Difficulty difficulty, const GameResult& result) {
    holdBestResults(registry);
    registry.get<BestResult>(registry.view<BestResult>().front()).of(difficulty) = result;
}

} // namespace

void holdBestResults(ecs::registry& registry) {
    if (registry.view<BestResult>().front() == ecs::null) {
        registry.emplace<BestResult>(registry.create());
    }
}

BestResultKeeper::BestResultKeeper(ecs::registry& registry,
                                   std::optional<std::filesystem::path> file)
    : file_(std::move(file)) {
    holdBestResults(registry);
    if (!file_) {
        diagnose("Best result: neither XDG_DATA_HOME nor HOME is set; the best result is not kept");
        return;
    }
    // Normal's file is the best file: a line says when there is none yet. A difficulty never
    // played has no file and nothing to say about it.
    for (const Difficulty difficulty : allDifficulties) {
        const std::filesystem::path kept = bestResultFileOf(*file_, difficulty);
        const bool normal = difficulty == Difficulty::normal;
        std::error_code error;
        if (normal || std::filesystem::exists(lockFileOf(kept), error)) {
            removeLeftoverTemporaryFiles(kept);
        }
        if (const std::optional<GameResult> best = readBestResult(kept, normal)) {
            keepInRegistry(registry, difficulty, *best);
        }
    }
}

void BestResultKeeper::followGame(ecs::registry& registry, bool playing) {
    if (wasPlaying_ && !playing) {
        consider(registry);
    }
    wasPlaying_ = playing;
}

void BestResultKeeper::consider(ecs::registry& registry) {
    const ecs::entity game = registry.view<GameState>().front();
    if (game == ecs::null) {
        return;
    }
    const GameState& state = registry.get<GameState>(game);
    if (state.flew) {
        return; // a game played partly in fly mode is no record
    }
    const GameResult result{state.wave, state.kills};
    const Difficulty difficulty = state.difficulty;
    const ecs::entity holder = registry.view<BestResult>().front();
    if (holder != ecs::null) {
        const std::optional<GameResult>& best = registry.get<BestResult>(holder).of(difficulty);
        if (best && !beats(result, *best)) {
            return;
        }
    }
    std::optional<GameResult> kept;
    if (file_) {
        kept = recordBestResult(bestResultFileOf(*file_, difficulty), result);
    }
    keepInRegistry(registry, difficulty, kept && beats(*kept, result) ? *kept : result);
}
