// What the player can do, whatever key, button or pad input does it: gameplay asks whether an
// action is held, never which key is down.
#pragma once

#include <array>
#include <cstddef>

enum class Action {
    forward,
    back,
    left,
    right,
    run,
    walkSlowly,
    jump, // rises in fly mode
    shoot,
    throwBook,
    flyMode,
    pause,
    menu,
};

inline constexpr std::size_t actionCount = 12;

inline constexpr std::array<Action, actionCount> allActions{
    Action::forward,   Action::back,       Action::left,  Action::right,
    Action::run,       Action::walkSlowly, Action::jump,  Action::shoot,
    Action::throwBook, Action::flyMode,    Action::pause, Action::menu,
};

inline constexpr std::size_t actionIndex(Action action) {
    return static_cast<std::size_t>(action);
}
