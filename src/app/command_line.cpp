// Command-line options and their texts. --help and --version answer without opening a window.
#include "app/command_line.hpp"

#include "app/build_info.hpp"
#include "app/random_seed.hpp"

#include <optional>
#include <string>
#include <utility>

namespace {

// What the arguments gave, before the rules between the options are checked.
struct GivenOptions {
    // These flags are only ever raised while parsing, so repeating one changes nothing, and the
    // order in which they were typed is lost.
    bool help = false;
    bool version = false;
    bool timedemo = false;
    bool verify = false;
    // Filled even when --timedemo itself is absent; clashBetween turns that combination down
    // afterwards.
    TimedemoOptions timedemoOptions;
    // Empty means that no --seed was given, which keeps it distinct from an explicit seed of 0.
    std::optional<std::uint32_t> seed;
    std::optional<std::string> replayFile;
};

// The error is the bare sentence, without program name or line end; answerCommandLine adds both
// when it prints it.
CommandLine usageError(std::string error) {
    CommandLine result;
    result.action = CommandLineAction::usageError;
    result.error = std::move(error);
    return result;
}

// Takes the value of --timedemo-shot or --timedemo-frames into options; the message for the
// player when the option does not take that value.
std::optional<std::string> takeTimedemoValue(const std::string& option, const std::string& value,
                                             TimedemoOptions& options) {
    if (option == "--timedemo-shot") {
        const std::optional<FrameShot> shot = parseFrameShot(value);
        if (!shot) {
            return "option '--timedemo-shot' takes N:FILE or last:FILE, N a frame from 1, not '" +
                   value + "'";
        }
        // Shots add up over repeated options, while a repeated --timedemo-frames, --seed or
        // --replay overwrites the earlier value.
        options.shots.push_back(*shot);
        return std::nullopt;
    }
    // Every option other than --timedemo-shot ends up here, so a new option with a value needs its
    // own branch before this point, or its value is read as a frame count.
    const std::optional<int> frames = parseFrameCount(value);
    if (!frames) {
        return "option '--timedemo-frames' takes a number of frames from 1, not '" + value + "'";
    }
    options.frameLimit = *frames;
    return std::nullopt;
}

// Takes the value of any option that has one; the message for the player when the option does
// not take that value.
std::optional<std::string> takeOptionValue(const std::string& option, const std::string& value,
                                           GivenOptions& given) {
    if (option == "--replay") {
        // An option where the file belongs is a forgotten file far more often than a file's name.
        if (value.empty() || value.front() == '-') {
            // With "--replay --verify" the value is "--verify", so the player gets this message
            // instead of a missing file later on. A file whose name does start with a dash can
            // still be given as "./-name". Only the text is checked here; the file is not opened.
            return "option '--replay' takes a file, not '" + value + "'";
        }
        given.replayFile = value;
        return std::nullopt;
    }
    // The timedemo options are handed on with only their own part of the given options, so the
    // code below deals with --seed alone.
    if (option != "--seed") {
        return takeTimedemoValue(option, value, given.timedemoOptions);
    }
    // A failed parse leaves the seed empty, as if none had been given, so the error has to be
    // returned at once. The upper limit in the message is the largest value 32 bits hold, 2^32 -
    // 1.
    given.seed = parseSeed(value);
    if (!given.seed) {
        return "option '--seed' takes a whole number from 0 to 4294967295, not '" + value + "'";
    }
    return std::nullopt;
}

// The message for the player when options were given that do not go together.
std::optional<std::string> clashBetween(const GivenOptions& given) {
    // A frame limit of 0 counts as "not given" here, which works because the option takes numbers
    // from 1 only. The check looks at the collected options, so "--timedemo-frames 10 --timedemo"
    // passes just as the reverse order does.
    if (!given.timedemo &&
        (!given.timedemoOptions.shots.empty() || given.timedemoOptions.frameLimit != 0)) {
        return "options '--timedemo-shot' and '--timedemo-frames' need '--timedemo'";
    }
    // Past this rule, verify implies a replay file, which is why chosenAction looks at verify only
    // inside its replay branch.
    if (given.verify && !given.replayFile) {
        return "option '--verify' needs '--replay'";
    }
    // The first broken rule decides the message: a replay given with both --timedemo and --seed is
    // reported here and the seed is not mentioned.
    if (given.replayFile && given.timedemo) {
        return "options '--replay' and '--timedemo' do not go together";
    }
    // Tests whether a seed is present, not its value, so "--seed 0" clashes as well.
    if (given.replayFile && given.seed) {
        return "option '--seed' does not go with '--replay': a recorded game keeps its own seed";
    }
    return std::nullopt;
}

// Expects options that clashBetween has passed. The order of the branches is the precedence: help
// wins over version, and both win over playing anything, so "--version --help" prints the help.
CommandLine chosenAction(GivenOptions given) {
    CommandLine result;
    if (given.help) {
        result.action = CommandLineAction::printHelp;
    } else if (given.version) {
        result.action = CommandLineAction::printVersion;
    } else if (given.replayFile) {
        result.action =
            given.verify ? CommandLineAction::verifyReplay : CommandLineAction::watchReplay;
        // The branch condition has already shown that the optional holds a name; given is this
        // function's own copy, so its contents can be moved out.
        result.replayFile = std::move(*given.replayFile);
    } else if (given.timedemo) {
        result.action = CommandLineAction::timedemo;
        result.timedemo = std::move(given.timedemoOptions);
        result.seed = given.seed;
    } else {
        // The action keeps the default that CommandLine starts with; only the seed is passed on,
        // empty if the player gave none.
        result.seed = given.seed;
    }
    return result;
}

} // namespace

