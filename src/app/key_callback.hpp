// The keyboard switches: every key acts when it is released, never on press or repeat.
#pragma once

struct GLFWwindow;

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);

// What a released key does: Escape closes, Enter requests a (re)start, P pauses or resumes,
// F1-F4 and F6 toggle their display switches: on the flow and switches the window's links lead
// to. Split out so tests and the timedemo can drive it without a window event.
void onKeyReleased(GLFWwindow* window, int key);
