// One frame's reading of the player's actions through the binding table. Keys and mouse buttons
// are read through Input (a sticky press counts once); the pad is taken once, at the frame's
// start, and compared with the last frame's to see presses begin.
#pragma once

#include "input/action.hpp"
#include "input/gamepad_state.hpp"
#include "input/input.hpp"
#include "player/input_tape.hpp"
#include "settings/player_settings.hpp"

// What the controls remember from one frame to the next.
struct ControlMemory {
    GamepadState padBefore;     // the pad as the last frame read it
    bool running = false;       // run, where a press toggles it
    bool walkingSlowly = false; // walk slowly, where a press toggles it
};

class ActionReader {
  public:
    // tape: where a recorded game notes the answers, or takes them from; null: live answers.
    ActionReader(Input& input, const ControlSettings& controls, ControlMemory& memory,
                 InputTape* tape = nullptr);
    ActionReader(const ActionReader&) = delete;
    ActionReader& operator=(const ActionReader&) = delete;
    // The pad becomes the one the next frame compares with.
    ~ActionReader();

    // Whether any input of the action is down (a key released since the last read counts once).
    bool held(Action action);
    // How far the action is pushed, 0 to 1: 1 for a key or button, the stick's travel past the
    // dead zone for an axis.
    float amount(Action action);
    // A press that has ended since the last read (keys and buttons, whose sticky mode must be
    // on), or one that began since the last frame (the pad).
    bool completed(Action action);

    Input& input() { return input_; }
    const ControlSettings& controls() const { return controls_; }
    ControlMemory& memory() { return memory_; }
    const GamepadState& pad() const { return pad_; }
    // A decision the rules take from the inputs outside the three questions above, noted or
    // replayed like their answers.
    bool noted(bool live) { return tape_ != nullptr ? tape_->answer(live) : live; }
    glm::vec2 notedLook(glm::vec2 live) { return tape_ != nullptr ? tape_->look(live) : live; }

  private:
    bool down(const InputBinding& binding);

    Input& input_;
    const ControlSettings& controls_;
    ControlMemory& memory_;
    GamepadState pad_;
    InputTape* tape_;
};

// The stick's travel past the dead zone, stretched back to 0..1 so that it starts from zero.
float pastDeadZone(float travel, float deadZone);
