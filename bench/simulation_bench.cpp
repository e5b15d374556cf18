// What the game's simulation costs over Bullet alone. Both sides play the same 5 s of a crowd of
// enemies walking at the player over the game's level mesh, one frame of 1/60 s at a time:
// - game: the game's update (steering, waves, items, the player), then its physics update with
//   the collision dispatch to both handlers and the write-back of every transform;
// - bare: a plain Bullet world with the same bodies (the same shapes, masses, inertia, CCD
//   settings, groups and masks, added in the same order), fed each frame with exactly what the
//   game's update gave every body in that frame (recorded from a game run beforehand), so that
//   both worlds follow the same trajectories.
// The ratio of the two times is the game's overhead. `max_drift_m` shows how far apart the two
// ends of the run lie (0 when the trajectories agree). The game side also runs with navigation
// off (the straight chase), so the share of the frame that finding ways costs can be read off.
#include "components/all.hpp"
#include "gameplay/level_scene.hpp"
#include "physics/body_entity.hpp"
#include "player/syringe_expiry.hpp"
#include "world/factories.hpp"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr int frames = 300;
using gameplay_scene::LevelTriangles;

// The level with a crowd that stays as it is: no spawn points, and a player who takes no harm.
struct GameSide : gameplay_scene::LevelScene {
    GameSide(const LevelTriangles& levelTriangles, int enemies, bool navigate = true) {
        for (const ecs::entity point : registry.view<EnemySpawn>()) {
            registry.destroy(point);
        }
        for (const ecs::entity point : registry.view<ItemSpawn>()) {
            registry.destroy(point);
        }
        registry.view<Player>().each([](Player& player) { player.maskTime = 1e9f; });
        for (int i = 0; i < enemies; ++i) { // a 20-wide crowd, 3 units apart
            createEnemy(&assets, registry,
                        {-30.0f + 3.0f * static_cast<float>(i % 20), 0.0f,
                         -60.0f + 3.0f * static_cast<float>(i / 20)});
        }
        makeBodies(levelTriangles);
        if (!navigate) {
            enemyAi.navigation = nullptr;
        }
    }

    void update() {
        updateGame(context, registry, spectatorMode, frameTime, t);
        expireSyringes(registry, frameTime);
    }
    void step() {
        physics->update(registry, frameTime);
        t += frameTime;
    }
};

// What the game's update left on one body for the step to come.
struct BodyInput {
    btTransform transform;
    btVector3 linearVelocity;
    btVector3 angularVelocity;
    btVector3 force;
    btVector3 torque;
    btVector3 angularFactor;
    int activationState = 0;
};
using FrameInputs = std::vector<BodyInput>; // in the world's order of bodies

std::vector<btRigidBody*> bodiesOf(btDiscreteDynamicsWorld& world) {
    std::vector<btRigidBody*> result;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        result.push_back(btRigidBody::upcast(objects[i]));
    }
    return result;
}

// Plays the game once and keeps what its update gave every body in every frame.
std::vector<FrameInputs> recordGame(const LevelTriangles& level, int enemies) {
    GameSide game(level, enemies);
    std::vector<FrameInputs> recording;
    for (int frame = 0; frame < frames; ++frame) {
        game.update();
        FrameInputs inputs;
        for (const btRigidBody* body : bodiesOf(game.world())) {
            inputs.push_back({body->getWorldTransform(), body->getLinearVelocity(),
                              body->getAngularVelocity(), body->getTotalForce(),
                              body->getTotalTorque(), body->getAngularFactor(),
                              body->getActivationState()});
        }
        recording.push_back(std::move(inputs));
        game.step();
    }
    return recording;
}

