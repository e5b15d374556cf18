// Cost of one physics update (one 1/60 s sub-step) on a level-like world: the two ground slabs,
// the five platform boxes, a static triangle mesh of a few thousand triangles and the player,
// alone and with a crowd of enemy-sized capsules standing on the ground.
#include "components/physics_components.hpp"
#include "components/player_components.hpp"
#include "components/transform.hpp"
#include "physics/body_entity.hpp"
#include "physics/collision_shapes.hpp"
#include "physics/physics_system.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr int meshCells = 40; // 40 x 40 quads: 3200 triangles

ecs::entity addBox(ecs::registry& registry, glm::vec3 position, glm::vec3 degrees, glm::vec3 size,
                   float mass, int group) {
    const ecs::entity entity = registry.create();
    registry.emplace<Transform>(entity,
                                Transform{position, glm::quat(glm::radians(degrees)), size});
    registry.emplace<RigidBody>(entity, RigidBody{{0, 0, 0}, true, mass, group, -1});
    registry.emplace<BoxCollider>(entity, BoxCollider{size});
    return entity;
}

// The level mesh stand-in: a gently rolling grid whose floor meets the ground's top (y = -1),
// added to the world directly because a drawn Model needs a GL context.
class LevelMesh {
  public:
    explicit LevelMesh(btDiscreteDynamicsWorld& dynamicsWorld) : world(dynamicsWorld) {
        std::vector<Vertex> vertices;
        const float cell = 200.0f / meshCells;
        for (int i = 0; i <= meshCells; ++i) {
            for (int j = 0; j <= meshCells; ++j) {
                Vertex vertex;
                const float x = -100.0f + static_cast<float>(i) * cell;
                const float z = -100.0f + static_cast<float>(j) * cell;
                vertex.position = {x, -1.0f + 0.5f * std::sin(x * 0.1f) * std::sin(z * 0.1f), z};
                vertices.push_back(vertex);
            }
        }
        std::vector<unsigned> indices;
        const auto at = [](int i, int j) { return static_cast<unsigned>(i * (meshCells + 1) + j); };
        for (int i = 0; i < meshCells; ++i) {
            for (int j = 0; j < meshCells; ++j) {
                indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
                indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
            }
        }
        appendMeshTriangles(*triangles, "world", vertices, indices);
        shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
        body = std::make_unique<btRigidBody>(0.0f, nullptr, shape.get());
        body->setUserPointer(entityUserPointer(ecs::null));
        world.addRigidBody(body.get(), 1, -1);
    }
    ~LevelMesh() { world.removeRigidBody(body.get()); }

  private:
    btDiscreteDynamicsWorld& world;
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>(true, true);
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btRigidBody> body;
};

struct LevelScene {
    ecs::registry registry;
    CollisionRecord record{&registry, {}};
    std::optional<PhysicsSystem> physics;
    std::optional<LevelMesh> mesh;

    explicit LevelScene(int enemies) {
        const ecs::entity player = addBox(registry, {0, 0, 3}, {}, {0.5f, 2, 0.5f}, 80.0f, 2);
        registry.emplace<Camera>(player);
        addBox(registry, {0, -2, 0}, {}, {500, 2, 500}, 0.0f, 1);
        addBox(registry, {500, -2, 0}, {}, {500, 2, 500}, 0.0f, 1);
        addBox(registry, {50, -1, -170}, {0, 0, 0}, {15, 4, 15}, 0.0f, 1);
        addBox(registry, {64.42f, -2.516f, -170}, {0, 0, -12}, {15, 4, 15}, 0.0f, 1);
        addBox(registry, {35.58f, -2.516f, -170}, {0, 0, 12}, {15, 4, 15}, 0.0f, 1);
        addBox(registry, {50, -2.516f, -155.58f}, {12, 0, 0}, {15, 4, 15}, 0.0f, 1);
        addBox(registry, {50, -2.516f, -184.42f}, {-12, 0, 0}, {15, 4, 15}, 0.0f, 1);
        for (int i = 0; i < enemies; ++i) { // a 20-wide crowd, 3 units apart, feet on the ground
            const glm::vec3 position{-30.0f + 3.0f * static_cast<float>(i % 20), 0.4f,
                                     -60.0f + 3.0f * static_cast<float>(i / 20)};
            const ecs::entity enemy = registry.create();
            registry.emplace<Transform>(enemy,
                                        Transform{position, glm::quat(1, 0, 0, 0), glm::vec3(1)});
            registry.emplace<RigidBody>(enemy, RigidBody{{0, 0, 0}, false, 80.0f, 1, -1});
            registry.emplace<CapsuleCollider>(enemy, CapsuleCollider{0.5f, 1.8f});
        }
        physics.emplace(registry, record);
        mesh.emplace(*registry.get<RigidBody>(player).world);
        // Living enemies never sleep and never tip over; the steering sets this every frame.
        registry.view<RigidBody, CapsuleCollider>().each(
            [](RigidBody& rigidBody, const CapsuleCollider&) {
                rigidBody.body->setAngularFactor({0, 0, 0});
                rigidBody.body->setActivationState(DISABLE_DEACTIVATION);
            });
        // The player's movement keeps its body awake too.
        registry.get<RigidBody>(player).body->setActivationState(DISABLE_DEACTIVATION);
        physics->update(registry, 0.0f);
        for (int i = 0; i < 120; ++i) { // let everything settle for 2 s
            physics->update(registry, frameTime);
        }
    }
    ~LevelScene() { mesh.reset(); } // out of the world before the world goes
};

void physicsUpdate(benchmark::State& state) {
    LevelScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.physics->update(scene.registry, frameTime);
    }
    state.counters["bodies"] = static_cast<double>(scene.physics->bodyCount() + 1);
}
BENCHMARK(physicsUpdate)->ArgName("enemies")->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
