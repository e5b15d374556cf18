// Views: iterate the entities that have every one of a list of components. A view walks the
// smallest of its storages from the last element to the first and checks the others, so
// destroying the visited entity, or removing one of the viewed components from it, is safe.
// Empty (marker) components filter like the others but are left out of each()'s arguments.
#pragma once

// The registry keeps EnTT's names (snake_case), so that game code reads as EnTT's does.
// NOLINTBEGIN(readability-identifier-naming)

#include "ecs/entity.hpp"
#include "ecs/sparse_set.hpp"
#include "ecs/storage.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <type_traits>

namespace ecs {

namespace internal {

template <typename Func, typename Tuple> struct is_applicable : std::false_type {};
template <typename Func, typename... Args>
struct is_applicable<Func, std::tuple<Args...>> : std::is_invocable<Func, Args...> {};

} // namespace internal

template <typename... Component> class basic_view {
    static_assert(sizeof...(Component) > 0, "a view needs at least one component");

    using pool_array = std::array<const basic_sparse_set*, sizeof...(Component)>;

    template <typename Type>
    using reference_tuple =
        std::conditional_t<std::is_empty_v<Type>, std::tuple<>, std::tuple<Type&>>;

    // References to the non-empty components, in the order the view names them.
    using components_type = decltype(std::tuple_cat(std::declval<reference_tuple<Component>>()...));

  public:
    // Walks the leading storage and skips entities missing from another storage. It keeps
    // copies of the storage pointers, so it does not depend on the view object staying alive.
    class iterator {
      public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = entity;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = entity;

        iterator() = default;
        iterator(basic_sparse_set::iterator first, basic_sparse_set::iterator stop,
                 pool_array storages) noexcept
            : current{first}, last{stop}, pools{storages} {
            skip();
        }

        entity operator*() const { return *current; }

        iterator& operator++() {
            ++current;
            skip();
            return *this;
        }
        iterator operator++(int) {
            iterator previous = *this;
            ++*this;
            return previous;
        }

        bool operator==(const iterator& other) const noexcept { return current == other.current; }

      private:
        void skip() {
            while (current != last && !contained_in_all(pools, *current)) {
                ++current;
            }
        }

        basic_sparse_set::iterator current;
        basic_sparse_set::iterator last;
        pool_array pools{};
    };

    explicit basic_view(storage_for_t<Component>&... storage) noexcept
        : storages{&storage...}, pools{&storage...} {
        leading =
            *std::min_element(pools.begin(), pools.end(), [](const auto* lhs, const auto* rhs) {
                return lhs->size() < rhs->size();
            });
    }

    iterator begin() const { return iterator{leading->begin(), leading->end(), pools}; }
    iterator end() const { return iterator{leading->end(), leading->end(), pools}; }

    // First entity in iteration order, or null.
    entity front() const {
        const auto first = begin();
        return first != end() ? *first : entity{null};
    }

    // Upper bound of the number of entities visited: the size of the leading storage.
    std::size_t size_hint() const noexcept { return leading->size(); }

    bool contains(entity value) const { return contained_in_all(pools, value); }

    // get<A>(e) gives A&, get<A, B>(e) a tuple of references, get(e) every non-empty component.
    template <typename... Type> decltype(auto) get(entity value) const {
        if constexpr (sizeof...(Type) == 0) {
            return components_of(value);
        } else if constexpr (sizeof...(Type) == 1) {
            return get_one<Type...>(value);
        } else {
            return std::forward_as_tuple(get_one<Type>(value)...);
        }
    }

    // func takes (entity, components...) or (components...), marker types left out.
    template <typename Func> void each(Func func) const {
        for (auto remaining = leading->size(); remaining > 0;
             remaining = std::min(remaining - 1, leading->size())) {
            const std::size_t position = remaining - 1;
            const entity value = leading->at(position);
            if (!contained_in_others(value)) {
                continue;
            }
            auto components = components_at(value, position);
            using with_entity = decltype(std::tuple_cat(std::tuple<entity>{}, components));
            if constexpr (internal::is_applicable<Func&, with_entity>::value) {
                std::apply(func, std::tuple_cat(std::tuple<entity>{value}, components));
            } else {
                std::apply(func, components);
            }
        }
    }

    // Range of (entity, components...) tuples for structured bindings:
    // for (auto [e, transform, body] : view.each()) { ... }
    class each_range {
      public:
        class iterator {
          public:
            using iterator_concept = std::forward_iterator_tag;
            using iterator_category = std::input_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using value_type = decltype(std::tuple_cat(std::declval<std::tuple<entity>>(),
                                                       std::declval<components_type>()));
            using pointer = void;
            using reference = value_type;

            iterator() = default;
            iterator(typename basic_view::iterator position, const basic_view& owner)
                : current{position}, view{owner} {}

            value_type operator*() const {
                return std::tuple_cat(std::tuple<entity>{*current}, view.components_of(*current));
            }
            iterator& operator++() {
                ++current;
                return *this;
            }
            iterator operator++(int) {
                iterator previous = *this;
                ++*this;
                return previous;
            }
            bool operator==(const iterator& other) const noexcept {
                return current == other.current;
            }

          private:
            typename basic_view::iterator current;
            basic_view view{};
        };

        explicit each_range(const basic_view& owner) : view{owner} {}
        iterator begin() const { return iterator{view.begin(), view}; }
        iterator end() const { return iterator{view.end(), view}; }

      private:
        basic_view view;
    };

    each_range each() const { return each_range{*this}; }

  private:
    basic_view() = default;

    static bool contained_in_all(const pool_array& pools, entity value) {
        return std::all_of(pools.begin(), pools.end(),
                           [value](const basic_sparse_set* pool) { return pool->contains(value); });
    }

    // The leading storage holds the visited entity by construction; only the others are asked.
    bool contained_in_others(entity value) const {
        return std::all_of(pools.begin(), pools.end(), [this, value](const basic_sparse_set* pool) {
            return pool == leading || pool->contains(value);
        });
    }

    template <typename Type> Type& get_one(entity value) const {
        return std::get<storage_for_t<Type>*>(storages)->get(value);
    }

    template <typename Type> reference_tuple<Type> component_tuple(entity value) const {
        if constexpr (std::is_empty_v<Type>) {
            return {};
        } else {
            return std::forward_as_tuple(get_one<Type>(value));
        }
    }

    components_type components_of(entity value) const {
        return std::tuple_cat(component_tuple<Component>(value)...);
    }

    // As components_of, for the entity at a position of the leading storage: that storage's
    // component is taken by position instead of being looked up again.
    template <typename Type>
    reference_tuple<Type> component_tuple_at(entity value, std::size_t position) const {
        if constexpr (std::is_empty_v<Type>) {
            return {};
        } else {
            auto* storage = std::get<storage_for_t<Type>*>(storages);
            if (static_cast<const basic_sparse_set*>(storage) == leading) {
                return std::forward_as_tuple(storage->element_at(position));
            }
            return std::forward_as_tuple(storage->get(value));
        }
    }

    components_type components_at(entity value, std::size_t position) const {
        return std::tuple_cat(component_tuple_at<Component>(value, position)...);
    }

    std::tuple<storage_for_t<Component>*...> storages{};
    pool_array pools{};
    const basic_sparse_set* leading{nullptr};
};

} // namespace ecs

// NOLINTEND(readability-identifier-naming)
