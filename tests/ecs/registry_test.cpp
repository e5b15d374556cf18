// The registry: id recycling with versions, component access, and the on_destroy signal that
// counts kills and queues physics bodies (it must run once, before the component goes).
#include "ecs/ecs.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using traits = ecs::entity_traits<ecs::entity>;

// An aggregate with default values, so it can be emplaced with none, some or all of its members
// given.
struct Health {
    float hp = 100.0f;
    int armour = 0;
};

// Not an aggregate. The added \"!\" shows that the constructor ran and the text was not merely
// stored.
struct Named {
    explicit Named(const char* text) : name{std::string{text} + "!"} {}
    std::string name;
};

// An empty component: the tests look only at its presence and at the size of its storage.
struct Marker {};

struct Other {
    int value = 0;
};

TEST(Registry, CreatesConsecutiveIdsAndOnlyTheirExactIdsAreValid) {
    ecs::registry registry;
    const auto first = registry.create();
    const auto second = registry.create();
    EXPECT_EQ(first, traits::construct(0, 0));
    EXPECT_EQ(second, traits::construct(1, 0));
    EXPECT_TRUE(registry.valid(first));
    EXPECT_TRUE(registry.valid(second));
    EXPECT_FALSE(registry.valid(ecs::null));
    // Index 2 was never handed out; the next line takes a live index with a version it has not
    // reached. Both parts of an id must match.
    EXPECT_FALSE(registry.valid(traits::construct(2, 0)));
    EXPECT_FALSE(registry.valid(traits::construct(0, 1)));
    EXPECT_EQ(registry.alive(), 2u);
}

TEST(Registry, RecycledIndexGetsTheNextVersionAndTheStaleIdIsDead) {
    ecs::registry registry;
    const auto stale = registry.create();
    registry.emplace<Health>(stale);
    const auto other = registry.create();

    // destroy returns the index's next version, the one the recycled id carries below.
    EXPECT_EQ(registry.destroy(stale), 1);
    EXPECT_FALSE(registry.valid(stale));
    EXPECT_EQ(registry.alive(), 1u);

    const auto reused = registry.create();
    EXPECT_EQ(ecs::to_entity(reused), ecs::to_entity(stale));
    EXPECT_EQ(ecs::to_version(reused), 1);
    EXPECT_TRUE(registry.valid(reused));
    EXPECT_FALSE(registry.valid(stale));
    EXPECT_TRUE(registry.valid(other));

    registry.emplace<Health>(reused, 5.0f);
    // stale and reused share an index, so a lookup by index alone would find the new Health. The
    // version has to be checked, and the remove through the stale id must leave the 5.0 in place.
    EXPECT_FALSE(registry.all_of<Health>(stale));
    EXPECT_EQ(registry.try_get<Health>(stale), nullptr);
    EXPECT_EQ(registry.remove<Health>(stale), 0u);
    EXPECT_EQ(registry.get<Health>(reused).hp, 5.0f);
}

TEST(Registry, VersionWrapsWithin12BitsWithoutEverYieldingNull) {
    ecs::registry registry;
    auto entity = registry.create();
    // Two full turns of the version counter. Cycle 4094 gives version 4094 (0xFFE), cycle 4095
    // wraps to 0 and cycle 4096 gives 1, hence the modulo 4095.
    for (int cycle = 1; cycle <= 2 * 4095; ++cycle) {
        registry.destroy(entity);
        const auto previous = entity;
        entity = registry.create();
        ASSERT_EQ(ecs::to_entity(entity), 0u);
        ASSERT_EQ(ecs::to_version(entity), cycle % 4095);
        ASSERT_NE(entity, ecs::null);
        ASSERT_FALSE(registry.valid(previous));
    }
}

TEST(Registry, ClearDestroysEveryEntityAndItsComponents) {
    ecs::registry registry;
    const auto a = registry.create();
    const auto b = registry.create();
    registry.emplace<Health>(a);
    registry.emplace<Marker>(b);

    registry.clear();

    EXPECT_EQ(registry.alive(), 0u);
    EXPECT_FALSE(registry.valid(a));
    EXPECT_FALSE(registry.valid(b));
    EXPECT_EQ(registry.storage<Health>().size(), 0u);
    EXPECT_EQ(registry.storage<Marker>().size(), 0u);
    // clear moves the versions on just as destroy does: whichever of the two indices is reused,
    // its id comes back with version 1, so a and b stay dead.
    EXPECT_EQ(ecs::to_version(registry.create()), 1);
}

