// Binding an action on the Controls page: the page starts a capture, the window's callbacks (and
// the pad, polled by the frame) hand it the first input that comes, and the page puts that input
// in the table and says what happened.
#pragma once

#include "input/binding_table.hpp"

#include <optional>
#include <string>

struct BindingCapture {
    std::optional<Action> action; // the action waiting for an input
    std::size_t slot = 0;
    std::optional<InputBinding> caught; // the input that came, not yet in the table
    bool cancelled = false;             // Escape came instead
    std::string message;                // what the last capture did, for the page to show
};

// Whether the window's inputs go to the capture rather than to the menus or the game.
bool capturing(const BindingCapture& capture);

void startCapture(BindingCapture& capture, Action action, std::size_t slot);

// Takes what the capture caught into table: the input moves from any action that had it, and
// the message says so; Backspace empties the slot; a fixed key or Escape changes nothing. True when
// the table changed.
bool finishCapture(BindingCapture& capture, BindingTable& table);
