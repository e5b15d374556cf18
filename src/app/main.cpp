// Entry point: answers --help and --version, finds the game's data, reads the settings, seeds
// the one random generator, runs the game.
#include "app/command_line.hpp"
#include "app/data_directory.hpp"
#include "app/game.hpp"
#include "platform/player_settings.hpp"
#include "platform/settings.hpp"

#include <cstdlib>
#include <ctime>
#include <iostream>

int main(int argc, char* argv[]) {
    if (const std::optional<int> exitCode =
            answerCommandLine(parseCommandLine(argc, argv), std::cout, std::cerr)) {
        return *exitCode;
    }
    enterDataDirectory(); // every path below is relative to the folder that holds Resources/
    loadSettings();
    const PlayerSettings playerSettings = loadPlayerSettings();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    {
        Game game(playerSettings);
        game.run();
    }
    return 0;
}
