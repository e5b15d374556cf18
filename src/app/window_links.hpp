// What the window's callbacks reach through its user pointer: the renderer whose size they
// follow, and the game's flow and display switches that keys and focus change. The game owns it
// and everything it points to, for as long as the window can report events.
#pragma once

#include "platform/display_switches.hpp"
#include "platform/game_flow.hpp"

struct GLFWwindow;
struct Renderer;

struct WindowLinks {
    Renderer* renderer = nullptr;
    GameFlow* flow = nullptr;
    DisplaySwitches* display = nullptr;
};

// The links the window carries; null before the game has given it any.
WindowLinks* linksOf(GLFWwindow* window);
