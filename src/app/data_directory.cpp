// The data search: a pure list of places and a probe over them, then one change of the working
// directory before anything is loaded.
#include "app/data_directory.hpp"

#include "app/build_info.hpp"
#include "platform/diagnostics.hpp"
#include "platform/fatal_exit.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

// Works out where the game's data may lie and moves the process there. enterDataDirectory gathers
// the starting points, has them turned into an ordered list without duplicates, and takes the
// first place the probe accepts. The list and the choice depend only on their arguments, so both
// can be run without a real file system. The working directory changes last, since relative
// candidates are resolved against the old one.
std::vector<fs::path> dataDirectoryCandidates(const DataSearchStart& start) {
    std::vector<fs::path> candidates;
    const auto add = [&candidates](const fs::path& place) {
        if (!place.empty() &&
            std::find(candidates.begin(), candidates.end(), place) == candidates.end()) {
            candidates.push_back(place);
        }
    };
    if (start.dataVariable != nullptr && *start.dataVariable != '\0') {
        // An absolute value replaces the left side of the join, so "/opt/data" stays as it is
        // while "data" lands below the working directory.
        add(start.workingDirectory / start.dataVariable);
    }
    add(start.workingDirectory);
    // A build tree keeps the program a few folders below the repository that holds Resources/.
    for (fs::path folder = start.executable.parent_path(); !folder.empty();) {
        // For /home/a/build/game this adds /home/a/build, /home/a, /home and /. A relative path
        // ends the loop with an empty parent instead.
        add(folder);
        fs::path up = folder.parent_path();
        if (up == folder) {
            break; // the root is its own parent
        }
        folder = std::move(up);
    }
    add(start.installLocation);
    if (!start.executable.empty() && !start.installFromProgram.empty()) {
        // Duplicates are found by comparing paths, not by asking the disk. Folding the dots turns
        // /usr/games/../share/quarantor into /usr/share/quarantor, which can then match the
        // configured location.
        add((start.executable.parent_path() / start.installFromProgram).lexically_normal());
    }
    return candidates;
}

std::optional<fs::path> findDataDirectory(const std::vector<fs::path>& candidates,
                                          const std::function<bool(const fs::path&)>& holds) {
    for (const fs::path& candidate : candidates) {
        if (holds(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string dataDirectoryNotFoundMessage(const std::vector<fs::path>& candidates) {
    std::string message = "Failed to find Resources/ in ";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        message += (i == 0 ? "" : ", ") + candidates[i].string();
    }
    return message + " (set QUARANTOR_DATA to the folder that holds it)";
}

bool holdsResources(const fs::path& directory) {
    std::error_code error;
    // With the error code passed in, a folder that cannot be examined counts as a miss instead of
    // throwing and ending the search.
    return fs::is_directory(directory / "Resources", error);
}

void enterDataDirectory() {
    std::error_code error;
    DataSearchStart start;
    start.dataVariable = std::getenv("QUARANTOR_DATA");
    // A failed query here or on the next line gives an empty path, which the candidate list drops,
    // so error is not looked at.
    start.workingDirectory = fs::current_path(error);
    start.executable = fs::read_symlink("/proc/self/exe", error);
    start.installLocation = installedDataDirectory;
    start.installFromProgram = dataDirectoryFromProgram;

    const std::vector<fs::path> candidates = dataDirectoryCandidates(start);
    const std::optional<fs::path> found = findDataDirectory(candidates, holdsResources);
    if (!found) {
        // found is dereferenced below, so fatalExit must not return.
        diagnose(dataDirectoryNotFoundMessage(candidates));
        fatalExit();
    }
    fs::current_path(*found, error);
    if (error) {
        diagnose("Failed to enter " + found->string() + ": " + error.message());
        fatalExit();
    }
}
