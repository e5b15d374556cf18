// Ranking and retention over the listing: sorts of copies, the listing itself stays as given.
#include "replay/replay_ranking.hpp"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Most recent first; games started in the same second go by file name.
bool moreRecent(const ReplayEntry& a, const ReplayEntry& b) {
    // The start times are swapped between the two sides and the paths are not, so time sorts
    // downwards and names upwards. With a started at 200 and b at 100, the left side begins with
    // 100 and the right with 200, so a comes first.
    return std::tie(b.header.startedAt, a.path) < std::tie(a.header.startedAt, b.path);
}

std::vector<ReplayEntry> gamesOf(const std::vector<ReplayEntry>& entries, Difficulty difficulty,
                                 bool flew) {
    std::vector<ReplayEntry> games;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(games),
                 [&](const ReplayEntry& entry) {
                     // topTen asks for false and flownGames for true, so a game can appear in one
                     // of the two lists but not in both.
                     return entry.header.difficulty == difficulty && entry.result.flew == flew;
                 });
    return games;
}

} // namespace

bool ranksAbove(const ReplayEntry& a, const ReplayEntry& b) {
    const ReplayResult& x = a.result;
    const ReplayResult& y = b.result;
    if (x.wave != y.wave) {
        return x.wave > y.wave;
    }
    if (x.kills != y.kills) {
        return x.kills > y.kills;
    }
    // Compared exactly, like the game seconds below. With a tolerance, a could tie with b and b
    // with c while a still beat c, and the sort needs a consistent order.
    if (accuracy(x) != accuracy(y)) {
        return accuracy(x) > accuracy(y);
    }
    if (x.gameSeconds != y.gameSeconds) {
        return x.gameSeconds < y.gameSeconds;
    }
    if (a.header.startedAt != b.header.startedAt) {
        return a.header.startedAt < b.header.startedAt;
    }
    // An entry compared with itself ends here and gives false, as the standard sorts require.
    return a.path < b.path;
}

std::vector<ReplayEntry> topTen(const std::vector<ReplayEntry>& entries, Difficulty difficulty) {
    std::vector<ReplayEntry> games = gamesOf(entries, difficulty, false);
    // With 4 games kept is 4, with 25 it is 10, so the middle iterator below cannot pass the end.
    const std::size_t kept = std::min(games.size(), rankedGamesPerDifficulty);
    // Only the first kept places are put in order. The games behind them are left in no particular
    // order, and the resize drops them.
    std::partial_sort(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(kept), games.end(),
                      ranksAbove);
    games.resize(kept);
    return games;
}

std::vector<ReplayEntry> flownGames(const std::vector<ReplayEntry>& entries,
                                    Difficulty difficulty) {
    std::vector<ReplayEntry> games = gamesOf(entries, difficulty, true);
    std::sort(games.begin(), games.end(), moreRecent);
    return games;
}

std::vector<std::filesystem::path> filesToRemove(const std::vector<ReplayEntry>& entries) {
    std::set<std::filesystem::path> kept;
    std::vector<ReplayEntry> recent = entries;
    std::sort(recent.begin(), recent.end(), moreRecent);
    // The recent games are counted over all difficulties together, flown ones included. A flown
    // game has no other way to be kept, since topTen leaves it out.
    for (std::size_t i = 0; i < recent.size() && i < keptRecentGames; ++i) {
        kept.insert(recent[i].path);
    }
    for (const Difficulty difficulty : allDifficulties) {
        // Ranked over the full listing, so a game already kept as recent still takes up its rank.
        // At most 20 + 3 * 10 = 50 paths are kept, fewer where the two overlap.
        for (const ReplayEntry& best : topTen(entries, difficulty)) {
            kept.insert(best.path);
        }
    }
    std::vector<std::filesystem::path> removed;
    for (const ReplayEntry& entry : entries) {
        if (!kept.contains(entry.path)) {
            removed.push_back(entry.path);
        }
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}
