// The game's command line: a parse into a plain result, and every text the options print, so
// that the options and their descriptions live in one place.
#pragma once

#include "app/timedemo_options.hpp"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

enum class CommandLineAction {
    play,         // no options: the game from its start screen
    printHelp,    // -h, --help
    printVersion, // --version
    timedemo,     // --timedemo, with its shots and frame limit
    watchReplay,  // --replay FILE: a recorded game, shown as it was played
    verifyReplay, // --replay FILE --verify: a recorded game played back unseen and checked
    usageError,   // an option or argument the game does not know, or options that clash
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::play;
    std::string error;        // for usageError: what was wrong, as one line
    TimedemoOptions timedemo; // for timedemo
    // --seed N, for play and timedemo: where the random engine starts. Without it a game starts
    // from the clock and the timedemo from its own fixed seed.
    std::optional<std::uint32_t> seed{};
    std::string replayFile; // for watchReplay and verifyReplay: the recorded game's file
};

// argv[0] is the program name and is not looked at. A wrong argument anywhere wins over
// --help, which wins over --version, which wins over --replay or --timedemo, which win over play.
// Wrong arguments are also options that do not go together: --timedemo-shot and
// --timedemo-frames without --timedemo, --verify without --replay, --replay with --timedemo, and
// --replay with --seed (a recorded game keeps its own seed); --seed goes with the game and the
// timedemo alike. --replay takes a file that does not start with '-'. Of an option with a value
// given twice, the last one counts (--timedemo-shot adds a shot each time).
CommandLine parseCommandLine(int argc, const char* const argv[]);

// "Usage: ..." and the options, as printed after a usage error.
std::string usageText();
// What --help prints: a line on the game, the usage and options, the keys, the data folder.
std::string helpText();
// What --version prints.
std::string versionText();

// Prints what the parsed command line asks for and gives the exit code (0 after --help or
// --version, 2 after a usage error), or nothing when the game, the timedemo or a recorded game
// is to start.
std::optional<int> answerCommandLine(const CommandLine& commandLine, std::ostream& out,
                                     std::ostream& err);