// Collects all arguments first, then checks the rules between them, then picks one action. The
// first bad argument ends the parsing, even after --help: "--help --verify" is a usage error, not
// a help page.
CommandLine parseCommandLine(int argc, const char* const argv[]) {
    GivenOptions given;
    // argv[0] is the program's name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            given.help = true;
        } else if (argument == "--version") {
            given.version = true;
        } else if (argument == "--timedemo") {
            given.timedemo = true;
        } else if (argument == "--verify") {
            given.verify = true;
        } else if (argument == "--seed" || argument == "--timedemo-shot" ||
                   argument == "--timedemo-frames" || argument == "--replay") {
            // An option in last place has no value to read; for "--seed" alone, i is 1 and argc is
            // 2.
            if (i + 1 >= argc) {
                return usageError("option '" + argument + "' needs a value");
            }
            // The increment consumes the value, so the loop does not read it as an argument of its
            // own: for "--seed 5" the option is at 1, the value at 2, and the loop goes on at 3.
            std::optional<std::string> error = takeOptionValue(argument, argv[++i], given);
            if (error) {
                return usageError(std::move(*error));
            }
        } else {
            // Only the wording depends on this: a lone "-" counts as an unexpected argument, not
            // an option. The size test comes first because front() must not be called on an empty
            // argument. Arguments are compared whole, so "--seed=5" is an unknown option.
            const bool option = argument.size() > 1 && argument.front() == '-';
            return usageError((option ? "unknown option '" : "unexpected argument '") + argument +
                              "'");
        }
    }
    std::optional<std::string> clash = clashBetween(given);
    if (clash) {
        return usageError(std::move(*clash));
    }
    return chosenAction(std::move(given));
}

// Shown both in the full help and after a usage error. The ranges stated here repeat those in the
// parser's messages, so the two have to be changed together.
std::string usageText() {
    return "Usage: quarantor [OPTION]...\n"
           "\n"
           "Options:\n"
           "  -h, --help                print this help and exit\n"
           "      --version             print the version and exit\n"
           "      --timedemo            play a fixed, scripted game as fast as it can be drawn,\n"
           "                            print one line of frame figures and exit\n"
           "      --timedemo-shot N:FILE\n"
           "                            with --timedemo: save frame N (or 'last') as a PNG;\n"
           "                            may be given more than once\n"
           "      --timedemo-frames N   with --timedemo: end the run after N frames\n"
           "      --seed N              start the random generator from N (0 to 4294967295):\n"
           "                            the same seed makes the same chances on any machine;\n"
           "                            without it the clock chooses, the timedemo uses 1\n"
           "      --replay FILE         watch a recorded game\n"
           "      --replay FILE --verify\n"
           "                            play a recorded game back at full speed and check its\n"
           "                            result: exit 0 if it matches, 1 if it does not, 2 if\n"
           "                            the file cannot be read or comes from another build\n";
}

