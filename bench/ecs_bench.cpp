// Benchmarks of the entity-component registry: the per-frame view walk that every system does,
// and the create/destroy churn of projectiles and enemies.
#include "ecs/ecs.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Position {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Velocity {
    float dx = 1.0f;
    float dy = 0.0f;
    float dz = 0.5f;
};

constexpr int entityCount = 10000;

void fill(ecs::registry& registry) {
    for (int i = 0; i < entityCount; ++i) {
        const auto entity = registry.create();
        registry.emplace<Position>(entity);
        registry.emplace<Velocity>(entity);
    }
}

void BM_ViewEachTwoComponents(benchmark::State& state) {
    ecs::registry registry;
    fill(registry);
    for (auto _ : state) {
        registry.view<Position, Velocity>().each([](Position& p, const Velocity& v) {
            p.x += v.dx;
            p.y += v.dy;
            p.z += v.dz;
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * entityCount);
}
BENCHMARK(BM_ViewEachTwoComponents);

void BM_ViewRangeForWithGet(benchmark::State& state) {
    ecs::registry registry;
    fill(registry);
    for (auto _ : state) {
        auto view = registry.view<Position, Velocity>();
        for (const auto entity : view) {
            auto [p, v] = view.get<Position, Velocity>(entity);
            p.x += v.dx;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * entityCount);
}
BENCHMARK(BM_ViewRangeForWithGet);

// One batch: create entityCount entities with two components, then destroy them all (ids are
// recycled with new versions from the second batch on).
void BM_CreateDestroyChurn(benchmark::State& state) {
    ecs::registry registry;
    std::vector<ecs::entity> batch(entityCount);
    for (auto _ : state) {
        for (auto& entity : batch) {
            entity = registry.create();
            registry.emplace<Position>(entity);
            registry.emplace<Velocity>(entity);
        }
        for (const auto entity : batch) {
            registry.destroy(entity);
        }
    }
    state.SetItemsProcessed(state.iterations() * entityCount);
}
BENCHMARK(BM_CreateDestroyChurn);

} // namespace
