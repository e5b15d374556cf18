// Finding the game's data from wherever it was started: the folder that holds Resources/
// becomes the working directory, so every path the game loads and prints stays "Resources/...".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the search starts from. Empty paths are places that could not be found out.
struct DataSearchStart {
    const char* dataVariable = nullptr; // $QUARANTOR_DATA; null or empty when unset
    std::filesystem::path workingDirectory;
    std::filesystem::path executable;         // the running program, from /proc/self/exe
    std::filesystem::path installLocation;    // <prefix>/share/quarantor
    std::filesystem::path installFromProgram; // the same, relative to <prefix>/games
};

// Every folder to try, in the game's order, each named once: $QUARANTOR_DATA (taken relative
// to the working directory), the working directory, the executable's folder and each of its
// parents up to /, the configured install location, and the install location seen from the
// executable's folder.
std::vector<std::filesystem::path> dataDirectoryCandidates(const DataSearchStart& start);

// The first candidate that the probe says holds Resources/.
std::optional<std::filesystem::path>
findDataDirectory(const std::vector<std::filesystem::path>& candidates,
                  const std::function<bool(const std::filesystem::path&)>& holdsResources);

// The one line printed when no candidate holds Resources/.
std::string dataDirectoryNotFoundMessage(const std::vector<std::filesystem::path>& candidates);

// The probe on the real file system: directory/Resources is a folder.
bool holdsResources(const std::filesystem::path& directory);

// Makes the folder that holds Resources/ the working directory; when there is none, prints
// the places it looked and ends the program with exit code 255.
void enterDataDirectory();