TEST(Registry, DestroyRemovesEveryComponentAndLeavesOtherEntitiesIntact) {
    ecs::registry registry;
    const auto doomed = registry.create();
    const auto kept = registry.create();
    for (const auto entity : {doomed, kept}) {
        // Each hp is the entity's own index, 0 for doomed and 1 for kept, so the check at the end
        // notices if the removal leaves kept with the wrong component.
        registry.emplace<Health>(entity, static_cast<float>(ecs::to_entity(entity)));
        registry.emplace<Marker>(entity);
    }
    // Only doomed has this component, so its storage must end up empty while the other two keep
    // one entry each.
    registry.emplace<Other>(doomed);

    registry.destroy(doomed);

    EXPECT_EQ(registry.storage<Health>().size(), 1u);
    EXPECT_EQ(registry.storage<Marker>().size(), 1u);
    EXPECT_EQ(registry.storage<Other>().size(), 0u);
    EXPECT_TRUE((registry.all_of<Health, Marker>(kept)));
    EXPECT_EQ(registry.get<Health>(kept).hp, 1.0f);
}

TEST(Registry, EmplaceUsesBracesForAggregatesAndConstructorsOtherwise) {
    ecs::registry registry;
    const auto entity = registry.create();

    Health& health = registry.emplace<Health>(entity, 50.0f, 2);
    EXPECT_EQ(health.hp, 50.0f);
    EXPECT_EQ(health.armour, 2);
    // The returned reference is the stored component itself, not a copy.
    EXPECT_EQ(&health, &registry.get<Health>(entity));

    EXPECT_EQ(registry.emplace<Named>(entity, "crossbow").name, "crossbow!");

    const auto defaults = registry.create();
    // Without arguments the aggregate's own default for hp applies.
    EXPECT_EQ(registry.emplace<Health>(defaults).hp, 100.0f);
}

TEST(Registry, QueriesReportPresenceAndGiveReferences) {
    ecs::registry registry;
    const auto entity = registry.create();
    registry.emplace<Health>(entity);
    registry.emplace<Marker>(entity);

    EXPECT_TRUE((registry.all_of<Health, Marker>(entity)));
    EXPECT_FALSE((registry.all_of<Health, Other>(entity)));
    // One of the types is enough for any_of, while all_of above fails on the missing Other.
    EXPECT_TRUE((registry.any_of<Other, Marker>(entity)));
    EXPECT_FALSE((registry.any_of<Other>(entity)));

    EXPECT_EQ(registry.try_get<Other>(entity), nullptr);
    ASSERT_NE(registry.try_get<Health>(entity), nullptr);
    registry.try_get<Health>(entity)->armour = 3;

    registry.emplace<Other>(entity, 9);
    // get with several types yields references, so the bindings name the stored components and the
    // write to health.hp shows up in the later get.
    auto [health, other] = registry.get<Health, Other>(entity);
    health.hp = 1.0f;
    EXPECT_EQ(other.value, 9);
    EXPECT_EQ(registry.get<Health>(entity).hp, 1.0f);
    EXPECT_EQ(registry.get<Health>(entity).armour, 3);

    const ecs::registry& readOnly = registry;
    EXPECT_EQ(readOnly.get<Health>(entity).hp, 1.0f);
    // The new entity is valid but has no Other, so the const lookup gives null as well.
    EXPECT_EQ(readOnly.try_get<Other>(registry.create()), nullptr);
}

TEST(Registry, RemoveCountsWhatWasThereAndIgnoresTheRest) {
    ecs::registry registry;
    const auto entity = registry.create();
    registry.emplace<Health>(entity);
    registry.emplace<Marker>(entity);

    // Health is there and Other is not, so the count is 1. The same call again finds neither and
    // returns 0 without failing.
    EXPECT_EQ((registry.remove<Health, Other>(entity)), 1u);
    EXPECT_EQ((registry.remove<Health, Other>(entity)), 0u);
    EXPECT_TRUE(registry.all_of<Marker>(entity));
    registry.erase<Marker>(entity);
    EXPECT_FALSE(registry.any_of<Marker>(entity));
    EXPECT_TRUE(registry.valid(entity));
}

