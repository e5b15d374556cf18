// Words for inputs: GLFW's key tokens, and the game's own names for mouse buttons and the pad's
// buttons and axes, after GLFW's standard pad layout.
#include "input/input_binding.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {

// Translates between InputBinding values and the words for them, in both directions, through four
// constant tables of code and word pairs. wordOf searches a table by code and codeOf by word, so
// one row serves both writing and reading. bindingWord picks the table by the binding's kind;
// parseBindingWord has no kind to go by and tries the tables in turn, which works because no word
// stands in two of them. Axes take a path of their own, axisWord and parseAxis, since their word
// also carries a direction sign.
struct Named {
    int code;
    std::string_view word;
};

// Words must be upper case, because parseBindingWord raises its input to upper case and codeOf
// then compares exactly. A new word must also differ from those in the other tables, as keys are
// searched first and would hide a later match.
constexpr std::array keys{
    Named{GLFW_KEY_SPACE, "SPACE"},
    Named{GLFW_KEY_APOSTROPHE, "APOSTROPHE"},
    Named{GLFW_KEY_COMMA, "COMMA"},
    Named{GLFW_KEY_MINUS, "MINUS"},
    Named{GLFW_KEY_PERIOD, "PERIOD"},
    Named{GLFW_KEY_SLASH, "SLASH"},
    Named{GLFW_KEY_0, "0"},
    Named{GLFW_KEY_1, "1"},
    Named{GLFW_KEY_2, "2"},
    Named{GLFW_KEY_3, "3"},
    Named{GLFW_KEY_4, "4"},
    Named{GLFW_KEY_5, "5"},
    Named{GLFW_KEY_6, "6"},
    Named{GLFW_KEY_7, "7"},
    Named{GLFW_KEY_8, "8"},
    Named{GLFW_KEY_9, "9"},
    Named{GLFW_KEY_SEMICOLON, "SEMICOLON"},
    Named{GLFW_KEY_EQUAL, "EQUAL"},
    Named{GLFW_KEY_A, "A"},
    Named{GLFW_KEY_B, "B"},
    Named{GLFW_KEY_C, "C"},
    Named{GLFW_KEY_D, "D"},
    Named{GLFW_KEY_E, "E"},
    Named{GLFW_KEY_F, "F"},
    Named{GLFW_KEY_G, "G"},
    Named{GLFW_KEY_H, "H"},
    Named{GLFW_KEY_I, "I"},
    Named{GLFW_KEY_J, "J"},
    Named{GLFW_KEY_K, "K"},
    Named{GLFW_KEY_L, "L"},
    Named{GLFW_KEY_M, "M"},
    Named{GLFW_KEY_N, "N"},
    Named{GLFW_KEY_O, "O"},
    Named{GLFW_KEY_P, "P"},
    Named{GLFW_KEY_Q, "Q"},
    Named{GLFW_KEY_R, "R"},
    Named{GLFW_KEY_S, "S"},
    Named{GLFW_KEY_T, "T"},
    Named{GLFW_KEY_U, "U"},
    Named{GLFW_KEY_V, "V"},
    Named{GLFW_KEY_W, "W"},
    Named{GLFW_KEY_X, "X"},
    Named{GLFW_KEY_Y, "Y"},
    Named{GLFW_KEY_Z, "Z"},
    Named{GLFW_KEY_LEFT_BRACKET, "LEFT_BRACKET"},
    Named{GLFW_KEY_BACKSLASH, "BACKSLASH"},
    Named{GLFW_KEY_RIGHT_BRACKET, "RIGHT_BRACKET"},
    Named{GLFW_KEY_GRAVE_ACCENT, "GRAVE_ACCENT"},
    Named{GLFW_KEY_WORLD_1, "WORLD_1"},
    Named{GLFW_KEY_WORLD_2, "WORLD_2"},
    Named{GLFW_KEY_ESCAPE, "ESCAPE"},
    Named{GLFW_KEY_ENTER, "ENTER"},
    Named{GLFW_KEY_TAB, "TAB"},
    Named{GLFW_KEY_BACKSPACE, "BACKSPACE"},
    Named{GLFW_KEY_INSERT, "INSERT"},
    Named{GLFW_KEY_DELETE, "DELETE"},
    Named{GLFW_KEY_RIGHT, "RIGHT"},
    Named{GLFW_KEY_LEFT, "LEFT"},
    Named{GLFW_KEY_DOWN, "DOWN"},
    Named{GLFW_KEY_UP, "UP"},
    Named{GLFW_KEY_PAGE_UP, "PAGE_UP"},
    Named{GLFW_KEY_PAGE_DOWN, "PAGE_DOWN"},
    Named{GLFW_KEY_HOME, "HOME"},
    Named{GLFW_KEY_END, "END"},
    Named{GLFW_KEY_CAPS_LOCK, "CAPS_LOCK"},
    Named{GLFW_KEY_SCROLL_LOCK, "SCROLL_LOCK"},
    Named{GLFW_KEY_NUM_LOCK, "NUM_LOCK"},
    Named{GLFW_KEY_PRINT_SCREEN, "PRINT_SCREEN"},
    Named{GLFW_KEY_PAUSE, "PAUSE"},
    Named{GLFW_KEY_F1, "F1"},
    Named{GLFW_KEY_F2, "F2"},
    Named{GLFW_KEY_F3, "F3"},
    Named{GLFW_KEY_F4, "F4"},
    Named{GLFW_KEY_F5, "F5"},
    Named{GLFW_KEY_F6, "F6"},
    Named{GLFW_KEY_F7, "F7"},
    Named{GLFW_KEY_F8, "F8"},
    Named{GLFW_KEY_F9, "F9"},
    Named{GLFW_KEY_F10, "F10"},
    Named{GLFW_KEY_F11, "F11"},
    Named{GLFW_KEY_F12, "F12"},
    Named{GLFW_KEY_F13, "F13"},
    Named{GLFW_KEY_F14, "F14"},
    Named{GLFW_KEY_F15, "F15"},
    Named{GLFW_KEY_F16, "F16"},
    Named{GLFW_KEY_F17, "F17"},
    Named{GLFW_KEY_F18, "F18"},
    Named{GLFW_KEY_F19, "F19"},
    Named{GLFW_KEY_F20, "F20"},
    Named{GLFW_KEY_F21, "F21"},
    Named{GLFW_KEY_F22, "F22"},
    Named{GLFW_KEY_F23, "F23"},
    Named{GLFW_KEY_F24, "F24"},
    Named{GLFW_KEY_F25, "F25"},
    Named{GLFW_KEY_KP_0, "KP_0"},
    Named{GLFW_KEY_KP_1, "KP_1"},
    Named{GLFW_KEY_KP_2, "KP_2"},
    Named{GLFW_KEY_KP_3, "KP_3"},
    Named{GLFW_KEY_KP_4, "KP_4"},
    Named{GLFW_KEY_KP_5, "KP_5"},
    Named{GLFW_KEY_KP_6, "KP_6"},
    Named{GLFW_KEY_KP_7, "KP_7"},
    Named{GLFW_KEY_KP_8, "KP_8"},
    Named{GLFW_KEY_KP_9, "KP_9"},
    Named{GLFW_KEY_KP_DECIMAL, "KP_DECIMAL"},
    Named{GLFW_KEY_KP_DIVIDE, "KP_DIVIDE"},
    Named{GLFW_KEY_KP_MULTIPLY, "KP_MULTIPLY"},
    Named{GLFW_KEY_KP_SUBTRACT, "KP_SUBTRACT"},
    Named{GLFW_KEY_KP_ADD, "KP_ADD"},
    Named{GLFW_KEY_KP_ENTER, "KP_ENTER"},
    Named{GLFW_KEY_KP_EQUAL, "KP_EQUAL"},
    Named{GLFW_KEY_LEFT_SHIFT, "LEFT_SHIFT"},
    Named{GLFW_KEY_LEFT_CONTROL, "LEFT_CONTROL"},
    Named{GLFW_KEY_LEFT_ALT, "LEFT_ALT"},
    Named{GLFW_KEY_LEFT_SUPER, "LEFT_SUPER"},
    Named{GLFW_KEY_RIGHT_SHIFT, "RIGHT_SHIFT"},
    Named{GLFW_KEY_RIGHT_CONTROL, "RIGHT_CONTROL"},
    Named{GLFW_KEY_RIGHT_ALT, "RIGHT_ALT"},
    Named{GLFW_KEY_RIGHT_SUPER, "RIGHT_SUPER"},
    Named{GLFW_KEY_MENU, "MENU"},
};

