// Reading, checking and playing a recorded game; the verdict as one line.
#include "app/replay_playback.hpp"

#include "app/build_info.hpp"
#include "app/frame_events.hpp"
#include "app/game.hpp"
#include "app/rules_fingerprint.hpp"
#include "gameplay/best_result_keeper.hpp"
#include "input/scripted_input.hpp"
#include "replay/replay_file.hpp"

#include <GLFW/glfw3.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr int verified = 0;
constexpr int notVerified = 1;
constexpr int unusable = 2;

// Padded to 16 digits, so 255 becomes 00000000000000ff and two hashes line up digit by digit.
std::string hex(std::uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%016" PRIx64, value);
    return text;
}

// For reading only: verdict() compares the results themselves. Times of 61.231 and 61.234 both
// print as 61.23, so two results that differ can look alike here.
std::string resultText(const ReplayResult& result) {
    char text[256];
    std::snprintf(text, sizeof(text), "wave=%d kills=%d shots=%d hits=%d seconds=%.2f flew=%s",
                  result.wave, result.kills, result.shots, result.hits,
                  static_cast<double>(result.gameSeconds), result.flew ? "yes" : "no");
    return std::string(text) + " state=" + hex(result.stateHash);
}

// The recording, when this build can play it; otherwise the line that says why not.
std::optional<Replay> playableReplay(const std::filesystem::path& file, std::ostream& out) {
    ReadOutcome<Replay> read = readReplay(file);
    if (!read.value) {
        out << "replay: cannot read " << file.string() << ": " << read.refusal << std::endl;
        return std::nullopt;
    }
    const ReplayHeader& header = read.value->header;
    const std::uint64_t fingerprint = rulesFingerprint();
    // Checked before any frame is played, since other rules could bring the same inputs to another
    // end.
    if (header.gameVersion != quarantorVersion || header.rulesFingerprint != fingerprint) {
        out << "replay: " << file.string() << " comes from another build (version "
            << header.gameVersion << ", rules " << hex(header.rulesFingerprint)
            << "; this build: version " << quarantorVersion << ", rules " << hex(fingerprint) << ")"
            << std::endl;
        return std::nullopt;
    }
    // All frames are checked up front, so that playback never begins on a file with a bad one. The
    // line counts from 1: index 0 is frame 1.
    for (std::size_t i = 0; i < read.value->frames.size(); ++i) {
        if (!unpackFrameEvents(read.value->frames[i].events)) {
            out << "replay: cannot read " << file.string() << ": frame " << i + 1
                << " holds events no game writes" << std::endl;
            return std::nullopt;
        }
    }
    // Moved explicitly, because a member of a local is not moved on return by itself; the frames
    // would be copied.
    return std::move(read.value);
}

// Starts from the default settings and takes only the window and the brightness from the shipped
// ones.
PlayerSettings playbackSettings(const PlayerSettings& shipped) {
    PlayerSettings settings;
    settings.display = shipped.display;
    settings.view.brightness = shipped.view.brightness;
    // With vsync on, each frame could wait for the monitor and hold verification to its refresh
    // rate.
    settings.vsync = false;
    return settings;
}

// The result alone is not enough: a playback stopped early, or one whose recording ran out, is not
// verified even if the numbers agree.
int verdict(Game& game, const Replay& replay, bool reachedEnd, std::ostream& out) {
    const ReplayResult played = game.result();
    if (reachedEnd && !game.recordingRanOut() && played == replay.result) {
        out << "replay verified: " << resultText(played) << std::endl;
        return verified;
    }
    out << "replay not verified: " << (reachedEnd ? "played " : "stopped early at ")
        << resultText(played) << "; the file claims " << resultText(replay.result) << std::endl;
    return notVerified;
}

// How the watcher steers the pace; read from the window's keys between frames.
struct Pace {
    bool paused = false;
    double speed = 1.0;
    // The key as the last frame saw it, so that holding P over many frames toggles the pause once.
    bool pausePressed = false;
};

void followPaceKeys(GLFWwindow* window, Pace& pace) {
    const bool pausePressed = glfwGetKey(window, GLFW_KEY_P) == GLFW_PRESS;
    if (pausePressed && !pace.pausePressed) {
        pace.paused = !pace.paused;
    }
    pace.pausePressed = pausePressed;
    // With several of these keys down the last in the list wins: 1 and 4 together give speed 4.
    for (const auto& [key, speed] :
         {std::pair{GLFW_KEY_1, 1.0}, std::pair{GLFW_KEY_2, 2.0}, std::pair{GLFW_KEY_4, 4.0}}) {
        if (glfwGetKey(window, key) == GLFW_PRESS) {
            pace.speed = speed;
        }
    }
    if (glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_PRESS) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
}

int play(const std::filesystem::path& file, const PlayerSettings& shipped, std::ostream& out,
         bool paced) {
    std::optional<Replay> replay = playableReplay(file, out);
    if (!replay) {
        return unusable;
    }
    ScriptedInput nobody; // every answer comes from the recording
    Game game(playbackSettings(shipped), replay->header.seed, &nobody);
    holdBestResults(game.entities()); // as the game at the keys made it, last of its start-up
    FrameObserver unobserved;
    Pace pace;
    // Counts the frames played; equal to the recording's length, it means the end was reached,
    // which an empty recording does at once.
    std::size_t next = 0;
    while (next < replay->frames.size() && glfwWindowShouldClose(game.window()) == GLFW_FALSE) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (paced) {
            followPaceKeys(game.window(), pace);
        }
        // Events are still polled, so that P, Escape and closing the window work during a pause.
        // The short sleep keeps the loop from spinning, and next stays where it is.
        if (pace.paused) {
            game.pollEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            continue;
        }
        ReplayFrame& frame = replay->frames[next++];
        game.playRecordedFrame(frame, unobserved);
        game.pollEvents();
        if (paced) {
            // Measured from the frame's start, so the time spent playing it counts: a dt of 0.016
            // at speed 4 ends 4 ms after frameStart. A frame that took longer is not waited for,
            // and the delay is not made up later.
            std::this_thread::sleep_until(
                frameStart +
                std::chrono::duration<double>(static_cast<double>(frame.dt) / pace.speed));
        }
    }
    return verdict(game, *replay, next == replay->frames.size(), out);
}

} // namespace

// Unpaced, so the pace keys are not read here; closing the window still ends the run, as not
// verified if frames remain.
int verifyReplay(const std::filesystem::path& file, const PlayerSettings& shipped,
                 std::ostream& out) {
    return play(file, shipped, out, false);
}

int watchReplay(const std::filesystem::path& file, const PlayerSettings& shipped,
                std::ostream& out) {
    return play(file, shipped, out, true);
}
