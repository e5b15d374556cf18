// Which inputs do each action: up to two per action, of any kind. An input does one action only,
// so binding it moves it from wherever it was. F1-F6 and Enter are the game's fixed keys and are
// never bound.
#pragma once

#include "input/action.hpp"
#include "input/input_binding.hpp"

#include <array>
#include <optional>

inline constexpr std::size_t bindingsPerAction = 2;
using ActionBindings = std::array<InputBinding, bindingsPerAction>;

struct BindingTable {
    std::array<ActionBindings, actionCount> actions{};

    const ActionBindings& of(Action action) const { return actions.at(actionIndex(action)); }
    ActionBindings& of(Action action) { return actions.at(actionIndex(action)); }

    bool operator==(const BindingTable&) const = default;
};

// The shipped bindings: each action's keys, with its pad input beside them.
BindingTable defaultBindings();

// F1-F6 (display switches and fly mode) and Enter (start and restart).
bool isFixedKey(int key);

// Puts input in the action's slot. When another action had it, that action loses it and is
// given back so the player can be told; the action's own other slot simply lets it go.
std::optional<Action> bindInput(BindingTable& table, Action action, std::size_t slot,
                                const InputBinding& input);

// The action input is bound to, if any.
std::optional<Action> actionOf(const BindingTable& table, const InputBinding& input);
