// Component storage: a sparse set plus the components, kept in the same packed order, and the
// on_destroy signal raised before a component goes. Components live in a std::deque so that a
// reference stays valid while others are emplaced (as with EnTT's paged storage) and so that
// over-aligned types (Bullet's btVector3) get their alignment. Empty types store no payload.
#pragma once

// The registry keeps EnTT's names (snake_case), so that game code reads as EnTT's does.
// NOLINTBEGIN(readability-identifier-naming)

#include "ecs/entity.hpp"
#include "ecs/sigh.hpp"
#include "ecs/sparse_set.hpp"

#include <cassert>
#include <deque>
#include <type_traits>
#include <utility>

namespace ecs {

class registry;

template <typename Type> class basic_storage : public basic_sparse_set {
    static_assert(std::is_same_v<Type, std::remove_cvref_t<Type>>,
                  "components are stored as plain types");

    struct no_payload {};

  public:
    using value_type = Type;
    using signal_type = sigh<void(registry&, entity)>;

    // Only a storage that knows its registry raises on_destroy; listeners receive that registry.
    explicit basic_storage(registry* parent = nullptr) noexcept : owner{parent} {}

    // Aggregates are initialised with braces when given arguments, as EnTT does, so plain data
    // components need no constructors. Returns the component, or nothing for an empty type.
    template <typename... Args> decltype(auto) emplace(entity value, Args&&... args) {
        assert(!contains(value) && "entity already has this component");
        if constexpr (std::is_empty_v<Type>) {
            ((void)args, ...);
            push(value);
        } else {
            if constexpr (std::is_aggregate_v<Type> &&
                          (sizeof...(Args) != 0u || !std::is_default_constructible_v<Type>)) {
                payload.push_back(Type{std::forward<Args>(args)...});
            } else {
                payload.emplace_back(std::forward<Args>(args)...);
            }
            push(value);
            return (payload.back());
        }
    }

    Type& get(entity value) {
        static_assert(!std::is_empty_v<Type>, "empty components have no instance to get");
        return payload[index(value)];
    }
    const Type& get(entity value) const {
        static_assert(!std::is_empty_v<Type>, "empty components have no instance to get");
        return payload[index(value)];
    }

    // The component at a packed position, for walks that already know where they are.
    Type& element_at(size_type position) {
        static_assert(!std::is_empty_v<Type>, "empty components have no instance to get");
        return payload[position];
    }

    sink<signal_type> on_destroy() noexcept { return sink<signal_type>{destroy_signal}; }

  protected:
    void pop(entity value) override {
        if (owner != nullptr) {
            destroy_signal.publish(*owner, value);
            if (!contains(value)) {
                return; // a listener already took it away
            }
        }
        if constexpr (!std::is_empty_v<Type>) {
            auto& removed = payload[index(value)];
            if (&removed != &payload.back()) {
                removed = std::move(payload.back());
            }
            payload.pop_back();
        }
        basic_sparse_set::pop(value);
    }

  private:
    registry* owner;
    signal_type destroy_signal;
    std::conditional_t<std::is_empty_v<Type>, no_payload, std::deque<Type>> payload;
};

template <typename Type> using storage = basic_storage<Type>;

// Storage used for a component type as written in a view or a get (const is dropped).
template <typename Type> using storage_for_t = basic_storage<std::remove_const_t<Type>>;

} // namespace ecs

// NOLINTEND(readability-identifier-naming)
