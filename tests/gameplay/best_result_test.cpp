// The best result file and its keeper: where the file lives, its round trip, the files that count
// as no best, folders that cannot be written, records under the lock, and one update per game
// that ends and did not fly.
#include "components/game_state.hpp"
#include "gameplay/best_result_file.hpp"
#include "gameplay/best_result_keeper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class BestResultTest : public ::testing::Test {
  protected:
    fs::path folder =
        fs::temp_directory_path() / ("best_result_test_" + std::to_string(::getpid()));
    fs::path file = folder / "quarantor" / "best";

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder / "quarantor", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    void writeText(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string readText() { return readText(file); }
    static std::string readText(const fs::path& from) {
        std::ifstream in(from, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Files in the folder besides the best file: temporary files left behind.
    std::size_t strayFiles() {
        std::size_t stray = 0;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            stray += entry.path() != file ? 1U : 0U;
        }
        return stray;
    }

    template <typename Body> std::string printed(Body body) {
        ::testing::internal::CaptureStdout();
        body();
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST(BestResultRule, ALaterWaveWinsThenMoreKills) {
    EXPECT_TRUE(beats({3, 20}, {2, 40}));
    EXPECT_TRUE(beats({2, 21}, {2, 20}));
    EXPECT_FALSE(beats({2, 20}, {2, 20})) << "a tie keeps the old best";
    EXPECT_FALSE(beats({2, 40}, {3, 20}));
    EXPECT_FALSE(beats({2, 19}, {2, 20}));
}

TEST(BestResultPath, FromTheEnvironment) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", fs::path("/data/quarantor/best")},
        {nullptr, "/home/ann", fs::path("/home/ann/.local/share/quarantor/best")},
        {"", "/home/ann", fs::path("/home/ann/.local/share/quarantor/best")},
        {"relative/data", "/home/ann", fs::path("/home/ann/.local/share/quarantor/best")},
        {"/data", nullptr, fs::path("/data/quarantor/best")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(bestResultPath(c.xdgDataHome, c.home), c.expected);
    }
}

TEST_F(BestResultTest, RoundTripCreatesTheFoldersAndReplacesTheFile) {
    std::optional<GameResult> read;
    EXPECT_EQ(printed([&] { EXPECT_TRUE(writeBestResult(file, {3, 27})); }), "");
    EXPECT_EQ(readText(), "3 27\n");
    EXPECT_EQ(printed([&] { read = readBestResult(file); }), "");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->wave, 3);
    EXPECT_EQ(read->kills, 27);

    EXPECT_TRUE(writeBestResult(file, {12, 2147483647}));
    read = readBestResult(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->wave, 12);
    EXPECT_EQ(read->kills, 2147483647);
    EXPECT_EQ(strayFiles(), 0u) << "the temporary file was renamed, not left";
}

TEST_F(BestResultTest, MissingFileCountsAsNoBestWithOneLine) {
    std::optional<GameResult> read{GameResult{1, 1}};
    EXPECT_EQ(printed([&] { read = readBestResult(file); }),
              "Best result: none yet, no file at " + file.string() + "\n");
    EXPECT_FALSE(read);
}

TEST_F(BestResultTest, CorruptFilesCountAsNoBestWithOneLine) {
    const std::string line = "Best result: " + file.string() +
                             " does not hold a wave and a kill count; starting "
                             "with none\n";
    const char* cases[] = {
        "",                // empty (a crash before the first write of an older kind of program)
        "3",               // one number
        "3 ",              // one number and a space
        "3 27 4\n",        // three numbers
        "3  27\n",         // two spaces
        "3 27\n\n",        // two line breaks
        "3\n27\n",         // two lines
        "-3 27\n",         // negative wave
        "3 -27\n",         // negative kills
        "3 +27\n",         // a sign
        "3.5 27\n",        // not whole
        "three 27\n",      // words
        "3 99999999999\n", // beyond int
        "3 27 kills\n",    // trailing text
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        writeText(text);
        std::optional<GameResult> read{GameResult{1, 1}};
        EXPECT_EQ(printed([&] { read = readBestResult(file); }), line);
        EXPECT_FALSE(read);
    }
    writeText(std::string("3 27\0", 5));
    EXPECT_FALSE(printed([&] { EXPECT_FALSE(readBestResult(file)); }).empty()) << "a zero byte";
    writeText(std::string(100000, '7'));
    EXPECT_EQ(printed([&] { EXPECT_FALSE(readBestResult(file)); }), line) << "a huge file";
}

// A record an editor touched is still the record: it is read silently, and a worse result
// leaves the file as it was.
TEST_F(BestResultTest, BlanksAroundTheNumbersAndCrLfAreReadPast) {
    const char* cases[] = {
        "3 27\r\n",    // a Windows line ending
        "3 27\r",      // a lone carriage return
        "3 27  \n",    // trailing spaces
        "3 27\t\r\n",  // a trailing tab before CR LF
        " 3 27\n",     // a leading space
        "\t 3 27 \t",  // blanks on both sides, no line break
        "  3 27 \r\n", // all of it
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        writeText(text);
        std::optional<GameResult> read;
        EXPECT_EQ(printed([&] { read = readBestResult(file); }), "");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->wave, 3);
        EXPECT_EQ(read->kills, 27);

        std::optional<GameResult> kept;
        EXPECT_EQ(printed([&] { kept = recordBestResult(file, {2, 40}); }), "");
        EXPECT_EQ(readText(), text);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->wave, 3);
        EXPECT_FALSE(fs::exists(file.string() + ".bad"));
    }
}

