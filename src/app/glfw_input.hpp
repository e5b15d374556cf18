// The GLFW window, and the first connected gamepad, as the game's Input.
#pragma once

#include "app/pad_rest_gate.hpp"
#include "input/input.hpp"

struct GLFWwindow;

class GlfwInput final : public Input {
  public:
    explicit GlfwInput(GLFWwindow* window) : window_(window) {}

    bool keyPressed(int key) override;
    bool mouseButtonPressed(int button) override;
    void setStickyKeys(bool on) override;
    void setStickyMouseButtons(bool on) override;
    glm::dvec2 cursorPos() override;
    void setCursorPos(double x, double y) override;
    GamepadState gamepad() override;
    // The pad reads at rest until it is let go: see PadRestGate.
    void holdPadUntilRest() { padGate_.hold(); }

  private:
    GLFWwindow* window_;
    PadRestGate padGate_;
};
