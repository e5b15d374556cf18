// Entry point: reads the settings, seeds the one random generator, runs the game.
#include "app/game.hpp"
#include "app/platform/player_settings.hpp"
#include "app/platform/settings.hpp"

#include <cstdlib>
#include <ctime>

int main() {
    loadSettings();
    const PlayerSettings playerSettings = loadPlayerSettings();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    {
        Game game(playerSettings);
        game.run();
    }
    return 0;
}