TEST(Registry, PatchAppliesEachFunctionInOrderAndReplaceOverwrites) {
    ecs::registry registry;
    const auto entity = registry.create();
    registry.emplace<Health>(entity, 50.0f);

    // The functions run left to right on the stored component: (50 - 10) * 2 = 80. The other order
    // would give 50 * 2 - 10 = 90.
    Health& patched = registry.patch<Health>(
        entity, [](Health& h) { h.hp -= 10.0f; }, [](Health& h) { h.hp *= 2.0f; });
    EXPECT_EQ(patched.hp, 80.0f);
    EXPECT_EQ(&patched, &registry.get<Health>(entity));

    EXPECT_EQ(registry.emplace_or_replace<Health>(entity, 7.0f).hp, 7.0f);
    EXPECT_EQ(registry.get<Health>(entity).armour, 0);
    // An entity without the component takes the emplace path. The first call replaced in place, so
    // the storage holds two entries, not three.
    const auto fresh = registry.create();
    EXPECT_EQ(registry.emplace_or_replace<Health>(fresh, 3.0f, 1).armour, 1);
    EXPECT_EQ(registry.storage<Health>().size(), 2u);
}

// Records what a listener could still see of the component when it ran.
struct Witness {
    // One entry per call, with the hp the listener read, or -1 if the component had already gone.
    std::vector<std::pair<ecs::entity, float>> seen;
    // Counts the calls during which the entity's id was still valid.
    int validAtCall = 0;
    void onHealthDestroyed(ecs::registry& registry, ecs::entity entity) {
        const Health* health = registry.try_get<Health>(entity);
        seen.emplace_back(entity, health != nullptr ? health->hp : -1.0f);
        validAtCall += registry.valid(entity) ? 1 : 0;
    }
};

TEST(Registry, OnDestroyRunsOnceBeforeTheComponentGoesForEveryWayOfRemovingIt) {
    const std::vector<std::pair<std::string, std::function<void(ecs::registry&, ecs::entity)>>>
        removals{
            {"remove", [](ecs::registry& r, ecs::entity e) { r.remove<Health>(e); }},
            {"erase", [](ecs::registry& r, ecs::entity e) { r.erase<Health>(e); }},
            {"destroy", [](ecs::registry& r, ecs::entity e) { r.destroy(e); }},
            {"clear", [](ecs::registry& r, ecs::entity) { r.clear(); }},
            {"clear type", [](ecs::registry& r, ecs::entity) { r.clear<Health>(); }},
        };
    // Each way of removing gets its own registry and witness, so no count carries over from one
    // case to the next.
    for (const auto& [name, removeHealth] : removals) {
        SCOPED_TRACE(name);
        ecs::registry registry;
        Witness witness;
        registry.on_destroy<Health>().connect<&Witness::onHealthDestroyed>(witness);
        const auto target = registry.create();
        registry.emplace<Health>(target, 42.0f);
        registry.emplace<Marker>(target);

        removeHealth(registry, target);

        // Must be an ASSERT, because the next lines index seen[0].
        ASSERT_EQ(witness.seen.size(), 1u);
        EXPECT_EQ(witness.seen[0].first, target);
        EXPECT_EQ(witness.seen[0].second, 42.0f);
        // Holds for destroy and clear too: the id may die only after the listeners have run.
        EXPECT_EQ(witness.validAtCall, 1);
        EXPECT_EQ(registry.storage<Health>().size(), 0u);

        // After destroy and clear the id is dead; after the other three it lives on without
        // Health. Removing again must raise no signal in either case.
        registry.remove<Health>(target);
        EXPECT_EQ(witness.seen.size(), 1u);
    }
}

// Global because a plain function is connected, with no object to hold the count. Tests that use
// it set it to 0 first.
int killCount = 0;
void countKill(ecs::registry&, ecs::entity) {
    ++killCount;
}

