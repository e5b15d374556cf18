// Entry point: answers --help and --version, finds the game's data, reads the shipped settings
// and the player's over them, chooses where the one random engine starts, runs the game, or the
// timedemo or a recorded game when asked.
#include "app/command_line.hpp"
#include "app/data_directory.hpp"
#include "app/game.hpp"
#include "app/random_seed.hpp"
#include "app/replay_playback.hpp"
#include "app/timedemo.hpp"
#include "app/timedemo_script.hpp"
#include "platform/huge_page_heap.hpp"
#include "settings/player_config.hpp"
#include "settings/player_settings.hpp"

#include <filesystem>
#include <iostream>
#include <malloc.h>

int main(int argc, char* argv[]) {
    // One malloc arena for every thread. Start-up decodes images on worker threads,
    // and an arena of their own would keep what they freed after the upload on top of the main
    // arena's memory; in the one arena, the next decode takes it again.
    mallopt(M_ARENA_MAX, 1);
    CommandLine commandLine = parseCommandLine(argc, argv);
    if (const std::optional<int> exitCode = answerCommandLine(commandLine, std::cout, std::cerr)) {
        return *exitCode;
    }
    // The game will start: from here on with huge pages for the heap (restarts once, in place).
    restartWithHugePageHeap(argv);
    // Pictures named on the command line are saved where the player stands, not in the data
    // folder the game is about to enter.
    for (FrameShot& shot : commandLine.timedemo.shots) {
        shot.file = std::filesystem::absolute(shot.file).string();
    }
    const std::filesystem::path replayFile =
        commandLine.replayFile.empty() ? std::filesystem::path()
                                       : std::filesystem::absolute(commandLine.replayFile);
    enterDataDirectory(); // every path below is relative to the folder that holds Resources/
    if (commandLine.action == CommandLineAction::timedemo) {
        // The scripted game is the same everywhere: the player's own settings stay out of it.
        return runTimedemo(commandLine.timedemo, commandLine.seed.value_or(TimedemoScript::seed),
                           loadPlayerSettings(shippedSettingsPath));
    }
    if (commandLine.action == CommandLineAction::verifyReplay) {
        return verifyReplay(replayFile, loadPlayerSettings(shippedSettingsPath), std::cout);
    }
    if (commandLine.action == CommandLineAction::watchReplay) {
        return watchReplay(replayFile, loadPlayerSettings(shippedSettingsPath), std::cout);
    }
    PlayerConfig config(shippedSettingsPath, playerConfigPath());
    const PlayerSettings playerSettings = loadPlayerSettings(config.values());
    {
        Game game(playerSettings, commandLine.seed.value_or(clockSeed()), nullptr, &config);
        game.run();
    }
    return 0;
}
