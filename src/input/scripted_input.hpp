// A scripted keyboard, mouse and pad, for tests and for the timedemo's built-in player. Keys and
// buttons follow GLFW's sticky rules: with sticky mode on, a key or button released since the last
// read reads pressed once, then released.
#pragma once

#include "input/input.hpp"

#include <map>

class ScriptedInput final : public Input {
  public:
    void press(int key) { keys_[key] = State::down; }
    void release(int key) { lift(keys_, key, stickyKeys_); }
    void pressButton(int button) { buttons_[button] = State::down; }
    void releaseButton(int button) { lift(buttons_, button, stickyButtons_); }
    void click(int button) {
        pressButton(button);
        releaseButton(button);
    }
    void moveMouse(double dx, double dy) { cursor_ += glm::dvec2(dx, dy); }
    // A recorded pad state, read until the next one.
    void setGamepad(const GamepadState& state) { pad_ = state; }

    bool keyPressed(int key) override { return read(keys_, key); }
    bool mouseButtonPressed(int button) override { return read(buttons_, button); }
    void setStickyKeys(bool on) override {
        stickyKeys_ = on;
        if (!on) {
            unstick(keys_);
        }
    }
    void setStickyMouseButtons(bool on) override {
        stickyButtons_ = on;
        if (!on) {
            unstick(buttons_);
        }
    }
    glm::dvec2 cursorPos() override { return cursor_; }
    void setCursorPos(double x, double y) override { cursor_ = {x, y}; }
    GamepadState gamepad() override { return pad_; }

  private:
    enum class State { up, down, stuck };

    static bool read(std::map<int, State>& states, int code) {
        State& state = states[code];
        if (state == State::stuck) {
            state = State::up;
            return true;
        }
        return state == State::down;
    }

    static void lift(std::map<int, State>& states, int code, bool sticky) {
        State& state = states[code];
        if (state == State::down) {
            state = sticky ? State::stuck : State::up;
        }
    }

    static void unstick(std::map<int, State>& states) {
        for (auto& [code, state] : states) {
            if (state == State::stuck) {
                state = State::up;
            }
        }
    }

    std::map<int, State> keys_;
    std::map<int, State> buttons_;
    bool stickyKeys_ = false;
    bool stickyButtons_ = false;
    glm::dvec2 cursor_{0.0, 0.0};
    GamepadState pad_;
};
