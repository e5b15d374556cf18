// The start screen's line of controls, at the keys the player bound.
#pragma once

#include "input/binding_table.hpp"

#include <string>

// Empty for the default bindings, for which the HUD shows its own fixed line; otherwise each
// action's first key or mouse button, named as the Controls page names it.
std::string controlsHelp(const BindingTable& bindings);

// The line under "PAUSED": the pause and menu actions' first keys. Empty for the default
// bindings, whose line the HUD keeps.
std::string pauseHelp(const BindingTable& bindings);