// A plain Bullet world holding copies of a fresh game world's bodies; the shapes are the game's
// own (shapes are read-only in Bullet), so the template game must outlive it.
class BareSide {
  public:
    explicit BareSide(GameSide& source) {
        world.setGravity(source.world().getGravity());
        for (btRigidBody* original : bodiesOf(source.world())) {
            const auto entity = entityOfBody(*original);
            const RigidBody* component = source.registry.try_get<RigidBody>(entity);
            const float mass = component != nullptr ? component->mass : 0.0f;
            motionStates.push_back(
                std::make_unique<btDefaultMotionState>(original->getWorldTransform()));
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
                mass, motionStates.back().get(), original->getCollisionShape(),
                original->getLocalInertia()));
            body->setLinearVelocity(original->getLinearVelocity());
            body->setCcdMotionThreshold(original->getCcdMotionThreshold());
            body->setCcdSweptSphereRadius(original->getCcdSweptSphereRadius());
            body->setAngularFactor(original->getAngularFactor());
            body->setActivationState(original->getActivationState());
            const btBroadphaseProxy& proxy = *original->getBroadphaseHandle();
            world.addRigidBody(body.get(), proxy.m_collisionFilterGroup,
                               proxy.m_collisionFilterMask);
            bodies.push_back(std::move(body));
        }
    }
    ~BareSide() {
        for (auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
    }
    BareSide(const BareSide&) = delete;
    BareSide& operator=(const BareSide&) = delete;

    void frame(const FrameInputs& inputs) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            btRigidBody& body = *bodies[i];
            const BodyInput& input = inputs[i];
            if (body.isStaticObject()) {
                continue;
            }
            body.setWorldTransform(input.transform);
            body.setAngularFactor(input.angularFactor);
            if (body.getActivationState() != input.activationState) {
                body.forceActivationState(input.activationState);
            }
            if (body.getLinearVelocity() != input.linearVelocity) {
                body.setLinearVelocity(input.linearVelocity);
            }
            if (body.getAngularVelocity() != input.angularVelocity) {
                body.setAngularVelocity(input.angularVelocity);
            }
            body.applyCentralForce(input.force);
            body.applyTorque(input.torque);
        }
        world.stepSimulation(frameTime, PhysicsSystem::maxSubSteps, PhysicsSystem::fixedSubStep);
    }

    std::vector<btRigidBody*> bodyList() {
        std::vector<btRigidBody*> result;
        for (auto& body : bodies) {
            result.push_back(body.get());
        }
        return result;
    }

  private:
    btDefaultCollisionConfiguration configuration{btDefaultCollisionConstructionInfo()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btDefaultMotionState>> motionStates;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

const LevelTriangles& levelTriangles() {
    static const LevelTriangles level;
    return level;
}

const std::vector<FrameInputs>& recording(int enemies) {
    static int recordedFor = -1;
    static std::vector<FrameInputs> inputs;
    if (recordedFor != enemies) {
        inputs = recordGame(levelTriangles(), enemies);
        recordedFor = enemies;
    }
    return inputs;
}

// How far apart the bodies end up when the game and the bare world play the same run.
double maxDrift(int enemies) {
    GameSide game(levelTriangles(), enemies);
    GameSide shapes(levelTriangles(), enemies);
    BareSide bare(shapes);
    for (const FrameInputs& inputs : recording(enemies)) {
        game.update();
        game.step();
        bare.frame(inputs);
    }
    const std::vector<btRigidBody*> a = bodiesOf(game.world());
    const std::vector<btRigidBody*> b = bare.bodyList();
    double drift = 0.0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const btVector3 d =
            a[i]->getWorldTransform().getOrigin() - b[i]->getWorldTransform().getOrigin();
        drift = std::max(drift, static_cast<double>(d.length()));
    }
    return drift;
}

void gameSimulation(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const bool navigate = state.range(1) != 0;
    recording(enemies);
    std::size_t bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<GameSide>(levelTriangles(), enemies, navigate);
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame) {
            game->update();
            game->step();
        }
        state.PauseTiming();
        bodies = bodiesOf(game->world()).size();
        game.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["bodies"] = static_cast<double>(bodies);
}

void bareBullet(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const std::vector<FrameInputs>& inputs = recording(enemies);
    std::size_t bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto shapes = std::make_unique<GameSide>(levelTriangles(), enemies);
        auto bare = std::make_unique<BareSide>(*shapes);
        state.ResumeTiming();
        for (const FrameInputs& frame : inputs) {
            bare->frame(frame);
        }
        state.PauseTiming();
        bodies = bare->bodyList().size();
        bare.reset();
        shapes.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["max_drift_m"] = maxDrift(enemies);
}

BENCHMARK(gameSimulation)
    ->ArgNames({"enemies", "navigation"})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bareBullet)->ArgName("enemies")->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
