// The game's end is seen as `playing` turning from true to false, which happens once per game:
// only a restart sets it again, and a restart begins the next game. The file may have been
// bettered by another game since it was read: what it holds after the record is what is shown.
#include "gameplay/best_result_keeper.hpp"

#include "components/best_result.hpp"
#include "components/game_state.hpp"
#include "gameplay/best_result_file.hpp"

#include <iostream>

namespace {

void keepInRegistry(ecs::registry& registry, const GameResult& result) {
    ecs::entity holder = registry.view<BestResult>().front();
    if (holder == ecs::null) {
        holder = registry.create();
    }
    registry.emplace_or_replace<BestResult>(holder, BestResult{result});
}

} // namespace

BestResultKeeper::BestResultKeeper(ecs::registry& registry,
                                   std::optional<std::filesystem::path> file)
    : file_(std::move(file)) {
    if (!file_) {
        std::cout << "Best result: neither XDG_DATA_HOME nor HOME is set; the best result is "
                     "not kept"
                  << std::endl;
        return;
    }
    removeLeftoverTemporaryFiles(*file_);
    if (const std::optional<GameResult> best = readBestResult(*file_)) {
        keepInRegistry(registry, *best);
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
    const ecs::entity holder = registry.view<BestResult>().front();
    if (holder != ecs::null && !beats(result, registry.get<BestResult>(holder).result)) {
        return;
    }
    std::optional<GameResult> kept;
    if (file_) {
        kept = recordBestResult(*file_, result);
    }
    keepInRegistry(registry, kept && beats(*kept, result) ? *kept : result);
}
