// What gameplay reads of the keyboard, mouse and pad. The GLFW window implements it; tests script
// it. Keys and buttons use GLFW's codes, and sticky keys/buttons behave as GLFW's do: a key
// pressed and released since the last read reports pressed once, then released. The pad has no
// sticky mode: it reads as it is now.
#pragma once

#include "input/gamepad_state.hpp"

#include <glm/vec2.hpp>

class Input {
  public:
    virtual bool keyPressed(int key) = 0;
    virtual bool mouseButtonPressed(int button) = 0;
    virtual void setStickyKeys(bool on) = 0;
    virtual void setStickyMouseButtons(bool on) = 0;
    virtual glm::dvec2 cursorPos() = 0;
    virtual void setCursorPos(double x, double y) = 0;
    // The first connected pad, or a pad at rest that is not connected.
    virtual GamepadState gamepad() = 0;

  protected:
    ~Input() = default;
};
