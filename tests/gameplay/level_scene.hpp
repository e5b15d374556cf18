// The game's whole level without a GL context: the level built as the game builds it, with the
// level's mesh body made from the world model's triangles read on the CPU alone (a drawn Model
// would need GL), and the enemies' navigation mesh read as the game reads it.
// Played in whole frames with scripted input, as the game plays them.
#pragma once

#include "assets/scene_import.hpp"
#include "gameplay/enemy_navigation.hpp"
#include "gameplay/gameplay_scene.hpp"
#include "physics/body_entity.hpp"
#include "physics/collision_shapes.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gameplay_scene {

// The level's triangles as the game's mesh collider takes them from the world model.
class LevelTriangles {
  public:
    static constexpr const char* model = "Resources/models/world/world.fbx";

    LevelTriangles() {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(model, modelImportFlags);
        if (scene == nullptr) {
            throw std::runtime_error("run from the repository root: no " + std::string(model));
        }
        Skeleton skeleton;
        meshes = importScene(*scene, skeleton);
    }

    // The level's body for a world, made as the physics system makes the mesh collider's body.
    std::unique_ptr<btTriangleMesh> triangles() const {
        auto result = std::make_unique<btTriangleMesh>(true, true);
        for (const MeshData& mesh : meshes) {
            appendMeshTriangles(*result, mesh.name, mesh.vertices, mesh.indices);
        }
        return result;
    }

  private:
    std::vector<MeshData> meshes;
};

// The game's level with every spawn point, the player of the start screen and all bodies.
// Whoever derives from it may change the level before calling makeBodies().
struct LevelScene : Scene {
    ScriptedInput input;
    SoundSlot soundSlot{&silentEngine};
    GameContext context{input, soundSlot, &assets, enemyAi, random};
    bool spectatorMode = false;
    float t = 0.0f;
    std::unique_ptr<NavigationMesh> navigation; // made with the bodies

    LevelScene() { buildLevel(&assets, registry); }
    ~LevelScene() {
        if (levelBody) {
            world().removeRigidBody(levelBody.get());
        }
    }
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    // Starts the world and reads the enemies' navigation, as the game does at start-up.
    void makeBodies(const LevelTriangles& level) {
        startWorld(level);
        navigation = loadEnemyNavigation(physics->collisionWorld(), enemyNavigationPath);
        enemyAi.navigation = navigation.get();
    }

    // Starts the world alone. The level entity's model is not loaded here, so its body is made
    // from the triangles and put into the game's world in the entity's place.
    void startWorld(const LevelTriangles& level) {
        const ecs::entity levelEntity = *registry.view<MeshCollider>().begin();
        const RigidBody levelRigidBody = registry.get<RigidBody>(levelEntity);
        const glm::vec3 position = registry.get<Transform>(levelEntity).position;
        registry.remove<RigidBody>(levelEntity);

        physics.emplace(registry, record);
        levelMesh = level.triangles();
        levelShape = std::make_unique<btBvhTriangleMeshShape>(levelMesh.get(), true, true);
        levelMotionState = std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion(0, 0, 0, 1), btVector3(position.x, position.y, position.z)));
        levelBody = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
            0.0f, levelMotionState.get(), levelShape.get()));
        levelBody->setUserPointer(entityUserPointer(levelEntity));
        world().addRigidBody(levelBody.get(), levelRigidBody.group, levelRigidBody.mask);
        physics->update(registry, 0.0f);
    }

    btDiscreteDynamicsWorld& world() {
        return *registry.get<RigidBody>(*registry.view<Player>().begin()).world;
    }

    // One frame of the world in the given phase, on a clock of fixed steps.
    void frame(GamePhase phase, float dt) {
        GameFlow flow = flowIn(phase);
        simulateFrame(context, registry, *physics, spectatorMode, flow, dt, t);
        t += dt;
    }

  private:
    std::unique_ptr<btTriangleMesh> levelMesh;
    std::unique_ptr<btBvhTriangleMeshShape> levelShape;
    std::unique_ptr<btDefaultMotionState> levelMotionState;
    std::unique_ptr<btRigidBody> levelBody;
};

} // namespace gameplay_scene