// The MOUSE_ prefix keeps these apart from the arrow keys LEFT and RIGHT. The first three buttons
// are known by side only, so MOUSE_1 names nothing while MOUSE_4 does.
constexpr std::array mouseButtonNames{
    Named{GLFW_MOUSE_BUTTON_LEFT, "MOUSE_LEFT"},     Named{GLFW_MOUSE_BUTTON_RIGHT, "MOUSE_RIGHT"},
    Named{GLFW_MOUSE_BUTTON_MIDDLE, "MOUSE_MIDDLE"}, Named{GLFW_MOUSE_BUTTON_4, "MOUSE_4"},
    Named{GLFW_MOUSE_BUTTON_5, "MOUSE_5"},           Named{GLFW_MOUSE_BUTTON_6, "MOUSE_6"},
    Named{GLFW_MOUSE_BUTTON_7, "MOUSE_7"},           Named{GLFW_MOUSE_BUTTON_8, "MOUSE_8"},
};

constexpr std::array padButtonNames{
    Named{GLFW_GAMEPAD_BUTTON_A, "PAD_A"},
    Named{GLFW_GAMEPAD_BUTTON_B, "PAD_B"},
    Named{GLFW_GAMEPAD_BUTTON_X, "PAD_X"},
    Named{GLFW_GAMEPAD_BUTTON_Y, "PAD_Y"},
    Named{GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, "PAD_LEFT_BUMPER"},
    Named{GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, "PAD_RIGHT_BUMPER"},
    Named{GLFW_GAMEPAD_BUTTON_BACK, "PAD_BACK"},
    Named{GLFW_GAMEPAD_BUTTON_START, "PAD_START"},
    Named{GLFW_GAMEPAD_BUTTON_GUIDE, "PAD_GUIDE"},
    Named{GLFW_GAMEPAD_BUTTON_LEFT_THUMB, "PAD_LEFT_THUMB"},
    Named{GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, "PAD_RIGHT_THUMB"},
    Named{GLFW_GAMEPAD_BUTTON_DPAD_UP, "PAD_DPAD_UP"},
    Named{GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, "PAD_DPAD_RIGHT"},
    Named{GLFW_GAMEPAD_BUTTON_DPAD_DOWN, "PAD_DPAD_DOWN"},
    Named{GLFW_GAMEPAD_BUTTON_DPAD_LEFT, "PAD_DPAD_LEFT"},
};

