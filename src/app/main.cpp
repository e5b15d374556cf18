// Entry point: answers --help and --version, finds the game's data, reads the settings, seeds
// the one random generator, runs the game, or the timedemo when asked.
#include "app/command_line.hpp"
#include "app/data_directory.hpp"
#include "app/game.hpp"
#include "app/timedemo.hpp"
#include "platform/player_settings.hpp"
#include "platform/settings.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

int main(int argc, char* argv[]) {
    CommandLine commandLine = parseCommandLine(argc, argv);
    if (const std::optional<int> exitCode = answerCommandLine(commandLine, std::cout, std::cerr)) {
        return *exitCode;
    }
    // Pictures named on the command line are saved where the player stands, not in the data
    // folder the game is about to enter.
    for (FrameShot& shot : commandLine.timedemo.shots) {
        shot.file = std::filesystem::absolute(shot.file).string();
    }
    enterDataDirectory(); // every path below is relative to the folder that holds Resources/
    loadSettings();
    if (commandLine.action == CommandLineAction::timedemo) {
        return runTimedemo(commandLine.timedemo);
    }
    const PlayerSettings playerSettings = loadPlayerSettings();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    {
        Game game(playerSettings);
        game.run();
    }
    return 0;
}
