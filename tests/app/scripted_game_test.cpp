// The timedemo's scripted game, simulated without a window: the start screen, Enter, and the
// script's flight and attack, in the game's frame steps on the timedemo's fixed clock. Every
// body's transform and every entity's components are hashed at the end, so a build that plays
// a different game fails here in seconds rather than in the timedemo's pictures.
#include "app/timedemo_script.hpp"
#include "components/game_flow.hpp"
#include "gameplay/level_scene.hpp"
#include "gameplay/new_game.hpp"
#include "gameplay/state_hash.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using gameplay_scene::LevelScene;
using gameplay_scene::LevelTriangles;

// The game the committed build plays. A change that alters the game on purpose (a rule, a
// tuning value, the level) changes it: the failure message gives the new value.
constexpr std::uint64_t expectedHash = 0x040d99f8c090e450ull;

constexpr int frameCount = 3000; // the start screen, then 45 s of play: wave 1 and its kills
constexpr float frameTime = PhysicsSystem::fixedSubStep;

std::optional<PlayerView> playerView(ecs::registry& registry) {
    std::optional<PlayerView> view;
    registry.view<Camera, Transform>().each([&view](const Camera& camera, const Transform& eye) {
        view = PlayerView{eye.position, camera.yaw, camera.pitch};
    });
    return view;
}

struct Outcome {
    std::uint64_t hash = 0;
    GameState state;
};

// The timedemo's frames, simulated: its seed, its script, its clock.
Outcome playScriptedGame(const LevelTriangles& level) {
    LevelScene scene;
    scene.random = Random(TimedemoScript::seed);
    scene.makeBodies(level);
    const TimedemoScript script;
    GameFlow flow;
    for (int frame = 1; frame <= frameCount; ++frame) {
        for (const int key : script.switchKeysReleasedBefore(frame)) {
            if (key == GLFW_KEY_ENTER) {
                flow.playing = true;
                startNewGame(scene.context, scene.registry, *scene.physics);
            }
        }
        const std::optional<PlayerView> view = playerView(scene.registry);
        script.steer(frame, view ? &*view : nullptr, scene.input);
        simulateFrame(scene.context, scene.registry, *scene.physics, scene.spectatorMode, flow,
                      frameTime, static_cast<float>(frame - 1) * frameTime);
    }
    Outcome outcome{gameStateHash(scene.registry, scene.physics->collisionWorld()), {}};
    scene.registry.view<GameState>().each(
        [&outcome](const GameState& state) { outcome.state = state; });
    return outcome;
}

std::string hex(std::uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(ScriptedGame, PlaysTheCommittedGameEveryTime) {
    const LevelTriangles level;
    const Outcome first = playScriptedGame(level);
    const Outcome second = playScriptedGame(level);
    // The script reached play and fought: without it the hash would prove little.
    EXPECT_GE(first.state.wave, 1);
    EXPECT_GT(first.state.kills, 0);
    ASSERT_EQ(hex(first.hash), hex(second.hash)) << "two runs in one process played differently";
    EXPECT_EQ(hex(first.hash), hex(expectedHash))
        << "The scripted game played a different game from the committed one (wave "
        << first.state.wave << ", " << first.state.kills
        << " kills). If a rule, a tuning value or the level changed on purpose, set expectedHash "
           "in tests/app/scripted_game_test.cpp to "
        << hex(first.hash)
        << " and run the timedemo test (ctest -R e2e_test_timedemo) to see whether its reference "
           "pictures need scripts/update-reference-images.sh.";
}

} // namespace
