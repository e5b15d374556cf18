// Views: which entities they visit and in what order, the argument lists of each(), marker
// components, and destroying or removing the visited entity's components during iteration.
#include "ecs/ecs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct Position {
    float x = 0.0f;
};

struct Velocity {
    float dx = 0.0f;
};

struct Spawn {};

// Collects through begin() and end(), so it checks the iterators separately from each().
template <typename View> std::vector<ecs::entity> rangeOrder(const View& view) {
    return {view.begin(), view.end()};
}

TEST(View, VisitsEntitiesHavingAllTypesFromLastToFirstOfTheSmallestStorage) {
    ecs::registry registry;
    std::vector<ecs::entity> e;
    for (int i = 0; i < 6; ++i) {
        e.push_back(registry.create());
        registry.emplace<Position>(e.back(), static_cast<float>(i));
    }
    // Added out of creation order, so the expected result can only come from the packed order of
    // Velocity and not from the ids.
    for (const std::size_t i : {4U, 1U, 5U, 3U}) {
        registry.emplace<Velocity>(e[i]);
    }
    // Leaves five Positions against four Velocities, so Velocity leads. Its packed order 4, 1, 5,
    // 3 reads 3, 5, 1, 4 from the back, and e[5] drops out for want of a Position.
    registry.remove<Position>(e[5]);

    const std::vector<ecs::entity> expected{e[3], e[1], e[4]};
    EXPECT_EQ(rangeOrder(registry.view<Position, Velocity>()), expected);
    // Naming the types the other way round must not change the order, because the smaller storage
    // leads and not the first type named.
    EXPECT_EQ(rangeOrder(registry.view<Velocity, Position>()), expected);

    std::vector<ecs::entity> visited;
    registry.view<Position, Velocity>().each(
        [&](ecs::entity entity, Position&, Velocity&) { visited.push_back(entity); });
    EXPECT_EQ(visited, expected);

    // e[5] was the last Position, so removing it moved nothing and the rest still read 4 down to
    // 0.
    const std::vector<ecs::entity> positions{e[4], e[3], e[2], e[1], e[0]};
    EXPECT_EQ(rangeOrder(registry.view<Position>()), positions);
    EXPECT_EQ(registry.view<Position>().front(), e[4]);
    // No entity here has a Spawn, so the view is empty and front() gives null. The extra
    // parentheses keep the comma between the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((registry.view<Position, Spawn>().front()), ecs::entity{ecs::null});
}

