// The keyboard switches: every key acts when it is released, never on press or repeat. While a
// menu shows, the keys also reach it, press and release alike. While the Controls page waits for
// an input, the first key or mouse button pressed goes to it and nowhere else.
#pragma once

#include "input/action.hpp"

struct GLFWwindow;

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);

// Mouse buttons reach the menus while one shows; gameplay polls them on its own.
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);

// What a released key does: the menu key (Escape by default) opens the pause menu in play and
// in any pause, leaves a menu's page or the pause menu, and closes the game only on the start and
// death screens (and, without menus, as the timedemo runs, always); Enter requests a (re)start
// unless a menu took it; the pause key (P) pauses or resumes; F1-F4 and F6 toggle their display
// switches: on the flow and switches the window's links lead to. Split out so tests and the
// timedemo can drive it without a window event.
void onKeyReleased(GLFWwindow* window, int key);

// What the menu and pause actions do, from whatever input they are bound to (the pad's too).
void onMenuOrPause(GLFWwindow* window, Action action);
