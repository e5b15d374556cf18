// Entry point: answers --help and --version, finds the game's data, reads the shipped settings
// and the player's over them, chooses where the one random engine starts, runs the game, or the
// timedemo when asked.
#include "app/command_line.hpp"
#include "app/data_directory.hpp"
#include "app/game.hpp"
#include "app/random_seed.hpp"
#include "app/timedemo.hpp"
#include "app/timedemo_script.hpp"
#include "platform/player_config.hpp"
#include "platform/player_settings.hpp"
#include "platform/settings.hpp"

#include <filesystem>
#include <iostream>
#include <malloc.h>

namespace {

constexpr int largeBlockBytes = 128 * 1024;

} // namespace

int main(int argc, char* argv[]) {
    // Blocks of 128 KiB and more (decoded images and sounds, whole files) go back to the system
    // as soon as they are freed. Start-up decodes them on worker threads, and each thread's
    // arena would otherwise keep what it freed, for nothing but a higher peak of memory.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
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
    if (commandLine.action == CommandLineAction::timedemo) {
        // The scripted game is the same everywhere: the player's own settings stay out of it.
        loadSettings();
        return runTimedemo(commandLine.timedemo, commandLine.seed.value_or(TimedemoScript::seed));
    }
    PlayerConfig config(settingsPath, playerConfigPath());
    loadSettings(config.values());
    const PlayerSettings playerSettings = loadPlayerSettings(config.values());
    FULLSCREEN = playerSettings.display.mode == WindowMode::fullscreen;
    {
        Game game(playerSettings, commandLine.seed.value_or(clockSeed()), nullptr, &config);
        game.run();
    }
    return 0;
}
