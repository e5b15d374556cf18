// What the window's callbacks reach through its user pointer: the renderer whose size they
// follow, the game's flow and display switches that keys and focus change, the menus that
// keys open, leave and drive (none in a scripted game), and the bindings of pause and menu. The
// game owns it and everything it points to, for as long as the window can report events.
#pragma once

#include "components/display_switches.hpp"
#include "components/game_flow.hpp"
#include "input/binding_table.hpp"

struct GLFWwindow;
struct Renderer;
struct MenuState;
struct BindingCapture;
class MenuLayer;

struct WindowLinks {
    Renderer* renderer = nullptr;
    GameFlow* flow = nullptr;
    DisplaySwitches* display = nullptr;
    MenuState* menus = nullptr;
    MenuLayer* menuLayer = nullptr;
    BindingCapture* capture = nullptr;      // the Controls page waiting for an input, if it is
    const BindingTable* bindings = nullptr; // which keys pause and open the menu; null: defaults
    bool enterPressedOverMenu = false; // that Enter is the menu's: its release restarts nothing
    int capturedKey = -1;              // a key the Controls page took: its release does nothing
    int capturedButton = -1;           // the same for a mouse button
};

// The links the window carries; null before the game has given it any.
WindowLinks* linksOf(GLFWwindow* window);
