// Pausing a game in progress: P pauses and resumes it, losing the window's focus pauses it. The
// cursor is given back to the desktop while paused and captured again on resume.
#pragma once

#include "components/game_flow.hpp"

struct GLFWwindow;
class Input;

// P released: pauses or resumes a game in progress; does nothing on the start and death screens.
void togglePause(GameFlow& flow);

// GLFW's focus callback, on the flow the window's links lead to: a game in progress pauses when
// the window loses the focus. Getting it back does not resume; the player does, with P.
void focusCallback(GLFWwindow* window, int focused);

// Once per frame, before the game update: releases the cursor while the game is paused (and,
// with menus, on the start and death screens, where the menus want the mouse) and captures it
// again in play, dropping what the mouse and keys did meanwhile. True when it has just captured
// the cursor.
bool followPauseWithCursor(GLFWwindow* window, Input& input, const GameFlow& flow,
                           bool menus = false);

// Hides the cursor and turns its motion into unbounded relative motion from (0, 0). The first
// motion the next poll brings is a bogus jump, which whoever polls puts back to (0, 0).
void captureCursor(GLFWwindow* window);
