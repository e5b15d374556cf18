// The registry: hands out entity ids, recycles them with a new version, and owns one storage per
// component type, created on first use and found in constant time by the type's index. Its
// interface follows EnTT 3.x so game code reads the same. Destruction listeners run before a
// component goes, so they can still read it.
#pragma once

// The registry keeps EnTT's names (snake_case), so that game code reads as EnTT's does.
// NOLINTBEGIN(readability-identifier-naming)

#include "ecs/entity.hpp"
#include "ecs/sigh.hpp"
#include "ecs/sparse_set.hpp"
#include "ecs/storage.hpp"
#include "ecs/view.hpp"

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace ecs {

namespace internal {

inline std::size_t next_type_index() noexcept {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Consecutive numbers for component types, given out once per type on first use and shared by
// every registry: the position of the type's storage in a registry's storage table.
template <typename Type> std::size_t type_index() noexcept {
    static const std::size_t index = next_type_index();
    return index;
}

} // namespace internal

class registry {
    using traits = entity_traits<entity>;

  public:
    using entity_type = entity;
    using version_type = traits::version_type;
    using size_type = std::size_t;

    registry() = default;
    // Storages point back at their registry to hand it to listeners, so it stays where it is.
    registry(const registry&) = delete;
    registry& operator=(const registry&) = delete;
    // Frees every component without raising signals: listeners may already be gone at shutdown.
    ~registry() = default;

    // Reuses the most recently released index (with its new version) before growing.
    entity create() {
        if (!released.empty()) {
            const auto index = released.back();
            released.pop_back();
            entities[index] = traits::construct(index, traits::to_version(entities[index]));
            return entities[index];
        }
        assert(entities.size() < traits::entity_mask && "no entity ids left");
        const auto index = static_cast<traits::entity_type>(entities.size());
        entities.push_back(traits::construct(index, 0));
        return entities.back();
    }

    // Removes every component (newest storage first, raising on_destroy for each), then releases
    // the id. Returns the version the index will carry next.
    version_type destroy(entity value) {
        assert(valid(value) && "destroying an invalid entity");
        if (!valid(value)) {
            return traits::to_version(value); // releasing twice would hand the index out twice
        }
        // By position, not by iterator: a listener may create storages meanwhile.
        for (auto pos = created.size(); pos > 0; --pos) {
            created[pos - 1]->remove(value);
        }
        return release(value);
    }

    // Live: the index is inside the entity list and the stored id matches, version included.
    bool valid(entity value) const noexcept {
        const auto index = to_entity(value);
        return index < entities.size() && entities[index] == value;
    }

    size_type alive() const noexcept { return entities.size() - released.size(); }

    // clear() destroys every entity (listeners run); clear<T...>() removes those components.
    template <typename... Type> void clear() {
        if constexpr (sizeof...(Type) == 0) {
            for (auto pos = created.size(); pos > 0; --pos) {
                created[pos - 1]->clear();
            }
            for (std::size_t index = 0; index < entities.size(); ++index) {
                if (to_entity(entities[index]) == index) {
                    release(entities[index]);
                }
            }
        } else {
            (assure<Type>().clear(), ...);
        }
    }

    template <typename Type, typename... Args>
    decltype(auto) emplace(entity value, Args&&... args) {
        assert(valid(value) && "emplacing on an invalid entity");
        return assure<Type>().emplace(value, std::forward<Args>(args)...);
    }

    template <typename Type, typename... Args> Type& replace(entity value, Args&&... args) {
        return patch<Type>(value,
                           [&](Type& current) { current = Type{std::forward<Args>(args)...}; });
    }

    template <typename Type, typename... Args>
    Type& emplace_or_replace(entity value, Args&&... args) {
        if (assure<Type>().contains(value)) {
            return replace<Type>(value, std::forward<Args>(args)...);
        }
        return emplace<Type>(value, std::forward<Args>(args)...);
    }

    template <typename Type, typename... Args> Type& get_or_emplace(entity value, Args&&... args) {
        auto& pool = assure<Type>();
        return pool.contains(value) ? pool.get(value)
                                    : emplace<Type>(value, std::forward<Args>(args)...);
    }

    // Calls each function with the component, in order, and returns the component.
    template <typename Type, typename... Func> Type& patch(entity value, Func&&... func) {
        auto& component = assure<Type>().get(value);
        (std::invoke(std::forward<Func>(func), component), ...);
        return component;
    }

    // Returns how many of the components were there; absent ones are skipped.
    template <typename... Type> size_type remove(entity value) {
        return (size_type{0} + ... + static_cast<size_type>(assure<Type>().remove(value)));
    }

    // Like remove, but the components must be there.
    template <typename... Type> void erase(entity value) { (assure<Type>().erase(value), ...); }

    template <typename Type> Type& get(entity value) {
        return assure<std::remove_const_t<Type>>().get(value);
    }
    template <typename First, typename Second, typename... Rest>
    std::tuple<First&, Second&, Rest&...> get(entity value) {
        return std::forward_as_tuple(get<First>(value), get<Second>(value), get<Rest>(value)...);
    }
    template <typename Type> const Type& get(entity value) const {
        const auto* pool = find<std::remove_const_t<Type>>();
        assert(pool != nullptr && "no entity has this component");
        return pool->get(value);
    }
    template <typename First, typename Second, typename... Rest>
    std::tuple<const First&, const Second&, const Rest&...> get(entity value) const {
        return std::forward_as_tuple(get<First>(value), get<Second>(value), get<Rest>(value)...);
    }

    template <typename Type> Type* try_get(entity value) {
        auto* pool = find<std::remove_const_t<Type>>();
        return pool != nullptr && pool->contains(value) ? &pool->get(value) : nullptr;
    }
    template <typename First, typename Second, typename... Rest>
    std::tuple<First*, Second*, Rest*...> try_get(entity value) {
        return {try_get<First>(value), try_get<Second>(value), try_get<Rest>(value)...};
    }
    template <typename Type> const Type* try_get(entity value) const {
        const auto* pool = find<std::remove_const_t<Type>>();
        return pool != nullptr && pool->contains(value) ? &pool->get(value) : nullptr;
    }
    template <typename First, typename Second, typename... Rest>
    std::tuple<const First*, const Second*, const Rest*...> try_get(entity value) const {
        return {try_get<First>(value), try_get<Second>(value), try_get<Rest>(value)...};
    }

    template <typename... Type> bool all_of(entity value) const {
        return (has<Type>(value) && ...);
    }
    template <typename... Type> bool any_of(entity value) const {
        return (has<Type>(value) || ...);
    }

    template <typename... Type> basic_view<Type...> view() {
        return basic_view<Type...>{assure<std::remove_const_t<Type>>()...};
    }

    template <typename Type> basic_storage<Type>& storage() { return assure<Type>(); }
    // Null while no component of the type has ever been stored (EnTT's const overload).
    template <typename Type> const basic_storage<Type>* storage() const { return find<Type>(); }

    // Listeners have the signature void(registry&, entity) and run before the component goes,
    // on remove, erase, destroy and clear.
    template <typename Type> auto on_destroy() { return assure<Type>().on_destroy(); }

  private:
    template <typename Type> basic_storage<Type>* find() const {
        const std::size_t index = internal::type_index<Type>();
        return index < pools.size() ? static_cast<basic_storage<Type>*>(pools[index]) : nullptr;
    }

    template <typename Type> basic_storage<Type>& assure() {
        if (auto* pool = find<Type>()) {
            return *pool;
        }
        const std::size_t index = internal::type_index<Type>();
        if (index >= pools.size()) {
            pools.resize(index + 1);
        }
        auto pool = std::make_unique<basic_storage<Type>>(this);
        auto& made = *pool;
        created.push_back(std::move(pool));
        pools[index] = &made;
        return made;
    }

    template <typename Type> bool has(entity value) const {
        const auto* pool = find<std::remove_const_t<Type>>();
        return pool != nullptr && pool->contains(value);
    }

    // The released slot keeps the next version under an index no live entity can have, so
    // neither the old id nor the next one is valid until create hands it out again.
    version_type release(entity value) {
        const auto index = to_entity(value);
        const auto version = traits::next_version(traits::to_version(value));
        entities[index] = traits::construct(traits::entity_mask, version);
        released.push_back(index);
        return version;
    }

    std::vector<basic_sparse_set*> pools; // at each type's index; null: none yet
    // The same storages, oldest first: the order of removal (newest first) and of freeing.
    std::vector<std::unique_ptr<basic_sparse_set>> created;
    std::vector<entity> entities;              // slot i holds the live id with index i, if any
    std::vector<traits::entity_type> released; // free indices, last released on top
};

} // namespace ecs

// NOLINTEND(readability-identifier-naming)
