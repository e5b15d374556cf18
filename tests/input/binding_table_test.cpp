// The binding table: today's keys as defaults, one action per input, the fixed keys, and each
// input's word in the settings file.
#include "input/binding_table.hpp"

#include "input/gamepad_state.hpp"
#include "input/key_codes.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

// These inputs are all expected in slot 0 of their actions, so the order of the two slots is fixed
// here as well as the inputs themselves. Pad inputs otherwise sit in slot 1, checked below;
// flyMode is the exception, with its pad button in slot 0.
TEST(BindingTable, DefaultsAreTheKeysTheGameAlwaysHad) {
    const BindingTable table = defaultBindings();
    const std::pair<Action, InputBinding> firsts[] = {
        {Action::forward, keyBinding(GLFW_KEY_W)},
        {Action::back, keyBinding(GLFW_KEY_S)},
        {Action::left, keyBinding(GLFW_KEY_A)},
        {Action::right, keyBinding(GLFW_KEY_D)},
        {Action::run, keyBinding(GLFW_KEY_LEFT_SHIFT)},
        {Action::walkSlowly, keyBinding(GLFW_KEY_LEFT_CONTROL)},
        {Action::jump, keyBinding(GLFW_KEY_SPACE)},
        {Action::shoot, mouseBinding(GLFW_MOUSE_BUTTON_LEFT)},
        {Action::throwBook, mouseBinding(GLFW_MOUSE_BUTTON_MIDDLE)},
        {Action::flyMode, padButtonBinding(GLFW_GAMEPAD_BUTTON_BACK)}, // F5 is fixed beside it
        {Action::pause, keyBinding(GLFW_KEY_P)},
        {Action::menu, keyBinding(GLFW_KEY_ESCAPE)},
    };
    for (const auto& [action, input] : firsts) {
        EXPECT_EQ(table.of(action)[0], input) << actionIndex(action);
    }
    // The pad's layout: left stick moves, triggers shoot and throw, A jumps, Start is the menu.
    EXPECT_EQ(table.of(Action::forward)[1], padAxisBinding(GLFW_GAMEPAD_AXIS_LEFT_Y, -1));
    // The sign is part of the binding. GLFW reports a stick pushed forward as negative Y, so
    // forward takes -1, while a pulled trigger moves towards +1.
    EXPECT_EQ(table.of(Action::shoot)[1], padAxisBinding(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 1));
    EXPECT_EQ(table.of(Action::throwBook)[1], padAxisBinding(GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 1));
    EXPECT_EQ(table.of(Action::jump)[1], padButtonBinding(GLFW_GAMEPAD_BUTTON_A));
    EXPECT_EQ(table.of(Action::menu)[1], padButtonBinding(GLFW_GAMEPAD_BUTTON_START));
}

TEST(BindingTable, AnInputMovesFromTheActionThatHadIt) {
    BindingTable table = defaultBindings();
    // bindInput returns the action that lost the input. S leaves slot 0 of back, which becomes an
    // empty InputBinding, and replaces W in forward, so W ends up with no action at all.
    EXPECT_EQ(bindInput(table, Action::forward, 0, keyBinding(GLFW_KEY_S)), Action::back);
    EXPECT_EQ(table.of(Action::forward)[0], keyBinding(GLFW_KEY_S));
    EXPECT_EQ(table.of(Action::back)[0], InputBinding{});
    EXPECT_EQ(actionOf(table, keyBinding(GLFW_KEY_W)), std::nullopt); // W is unbound now

    // Within one action the other slot lets it go without a word.
    EXPECT_EQ(bindInput(table, Action::forward, 1, keyBinding(GLFW_KEY_S)), std::nullopt);
    EXPECT_EQ(table.of(Action::forward), (ActionBindings{InputBinding{}, keyBinding(GLFW_KEY_S)}));

    // A pad input moves as a key does; a mouse button too.
    EXPECT_EQ(bindInput(table, Action::shoot, 1, padButtonBinding(GLFW_GAMEPAD_BUTTON_A)),
              Action::jump);
    // Shoot has just taken A from jump's slot 1, and here jump takes the left button from shoot's
    // slot 0. Each time the loser is the action returned.
    EXPECT_EQ(bindInput(table, Action::jump, 0, mouseBinding(GLFW_MOUSE_BUTTON_LEFT)),
              Action::shoot);
    EXPECT_EQ(actionOf(table, mouseBinding(GLFW_MOUSE_BUTTON_LEFT)), Action::jump);
}

TEST(BindingTable, FunctionKeysOneToSixAndEnterAreFixed) {
    for (const int key : {GLFW_KEY_F1, GLFW_KEY_F5, GLFW_KEY_F6, GLFW_KEY_ENTER}) {
        EXPECT_TRUE(isFixedKey(key)) << key;
    }
    // F7 lies just past the fixed range, and the keypad's Enter is a separate GLFW key from the
    // main one, so both stay free to bind.
    for (const int key : {GLFW_KEY_F7, GLFW_KEY_KP_ENTER, GLFW_KEY_ESCAPE, GLFW_KEY_W}) {
        EXPECT_FALSE(isFixedKey(key)) << key;
    }
}

TEST(InputBindingWords, EveryInputReadsBackFromItsWord) {
    // The empty binding is in the list too, because an unbound slot must also survive being
    // written and read back.
    std::vector<InputBinding> inputs{InputBinding{}};
    // GLFW's key numbers have gaps. A number without a token is skipped here, and the count below
    // notices if a real key loses its token.
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        if (!keyToken(key).empty()) {
            inputs.push_back(keyBinding(key));
        }
    }
    for (int button = 0; button <= GLFW_MOUSE_BUTTON_LAST; ++button) {
        inputs.push_back(mouseBinding(button));
    }
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button) {
        inputs.push_back(padButtonBinding(button));
    }
    for (int axis = 0; axis <= GLFW_GAMEPAD_AXIS_LAST; ++axis) {
        inputs.push_back(padAxisBinding(axis, 1));
        inputs.push_back(padAxisBinding(axis, -1));
    }
    // One empty binding, 120 keys, mouse buttons 0 to 7, pad buttons 0 to 14, and 6 axes with 2
    // signs each: 156 in all.
    EXPECT_EQ(inputs.size(), 1u + 120u + 8u + 15u + 12u);
    for (const InputBinding& input : inputs) {
        const std::string word = bindingWord(input);
        EXPECT_EQ(parseBindingWord(word), input) << word;
    }
}

TEST(InputBindingWords, WordsAreGlfwTokensInAnyCase) {
    EXPECT_EQ(bindingWord(keyBinding(GLFW_KEY_LEFT_SHIFT)), "LEFT_SHIFT");
    EXPECT_EQ(bindingWord(padAxisBinding(GLFW_GAMEPAD_AXIS_LEFT_Y, -1)), "PAD_LEFT_Y-");
    EXPECT_EQ(parseBindingWord("left_shift"), keyBinding(GLFW_KEY_LEFT_SHIFT));
    EXPECT_EQ(parseBindingWord("pad_right_trigger"),
              padAxisBinding(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 1)); // a trigger needs no sign
    // The answer for these is nullopt, not InputBinding{}, so a reader can tell text that names no
    // input from a slot that is unbound on purpose.
    for (const char* nonsense : {"", "KEY_W", "MOUSE_9", "PAD_Z", "PAD_LEFT_Y*", "W W"}) {
        EXPECT_EQ(parseBindingWord(nonsense), std::nullopt) << nonsense;
    }
}

} // namespace