// Stored without the sign: axisWord appends it and parseAxis strips it before searching here.
constexpr std::array padAxisNames{
    Named{GLFW_GAMEPAD_AXIS_LEFT_X, "PAD_LEFT_X"},
    Named{GLFW_GAMEPAD_AXIS_LEFT_Y, "PAD_LEFT_Y"},
    Named{GLFW_GAMEPAD_AXIS_RIGHT_X, "PAD_RIGHT_X"},
    Named{GLFW_GAMEPAD_AXIS_RIGHT_Y, "PAD_RIGHT_Y"},
    Named{GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, "PAD_LEFT_TRIGGER"},
    Named{GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, "PAD_RIGHT_TRIGGER"},
};

// Gives an empty view for a code the table lacks, which callers test with empty(). The views point
// at string literals, so they stay valid for the whole run.
template <std::size_t n> std::string_view wordOf(const std::array<Named, n>& names, int code) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [code](const Named& named) { return named.code == code; });
    return found == names.end() ? std::string_view() : found->word;
}

// An optional rather than a marker number, since 0 is a real code: it is MOUSE_LEFT, PAD_A and
// PAD_LEFT_X in their tables.
template <std::size_t n>
std::optional<int> codeOf(const std::array<Named, n>& names, std::string_view word) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [word](const Named& named) { return named.word == word; });
    return found == names.end() ? std::nullopt : std::optional<int>(found->code);
}

