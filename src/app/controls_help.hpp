// The start screen's line of controls and the pause line, at the keys the player bound.
#pragma once

#include "input/binding_table.hpp"

#include <string>

class TextRenderer;

// The main controls in one line. The default bindings have a line of their own, short enough
// for a small window; other bindings name each action's first key or mouse button, as the
// Controls page names it.
std::string controlsHelp(const BindingTable& bindings);

// The line under "PAUSED": how to resume (the pause action's first key) and how to reach the
// menu, since a pause without a menu can be left either way.
std::string pauseHelp(const BindingTable& bindings);

// Both lines put on the HUD that text draws.
void showBindings(TextRenderer& text, const BindingTable& bindings);
