// Scripted keys and mouse buttons for tests of the weapons and the whole game update. Keys and
// the cursor go to a ScriptedInput; the buttons are kept here, with the same sticky rule as
// GLFW's: a button released since the last read, while sticky mode is on, reads pressed once.
#pragma once

#include "player/scripted_input.hpp"

#include <map>

class ScriptedMouse final : public Input {
  public:
    void pressButton(int button) { buttons[button] = State::down; }
    void releaseButton(int button) {
        if (buttons[button] == State::down) {
            buttons[button] = sticky ? State::stuck : State::up;
        }
    }
    void click(int button) {
        pressButton(button);
        releaseButton(button);
    }

    bool mouseButtonPressed(int button) override {
        State& state = buttons[button];
        if (state == State::stuck) {
            state = State::up;
            return true;
        }
        return state == State::down;
    }
    void setStickyMouseButtons(bool on) override {
        sticky = on;
        if (!on) {
            for (auto& [button, state] : buttons) {
                if (state == State::stuck) {
                    state = State::up;
                }
            }
        }
    }

    bool keyPressed(int key) override { return keys.keyPressed(key); }
    void setStickyKeys(bool on) override { keys.setStickyKeys(on); }
    glm::dvec2 cursorPos() override { return keys.cursorPos(); }
    void setCursorPos(double x, double y) override { keys.setCursorPos(x, y); }

    ScriptedInput keys; // keyboard and cursor

  private:
    enum class State { up, down, stuck };

    std::map<int, State> buttons;
    bool sticky = false;
};
