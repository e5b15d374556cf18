// The game's state hash: games played alike give the same number, whatever their addresses in
// memory, and a change anywhere the game keeps its state (a component, a marker, a body of the
// world) gives another, so a game that went differently cannot pass for the same one.
#include "gameplay/state_hash.hpp"

#include "gameplay_scene.hpp"
#include "input/key_codes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using gameplay_scene::PlayingScene;

std::uint64_t hashOf(PlayingScene& scene) {
    return gameStateHash(scene.registry, scene.physics->collisionWorld());
}

// A second of walking forward while turning.
void walkForASecond(PlayingScene& scene) {
    scene.input.press(keys::w);
    scene.input.moveMouse(40.0, 0.0);
    for (int frame = 0; frame < 60; ++frame) {
        scene.frame(PhysicsSystem::fixedSubStep);
    }
}

TEST(StateHashTest, TwoGamesPlayedAlikeGiveTheSameNumber) {
    PlayingScene first;
    PlayingScene second;
    const std::uint64_t standing = hashOf(first);
    EXPECT_EQ(hashOf(second), standing);
    walkForASecond(first);
    walkForASecond(second);
    EXPECT_NE(hashOf(first), standing) << "the walk changed nothing the hash sees";
    EXPECT_EQ(hashOf(first), hashOf(second)) << "bodies and models lie at other addresses";
    EXPECT_EQ(hashOf(first), hashOf(first));
}

TEST(StateHashTest, AChangeToAComponentAMarkerOrABodyChangesTheNumber) {
    struct Case {
        const char* name;
        std::function<void(PlayingScene&)> change;
    };
    const Case cases[] = {
        {"a kill", [](PlayingScene& s) { s.state().kills += 1; }},
        {"the view", [](PlayingScene& s) { s.camera().yaw += 0.001f; }},
        {"the player's transform",
         [](PlayingScene& s) { s.registry.get<Transform>(s.player).position.x += 0.001f; }},
        {"a spawn point",
         [](PlayingScene& s) {
             s.spawnPoint<EnemySpawn>({1.0f, 0.0f, 1.0f});
         }},
        {"a body's velocity",
         [](PlayingScene& s) {
             s.registry.get<RigidBody>(s.player).body->setLinearVelocity(btVector3(0, 1, 0));
         }},
        {"a body's place",
         [](PlayingScene& s) {
             btRigidBody& body = *s.registry.get<RigidBody>(s.player).body;
             btTransform moved = body.getWorldTransform();
             moved.setOrigin(moved.getOrigin() + btVector3(0, 0.001f, 0));
             body.setWorldTransform(moved);
         }},
    };
    for (const Case& c : cases) {
        PlayingScene scene;
        const std::uint64_t before = hashOf(scene);
        c.change(scene);
        EXPECT_NE(hashOf(scene), before) << c.name;
    }
}

} // namespace
