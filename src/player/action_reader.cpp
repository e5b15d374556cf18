// Each action's inputs are read in their slots' order and each exactly once per question: a
// key's sticky press is used up by the one question that reads it.
#include "player/action_reader.hpp"

#include <algorithm>
#include <cstddef>

// Answers questions about an action by walking its bindings and combining them: one active input
// is enough for held() and completed(), while amount() takes the largest. Keys and mouse buttons
// are asked of Input at that moment, but pad bindings use the snapshot taken here, which the
// destructor leaves in memory_ for the next reader to compare with. With a tape, each combined
// answer passes through it last.
ActionReader::ActionReader(Input& input, const ControlSettings& controls, ControlMemory& memory,
                           InputTape* tape)
    : input_(input), controls_(controls), memory_(memory), pad_(input.gamepad()), tape_(tape) {}

ActionReader::~ActionReader() {
    memory_.padBefore = pad_;
}

bool ActionReader::down(const InputBinding& binding) {
    switch (binding.kind) {
    case InputKind::none:
        return false;
    case InputKind::key:
        return input_.keyPressed(binding.code);
    case InputKind::mouseButton:
        return input_.mouseButtonPressed(binding.code);
    case InputKind::padButton:
        return pad_.buttons.at(static_cast<std::size_t>(binding.code));
    case InputKind::padAxis:
        return axisBeyond(pad_, binding.code, binding.direction);
    }
    return false;
}

bool ActionReader::held(Action action) {
    bool any = false;
    for (const InputBinding& binding : controls_.bindings.of(action)) {
        any = down(binding) || any; // every input is read, so none keeps a stale press
    }
    return noted(any);
}

float ActionReader::amount(Action action) {
    float most = 0.0f;
    for (const InputBinding& binding : controls_.bindings.of(action)) {
        if (binding.kind == InputKind::padAxis) {
            // The direction turns the wanted side positive: an axis at -0.6 bound with direction
            // -1 gives 0.6, and the opposite push comes out negative, which pastDeadZone() turns
            // into 0.
            const float travel = pad_.axes.at(static_cast<std::size_t>(binding.code)) *
                                 static_cast<float>(binding.direction);
            most = std::max(most, pastDeadZone(travel, controls_.pad.deadZone));
        } else if (down(binding)) {
            most = 1.0f;
        }
    }
    return tape_ != nullptr ? tape_->amount(most) : most;
}

bool ActionReader::completed(Action action) {
    bool any = false;
    for (const InputBinding& binding : controls_.bindings.of(action)) {
        bool ended = false;
        switch (binding.kind) {
        case InputKind::none:
            break;
        case InputKind::key:
        case InputKind::mouseButton:
            // Two reads in a row tell a finished press from a held one: after a release the sticky
            // press reads true, then false, while a key still down reads true twice.
            ended = down(binding) && !down(binding);
            break;
        case InputKind::padButton:
            ended = pad_.buttons.at(static_cast<std::size_t>(binding.code)) &&
                    !memory_.padBefore.buttons.at(static_cast<std::size_t>(binding.code));
            break;
        case InputKind::padAxis:
            ended = axisBeyond(pad_, binding.code, binding.direction) &&
                    !axisBeyond(memory_.padBefore, binding.code, binding.direction);
            break;
        }
        any = any || ended;
    }
    return noted(any);
}

// With a dead zone of 0.2, a travel of 0.6 gives 0.4 / 0.8 = 0.5. A dead zone of 1 returns 0 for
// travel up to 1, before the divisor could be zero.
float pastDeadZone(float travel, float deadZone) {
    if (travel <= deadZone) {
        return 0.0f;
    }
    return std::min(1.0f, (travel - deadZone) / (1.0f - deadZone));
}