// A file the game cannot read may still be the player's record: the next record keeps it
// beside the new file, under the record file's name with ".bad" added.
TEST_F(BestResultTest, ARecordKeepsAFileItCannotReadAsBad) {
    struct Case {
        const char* name;
        Difficulty difficulty;
        std::function<void(const fs::path&)> make;
        std::function<void(const fs::path&)> check;
    };
    const auto damaged = [](const fs::path& at) {
        fs::create_directories(at.parent_path());
        std::ofstream(at) << "3 27 kills\n";
    };
    const auto hasDamagedText = [](const fs::path& bad) {
        EXPECT_EQ(BestResultTest::readText(bad), "3 27 kills\n");
    };
    const Case cases[] = {
        {"a damaged Normal file", Difficulty::normal, damaged, hasDamagedText},
        {"a damaged Hard file", Difficulty::hard, damaged, hasDamagedText},
        {"a folder in the file's place", Difficulty::normal,
         [](const fs::path& at) { fs::create_directories(at / "inside"); },
         [](const fs::path& bad) { EXPECT_TRUE(fs::is_directory(bad / "inside")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        const fs::path recordFile = bestResultFileOf(file, c.difficulty);
        c.make(recordFile);
        std::optional<GameResult> kept;
        EXPECT_EQ(printed([&] { kept = recordBestResult(recordFile, {2, 9}); }), "");
        EXPECT_EQ(readText(recordFile), "2 9\n");
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->wave, 2);
        fs::path bad = recordFile;
        bad += ".bad";
        EXPECT_EQ(bad.filename(), recordFile.filename().string() + ".bad");
        c.check(bad);
        // A good file is replaced by a better result with nothing kept: the .bad stays as it was.
        fs::remove_all(bad);
        EXPECT_EQ(printed([&] { kept = recordBestResult(recordFile, {3, 1}); }), "");
        EXPECT_EQ(readText(recordFile), "3 1\n");
        EXPECT_FALSE(fs::exists(bad));
    }
}

TEST_F(BestResultTest, UnreadableFileCountsAsNoBestWithOneLine) {
    fs::create_directories(file); // a folder where the file should be
    std::optional<GameResult> read{GameResult{1, 1}};
    EXPECT_EQ(printed([&] { read = readBestResult(file); }),
              "Best result: cannot read " + file.string() +
                  " (Is a directory); starting with none\n");
    EXPECT_FALSE(read);
}

TEST_F(BestResultTest, FolderThatCannotBeWrittenGivesOneLineAndKeepsTheOldFile) {
    struct Case {
        const char* name;
        fs::path target;
        std::string reason;
    };
    // A regular file where the folder should be stops root as well as anybody else.
    std::ofstream(folder / "in-the-way") << "x";
    const Case cases[] = {
        {"a file in the way of the folder", folder / "in-the-way" / "quarantor" / "best",
         "Not a directory"},
        {"a file system that holds no new files", fs::path("/proc/quarantor/best"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool written = true;
        const std::string output = printed([&] { written = writeBestResult(c.target, {2, 9}); });
        EXPECT_FALSE(written);
        const std::string start = "Best result: cannot write " + c.target.string() + " (";
        EXPECT_EQ(output.rfind(start, 0), 0u) << output;
        EXPECT_NE(output.find(c.reason + "); the game goes on\n"), std::string::npos) << output;
    }
}

// Root writes into read-only folders, so as root the write runs in a child process that has
// given up root for "nobody"; its output comes back through a pipe.
struct WriteOutcome {
    bool written = false;
    std::string output;
};

WriteOutcome writeAsAnOrdinaryUser(const fs::path& file, const GameResult& result) {
    if (::geteuid() != 0) {
        WriteOutcome outcome;
        ::testing::internal::CaptureStdout();
        outcome.written = writeBestResult(file, result);
        outcome.output = ::testing::internal::GetCapturedStdout();
        return outcome;
    }
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(channel[1], STDOUT_FILENO);
        ::close(channel[0]);
        constexpr uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(2);
        }
        const bool written = writeBestResult(file, result);
        std::cout.flush();
        ::_exit(written ? 1 : 0);
    }
    ::close(channel[1]);
    WriteOutcome outcome;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        outcome.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become nobody";
    outcome.written = WIFEXITED(status) && WEXITSTATUS(status) == 1;
    return outcome;
}

TEST_F(BestResultTest, ReadOnlyFolderGivesOneLineAndKeepsTheOldFile) {
    ASSERT_TRUE(writeBestResult(file, {4, 40}));
    // Readable and searchable by everybody, writable by nobody.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    const WriteOutcome outcome = writeAsAnOrdinaryUser(file, {5, 50});
    EXPECT_EQ(outcome.output, "Best result: cannot write " + file.string() +
                                  " (Permission denied); the game goes on\n");
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(readText(), "4 40\n");
    EXPECT_EQ(strayFiles(), 0u);
}

TEST_F(BestResultTest, ARecordReadsTheFileAgainAndKeepsOnlyABetterResult) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        GameResult result;
        const char* after;
        GameResult kept;
    };
    const Case cases[] = {
        {"no file yet", std::nullopt, {2, 9}, "2 9\n", {2, 9}},
        {"a damaged file", "rubbish", {2, 9}, "2 9\n", {2, 9}},
        {"a worse result in the file", "1 40\n", {2, 9}, "2 9\n", {2, 9}},
        {"the same result in the file", "2 9\n", {2, 9}, "2 9\n", {2, 9}},
        {"a better result in the file", "3 1\n", {2, 9}, "3 1\n", {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        if (c.before) {
            writeText(*c.before);
        }
        std::optional<GameResult> kept;
        EXPECT_EQ(printed([&] { kept = recordBestResult(file, c.result); }), "");
        EXPECT_EQ(readText(), c.after);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->wave, c.kept.wave);
        EXPECT_EQ(kept->kills, c.kept.kills);
        EXPECT_TRUE(fs::exists(lockFileOf(file)));
    }
}

// A game holding the lock writes a better result meanwhile: the record waiting for the lock
// reads the file only once it has it, and keeps the better result.
TEST_F(BestResultTest, ARecordWaitsForTheLockAndDoesNotOverwriteABetterOne) {
    writeText("1 1\n");
    const int lock = ::open(lockFileOf(file).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    std::optional<GameResult> kept;
    std::thread waiting([&] { kept = recordBestResult(file, {2, 9}); });
    ASSERT_TRUE(writeBestResult(file, {5, 50}));
    ::close(lock);
    waiting.join();
    EXPECT_EQ(readText(), "5 50\n");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->wave, 5);
}

// Games ending at once, each a process of its own: whatever order they run in, the best stays.
TEST_F(BestResultTest, GamesRecordingAtOnceLeaveTheBestOfThem) {
    constexpr int games = 6;
    constexpr int recordsEach = 20;
    std::cout.flush();
    std::vector<pid_t> children;
    for (int game = 0; game < games; ++game) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int record = 0; record < recordsEach; ++record) {
                // Interleaved, so that better and worse results come from every game.
                recordBestResult(file, {record, game});
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(readText(), std::to_string(recordsEach - 1) + " " + std::to_string(games - 1) + "\n");
}

class BestResultKeeperTest : public BestResultTest {
  protected:
    ecs::registry registry;
    ecs::entity game = ecs::null;

    // A game as the restart step makes it, then played to the given result.
    void newGame() {
        if (game != ecs::null) {
            registry.destroy(game);
        }
        game = registry.create();
        registry.emplace<GameState>(game);
    }
    void reach(int wave, int kills) {
        registry.get<GameState>(game).wave = wave;
        registry.get<GameState>(game).kills = kills;
    }
    std::optional<GameResult> shownBest(Difficulty difficulty = Difficulty::normal) {
        const ecs::entity holder = registry.view<BestResult>().front();
        return holder == ecs::null ? std::nullopt : registry.get<BestResult>(holder).of(difficulty);
    }
};

TEST_F(BestResultKeeperTest, OneUpdatePerGameThatEnds) {
    newGame();
    std::optional<BestResultKeeper> keeper;
    EXPECT_EQ(printed([&] { keeper.emplace(registry, file); }),
              "Best result: none yet, no file at " + file.string() + "\n");
    EXPECT_FALSE(shownBest());
    keeper->followGame(registry, false); // the start screen

    // First game: dies at wave 2 with 14 kills; the death screen's frames follow.
    keeper->followGame(registry, true);
    reach(2, 14);
    keeper->followGame(registry, false);
    ASSERT_TRUE(shownBest());
    EXPECT_EQ(shownBest()->wave, 2);
    EXPECT_EQ(readText(), "2 14\n");
    reach(9, 99); // nothing counts once the game has ended
    for (int i = 0; i < 5; ++i) {
        keeper->followGame(registry, false);
    }
    EXPECT_EQ(readText(), "2 14\n");

    // A worse game and a tie keep the best; a better one replaces it.
    struct Case {
        GameResult result;
        const char* kept;
    };
    for (const Case& c : {Case{{1, 30}, "2 14\n"}, Case{{2, 14}, "2 14\n"}, Case{{2, 15}, "2 15\n"},
                          Case{{3, 20}, "3 20\n"}}) {
        newGame();
        keeper->followGame(registry, true);
        reach(c.result.wave, c.result.kills);
        keeper->followGame(registry, false);
        EXPECT_EQ(readText(), c.kept);
    }

    // A game restarted in play never ended: its result does not count.
    newGame();
    keeper->followGame(registry, true);
    reach(7, 70);
    newGame();
    keeper->followGame(registry, true);
    EXPECT_EQ(readText(), "3 20\n");

    // The next run starts from the file.
    ecs::registry nextRun;
    EXPECT_EQ(printed([&] { BestResultKeeper next(nextRun, file); }), "");
    const ecs::entity holder = nextRun.view<BestResult>().front();
    ASSERT_NE(holder, ecs::null);
    ASSERT_TRUE(nextRun.get<BestResult>(holder).of(Difficulty::normal));
    EXPECT_EQ(nextRun.get<BestResult>(holder).of(Difficulty::normal)->wave, 3);
    EXPECT_EQ(nextRun.get<BestResult>(holder).of(Difficulty::normal)->kills, 20);
}

// The file of the days before difficulties is Normal's record; each other difficulty keeps its
// own beside it, and a game counts only against the records of its own difficulty.
TEST_F(BestResultKeeperTest, EachDifficultyKeepsItsOwnRecord) {
    writeText("3 40\n");
    newGame();
    BestResultKeeper keeper(registry, file);
    ASSERT_TRUE(shownBest(Difficulty::normal));
    EXPECT_EQ(shownBest(Difficulty::normal)->kills, 40);
    EXPECT_FALSE(shownBest(Difficulty::hard));

    registry.get<GameState>(game).difficulty = Difficulty::hard;
    keeper.followGame(registry, true);
    reach(1, 7); // worse than Normal's record, yet Hard's first
    keeper.followGame(registry, false);
    EXPECT_EQ(readText(), "3 40\n");
    const fs::path hardFile = bestResultFileOf(file, Difficulty::hard);
    EXPECT_EQ(hardFile.filename(), "best-hard");
    EXPECT_EQ(readText(hardFile), "1 7\n");
    ASSERT_TRUE(shownBest(Difficulty::hard));
    EXPECT_EQ(shownBest(Difficulty::hard)->kills, 7);
    EXPECT_FALSE(shownBest(Difficulty::easy));

    ecs::registry nextRun;
    EXPECT_EQ(printed([&] { BestResultKeeper next(nextRun, file); }), "");
    const BestResult& best = nextRun.get<BestResult>(nextRun.view<BestResult>().front());
    ASSERT_TRUE(best.of(Difficulty::hard));
    EXPECT_EQ(best.of(Difficulty::hard)->wave, 1);
    EXPECT_EQ(best.of(Difficulty::normal)->wave, 3);
    EXPECT_FALSE(best.of(Difficulty::easy));
}

TEST_F(BestResultKeeperTest, AGameInWhichFlyModeWasUsedIsNoRecord) {
    newGame();
    BestResultKeeper keeper(registry, file);
    keeper.followGame(registry, true);
    reach(3, 30);
    registry.get<GameState>(game).flew = true;
    EXPECT_EQ(printed([&] { keeper.followGame(registry, false); }), "");
    EXPECT_FALSE(shownBest());
    EXPECT_FALSE(fs::exists(file));
}

// Another game, running at the same time, kept a better result since this one started: the
// file keeps it, and the death screen shows it as the best.
TEST_F(BestResultKeeperTest, ABetterRecordOfAnotherGameStandsAndIsShown) {
    writeText("1 5\n");
    newGame();
    BestResultKeeper keeper(registry, file);
    keeper.followGame(registry, true);
    reach(2, 9);
    writeText("4 44\n");
    keeper.followGame(registry, false);
    EXPECT_EQ(readText(), "4 44\n");
    ASSERT_TRUE(shownBest());
    EXPECT_EQ(shownBest()->wave, 4);
    EXPECT_EQ(shownBest()->kills, 44);
}

TEST_F(BestResultKeeperTest, StartingUpRemovesOnlyTheTemporaryFilesOfAnInterruptedWrite) {
    writeText("2 9\n");
    const fs::path quarantor = file.parent_path();
    for (const char* name : {"best.Ab3dE9", "best.000000", "best.lock", "best.tmp", "best.Ab3dE9x",
                             "other.Ab3dE9", "best.Ab-dE9"}) {
        std::ofstream(quarantor / name) << "x";
    }
    newGame();
    BestResultKeeper keeper(registry, file);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(quarantor)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"best", "best.Ab-dE9", "best.Ab3dE9x", "best.lock",
                                              "best.tmp", "other.Ab3dE9"}));
    ASSERT_TRUE(shownBest());
    EXPECT_EQ(shownBest()->wave, 2);
}

TEST_F(BestResultKeeperTest, AFileThatCannotBeWrittenStillShowsTheBestOfThisRun) {
    std::ofstream(folder / "in-the-way") << "x";
    newGame();
    std::optional<BestResultKeeper> keeper;
    printed([&] { keeper.emplace(registry, folder / "in-the-way" / "quarantor" / "best"); });
    keeper->followGame(registry, true);
    reach(1, 6);
    EXPECT_NE(printed([&] { keeper->followGame(registry, false); }), "");
    ASSERT_TRUE(shownBest());
    EXPECT_EQ(shownBest()->kills, 6);
}

TEST_F(BestResultKeeperTest, WithoutAFolderTheBestIsKeptForThisRunOnly) {
    newGame();
    std::optional<BestResultKeeper> keeper;
    EXPECT_EQ(printed([&] { keeper.emplace(registry, std::nullopt); }),
              "Best result: neither XDG_DATA_HOME nor HOME is set; the best result is not kept\n");
    keeper->followGame(registry, true);
    reach(1, 3);
    EXPECT_EQ(printed([&] { keeper->followGame(registry, false); }), "");
    ASSERT_TRUE(shownBest());
    EXPECT_EQ(shownBest()->kills, 3);
}

} // namespace
