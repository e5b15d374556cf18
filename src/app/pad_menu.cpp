// Sticks count as arrows once past axisPressed, so a resting stick that drifts moves nothing.
#include "app/pad_menu.hpp"

#include <GLFW/glfw3.h>

#include <array>
#include <cstddef>

namespace {

struct PadKey {
    InputBinding input;
    int key;
};

// Several inputs may share a key, and each row is followed by itself: d-pad up and stick up
// pressed in one poll give two changes of GLFW_KEY_UP.
const std::array<PadKey, 11> menuKeys{{
    {padButtonBinding(padButtons::dpadUp), GLFW_KEY_UP},
    {padButtonBinding(padButtons::dpadDown), GLFW_KEY_DOWN},
    {padButtonBinding(padButtons::dpadLeft), GLFW_KEY_LEFT},
    {padButtonBinding(padButtons::dpadRight), GLFW_KEY_RIGHT},
    {padAxisBinding(padAxes::leftY, -1), GLFW_KEY_UP},
    {padAxisBinding(padAxes::leftY, 1), GLFW_KEY_DOWN},
    {padAxisBinding(padAxes::leftX, -1), GLFW_KEY_LEFT},
    {padAxisBinding(padAxes::leftX, 1), GLFW_KEY_RIGHT},
    {padButtonBinding(padButtons::a), GLFW_KEY_ENTER},
    {padButtonBinding(padButtons::b), GLFW_KEY_ESCAPE},
    {padButtonBinding(padButtons::start), GLFW_KEY_ESCAPE},
}};

} // namespace

// Kinds other than pad buttons and axes give false, so a caller may pass every binding of an
// action, keys included. A button code outside the array makes at() throw.
bool padInputDown(const GamepadState& pad, const InputBinding& input) {
    if (input.kind == InputKind::padButton) {
        return pad.buttons.at(static_cast<std::size_t>(input.code));
    }
    return input.kind == InputKind::padAxis && axisBeyond(pad, input.code, input.direction);
}

std::vector<std::pair<int, bool>> padMenuKeys(const GamepadState& before, const GamepadState& now,
                                              bool canGoBack) {
    std::vector<std::pair<int, bool>> keys;
    for (const PadKey& padKey : menuKeys) {
        // Skips releases as well as presses, for B and Start alike.
        if (padKey.key == GLFW_KEY_ESCAPE && !canGoBack) {
            continue;
        }
        const bool was = padInputDown(before, padKey.input);
        const bool is = padInputDown(now, padKey.input);
        // Only changes are reported: a button down in both states adds nothing, so holding it does
        // not repeat the key.
        if (was != is) {
            keys.emplace_back(padKey.key, is);
        }
    }
    return keys;
}

// Buttons are searched before axes and lower numbers first, which settles two inputs beginning in
// the same poll. With a default GamepadState as before, this asks whether anything is down at all,
// as PadRestGate does.
std::optional<InputBinding> padInputBegun(const GamepadState& before, const GamepadState& now) {
    for (int button = 0; button < padButtons::count; ++button) {
        const InputBinding input = padButtonBinding(button);
        if (padInputDown(now, input) && !padInputDown(before, input)) {
            return input;
        }
    }
    for (int axis = 0; axis < padAxes::count; ++axis) {
        for (const int direction : {-1, 1}) {
            const InputBinding input = padAxisBinding(axis, direction);
            if (padInputDown(now, input) && !padInputDown(before, input)) {
                return input;
            }
        }
    }
    return std::nullopt;
}