TEST(View, EachTakesTheEntityOptionallyAndLeavesMarkersOut) {
    ecs::registry registry;
    const auto marked = registry.create();
    registry.emplace<Position>(marked, 1.0f);
    registry.emplace<Velocity>(marked, 2.0f);
    registry.emplace<Spawn>(marked);
    // Has everything but the marker, so it must be filtered out even though Spawn never shows up
    // among the callback's arguments.
    const auto unmarked = registry.create();
    registry.emplace<Position>(unmarked, 5.0f);
    registry.emplace<Velocity>(unmarked, 5.0f);

    auto view = registry.view<Position, Spawn, Velocity>();
    // Spawn sits between the two types in the view, yet the callback gets only the components with
    // data. For the marked entity x becomes 1 + 2 = 3, which the next walk checks.
    view.each([](Position& position, Velocity& velocity) { position.x += velocity.dx; });
    int calls = 0;
    view.each([&](ecs::entity entity, const Position& position, Velocity&) {
        ++calls;
        EXPECT_EQ(entity, marked);
        EXPECT_EQ(position.x, 3.0f);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(registry.get<Position>(unmarked).x, 5.0f);

    std::vector<ecs::entity> spawns;
    // With nothing but a marker in the view, the entity is the only argument left to pass.
    registry.view<Spawn>().each([&](ecs::entity entity) { spawns.push_back(entity); });
    EXPECT_EQ(spawns, std::vector{marked});

    // Without a callback, each() gives a range of tuples. The bindings are declared by value, but
    // the components in them are references, so the writes below reach the storages.
    for (auto [entity, position, velocity] : view.each()) {
        EXPECT_EQ(entity, marked);
        position.x = 10.0f;
        velocity.dx = 20.0f;
    }
    EXPECT_EQ(registry.get<Position>(marked).x, 10.0f);
    EXPECT_EQ(registry.get<Velocity>(marked).dx, 20.0f);
}

TEST(View, GetReturnsReferencesIntoTheStoragesAndContainsChecksEveryType) {
    ecs::registry registry;
    const auto both = registry.create();
    registry.emplace<Position>(both, 1.0f);
    registry.emplace<Velocity>(both, 2.0f);
    const auto positionOnly = registry.create();
    registry.emplace<Position>(positionOnly);

    auto view = registry.view<Position, Velocity>();
    EXPECT_TRUE(view.contains(both));
    EXPECT_FALSE(view.contains(positionOnly));
    EXPECT_FALSE(view.contains(ecs::null));

    // Compares addresses, since equal values would also pass if get() returned a copy.
    EXPECT_EQ(&view.get<Position>(both), &registry.get<Position>(both));
    auto [position, velocity] = view.get<Position, Velocity>(both);
    velocity.dx = 4.0f;
    EXPECT_EQ(&position, &registry.get<Position>(both));
    EXPECT_EQ(registry.get<Velocity>(both).dx, 4.0f);

    // The const in the view's type list has to carry through to get(); the static_assert stops the
    // build if it gives a mutable reference.
    auto constView = registry.view<const Position>();
    static_assert(std::is_same_v<decltype(constView.get<const Position>(both)), const Position&>);
    EXPECT_EQ(constView.get<const Position>(both).x, 1.0f);
}

// 16 entities hold Position and Velocity, 4 more only Position, so Velocity leads the view.
// Each case mutates the visited entity (always, or every second one) while iterating in one of
// the ways the game does; every entity must be visited exactly once either way.
TEST(View, MutatingTheVisitedEntityDuringIterationVisitsEveryOtherEntityOnce) {
    using Mutation = std::function<void(ecs::registry&, ecs::entity)>;
    // Destroying takes the entity out of both storages, "remove leading" changes the storage being
    // walked, and "remove other" changes only the one being looked up. In the leading storage the
    // last element fills the hole; walking from the back, that element has already been visited.
    const std::map<std::string, Mutation> mutations{
        {"destroy", [](ecs::registry& r, ecs::entity e) { r.destroy(e); }},
        {"remove leading", [](ecs::registry& r, ecs::entity e) { r.remove<Velocity>(e); }},
        {"remove other", [](ecs::registry& r, ecs::entity e) { r.remove<Position>(e); }},
    };
    using Walk = std::function<void(ecs::registry&, const std::function<void(ecs::entity)>&)>;
    const std::map<std::string, Walk> walks{
        {"each",
         [](ecs::registry& r, const auto& visit) {
             r.view<Position, Velocity>().each(
                 [&](ecs::entity e, Position&, Velocity&) { visit(e); });
         }},
        {"range-for",
         [](ecs::registry& r, const auto& visit) {
             for (const auto e : r.view<Position, Velocity>()) {
                 visit(e);
             }
         }},
        {"each range",
         [](ecs::registry& r, const auto& visit) {
             // The component references are bound before visit() runs, which may remove what they
             // refer to, so only e is used.
             for (auto [e, position, velocity] : r.view<Position, Velocity>().each()) {
                 visit(e);
             }
         }},
        {"storage",
         [](ecs::registry& r, const auto& visit) {
             // Walks the Velocity storage alone, without checking for Position. It still meets the
             // same 16 entities, because each of them was given both.
             for (const auto e : r.storage<Velocity>()) {
                 visit(e);
             }
         }},
    };

    for (const auto& [mutationName, mutation] : mutations) {
        const Mutation& mutate = mutation; // a plain reference, so the lambda below can capture it
        for (const auto& [walkName, walk] : walks) {
            for (const std::size_t stride : {1U, 2U}) {
                SCOPED_TRACE(mutationName + " / " + walkName + " / stride " +
                             std::to_string(stride));
                ecs::registry registry;
                std::vector<ecs::entity> moving;
                for (int i = 0; i < 20; ++i) {
                    const auto entity = registry.create();
                    registry.emplace<Position>(entity);
                    // Leaves out entities 2, 7, 12 and 17. The gaps make the packed positions of
                    // the two storages differ: entity 3 is at position 3 among the Positions but 2
                    // among the Velocities.
                    if (i % 5 != 2) {
                        registry.emplace<Velocity>(entity);
                        moving.push_back(entity);
                    }
                }

                std::vector<ecs::entity> visited;
                walk(registry, [&](ecs::entity entity) {
                    // The count is read before this visit is added, so the first visit always
                    // mutates. Stride 1 mutates all 16 entities, stride 2 every other one, which
                    // makes 8.
                    if (visited.size() % stride == 0) {
                        mutate(registry, entity);
                    }
                    // The id is a plain value, so it can still be recorded after its entity was
                    // destroyed.
                    visited.push_back(entity);
                });

                // The walk runs from the back while moving is in creation order. Sorting evens
                // that out but keeps duplicates, so an entity visited twice still fails the
                // comparison.
                std::sort(visited.begin(), visited.end());
                EXPECT_EQ(visited, moving);
                // Losing either component takes an entity out of this view, so the expected count
                // is the same for all three mutations: 0 for stride 1, 8 for stride 2.
                EXPECT_EQ(rangeOrder(registry.view<Position, Velocity>()).size(),
                          stride == 1 ? 0u : moving.size() / 2);
            }
        }
    }
}

// A grenade-style callback that destroys more than the visited entity: the walk must stay in
// bounds and only ever hand out live entities.
TEST(View, DestroyingSeveralEntitiesFromOneCallbackOnlyVisitsLiveOnes) {
    for (const bool rangeFor : {false, true}) {
        SCOPED_TRACE(rangeFor ? "range-for" : "each");
        ecs::registry registry;
        std::vector<ecs::entity> all;
        for (int i = 0; i < 10; ++i) {
            all.push_back(registry.create());
            registry.emplace<Position>(all.back());
        }
        int visits = 0;
        // Each call destroys two entities while the walk steps back by one. After the first call
        // eight components remain at positions 0 to 7, but the step from position 9 leads to 8, so
        // the walk has to notice that the storage shrank.
        auto burst = [&](ecs::entity entity) {
            ++visits;
            EXPECT_TRUE(registry.valid(entity));
            registry.destroy(entity);
            // Searched after the visited entity is gone, so the victim is always a different one:
            // the earliest created that is still alive.
            const auto victim = std::find_if(
                all.begin(), all.end(), [&](ecs::entity other) { return registry.valid(other); });
            if (victim != all.end()) {
                registry.destroy(*victim);
            }
        };
        auto view = registry.view<Position>();
        if (rangeFor) {
            for (const auto entity : view) {
                burst(entity);
            }
        } else {
            view.each([&](ecs::entity entity, Position&) { burst(entity); });
        }
        // Ten entities at two per call make five visits, provided that none is skipped or handed
        // out dead.
        EXPECT_EQ(visits, 5);
        EXPECT_EQ(registry.alive(), 0u);
    }
}

TEST(View, EmplacingIntoTheIteratedStorageKeepsTheVisitedComponentUsable) {
    ecs::registry registry;
    for (int i = 0; i < 3; ++i) {
        registry.emplace<Position>(registry.create(), 1.0f);
    }
    int visits = 0;
    // Only the component is asked for here, so the entity argument is left out.
    registry.view<Position>().each([&](Position& position) {
        ++visits;
        for (int spawned = 0; spawned < 1000; ++spawned) {
            registry.emplace<Position>(registry.create(), 2.0f);
        }
        // Written after 1,000 additions to the same storage, so the reference has to survive its
        // growth.
        position.x = 7.0f;
    });
    // New components go in at the back, behind a walk that moves towards the front, so the spawned
    // ones are not visited. The total is 3 + 3 × 1000 = 3003.
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(registry.storage<Position>().size(), 3003u);
    int updated = 0;
    // Spawned components hold 2, so only the three written through the callback's reference count.
    // A write that landed in abandoned memory would leave fewer.
    registry.view<Position>().each([&](const Position& p) { updated += p.x == 7.0f; });
    EXPECT_EQ(updated, 3);
}

} // namespace
