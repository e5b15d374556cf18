// What gameplay reads of the keyboard and mouse. The GLFW window implements it; tests script
// it. Keys and buttons use GLFW's codes, and sticky keys/buttons behave as GLFW's do: a key
// pressed and released since the last read reports pressed once, then released.
#pragma once

#include <glm/vec2.hpp>

class Input {
  public:
    virtual bool keyPressed(int key) = 0;
    virtual bool mouseButtonPressed(int button) = 0;
    virtual void setStickyKeys(bool on) = 0;
    virtual void setStickyMouseButtons(bool on) = 0;
    virtual glm::dvec2 cursorPos() = 0;
    virtual void setCursorPos(double x, double y) = 0;

  protected:
    ~Input() = default;
};