TEST(Registry, ConnectingTwiceOrReconnectingLeavesOneConnection) {
    killCount = 0;
    ecs::registry registry;
    // One whole life of an enemy: each call raises the Health signal once, so the count grows by
    // the number of connections.
    auto kill = [&registry] {
        const auto enemy = registry.create();
        registry.emplace<Health>(enemy);
        registry.destroy(enemy);
    };

    // A second connect of the same function must not add a second connection, or one kill would
    // count as two.
    registry.on_destroy<Health>().connect<&countKill>();
    registry.on_destroy<Health>().connect<&countKill>();
    kill();
    EXPECT_EQ(killCount, 1);

    registry.on_destroy<Health>().disconnect<&countKill>();
    registry.on_destroy<Health>().connect<&countKill>();
    kill();
    EXPECT_EQ(killCount, 2);

    // One disconnect is enough after all the connects above; a leftover connection would take the
    // count to 3.
    registry.on_destroy<Health>().disconnect<&countKill>();
    kill();
    EXPECT_EQ(killCount, 2);

    // The pointer and reference forms name the same connection.
    Witness witness;
    registry.on_destroy<Health>().connect<&Witness::onHealthDestroyed>(&witness);
    registry.on_destroy<Health>().connect<&Witness::onHealthDestroyed>(witness);
    kill();
    EXPECT_EQ(witness.seen.size(), 1u);
    registry.on_destroy<Health>().disconnect<&Witness::onHealthDestroyed>(witness);
    kill();
    EXPECT_EQ(witness.seen.size(), 1u);
}

TEST(Registry, ListenersOnlyHearTheirOwnType) {
    killCount = 0;
    ecs::registry registry;
    registry.on_destroy<Health>().connect<&countKill>();
    const auto entity = registry.create();
    registry.emplace<Other>(entity);
    registry.emplace<Health>(entity);
    // Other goes while the entity lives on and still has Health, so the Health listener must stay
    // silent until the destroy.
    registry.remove<Other>(entity);
    EXPECT_EQ(killCount, 0);
    registry.destroy(entity);
    EXPECT_EQ(killCount, 1);
}

TEST(Registry, ListenerMayCreateStoragesWhileAnEntityIsDestroyed) {
    // This listener makes entities and the registry's first Other and Named components, so new
    // storages appear while destroy is still going through the existing ones.
    struct Spawner {
        void onHealthDestroyed(ecs::registry& registry, ecs::entity) {
            registry.emplace<Other>(registry.create(), 1);
            registry.emplace<Named>(registry.create(), "debris");
        }
    } spawner;
    ecs::registry registry;
    registry.on_destroy<Health>().connect<&Spawner::onHealthDestroyed>(spawner);
    const auto entity = registry.create();
    registry.emplace<Health>(entity);
    registry.emplace<Marker>(entity);

    registry.destroy(entity);

    EXPECT_FALSE(registry.valid(entity));
    EXPECT_EQ(registry.storage<Marker>().size(), 0u);
    EXPECT_EQ(registry.storage<Other>().size(), 1u);
    // The destroyed entity is gone and the two the listener spawned remain.
    EXPECT_EQ(registry.alive(), 2u);
}

// At shutdown the systems holding listeners are gone before the registry, so freeing the
// registry must not call them.
TEST(Registry, DestructorFreesComponentsWithoutRaisingSignals) {
    killCount = 0;
    {
        ecs::registry registry;
        registry.on_destroy<Health>().connect<&countKill>();
        // Ten live components, so any signal raised on freeing would show in the count. The inner
        // block ends the registry's life before the check.
        for (int i = 0; i < 10; ++i) {
            registry.emplace<Health>(registry.create());
        }
    }
    EXPECT_EQ(killCount, 0);
}

// Storages are found by a number per component type that every registry shares; each registry
// still keeps its own storages and removes components newest storage first, in the order it
// made its storages, whatever order the types got their numbers in.
std::vector<std::string> removals;
void noteHealthRemoved(ecs::registry&, ecs::entity) {
    removals.push_back("Health");
}
void noteOtherRemoved(ecs::registry&, ecs::entity) {
    removals.push_back("Other");
}

// No other test here uses this type or the next, so the order in which they are first met is set
// by the test below.
struct FirstSeenHere {
    int value = 0;
};
struct SecondSeenHere {
    int value = 0;
};

