// Sparse set of entities: a sparse array from entity index to position in a packed array of
// entities. Removal swaps the last element into the hole; iteration runs from the last packed
// element to the first (EnTT's order), so removing the visited element while iterating is safe.
#pragma once

// The registry keeps EnTT's names (snake_case), so that game code reads as EnTT's does.
// NOLINTBEGIN(readability-identifier-naming)

#include "ecs/entity.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace ecs {

class basic_sparse_set {
  public:
    using size_type = std::size_t;

    // Holds the packed array and a count of elements still to visit, not a pointer into the
    // array, so it survives growth of the array and removals behind it.
    class iterator {
      public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = entity;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = entity;

        iterator() = default;
        iterator(const std::vector<entity>* elements, size_type count) noexcept
            : packed{elements}, remaining{count} {}

        entity operator*() const { return (*packed)[remaining - 1]; }

        // Clamped so that an iteration whose body removed several elements stays in bounds.
        iterator& operator++() noexcept {
            remaining = std::min(remaining - 1, packed->size());
            return *this;
        }
        iterator operator++(int) noexcept {
            iterator previous = *this;
            ++*this;
            return previous;
        }

        bool operator==(const iterator& other) const noexcept {
            return remaining == other.remaining;
        }

      private:
        const std::vector<entity>* packed{nullptr};
        size_type remaining{0};
    };

    basic_sparse_set() = default;
    basic_sparse_set(const basic_sparse_set&) = delete;
    basic_sparse_set& operator=(const basic_sparse_set&) = delete;
    virtual ~basic_sparse_set() = default;

    size_type size() const noexcept { return packed.size(); }
    bool empty() const noexcept { return packed.empty(); }

    // The version is compared too: a stale id whose index was reused is not contained.
    bool contains(entity value) const noexcept {
        const auto index = to_entity(value);
        return index < sparse.size() && sparse[index] != absent && packed[sparse[index]] == value;
    }

    // Position of an entity in the packed array.
    size_type index(entity value) const noexcept {
        assert(contains(value) && "entity not in this set");
        return sparse[to_entity(value)];
    }

    // Entity at a packed position, or null past the end.
    entity at(size_type position) const noexcept {
        return position < packed.size() ? packed[position] : entity{null};
    }

    const entity* data() const noexcept { return packed.data(); }

    iterator begin() const noexcept { return iterator{&packed, packed.size()}; }
    iterator end() const noexcept { return iterator{&packed, 0}; }

    // Returns whether the entity was there; removing an absent entity does nothing.
    bool remove(entity value) {
        if (!contains(value)) {
            return false;
        }
        pop(value);
        return true;
    }

    void erase(entity value) {
        assert(contains(value) && "erasing an entity that is not in this set");
        pop(value);
    }

    // Removes every element, last to first, through the same path as remove.
    void clear() {
        while (!packed.empty()) {
            pop(packed.back());
        }
    }

  protected:
    void push(entity value) {
        assert(value != null && "the null entity cannot be stored");
        assert(!contains(value) && "entity already in this set");
        const auto index = to_entity(value);
        if (index >= sparse.size()) {
            sparse.resize(index + 1u, absent);
        }
        sparse[index] = static_cast<std::uint32_t>(packed.size());
        packed.push_back(value);
    }

    // Swap-and-pop. Storages override it to drop their payload (and notify) before calling it.
    virtual void pop(entity value) {
        const auto index = to_entity(value);
        const auto position = sparse[index];
        const entity last = packed.back();
        packed[position] = last;
        sparse[to_entity(last)] = position;
        packed.pop_back();
        sparse[index] = absent;
    }

  private:
    static constexpr std::uint32_t absent = ~std::uint32_t{0};

    std::vector<std::uint32_t> sparse;
    std::vector<entity> packed;
};

using sparse_set = basic_sparse_set;

} // namespace ecs

// NOLINTEND(readability-identifier-naming)
