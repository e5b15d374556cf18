// The timedemo's scripted game, simulated without a window: the start screen, Enter, and the
// script's flight and attack, in the game's frame steps on the timedemo's fixed clock. Every
// body's transform and every entity's components are hashed at the end, so a build that plays
// a different game fails here in seconds rather than in the timedemo's pictures.
#include "app/timedemo_script.hpp"
#include "components/game_flow.hpp"
#include "gameplay/level_scene.hpp"
#include "gameplay/new_game.hpp"
#include "platform/fnv1a_hash.hpp"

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

// FNV-1a over the exact bits of every value.
class StateHash {
  public:
    template <typename Value> void add(const Value& value) { hash.add(value); }
    void add(const glm::vec3& v) { add(v.x), add(v.y), add(v.z); }
    void add(const glm::quat& q) { add(q.x), add(q.y), add(q.z), add(q.w); }
    void add(const btVector3& v) { add(v.x()), add(v.y()), add(v.z()); }
    void add(const btQuaternion& q) { add(q.x()), add(q.y()), add(q.z()), add(q.w()); }

    std::uint64_t value() const { return hash.value(); }

  private:
    Fnv1aHash hash;
};

// Each component of one type, with its entity, in the storage's order; pointers (models, bodies)
// are left out, as they differ from run to run.
template <typename Component, typename Fields>
void addComponents(StateHash& hash, ecs::registry& registry, Fields fields) {
    for (const ecs::entity entity : registry.view<Component>()) {
        hash.add(entity);
        fields(registry.get<Component>(entity));
    }
}

template <typename Marker> void addMarkers(StateHash& hash, ecs::registry& registry) {
    for (const ecs::entity entity : registry.view<Marker>()) {
        hash.add(entity);
    }
}

std::uint64_t hashOf(LevelScene& scene) {
    StateHash hash;
    ecs::registry& registry = scene.registry;
    addComponents<Transform>(hash, registry, [&](const Transform& c) {
        hash.add(c.position), hash.add(c.rotation), hash.add(c.scale), hash.add(c.parent);
    });
    addComponents<RigidBody>(hash, registry, [&](const RigidBody& c) {
        hash.add(c.linearVelocity), hash.add(c.ccd), hash.add(c.mass), hash.add(c.group),
            hash.add(c.mask), hash.add(c.body != nullptr);
    });
    addComponents<BoxCollider>(hash, registry, [&](const BoxCollider& c) { hash.add(c.size); });
    addComponents<CapsuleCollider>(
        hash, registry, [&](const CapsuleCollider& c) { hash.add(c.radius), hash.add(c.height); });
    addComponents<Drawable>(hash, registry, [&](const Drawable& c) {
        hash.add(c.environmentMapping), hash.add(c.animate), hash.add(c.animationTime);
    });
    addComponents<Camera>(hash, registry, [&](const Camera& c) {
        hash.add(c.pitch), hash.add(c.yaw), hash.add(c.eyeOffset);
    });
    addComponents<Player>(hash, registry, [&](const Player& c) { hash.add(c); });
    addComponents<Crossbow>(hash, registry, [&](const Crossbow& c) { hash.add(c.restPosition); });
    addComponents<Bullet>(hash, registry, [&](const Bullet& c) { hash.add(c); });
    addComponents<Grenade>(hash, registry, [&](const Grenade& c) { hash.add(c); });
    addComponents<Enemy>(hash, registry, [&](const Enemy& c) { hash.add(c); });
    addComponents<EnemyPath>(hash, registry, [&](const EnemyPath& c) {
        for (const glm::vec3& corner : c.corners) {
            hash.add(corner);
        }
        hash.add(c.count), hash.add(c.next), hash.add(c.endsWay), hash.add(c.endsAtPlayer),
            hash.add(c.refreshTimer);
    });
    addComponents<Ragdoll>(hash, registry, [&](const Ragdoll& c) { hash.add(c); });
    addComponents<Item>(hash, registry, [&](const Item& c) { hash.add(c); });
    addComponents<ItemSpawn>(hash, registry, [&](const ItemSpawn& c) { hash.add(c); });
    addComponents<GameState>(hash, registry, [&](const GameState& c) {
        hash.add(c.wave), hash.add(c.nextWaveKills), hash.add(c.kills), hash.add(c.spawnTimer),
            hash.add(c.enemiesToSpawn), hash.add(c.spectator), hash.add(c.itemTimer);
    });
    addMarkers<MeshCollider>(hash, registry);
    addMarkers<EnemySpawn>(hash, registry);
    addMarkers<Shield>(hash, registry);

    const btCollisionObjectArray& bodies = scene.world().getCollisionObjectArray();
    for (int i = 0; i < bodies.size(); ++i) {
        const btRigidBody& body = *btRigidBody::upcast(bodies[i]);
        hash.add(body.getWorldTransform().getOrigin());
        hash.add(body.getWorldTransform().getRotation());
        hash.add(body.getLinearVelocity());
        hash.add(body.getAngularVelocity());
        hash.add(body.getActivationState());
    }
    return hash.value();
}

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
    Outcome outcome{hashOf(scene), {}};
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
