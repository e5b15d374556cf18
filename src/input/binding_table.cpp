// The default layout and the one rule of the table: an input belongs to one action.
#include "input/binding_table.hpp"

#include "input/gamepad_state.hpp"
#include "input/key_codes.hpp"

namespace {

// Fills and edits a BindingTable, and keeps an input in at most one slot of it. defaultBindings
// starts from an empty table and writes whole rows through set, while bindInput changes one slot
// after clearing the input from the others. actionOf is the reverse lookup and relies on that
// uniqueness, as it stops at the first match.
constexpr int keyP = 80;
constexpr int keyEscape = 256;
constexpr int keyEnter = 257;
constexpr int keyF1 = 290;
constexpr int keyF6 = 295;

void set(BindingTable& table, Action action, InputBinding first, InputBinding second = {}) {
    table.of(action) = {first, second};
}

} // namespace

BindingTable defaultBindings() {
    BindingTable table;
    set(table, Action::forward, keyBinding(keys::w), padAxisBinding(padAxes::leftY, -1));
    set(table, Action::back, keyBinding(keys::s), padAxisBinding(padAxes::leftY, 1));
    set(table, Action::left, keyBinding(keys::a), padAxisBinding(padAxes::leftX, -1));
    set(table, Action::right, keyBinding(keys::d), padAxisBinding(padAxes::leftX, 1));
    set(table, Action::run, keyBinding(keys::leftShift), padButtonBinding(padButtons::leftThumb));
    set(table, Action::walkSlowly, keyBinding(keys::leftControl), padButtonBinding(padButtons::b));
    set(table, Action::jump, keyBinding(keys::space), padButtonBinding(padButtons::a));
    set(table, Action::shoot, mouseBinding(mouseButtons::left),
        padAxisBinding(padAxes::rightTrigger, 1));
    set(table, Action::throwBook, mouseBinding(mouseButtons::middle),
        padAxisBinding(padAxes::leftTrigger, 1));
    // F5 switches fly mode too, fixed beside whatever is bound here.
    set(table, Action::flyMode, padButtonBinding(padButtons::back));
    set(table, Action::pause, keyBinding(keyP));
    set(table, Action::menu, keyBinding(keyEscape), padButtonBinding(padButtons::start));
    return table;
}

// The range test works because GLFW numbers F1 to F6 without gaps, 290 to 295. bindInput does not
// ask this itself, so a caller checks a key here before binding it.
bool isFixedKey(int key) {
    return key == keyEnter || (key >= keyF1 && key <= keyF6);
}

std::optional<Action> bindInput(BindingTable& table, Action action, std::size_t slot,
                                const InputBinding& input) {
    std::optional<Action> movedFrom;
    // Empty slots all equal InputBinding{}, so sweeping for "none" would report some unrelated
    // action as robbed.
    if (input.kind != InputKind::none) {
        for (const Action other : allActions) {
            for (InputBinding& bound : table.of(other)) {
                if (bound == input) {
                    bound = {};
                    if (other != action) {
                        movedFrom = other;
                    }
                }
            }
        }
    }
    // Written after the sweep, which would otherwise erase it again. The slot must be 0 or 1, as
    // at() throws beyond that.
    table.of(action).at(slot) = input;
    return movedFrom;
}

std::optional<Action> actionOf(const BindingTable& table, const InputBinding& input) {
    for (const Action action : allActions) {
        for (const InputBinding& bound : table.of(action)) {
            if (input.kind != InputKind::none && bound == input) {
                return action;
            }
        }
    }
    return std::nullopt;
}
