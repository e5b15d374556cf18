// The folder of recorded games: where it is, new files' names, the listing that passes over what
// it cannot read, the ranking of the best games, and which files the folder keeps.
#include "replay/replay_file.hpp"
#include "replay/replay_ranking.hpp"
#include "replay/replay_store.hpp"
#include "support/fixture_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ranking and retention are tested on entries built in memory, while naming, listing and pruning
// work on real files in a temporary folder. The in-memory entries get paths under /replays that
// nothing here creates; their file names serve as labels and as the last tie-break. A result's
// brace list gives wave, kills, shots, hits, seconds and whether the game was flown, then a value
// left at 0. Retention builds on ranking: a game stays if it is among the twenty latest or in its
// difficulty's top ten, so the expected removals follow from both rules.
ReplayEntry game(const std::string& name, Difficulty difficulty, std::int64_t startedAt,
                 ReplayResult result) {
    return {fs::path("/replays") / name, {"v1", 1, 2, difficulty, startedAt}, result};
}

// Keeps the order of the entries, so comparing the names checks the sorting as well as the
// selection.
std::vector<std::string> namesOf(const std::vector<ReplayEntry>& entries) {
    std::vector<std::string> names;
    for (const ReplayEntry& entry : entries) {
        names.push_back(entry.path.filename().string());
    }
    return names;
}

std::vector<std::string> namesOf(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    for (const fs::path& path : paths) {
        names.push_back(path.filename().string());
    }
    return names;
}

// Returns what the body wrote to standard output; anything else it produces must leave through a
// captured reference. Google Test allows one capture at a time, so calls must not nest, and a body
// that throws would leave the capture open.
template <typename Body> std::string printed(Body body) {
    ::testing::internal::CaptureStdout();
    body();
    return ::testing::internal::GetCapturedStdout();
}