std::string upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Axis 1 with direction -1 becomes PAD_LEFT_Y-. An unknown axis, or a direction other than +1 or
// -1, becomes NONE, so a half-filled binding is written as no input. Triggers get their sign as
// well: axis 5 with +1 is written PAD_RIGHT_TRIGGER+.
std::string axisWord(const InputBinding& binding) {
    const std::string_view axis = wordOf(padAxisNames, binding.code);
    if (axis.empty() || (binding.direction != 1 && binding.direction != -1)) {
        return "NONE";
    }
    return std::string(axis) + (binding.direction > 0 ? "+" : "-");
}

// A pad axis word ends in the way it is pushed; a trigger may leave it out.
std::optional<InputBinding> parseAxis(std::string_view word) {
    // Stands when the word has no sign. That holds for sticks as for triggers: PAD_LEFT_X reads
    // the same as PAD_LEFT_X+.
    int direction = 1;
    // The empty test comes first because back() on an empty view is undefined. One sign at most is
    // taken off, so PAD_LEFT_Y-- is looked up as PAD_LEFT_Y- and found nowhere.
    if (!word.empty() && (word.back() == '+' || word.back() == '-')) {
        direction = word.back() == '+' ? 1 : -1;
        word.remove_suffix(1);
    }
    const std::optional<int> axis = codeOf(padAxisNames, word);
    if (!axis) {
        return std::nullopt;
    }
    return padAxisBinding(*axis, direction);
}

} // namespace

// An unknown key gives an empty string here, whereas bindingWord turns the same case into NONE.
std::string keyToken(int key) {
    return std::string(wordOf(keys, key));
}

std::string bindingWord(const InputBinding& binding) {
    // Stays empty for kind none and for a code its table lacks; both end as NONE at the return
    // below. Such an unknown code is therefore lost on a round trip, as NONE reads back as no
    // input.
    std::string_view word;
    switch (binding.kind) {
    case InputKind::none:
        break;
    case InputKind::key:
        word = wordOf(keys, binding.code);
        break;
    case InputKind::mouseButton:
        word = wordOf(mouseButtonNames, binding.code);
        break;
    case InputKind::padButton:
        word = wordOf(padButtonNames, binding.code);
        break;
    case InputKind::padAxis:
        // Returns directly, since axisWord has already added the sign and settled its own NONE
        // case.
        return axisWord(binding);
    }
    return word.empty() ? std::string("NONE") : std::string(word);
}

// The result has three outcomes: a binding, an empty binding for NONE, and nullopt for a word not
// recognised. Callers must keep the last two apart, as the empty binding is a valid value.
std::optional<InputBinding> parseBindingWord(const std::string& given) {
    // A named local, because the lookups and parseAxis take views into it and it has to outlive
    // them.
    const std::string word = upper(given);
    if (word == "NONE") {
        return InputBinding{};
    }
    if (const std::optional<int> key = codeOf(keys, word)) {
        return keyBinding(*key);
    }
    if (const std::optional<int> button = codeOf(mouseButtonNames, word)) {
        return mouseBinding(*button);
    }
    if (const std::optional<int> button = codeOf(padButtonNames, word)) {
        return padButtonBinding(*button);
    }
    // Tried last, as what is left can only be an axis word or unknown. For example pad_left_y-
    // arrives as PAD_LEFT_Y-, loses its sign to direction -1, matches axis 1 and gives {padAxis,
    // 1, -1}.
    return parseAxis(word);
}
