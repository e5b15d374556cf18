// The pause lives in the game flow's `paused`; the cursor follows it once per frame, so the key
// and focus callbacks only ever flip a flag.
#include "app/pause.hpp"

#include "app/window_links.hpp"
#include "player/stale_input.hpp"

#include <GLFW/glfw3.h>

void togglePause(GameFlow& flow) {
    flow.paused = flow.playing && !flow.paused;
}

void focusCallback(GLFWwindow* window, int focused) {
    const WindowLinks* links = linksOf(window);
    if (links == nullptr || links->flow == nullptr) {
        return;
    }
    GameFlow& flow = *links->flow;
    if (focused == GLFW_FALSE && flow.playing) {
        flow.paused = true;
    }
}

bool followPauseWithCursor(GLFWwindow* window, Input& input, const GameFlow& flow, bool menus) {
    const bool released = glfwGetInputMode(window, GLFW_CURSOR) == GLFW_CURSOR_NORMAL;
    const GamePhase phase = gamePhase(flow);
    const bool shouldBeReleased =
        phase == GamePhase::inPause || (menus && phase == GamePhase::notPlaying);
    if (released == shouldBeReleased) {
        return false;
    }
    if (shouldBeReleased) {
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
        return false;
    }
    captureCursor(window);
    // The cursor moved over the desktop meanwhile, and clicks and keys were latched; none of it
    // may turn the view, shoot or switch anything in the first frame after the pause.
    dropStaleInput(input);
    return true;
}

// Captured first, so that the desktop's pointer is never moved.
void captureCursor(GLFWwindow* window) {
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    glfwSetCursorPos(window, 0.0, 0.0);
}
