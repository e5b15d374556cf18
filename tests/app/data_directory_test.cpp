// The data search: the order of the places, each named once, the first that holds Resources/
// wins, and the line that names them all when none does. The probe is a set of folders, so no
// test depends on where the repository or the test program happens to be.
#include "app/data_directory.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Places = std::vector<fs::path>;

// Both install places are the same for every case, so the expected lists differ only through the
// arguments. A null dataVariable stands for a variable that is not set.
DataSearchStart startIn(const char* workingDirectory, const char* executable,
                        const char* dataVariable = nullptr) {
    DataSearchStart start;
    start.dataVariable = dataVariable;
    start.workingDirectory = workingDirectory;
    start.executable = executable;
    start.installLocation = "/usr/share/quarantor";
    // This path is relative to the folder of the program: for /opt/q/build/src/app/quarantor it
    // gives /opt/q/build/src/share/quarantor.
    start.installFromProgram = "../share/quarantor";
    return start;
}

// The set replaces the disk: a folder holds Resources/ exactly when its path is in the set. The
// set's own sorting has no effect on which candidate wins.
std::optional<fs::path> findAmong(const Places& candidates, const std::set<fs::path>& holding) {
    return findDataDirectory(candidates,
                             [&holding](const fs::path& dir) { return holding.count(dir) > 0; });
}

TEST(DataDirectoryTest, PlacesComeInTheGamesOrder) {
    // The variable comes first, then the working directory, the program's folder and each parent
    // up to the root, the fixed install location, and last the place relative to the program.
    const Places expected{"/home/ann/data",
                          "/home/ann",
                          "/opt/q/build/src/app",
                          "/opt/q/build/src",
                          "/opt/q/build",
                          "/opt/q",
                          "/opt",
                          "/",
                          "/usr/share/quarantor",
                          "/opt/q/build/src/share/quarantor"};
    EXPECT_EQ(dataDirectoryCandidates(
                  startIn("/home/ann", "/opt/q/build/src/app/quarantor", "/home/ann/data")),
              expected);
}

TEST(DataDirectoryTest, CasesOfTheVariableAndOfPlacesNamedTwice) {
    struct Case {
        const char* name;
        DataSearchStart start;
        Places expected;
    };
    // A place reached twice keeps its first position. For /usr/games/quarantor, ../share/quarantor
    // resolves to /usr/share/quarantor, which is already listed as the install location, so the
    // list ends there. For a program in the root folder, going up stays at the root and gives
    // /share/quarantor. Empty paths add no places, which leaves the install location alone.
    const Case cases[] = {
        {"unset variable",
         startIn("/w", "/usr/games/quarantor"),
         {"/w", "/usr/games", "/usr", "/", "/usr/share/quarantor"}},
        {"empty variable counts as unset",
         startIn("/w", "/usr/games/quarantor", ""),
         {"/w", "/usr/games", "/usr", "/", "/usr/share/quarantor"}},
        {"relative variable is taken from the working directory",
         startIn("/w", "/usr/games/quarantor", "data"),
         {"/w/data", "/w", "/usr/games", "/usr", "/", "/usr/share/quarantor"}},
        {"working directory that is the program's folder",
         startIn("/b/app", "/b/app/quarantor"),
         {"/b/app", "/b", "/", "/usr/share/quarantor", "/b/share/quarantor"}},
        {"program in the root folder",
         startIn("/w", "/quarantor"),
         {"/w", "/", "/usr/share/quarantor", "/share/quarantor"}},
        {"unknown program and working directory", startIn("", ""), {"/usr/share/quarantor"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataDirectoryCandidates(c.start), c.expected) << c.name;
    }
}

TEST(DataDirectoryTest, FirstPlaceHoldingResourcesWins) {
    const Places candidates = dataDirectoryCandidates(
        startIn("/home/ann", "/opt/q/build/src/app/quarantor", "/home/ann/data"));
    // All three folders hold the data, so the order of the candidates decides, and the variable's
    // folder is first.
    EXPECT_EQ(findAmong(candidates, {"/home/ann/data", "/home/ann", "/opt/q"}), "/home/ann/data");
    EXPECT_EQ(findAmong(candidates, {"/home/ann", "/opt/q"}), "/home/ann");
    // /opt/q is found by climbing three levels from /opt/q/build/src/app, before the install
    // location gets its turn.
    EXPECT_EQ(findAmong(candidates, {"/opt/q", "/usr/share/quarantor"}), "/opt/q");
    // /elsewhere is in the set but is not a candidate, so it can't be chosen.
    EXPECT_EQ(findAmong(candidates, {"/usr/share/quarantor", "/elsewhere"}),
              "/usr/share/quarantor");
    EXPECT_EQ(findAmong(candidates, {"/elsewhere"}), std::nullopt);
}

TEST(DataDirectoryTest, InstallMovedToAnotherPrefixIsFoundBesideTheProgram) {
    // The program's folder is /home/ann/.local/games, so ../share/quarantor leads to
    // /home/ann/.local/share/quarantor, although the fixed install location still names
    // /usr/share/quarantor.
    const Places candidates =
        dataDirectoryCandidates(startIn("/", "/home/ann/.local/games/quarantor"));
    EXPECT_EQ(findAmong(candidates, {"/home/ann/.local/share/quarantor"}),
              "/home/ann/.local/share/quarantor");
}

TEST(DataDirectoryTest, NotFoundLineNamesEveryPlaceOnOneLine) {
    const std::string line =
        dataDirectoryNotFoundMessage({"/w/data", "/w", "/usr/share/quarantor"});
    EXPECT_EQ(line, "Failed to find Resources/ in /w/data, /w, /usr/share/quarantor "
                    "(set QUARANTOR_DATA to the folder that holds it)");
}

TEST(DataDirectoryTest, ProbeWantsAResourcesFolder) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folders.
    const fs::path root =
        fs::temp_directory_path() / ("data_directory_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "with/Resources");
    fs::create_directories(root / "file");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // probe looks. A plain file named Resources must not count as the folder.
    std::ofstream(root / "file/Resources") << "not a folder";
    EXPECT_TRUE(holdsResources(root / "with"));
    EXPECT_FALSE(holdsResources(root / "file"));
    EXPECT_FALSE(holdsResources(root / "missing"));
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this removal.
    fs::remove_all(root);
}

} // namespace
