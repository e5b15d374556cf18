// Command-line options and their texts. --help and --version answer without opening a window.
#include "app/command_line.hpp"

#include "app/build_info.hpp"

#include <string_view>

CommandLine parseCommandLine(int argc, const char* const argv[]) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            result.action = CommandLineAction::printHelp;
        } else if (argument == "--version") {
            if (result.action != CommandLineAction::printHelp) {
                result.action = CommandLineAction::printVersion;
            }
        } else {
            const bool option = argument.size() > 1 && argument.front() == '-';
            return {CommandLineAction::usageError,
                    (option ? "unknown option '" : "unexpected argument '") +
                        std::string(argument) + "'"};
        }
    }
    return result;
}

std::string usageText() {
    return "Usage: quarantor [OPTION]\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n";
}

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
           "  Escape               quit\n"
           "\n"
           "Environment:\n"
           "  QUARANTOR_DATA       the folder that holds Resources/ (the game's data and its\n"
           "                       settings.ini), looked in first; then the working\n"
           "                       directory, the program's folder and its parents, and\n"
           "                       " +
           std::string(installedDataDirectory) +
           "\n"
           "  XDG_DATA_HOME        your best game is kept in XDG_DATA_HOME/quarantor/best\n"
           "                       (~/.local/share/quarantor/best when it is not set)\n";
}

std::string versionText() {
    return std::string("quarantor ") + quarantorVersion + "\n";
}

std::optional<int> answerCommandLine(const CommandLine& commandLine, std::ostream& out,
                                     std::ostream& err) {
    switch (commandLine.action) {
    case CommandLineAction::play:
        return std::nullopt;
    case CommandLineAction::printHelp:
        out << helpText();
        return 0;
    case CommandLineAction::printVersion:
        out << versionText();
        return 0;
    case CommandLineAction::usageError:
        err << "quarantor: " << commandLine.error << "\n" << usageText();
        return 2;
    }
    return std::nullopt;
}
