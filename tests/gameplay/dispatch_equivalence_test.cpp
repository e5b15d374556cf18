// The collision dispatch passes over pairs that no handler acts on. This plays one scripted
// scene twice with the game's two handlers: once under the plain walk that hands every manifold
// to every handler, once under the game's dispatch. The handlers must get the same calls for
// every pair some handler acts on, in the same order, and the calls left out must be ones that
// changed nothing.
#include "gameplay_scene.hpp"
#include "physics/body_entity.hpp"
#include "world/factories.hpp"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Everything the two handlers may change, as one comparable value.
std::vector<float> gameFigures(ecs::registry& registry) {
    std::vector<float> figures{static_cast<float>(registry.alive())};
    registry.view<Player>().each([&](const Player& player) {
        figures.insert(figures.end(), {player.hp, player.maskTime, player.shieldTime});
    });
    registry.view<Enemy>().each([&](ecs::entity entity, const Enemy& enemy) {
        figures.insert(figures.end(), {static_cast<float>(entity), enemy.hp});
    });
    registry.view<GameState>().each(
        [&](const GameState& state) { figures.push_back(static_cast<float>(state.kills)); });
    return figures;
}

bool isOfKind(const ecs::registry& registry, ComponentKind kind, ecs::entity entity) {
    if (kind == anyEntity) {
        return true;
    }
    const ecs::basic_sparse_set* storage = kind(registry);
    return storage != nullptr && storage->contains(entity);
}

// Whether some handler says it acts on the pair, in either order.
bool declared(const ecs::registry& registry, const std::vector<CollisionHandler*>& handlers,
              ecs::entity first, ecs::entity second) {
    for (const CollisionHandler* handler : handlers) {
        if (handler->actsOn().empty()) {
            return true;
        }
        for (const ComponentPair& pair : handler->actsOn()) {
            if ((isOfKind(registry, pair.a, first) && isOfKind(registry, pair.b, second)) ||
                (isOfKind(registry, pair.a, second) && isOfKind(registry, pair.b, first))) {
                return true;
            }
        }
    }
    return false;
}

struct Call {
    std::string handler;
    ecs::entity first;
    ecs::entity second;
    bool declared; // some handler says it acts on the pair
    bool changed;  // the call changed what gameFigures sees
    bool operator==(const Call&) const = default;
};

void PrintTo(const Call& call, std::ostream* out) {
    *out << call.handler << "(" << static_cast<unsigned>(call.first) << ", "
         << static_cast<unsigned>(call.second) << ")" << (call.declared ? " declared" : "")
         << (call.changed ? " changed" : "");
}

// Hands every call on to a real handler and writes it down, acting on the pairs it acts on.
class RecordingHandler final : public CollisionHandler {
  public:
    RecordingHandler(CollisionHandler& real, std::string label, const CollisionRecord& recorded,
                     std::vector<Call>& calls)
        : CollisionHandler(real.actsOn()), inner(real), name(std::move(label)), record(recorded),
          log(calls) {}

    void onCollision(ecs::registry& registry, ecs::entity first, ecs::entity second) override {
        const bool isDeclared = declared(registry, record.handlers, first, second);
        const std::vector<float> before = gameFigures(registry);
        inner.onCollision(registry, first, second);
        log.push_back({name, first, second, isDeclared, gameFigures(registry) != before});
    }

  private:
    CollisionHandler& inner;
    std::string name;
    const CollisionRecord& record;
    std::vector<Call>& log;
};

bool bothValid(ecs::registry& registry, ecs::entity a, ecs::entity b) {
    return registry.valid(a) && registry.valid(b);
}

bool isProjectile(ecs::registry& registry, ecs::entity entity) {
    return registry.valid(entity) && registry.all_of<Bullet>(entity);
}

