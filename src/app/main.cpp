// Entry point: reads the settings, seeds the one random generator, runs the game.
#include "app/game.hpp"
#include "app/platform/settings.hpp"

#include <cstdlib>
#include <ctime>

int main() {
    loadSettings();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    {
        Game game;
        game.run();
    }
    return 0;
}
