// What the window's callbacks reach through its user pointer: the renderer whose size they
// follow, the game's flow and display switches that keys and focus change, and the menus that
// keys open, leave and drive (none in a scripted game). The game owns it and everything it
// points to, for as long as the window can report events.
#pragma once

#include "platform/display_switches.hpp"
#include "platform/game_flow.hpp"

struct GLFWwindow;
struct Renderer;
struct MenuState;
class MenuLayer;

struct WindowLinks {
    Renderer* renderer = nullptr;
    GameFlow* flow = nullptr;
    DisplaySwitches* display = nullptr;
    MenuState* menus = nullptr;
    MenuLayer* menuLayer = nullptr;
    bool enterPressedOverMenu = false; // that Enter is the menu's: its release restarts nothing
};

// The links the window carries; null before the game has given it any.
WindowLinks* linksOf(GLFWwindow* window);
