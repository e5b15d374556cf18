// Only keys and mouse buttons are named: the line is read on the start screen, at the keyboard.
#include "app/controls_help.hpp"

#include "render/text_renderer.hpp"
#include "ui/input_labels.hpp"

#include <initializer_list>
#include <utility>

namespace {

// Builds the two help lines from the binding table and stores them on the text renderer. Every
// input name goes through one lookup, which takes an action's first key or mouse button, passes
// over other kinds of input and gives "-" when nothing is left. The stored lines are plain
// strings, so showBindings has to run again after the bindings change.
std::string firstKey(const BindingTable& bindings, Action action) {
    for (const InputBinding& input : bindings.of(action)) {
        if (input.kind == InputKind::key || input.kind == InputKind::mouseButton) {
            return inputLabel(input);
        }
    }
    return "-";
}

} // namespace

std::string pauseHelp(const BindingTable& bindings) {
    return "Press " + firstKey(bindings, Action::pause) + " to resume, " +
           firstKey(bindings, Action::menu) + " for the menu";
}

std::string controlsHelp(const BindingTable& bindings) {
    if (bindings == defaultBindings()) {
        return "WASD move  Shift run  Space jump  LMB shoot  MMB throw  F5 fly  P pause  Esc quit";
    }
    std::string move;
    for (const Action action : {Action::forward, Action::left, Action::back, Action::right}) {
        // The slash goes in only once move holds a key, so E, S, D and F give "E/S/D/F".
        move += (move.empty() ? "" : "/") + firstKey(bindings, action);
    }
    std::string line = move + " move";
    const std::pair<Action, const char*> named[] = {
        {Action::run, "run"},         {Action::jump, "jump"},   {Action::shoot, "shoot"},
        {Action::throwBook, "throw"}, {Action::pause, "pause"}, {Action::menu, "quit"}};
    for (const auto& [action, what] : named) {
        line += "  " + firstKey(bindings, action) + " " + what;
        // F5 has no action in the table, so it is slipped in after throw, where the default line
        // has it too.
        if (action == Action::throwBook) {
            line += "  F5 fly"; // fixed
        }
    }
    return line;
}

void showBindings(TextRenderer& text, const BindingTable& bindings) {
    text.controlsHelp = controlsHelp(bindings);
    text.pauseHelp = pauseHelp(bindings);
}
