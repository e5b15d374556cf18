// The timedemo's frame loop: the game's own frame with a fixed 1/60 s clock, the script in place
// of the window's input, and a stopwatch on the frame's steps. Every run of one build with one
// seed plays the same game: the random engine starts from it and no step reads the wall clock.
#include "app/timedemo.hpp"

#include "app/frame_shot.hpp"
#include "app/frame_stats.hpp"
#include "app/game.hpp"
#include "app/key_callback.hpp"
#include "app/timedemo_options.hpp"
#include "app/timedemo_script.hpp"
#include "components/game_state.hpp"
#include "components/player_components.hpp"
#include "components/transform.hpp"
#include "input/scripted_input.hpp"
#include "physics/physics_system.hpp"
#include "platform/diagnostics.hpp"
#include "settings/player_settings.hpp"

#include <GLFW/glfw3.h>

#include <chrono>
#include <iostream>
#include <optional>

namespace {

// One physics sub-step per frame, exactly.
constexpr float frameTime = PhysicsSystem::fixedSubStep;

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

std::optional<PlayerView> playerView(ecs::registry& registry) {
    std::optional<PlayerView> view;
    registry.view<Camera, Transform>().each([&view](const Camera& camera, const Transform& eye) {
        view = PlayerView{eye.position, camera.yaw, camera.pitch};
    });
    return view;
}

RunOutcome outcomeOf(Game& game) {
    RunOutcome outcome;
    game.entities().view<GameState>().each([&outcome](const GameState& state) {
        outcome.wave = state.wave;
        outcome.kills = state.kills;
    });
    outcome.bodies = game.bodyCount();
    return outcome;
}

// Saves the frame for every shot that asks for it; false if one could not be written.
bool takeShots(const TimedemoOptions& options, Game& game, int frame, bool last) {
    bool saved = true;
    for (const FrameShot& shot : options.shots) {
        const bool wanted = shot.frame == frame || (last && shot.frame == FrameShot::lastFrame);
        if (wanted && !saveFrame(game.window(), shot.file)) {
            diagnose("timedemo: could not write " + shot.file);
            saved = false;
        }
    }
    return saved;
}

// Times the steps of one frame, and saves it when a shot asks for it. Steps the frame skips (a
// window without area draws nothing) count as taking no time.
class FrameStopwatch final : public FrameObserver {
  public:
    FrameStopwatch(const TimedemoOptions& runOptions, Game& runGame, int frameNumber, int lastFrame)
        : options_(runOptions), game_(runGame), frame_(frameNumber), frameLimit_(lastFrame) {}

    void simulated() override {
        simulationEnd = Clock::now();
        state = outcomeOf(game_);
        renderScale = game_.renderScale();
        last = state.wave > TimedemoScript::lastWave || frame_ >= frameLimit_ ||
               glfwWindowShouldClose(game_.window()) != GLFW_FALSE;
        renderStart = renderEnd = swapStart = swapEnd = Clock::now();
    }

    // Reading the frame back makes the rasteriser finish the frame here rather than at the
    // swap; the read-back and the file are left out of the figures, so a saved frame counts
    // without most of its drawing (a handful of frames in thousands).
    void drawn() override {
        renderEnd = Clock::now();
        shotsSaved = takeShots(options_, game_, frame_, last);
        swapStart = swapEnd = Clock::now();
    }

    void presented() override { swapEnd = Clock::now(); }

    FrameTimes times(Clock::time_point frameStart, Clock::time_point frameEnd) const {
        FrameTimes times;
        times.simulation = secondsBetween(simulationStart, simulationEnd);
        times.render = secondsBetween(renderStart, renderEnd);
        times.swap = secondsBetween(swapStart, swapEnd);
        times.total = secondsBetween(frameStart, frameEnd) - secondsBetween(renderEnd, swapStart);
        return times;
    }

    const Clock::time_point simulationStart = Clock::now();
    Clock::time_point simulationEnd = simulationStart;
    Clock::time_point renderStart = simulationStart;
    Clock::time_point renderEnd = simulationStart;
    Clock::time_point swapStart = simulationStart;
    Clock::time_point swapEnd = simulationStart;
    RunOutcome state;
    int renderScale = 100;
    bool last = false;
    bool shotsSaved = true;

  private:
    const TimedemoOptions& options_;
    Game& game_;
    int frame_;
    int frameLimit_;
};

} // namespace

int runTimedemo(const TimedemoOptions& options, std::uint32_t seed, const PlayerSettings& shipped) {
    ScriptedInput input;
    // The player's own mouse and sound settings would steer the script differently: the
    // timedemo plays with the defaults.
    // The scripted game plays in the shipped window with the shipped picture, whatever a player
    // chose for theirs.
    PlayerSettings settings;
    settings.display = shipped.display;
    settings.view.brightness = shipped.view.brightness;
    settings.vsync = false; // draw as fast as possible, whatever the display's refresh
    Game game(settings, seed, &input);

    const int frameLimit = options.frameLimit > 0 && options.frameLimit < TimedemoScript::frameLimit
                               ? options.frameLimit
                               : TimedemoScript::frameLimit;
    FrameStats stats;
    bool shotsSaved = true;
    Clock::time_point frameStart = Clock::now();
    for (int frame = 1;; ++frame) {
        for (const int key : TimedemoScript::switchKeysReleasedBefore(frame)) {
            onKeyReleased(game.window(), key);
        }
        const std::optional<PlayerView> view = playerView(game.entities());
        TimedemoScript::steer(frame, view ? &*view : nullptr, input);

        FrameStopwatch stopwatch(options, game, frame, frameLimit);
        game.frame(frameTime, static_cast<float>(frame - 1) * frameTime, stopwatch);
        game.pollEvents();
        const Clock::time_point frameEnd = Clock::now();
        stats.add(stopwatch.state.wave, stopwatch.times(frameStart, frameEnd),
                  stopwatch.renderScale);
        shotsSaved = stopwatch.shotsSaved && shotsSaved;
        frameStart = frameEnd;
        if (stopwatch.last) {
            break;
        }
    }

    RunOutcome outcome = outcomeOf(game);
    outcome.peakMib = peakResidentMib();
    outcome.seed = seed;
    std::cout << stats.line(outcome) << std::endl;
    return shotsSaved ? 0 : 1;
}
