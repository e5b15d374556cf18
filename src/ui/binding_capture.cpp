// What a finished capture does to the table, and the line the page shows after it.
#include "ui/binding_capture.hpp"

#include "ui/input_labels.hpp"

#include <GLFW/glfw3.h>

bool capturing(const BindingCapture& capture) {
    return capture.action.has_value() && !capture.caught && !capture.cancelled;
}

void startCapture(BindingCapture& capture, Action action, std::size_t slot) {
    capture = {action, slot, std::nullopt, false, {}};
}

bool finishCapture(BindingCapture& capture, BindingTable& table) {
    if (!capture.action || (!capture.caught && !capture.cancelled)) {
        return false;
    }
    const Action action = *capture.action;
    const std::optional<InputBinding> input = capture.caught;
    capture.action.reset();
    capture.caught.reset();
    if (capture.cancelled || !input) {
        capture.cancelled = false;
        capture.message = "Nothing changed";
        return false;
    }
    if (input->kind == InputKind::key && input->code == GLFW_KEY_BACKSPACE) {
        // Backspace empties the slot, so an action can be left with one input or none.
        bindInput(table, action, capture.slot, InputBinding{});
        capture.message = actionLabel(action) + ": slot cleared";
        return true;
    }
    const std::string name = inputLabel(*input);
    if (input->kind == InputKind::key && isFixedKey(input->code)) {
        capture.message = name + " is fixed and cannot be bound";
        return false;
    }
    const std::optional<Action> movedFrom = bindInput(table, action, capture.slot, *input);
    capture.message =
        movedFrom ? name + " moved from " + actionLabel(*movedFrom) + " to " + actionLabel(action)
                  : actionLabel(action) + ": " + name;
    return true;
}