// The walk without any skipping: every manifold to every handler in both orders, syringe pairs
// only once the solver has acted on them.
void plainWalk(btDynamicsWorld* world, btScalar) {
    auto* record = static_cast<CollisionRecord*>(world->getWorldUserInfo());
    ecs::registry& registry = *record->registry;
    btDispatcher* dispatcher = world->getDispatcher();
    const int manifoldCount = dispatcher->getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(i);
        const ecs::entity a = entityOfBody(*manifold.getBody0());
        const ecs::entity b = entityOfBody(*manifold.getBody1());
        if ((isProjectile(registry, a) || isProjectile(registry, b)) &&
            manifold.getContactPoint(0).getAppliedImpulse() == 0.0f) {
            continue;
        }
        for (CollisionHandler* handler : record->handlers) {
            if (bothValid(registry, a, b)) {
                handler->onCollision(registry, b, a);
            }
            if (bothValid(registry, a, b)) {
                handler->onCollision(registry, a, b);
            }
        }
    }
}

struct Outcome {
    std::vector<Call> calls;
    std::vector<float> figures;
    int hits = 0;               // enemies that lost hit points
    float contactDamage = 0.0f; // hit points the player lost
    int itemsLeft = 0;
};

// A crowd around the player, touching it and each other, items at the player's feet and under
// an enemy, and syringes shot into the crowd and at the ground.
Outcome play(bool plain) {
    gameplay_scene::Scene scene;
    ecs::registry& registry = scene.registry;
    Outcome outcome;
    RecordingHandler enemies(scene.enemyAi, "enemies", scene.record, outcome.calls);
    RecordingHandler items(scene.itemSystem, "items", scene.record, outcome.calls);
    scene.record.handlers = {&enemies, &items};

    const ecs::entity ground =
        createBox(&scene.assets, registry, {0, -2, 0}, {0, 0, 0}, {50, 2, 50});
    createPlayer(&scene.assets, registry); // stands at (0, 0, 3)
    for (int i = 0; i < 12; ++i) {
        const float x = -3.0f + 0.55f * static_cast<float>(i);
        createEnemy(&scene.assets, registry, {x, 0.0f, 3.0f + 0.3f * static_cast<float>(i % 3)});
    }
    const ecs::entity nearPoint = scene.spawnPoint<ItemSpawn>({0.3f, 0, 3});
    createItem(&scene.assets, registry, {0.3f, 0, 3}, ItemType::food, nearPoint);
    const ecs::entity farPoint = scene.spawnPoint<ItemSpawn>({10, 0, 10});
    createItem(&scene.assets, registry, {10, 0, 10}, ItemType::mask, farPoint);
    createEnemy(&scene.assets, registry, {10, 0, 10});
    scene.makeBodies();
    if (plain) {
        registry.get<RigidBody>(ground).world->setInternalTickCallback(plainWalk, &scene.record,
                                                                       true);
    }

    for (int frame = 0; frame < 90; ++frame) {
        if (frame % 10 == 0) {
            const float x = -3.0f + 0.3f * static_cast<float>(frame / 10);
            createBullet(&scene.assets, registry, {x, 1.0f, -2.0f}, {0, 0, 40}, 30.0f);
            createBullet(&scene.assets, registry, {x, 3.0f, 8.0f}, {0, -30, 0}, 30.0f);
        }
        scene.physics->update(registry, 1.0f / 60.0f);
    }
    outcome.figures = gameFigures(registry);
    registry.view<Enemy>().each([&](const Enemy& enemy) { outcome.hits += enemy.hp < 100.0f; });
    registry.view<Player>().each(
        [&](const Player& player) { outcome.contactDamage = 100.0f - player.hp; });
    outcome.itemsLeft = static_cast<int>(scene.count<Item>());
    return outcome;
}

TEST(DispatchEquivalence, HandlersGetTheSameCallsForEveryPairTheyActOn) {
    const Outcome everything = play(true);
    const Outcome skipping = play(false);

    std::vector<Call> expected;
    for (const Call& call : everything.calls) {
        if (call.declared) {
            expected.push_back(call);
        } else {
            EXPECT_FALSE(call.changed) << call.handler << " acted on a pair it did not declare";
        }
    }
    EXPECT_EQ(skipping.calls, expected);
    EXPECT_EQ(skipping.figures, everything.figures);
    EXPECT_LT(skipping.calls.size(), everything.calls.size()) << "nothing was passed over";

    // The scene shows every kind of call: syringe hits, contact damage, a pick-up.
    EXPECT_GT(everything.hits, 0);
    EXPECT_GT(everything.contactDamage, 0.0f);
    EXPECT_EQ(everything.itemsLeft, 1);
}

} // namespace
