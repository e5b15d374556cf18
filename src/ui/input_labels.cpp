// Printable keys are named by the layout (GLFW asks the system); the rest by their GLFW token,
// in words. Before GLFW is initialised (tests) every key falls back to its token.
#include "ui/input_labels.hpp"

#include "input/gamepad_state.hpp"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Turns actions and inputs into the text shown for them. Actions, mouse buttons and pad inputs are
// looked up in fixed tables by their number, so the order of each table is its meaning; keys go
// through keyLabel instead, which asks GLFW first. inputLabel chooses the way by the input's kind
// and gives "-" for a mouse or pad code outside its table. A table left too short still compiles,
// with null pointers at its end that must not become strings.
constexpr std::array<const char*, actionCount> actionLabels{
    "Forward", "Back",  "Left",  "Right",    "Run",   "Walk slowly",
    "Jump",    "Shoot", "Throw", "Fly mode", "Pause", "Menu"};

constexpr std::array<const char*, 8> mouseLabels{"Mouse left", "Mouse right", "Mouse middle",
                                                 "Mouse 4",    "Mouse 5",     "Mouse 6",
                                                 "Mouse 7",    "Mouse 8"};

// The order is GLFW's numbering of gamepad buttons, so code 9 reads "Left stick press" and code 11
// "D-pad up".
constexpr std::array<const char*, padButtons::count> padButtonLabels{"Pad A",
                                                                     "Pad B",
                                                                     "Pad X",
                                                                     "Pad Y",
                                                                     "Left bumper",
                                                                     "Right bumper",
                                                                     "Pad Back",
                                                                     "Pad Start",
                                                                     "Pad Guide",
                                                                     "Left stick press",
                                                                     "Right stick press",
                                                                     "D-pad up",
                                                                     "D-pad right",
                                                                     "D-pad down",
                                                                     "D-pad left"};

// Each axis's name for its negative and its positive direction.
constexpr std::array<std::array<const char*, 2>, padAxes::count> padAxisLabels{{
    {"Left stick left", "Left stick right"},
    {"Left stick up", "Left stick down"},
    {"Right stick left", "Right stick right"},
    {"Right stick up", "Right stick down"},
    {"Left trigger", "Left trigger"},
    {"Right trigger", "Right trigger"},
}};

// LEFT_SHIFT as "Left Shift", KP_1 as "Keypad 1".
std::string tokenWords(std::string token) {
    // Only a token that begins with KP_ is a keypad key; rfind from position 0 tests just the
    // start.
    if (token.rfind("KP_", 0) == 0) {
        token = "KEYPAD " + token.substr(3);
    }
    bool wordStart = true;
    for (char& c : token) {
        if (c == '_') {
            c = ' ';
            wordStart = true;
            continue;
        }
        // Tokens come in capitals, so a word's first letter is kept and the rest lowered:
        // CAPS_LOCK becomes "Caps Lock". The cast is needed because tolower is undefined for
        // negative char values.
        c = wordStart ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        wordStart = false;
    }
    return token;
}

// Tries the layout's name, then the token, then the bare number, so the label is never empty: a
// key 999 with neither name nor token reads "Key 999".
std::string keyLabel(int key) {
    // GLFW names printable keys only, and only once it runs.
    if (const char* name = glfwGetKeyName(key, 0); name != nullptr && *name != '\0') {
        std::string label(name);
        // The name is UTF-8; taking each byte as unsigned char keeps those above 127 in the range
        // toupper accepts.
        std::transform(label.begin(), label.end(), label.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return label;
    }
    const std::string token = keyToken(key);
    return token.empty() ? "Key " + std::to_string(key) : tokenWords(token);
}

// The sign is tested before the cast, which would turn -1 into a huge index. With the eight mouse
// labels, code 7 gives "Mouse 8" and code 8 gives "-".
template <std::size_t n> std::string pick(const std::array<const char*, n>& labels, int code) {
    return code >= 0 && static_cast<std::size_t>(code) < n
               ? std::string(labels.at(static_cast<std::size_t>(code)))
               : std::string("-");
}

} // namespace

std::string actionLabel(Action action) {
    return actionLabels.at(actionIndex(action));
}

std::string inputLabel(const InputBinding& input) {
    switch (input.kind) {
    case InputKind::none:
        return "-";
    case InputKind::key:
        return keyLabel(input.code);
    case InputKind::mouseButton:
        return pick(mouseLabels, input.code);
    case InputKind::padButton:
        return pick(padButtonLabels, input.code);
    case InputKind::padAxis:
        // Tested here because at() would throw on a bad axis, and a label must not end the frame.
        if (input.code < 0 || input.code >= padAxes::count) {
            return "-";
        }
        // A direction of zero counts as negative: axis 1 reads "Left stick down" for 1 and "Left
        // stick up" for -1 or 0.
        return padAxisLabels.at(static_cast<std::size_t>(input.code))
            .at(input.direction > 0 ? 1 : 0);
    }
    return "-";
}