TEST(ReplayFolder, FromTheEnvironment) {
    struct Case {
        // Null stands for an unset variable, as std::getenv reports it, and is a separate case
        // from one set to an empty string.
        const char* xdgDataHome;
        const char* home;
        std::optional<fs::path> expected;
    };
    // An absolute data folder wins and needs no home. Unset, empty or relative, it gives way to
    // .local/share under the home folder, and without a usable home either there is no replay
    // folder at all.
    const Case cases[] = {
        {"/data", "/home/ann", fs::path("/data/quarantor/replays")},
        {nullptr, "/home/ann", fs::path("/home/ann/.local/share/quarantor/replays")},
        {"", "/home/ann", fs::path("/home/ann/.local/share/quarantor/replays")},
        {"relative/data", "/home/ann", fs::path("/home/ann/.local/share/quarantor/replays")},
        {"/data", nullptr, fs::path("/data/quarantor/replays")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        // The null checks are needed because building a std::string from a null pointer is
        // undefined.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(replayFolder(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(ReplayRanking, LaterWaveThenKillsThenAccuracyThenTimeThenDate) {
    struct Case {
        const char* name;
        ReplayEntry better;
        ReplayEntry worse;
    };
    const Difficulty normal = Difficulty::normal;
    // Each better game is made worse in the numbers that rank after the one under test, so a
    // criterion applied too early flips the result. For accuracy, 3 hits of 4 (0.75) beat 74 of
    // 100 (0.74) despite far fewer hits. For the earlier start the winner is named "b", so that
    // the name cannot decide it.
    const Case cases[] = {
        {"later wave", game("a", normal, 9, {5, 1, 10, 1, 900.0f, false, 0}),
         game("b", normal, 1, {4, 90, 10, 10, 10.0f, false, 0})},
        {"more kills", game("a", normal, 9, {5, 31, 10, 1, 900.0f, false, 0}),
         game("b", normal, 1, {5, 30, 10, 10, 10.0f, false, 0})},
        {"higher accuracy", game("a", normal, 9, {5, 30, 4, 3, 900.0f, false, 0}),
         game("b", normal, 1, {5, 30, 100, 74, 10.0f, false, 0})},
        {"some accuracy over no shots", game("a", normal, 9, {5, 30, 50, 1, 900.0f, false, 0}),
         game("b", normal, 1, {5, 30, 0, 0, 10.0f, false, 0})},
        {"shorter game", game("a", normal, 9, {5, 30, 10, 5, 99.5f, false, 0}),
         game("b", normal, 1, {5, 30, 20, 10, 100.0f, false, 0})},
        {"earlier start", game("b", normal, 1, {5, 30, 10, 5, 99.5f, false, 0}),
         game("a", normal, 2, {5, 30, 10, 5, 99.5f, false, 0})},
        {"all alike: by name", game("a", normal, 1, {5, 30, 10, 5, 99.5f, false, 0}),
         game("b", normal, 1, {5, 30, 10, 5, 99.5f, false, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ranksAbove(c.better, c.worse));
        // The reverse must be false too: a sort needs a strict order, and a comparison true both
        // ways would break it.
        EXPECT_FALSE(ranksAbove(c.worse, c.better));
    }
    // No shots must count as 0 rather than the NaN of 0 / 0, which would compare false with
    // everything and upset the ranking. Both expected values are exact in binary, so plain
    // equality will do.
    EXPECT_EQ(accuracy({1, 1, 0, 0, 1.0f, false, 0}), 0.0);
    EXPECT_EQ(accuracy({1, 1, 8, 2, 1.0f, false, 0}), 0.25);
}

TEST(ReplayRanking, TopTenOfADifficultyLeavesFlownGamesApart) {
    std::vector<ReplayEntry> entries;
    for (int i = 0; i < 12; ++i) { // waves 1 to 12, the best the last
        // Wave i + 1 is named normal-(i + 10), so wave 12 is normal-21 and the ten best end at
        // wave 3, normal-12. Waves 1 and 2 drop out.
        entries.push_back(game("normal-" + std::to_string(i + 10), Difficulty::normal, 100 + i,
                               {i + 1, 0, 0, 0, 60.0f, false, 0}));
    }
    entries.push_back(game("hard", Difficulty::hard, 50, {40, 0, 0, 0, 60.0f, false, 0}));
    // Wave 99 would lead the normal list if flown games were ranked with the others.
    entries.push_back(game("flew-early", Difficulty::normal, 10, {99, 0, 0, 0, 60.0f, true, 0}));
    entries.push_back(game("flew-late", Difficulty::normal, 500, {1, 0, 0, 0, 60.0f, true, 0}));
    EXPECT_EQ(namesOf(topTen(entries, Difficulty::normal)),
              (std::vector<std::string>{"normal-21", "normal-20", "normal-19", "normal-18",
                                        "normal-17", "normal-16", "normal-15", "normal-14",
                                        "normal-13", "normal-12"}));
    EXPECT_EQ(namesOf(topTen(entries, Difficulty::hard)), std::vector<std::string>{"hard"});
    EXPECT_TRUE(topTen(entries, Difficulty::easy).empty());
    // Flown games come latest start first, not by result: the one started at 500 precedes the one
    // at 10, though it reached wave 1 against 99.
    EXPECT_EQ(namesOf(flownGames(entries, Difficulty::normal)),
              (std::vector<std::string>{"flew-late", "flew-early"}));
    EXPECT_TRUE(flownGames(entries, Difficulty::hard).empty());
}

TEST(ReplayRetention, KeepsTheTwentyMostRecentAndEveryTopTen) {
    struct Case {
        const char* name;
        std::vector<ReplayEntry> entries;
        std::vector<std::string> removed;
    };
    // n games of wave 1 on Easy, started at times 1000 + i: "easy-<i>".
    const auto poorGames = [](int n) {
        std::vector<ReplayEntry> entries;
        for (int i = 0; i < n; ++i) {
            // Equal results leave the earlier start as the better game, so the ten best are the
            // ten oldest. With 31 games those are i = 0 to 9, the twenty latest are i = 11 to 30,
            // and only i = 10, named easy-110, is left over.
            entries.push_back(game("easy-" + std::to_string(100 + i), Difficulty::easy, 1000 + i,
                                   {1, 0, 0, 0, 60.0f, false, 0}));
        }
        return entries;
    };
    const auto with = [](std::vector<ReplayEntry> entries, std::vector<ReplayEntry> more) {
        entries.insert(entries.end(), more.begin(), more.end());
        return entries;
    };
    // Both start long before the easy games, so neither is among the twenty latest. The first
    // stays as the best on Hard; the second goes in spite of wave 99, because flown games have no
    // place in a top ten.
    const ReplayEntry oldBestHard =
        game("old-best-hard", Difficulty::hard, 1, {9, 0, 0, 0, 1.0f, false, 0});
    const ReplayEntry oldFlown =
        game("old-flown", Difficulty::hard, 2, {99, 0, 0, 0, 1.0f, true, 0});
    const Case cases[] = {
        {"none", {}, {}},
        {"twenty games all kept", poorGames(20), {}},
        {"thirty games of one difficulty: the ten best of the oldest stay", poorGames(30), {}},
        {"thirty-one games: the one neither recent nor among the best goes",
         poorGames(31),
         {"easy-110"}},
        {"an old best of another difficulty stays, an old flown game goes",
         with(poorGames(31), {oldBestHard, oldFlown}),
         {"easy-110", "old-flown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(namesOf(filesToRemove(c.entries)), c.removed);
    }
}

class ReplayStore : public ::testing::Test {
  protected:
    TempDir temp;
    // Built from temp, so it must be declared after it: members are initialised in declaration
    // order. The folder itself is not created here.
    fs::path folder = temp.path() / "replays";

    static Replay replayOf(Difficulty difficulty, std::int64_t startedAt, int wave) {
        return {{"v1", 1, 2, difficulty, startedAt}, {wave, 0, 0, 0, 60.0f, false, 0}, {}};
    }
    fs::path write(Difficulty difficulty, std::int64_t startedAt, int wave) {
        // The name depends on the files already there, so each game has to be written before the
        // next path is asked for.
        const fs::path path = newReplayPath(folder, startedAt, difficulty);
        EXPECT_TRUE(writeReplay(path, replayOf(difficulty, startedAt, wave)));
        return path;
    }
};

TEST_F(ReplayStore, NewFilesAreNamedByStartAndDifficultyWithoutClobbering) {
    const std::int64_t started = 1797593353; // 2026-12-18 11:29:13 UTC
    EXPECT_EQ(write(Difficulty::normal, started, 1), folder / "20261218-112913-normal.qrp");
    EXPECT_EQ(write(Difficulty::normal, started, 2), folder / "20261218-112913-normal-2.qrp");
    EXPECT_EQ(write(Difficulty::normal, started, 3), folder / "20261218-112913-normal-3.qrp");
    EXPECT_EQ(newReplayPath(folder, 0, Difficulty::easy), folder / "19700101-000000-easy.qrp");
}

TEST_F(ReplayStore, ListingReadsEveryReplayAndSkipsTheRestWithOneLineEach) {
    EXPECT_TRUE(listReplays(folder).empty()) << "no folder yet: nothing, silently";
    // Written in the opposite order to the one expected below, so the listing has to sort: the
    // start at 100 comes before the one at 200.
    const fs::path hard = write(Difficulty::hard, 200, 4);
    const fs::path easy = write(Difficulty::easy, 100, 2);
    temp.write("replays/broken.qrp", "not a replay");
    temp.write("replays/notes.txt", "not listed");
    // A folder with the replay extension must be passed over without a line, as must the text
    // file; the single line expected below belongs to broken.qrp.
    fs::create_directories(folder / "folder.qrp");
    std::vector<ReplayEntry> entries;
    const std::string lines = printed([&] { entries = listReplays(folder); });
    EXPECT_EQ(namesOf(entries),
              (std::vector<std::string>{easy.filename().string(), hard.filename().string()}));
    // at() throws if the listing came back short, where [] would read past the end; the check
    // above does not stop the test.
    EXPECT_EQ(entries.at(1).header, replayOf(Difficulty::hard, 200, 4).header);
    EXPECT_EQ(entries.at(1).result, replayOf(Difficulty::hard, 200, 4).result);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("broken.qrp"), std::string::npos) << lines;
}

TEST_F(ReplayStore, PruningRemovesWhatIsNotKeptAndLeavesUnreadableFiles) {
    for (int i = 0; i < 32; ++i) {
        write(Difficulty::normal, 1000 + i, 1); // all alike but their start: the oldest go first
    }
    const fs::path unreadable = temp.write("replays/other-build.qrp", "not ours to judge");
    std::size_t removed = 0;
    printed([&] { removed = pruneReplays(folder); });
    // Started at 1000 s to 1031 s: the ten earliest are the best, the twenty latest the most
    // recent, and the two between them go.
    EXPECT_EQ(removed, 2u);
    // 1009 s is 00:16:49, the last of the ten best; 1010 s and 1011 s go; 1012 s, 00:16:52, is the
    // first of the twenty latest.
    EXPECT_TRUE(fs::exists(folder / "19700101-001649-normal.qrp"));
    EXPECT_FALSE(fs::exists(folder / "19700101-001650-normal.qrp"));
    EXPECT_FALSE(fs::exists(folder / "19700101-001651-normal.qrp"));
    EXPECT_TRUE(fs::exists(folder / "19700101-001652-normal.qrp"));
    EXPECT_TRUE(fs::exists(unreadable));
    EXPECT_EQ(removeReplays({folder / "gone.qrp"}), 0u) << "a file already gone is no failure";
}

} // namespace