// Wraps usageText between the introduction and the key lists. The keys are fixed text and are not
// read from the bindings, so a changed default has to be edited here too.
std::string helpText() {
    return "Quarantor: a small first-person shooter. Shoot vaccine syringes from a crossbow\n"
           "at the infected who come at you in waves, and survive as many waves as you can.\n"
           "\n" +
           usageText() +
           "\n"
           "Keys:\n"
           "  Enter                start the game; restart it (at any time, and after you died)\n"
           "  W A S D              walk\n"
           "  Left Shift           run (fly fast in spectator mode)\n"
           "  Left Control         walk slowly (sink in spectator mode)\n"
           "  Space                jump (rise in spectator mode)\n"
           "  mouse                look around\n"
           "  left mouse button    shoot a syringe\n"
           "  middle mouse button  throw a book (grenade)\n"
           "  F5                   spectator mode on/off: fly freely, throw books without\n"
           "                       using them up\n"
           "  F1                   wireframe on/off\n"
           "  F2                   back-face culling on/off\n"
           "  F3                   frame rate on/off\n"
           "  F4                   HUD on/off\n"
           "  F6                   normal mapping on/off\n"
           "  P                    pause and resume the game (losing the focus pauses too)\n"
           "  Escape               in play and in any pause: the pause menu (Resume,\n"
           "                       Options, Restart, Quit); on a menu's page: back; on the\n"
           "                       start and death screens: quit. A game in progress ends\n"
           "                       only through the pause menu's Quit\n"
           "\n"
           "These are the default keys: Options -> Controls binds every action but Enter and\n"
           "F1-F6 to other keys, mouse buttons or pad inputs.\n"
           "\n"
           "Gamepad (standard layout; plug it in at any time):\n"
           "  left stick           walk, as far as it is pushed\n"
           "  right stick          look around\n"
           "  right trigger        shoot\n"
           "  left trigger         throw a book\n"
           "  A                    jump (rise in spectator mode)\n"
           "  B                    walk slowly (sink in spectator mode)\n"
           "  left stick pressed   run\n"
           "  Back                 fly mode on/off\n"
           "  Start                the pause menu, also in any pause (in a menu: back)\n"
           "  on a menu: d-pad or left stick, A, B  move, choose, go back\n"
           "\n"
           "Menus: the start, death and pause screens show a menu, and its Options pages\n"
           "(View, Sound, Display, Controls) change the settings at once. Arrows and Tab\n"
           "move, Enter or Space chooses (and takes or lets go of a slider), Escape goes\n"
           "back; the mouse works too.\n"
           "\n"
           "Environment:\n"
           "  QUARANTOR_DATA       the folder that holds Resources/ (the game's data and its\n"
           "                       settings.ini), looked in first; then the working\n"
           "                       directory, the program's folder and its parents, and\n"
           "                       " +
           std::string(installedDataDirectory) +
           "\n"
           "  XDG_DATA_HOME        your best game is kept in XDG_DATA_HOME/quarantor/best\n"
           "                       (~/.local/share/quarantor/best when it is not set)\n"
           "  XDG_CONFIG_HOME      the settings you change in the game are kept in\n"
           "                       XDG_CONFIG_HOME/quarantor/settings.ini\n"
           "                       (~/.config/quarantor/settings.ini when it is not set):\n"
           "                       only the keys you changed, over the shipped settings.ini;\n"
           "                       gamecontrollerdb.txt beside it adds pad mappings\n";
}

std::string versionText() {
    return std::string("quarantor ") + quarantorVersion + "\n";
}

// Gives the exit code when the command line is fully answered by printing, or nothing when the
// caller has to go on and run a game or a replay.
std::optional<int> answerCommandLine(const CommandLine& commandLine, std::ostream& out,
                                     std::ostream& err) {
    switch (commandLine.action) {
    case CommandLineAction::play:
    case CommandLineAction::timedemo:
    case CommandLineAction::watchReplay:
    case CommandLineAction::verifyReplay:
        return std::nullopt;
    case CommandLineAction::printHelp:
        out << helpText();
        return 0;
    case CommandLineAction::printVersion:
        out << versionText();
        return 0;
    case CommandLineAction::usageError:
        // Requested texts go to out, but a mistake goes to err, so it does not mix with output
        // that is being piped elsewhere.
        err << "quarantor: " << commandLine.error << "\n" << usageText();
        return 2;
    }
    // Each case above returns, so this is reached only by an action that has no case; it is then
    // left to the caller like the playing ones.
    return std::nullopt;
}
