// One input an action can be bound to: a keyboard key by its GLFW key token (where the key sits,
// whatever the layout prints on it), a mouse button, a pad button, or a pad axis pushed one way.
// In the settings file each is a word: W, LEFT_SHIFT, MOUSE_LEFT, PAD_A, PAD_LEFT_Y-.
#pragma once

#include <optional>
#include <string>

enum class InputKind { none, key, mouseButton, padButton, padAxis };

struct InputBinding {
    InputKind kind = InputKind::none;
    int code = 0;      // GLFW's key, mouse button, pad button or pad axis number
    int direction = 0; // for an axis: +1 or -1, the way it is pushed

    bool operator==(const InputBinding&) const = default;
};

inline constexpr InputBinding keyBinding(int key) {
    return {InputKind::key, key, 0};
}
inline constexpr InputBinding mouseBinding(int button) {
    return {InputKind::mouseButton, button, 0};
}
inline constexpr InputBinding padButtonBinding(int button) {
    return {InputKind::padButton, button, 0};
}
inline constexpr InputBinding padAxisBinding(int axis, int direction) {
    return {InputKind::padAxis, axis, direction};
}

// The word the settings file holds; NONE for no input.
std::string bindingWord(const InputBinding& binding);
// The input a word names (any letter case), NONE included; nothing for a word no input has.
std::optional<InputBinding> parseBindingWord(const std::string& given);
// The GLFW token of a key without its GLFW_KEY_ prefix (LEFT_SHIFT), or empty for no such key.
std::string keyToken(int key);
