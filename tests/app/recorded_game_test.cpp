// A game recorded as it is played, with the uneven frame times of a real session, plays back to
// the same state from the record alone: the same steps as the game's frame, the tape between the
// rules and the inputs, the events byte for the restart. The scripted player steers the recorded
// run; nobody steers the playback.
#include "app/frame_events.hpp"
#include "app/timedemo_script.hpp"
#include "gameplay/level_scene.hpp"
#include "gameplay/new_game.hpp"
#include "gameplay/state_hash.hpp"
#include "player/input_tape.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using gameplay_scene::LevelScene;
using gameplay_scene::LevelTriangles;

// The game this build plays from the record; a rule, tuning or level changed on purpose changes
// it (the failure gives the new value).
constexpr std::uint64_t expectedHash = 0x9ab255a14e203d42ull;

constexpr int frameCount = 2400; // the start screen, then play with kills
// Frame times (seconds) of a game played at the keys on a two-core machine without a GPU, under
// load, as its recording kept them, in order; repeated.
constexpr std::array<float, 32> frameTimes{
    0.0549423695f, 0.0503253937f, 0.05291605f,   0.0509853363f, 0.0567669868f, 0.0422198772f,
    0.0336387157f, 0.0253460407f, 0.0299115181f, 0.029168129f,  0.0369617939f, 0.0285749435f,
    0.0275921822f, 0.0358703136f, 0.0307939053f, 0.0352668762f, 0.0355935097f, 0.0351452827f,
    0.0348975658f, 0.0361180305f, 0.0365724564f, 0.0361711979f, 0.037106514f,  0.036472559f,
    0.0355255604f, 0.0358531475f, 0.0366799831f, 0.0361979008f, 0.0368657112f, 0.036437273f,
    0.037415266f,  0.0360693932f,
};

struct Outcome {
    std::uint64_t hash = 0;
    GameState state;
};

Outcome outcomeOf(LevelScene& scene) {
    Outcome outcome{gameStateHash(scene.registry, scene.world()), {}};
    scene.registry.view<GameState>().each(
        [&outcome](const GameState& state) { outcome.state = state; });
    return outcome;
}

std::optional<PlayerView> playerView(ecs::registry& registry) {
    std::optional<PlayerView> view;
    registry.view<Camera, Transform>().each([&view](const Camera& camera, const Transform& eye) {
        view = PlayerView{eye.position, camera.yaw, camera.pitch};
    });
    return view;
}

// One frame as the game runs it: the restart when asked, then the world with the tape in place.
void runFrame(LevelScene& scene, GameFlow& flow, InputTape& tape, ReplayFrame& record,
              float clock) {
    tape.useFrame(&record);
    scene.context.tape = &tape;
    simulateFrame(scene.context, scene.registry, *scene.physics, scene.spectatorMode, flow,
                  record.dt, clock);
    scene.context.tape = nullptr;
}

// The scripted player's game on uneven frame times, recorded.
Outcome playAndRecord(const LevelTriangles& level, std::vector<ReplayFrame>& frames) {
    LevelScene scene;
    scene.random = Random(TimedemoScript::seed);
    scene.makeBodies(level);
    const TimedemoScript script;
    InputTape tape(InputTape::Mode::recording);
    GameFlow flow;
    float clock = 0.0f;
    for (int frame = 1; frame <= frameCount; ++frame) {
        ReplayFrame& record = frames.emplace_back();
        record.dt = frameTimes[static_cast<std::size_t>(frame) % frameTimes.size()];
        clock += record.dt;
        bool restarted = false;
        for (const int key : script.switchKeysReleasedBefore(frame)) {
            if (key == GLFW_KEY_ENTER) {
                beginGame(flow, true);
                startNewGame(scene.context, scene.registry, *scene.physics);
                restarted = true;
            }
        }
        record.events = packFrameEvents(
            {.restarted = restarted, .playing = flow.playing, .paused = flow.paused});
        const std::optional<PlayerView> view = playerView(scene.registry);
        script.steer(frame, view ? &*view : nullptr, scene.input);
        runFrame(scene, flow, tape, record, clock);
    }
    return outcomeOf(scene);
}

// The record alone: a scene nobody steers, its answers from the tape.
Outcome playBack(const LevelTriangles& level, std::vector<ReplayFrame>& frames, bool& ranOut) {
    LevelScene scene;
    scene.random = Random(TimedemoScript::seed);
    scene.makeBodies(level);
    InputTape tape(InputTape::Mode::playing);
    GameFlow flow;
    float clock = 0.0f;
    for (ReplayFrame& record : frames) {
        clock += record.dt;
        const FrameEvents events = *unpackFrameEvents(record.events);
        if (events.restarted) {
            beginGame(flow, true);
            startNewGame(scene.context, scene.registry, *scene.physics);
        }
        flow.playing = events.playing;
        flow.paused = events.paused;
        runFrame(scene, flow, tape, record, clock);
    }
    ranOut = tape.ranOut();
    return outcomeOf(scene);
}

std::string hex(std::uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(RecordedGame, PlaysBackToTheSameStateFromTheRecordAlone) {
    const LevelTriangles level;
    std::vector<ReplayFrame> frames;
    const Outcome played = playAndRecord(level, frames);
    ASSERT_GE(played.state.wave, 1);
    ASSERT_GT(played.state.kills, 0) << "the scripted player fought nobody";
    EXPECT_GT(played.state.shots, played.state.kills);

    bool ranOut = false;
    const Outcome replayed = playBack(level, frames, ranOut);
    EXPECT_FALSE(ranOut);
    EXPECT_EQ(hex(replayed.hash), hex(played.hash));
    EXPECT_EQ(replayed.state.kills, played.state.kills);
    EXPECT_EQ(replayed.state.hits, played.state.hits);
    EXPECT_EQ(hex(played.hash), hex(expectedHash))
        << "The recorded game played a different game from the committed one; if a rule, a "
           "tuning value or the level changed on purpose, set expectedHash in "
           "tests/app/recorded_game_test.cpp to "
        << hex(played.hash);
}

// One answer changed in the middle of the game (a shot held one frame longer) is a different
// game: the state says so.
TEST(RecordedGame, AChangedAnswerIsADifferentGame) {
    const LevelTriangles level;
    std::vector<ReplayFrame> frames;
    const Outcome played = playAndRecord(level, frames);
    for (ReplayFrame& frame : frames) {
        if (&frame >= &frames[900] && !frame.answers.empty()) {
            frame.lookX += 5.0f; // the view turned a little further once
            break;
        }
    }
    bool ranOut = false;
    const Outcome replayed = playBack(level, frames, ranOut);
    EXPECT_NE(hex(replayed.hash), hex(played.hash));
}

} // namespace