// Equal ids in two registries must reach separate components, even though the registries make
// their storages in opposite orders.
TEST(Registry, RegistriesThatMeetTypesInOtherOrdersKeepTheirOwnStorages) {
    ecs::registry first;
    ecs::registry second;
    const auto a = first.create();
    const auto b = second.create(); // the same id as a, in another registry
    ASSERT_EQ(a, b);
    first.emplace<FirstSeenHere>(a, 1);
    first.emplace<SecondSeenHere>(a, 2);
    second.emplace<SecondSeenHere>(b, 20); // this registry meets the types the other way round

    EXPECT_EQ(first.get<FirstSeenHere>(a).value, 1);
    EXPECT_EQ(first.get<SecondSeenHere>(a).value, 2);
    EXPECT_EQ(second.get<SecondSeenHere>(b).value, 20);
    EXPECT_FALSE(second.all_of<FirstSeenHere>(b));
    EXPECT_EQ(second.try_get<FirstSeenHere>(b), nullptr);
    const ecs::registry& readOnly = second;
    // The const storage returns a pointer, null if the registry has no such storage. The all_of
    // and try_get above must not have made one.
    EXPECT_EQ(readOnly.storage<FirstSeenHere>(), nullptr); // never made in this registry
    EXPECT_NE(readOnly.storage<SecondSeenHere>(), nullptr);

    second.emplace<FirstSeenHere>(b, 10);
    // b has the same id as a, so this shows that destroying in one registry leaves the other's
    // entity and components alone.
    first.destroy(a);
    EXPECT_EQ(second.get<FirstSeenHere>(b).value, 10);
    EXPECT_EQ(second.get<SecondSeenHere>(b).value, 20);
}

TEST(Registry, DestroyAndClearRemoveNewestStorageFirstInEachRegistrysOwnOrder) {
    struct Case {
        bool healthFirst;
        std::vector<std::string> order;
    };
    for (const Case& c : {Case{true, {"Other", "Health"}}, Case{false, {"Health", "Other"}}}) {
        ecs::registry registry;
        const auto entity = registry.create();
        // on_destroy makes the type's storage if there is none yet, so the order of connecting
        // sets the storages' age. With Health connected first, Other is the newer and goes first.
        // The emplace order below is the same in both cases and must not matter.
        if (c.healthFirst) {
            registry.on_destroy<Health>().connect<&noteHealthRemoved>();
            registry.on_destroy<Other>().connect<&noteOtherRemoved>();
        } else {
            registry.on_destroy<Other>().connect<&noteOtherRemoved>();
            registry.on_destroy<Health>().connect<&noteHealthRemoved>();
        }
        registry.emplace<Health>(entity);
        registry.emplace<Other>(entity);
        // The list is global and still holds the previous round's names.
        removals.clear();
        registry.destroy(entity);
        EXPECT_EQ(removals, c.order) << c.healthFirst;

        // Two entities with one component each: clear must go by storage, since going by entity
        // would give the same order in both cases.
        registry.emplace<Other>(registry.create());
        registry.emplace<Health>(registry.create());
        removals.clear();
        registry.clear();
        EXPECT_EQ(removals, c.order) << c.healthFirst;
    }
}

// Freeing the registry frees its storages oldest first, as it made them.
std::vector<std::string> freed;
// Records its label when destroyed. Storages may move components about, so a move empties the
// source and only the last holder of a label reports it.
struct FreedLoudly {
    std::string name; // empty once moved from
    explicit FreedLoudly(std::string label) : name(std::move(label)) {}
    // exchange leaves the source empty for certain; a plain string move promises only a valid,
    // unspecified value.
    FreedLoudly(FreedLoudly&& other) noexcept : name(std::exchange(other.name, {})) {}
    FreedLoudly& operator=(FreedLoudly&& other) noexcept {
        // The label being overwritten is dropped without being recorded.
        name = std::exchange(other.name, {});
        return *this;
    }
    ~FreedLoudly() {
        if (!name.empty()) {
            freed.push_back(name);
        }
    }
};
// Two distinct types with the same behaviour, so each gets its own storage while both write to the
// one list.
struct LaterType : FreedLoudly {
    using FreedLoudly::FreedLoudly;
};
struct EarlierType : FreedLoudly {
    using FreedLoudly::FreedLoudly;
};

TEST(Registry, FreesItsStoragesInTheOrderItMadeThem) {
    {
        // Fixes the shared type numbers in the opposite order to the one the registry below uses,
        // so freeing by type number would give the reverse of the expected list.
        ecs::registry numbersGiven; // EarlierType gets its number before LaterType
        numbersGiven.emplace<EarlierType>(numbersGiven.create(), "x");
        numbersGiven.emplace<LaterType>(numbersGiven.create(), "y");
    }
    // Drops the \"x\" and \"y\" recorded when the first registry was freed.
    freed.clear();
    {
        ecs::registry registry;
        registry.emplace<LaterType>(registry.create(), "later type, made first");
        registry.emplace<EarlierType>(registry.create(), "earlier type, made second");
    }
    EXPECT_EQ(freed,
              (std::vector<std::string>{"later type, made first", "earlier type, made second"}));
}

} // namespace
