// Key releases turned into the game-flow flags and display switches.
#include "app/key_callback.hpp"

#include "app/pause.hpp"
#include "platform/game_flow.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    // Acting on release means holding Enter cannot restart the game over and over.
    if (action != GLFW_RELEASE) {
        return;
    }
    onKeyReleased(window, key);
}

void onKeyReleased(GLFWwindow* window, int key) {
    switch (key) {
    case GLFW_KEY_ESCAPE:
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        break;
    case GLFW_KEY_ENTER: // the keypad's Enter is a different key and does nothing
        restartRequested = true;
        break;
    case GLFW_KEY_P:
        togglePause();
        break;
    case GLFW_KEY_F1:
        wireframe = !wireframe;
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
        break;
    case GLFW_KEY_F2:
        cullFaces = !cullFaces;
        if (cullFaces) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        break;
    case GLFW_KEY_F3:
        showFps = !showFps;
        break;
    case GLFW_KEY_F4:
        showHud = !showHud;
        break;
    case GLFW_KEY_F6:
        normalMapping = !normalMapping;
        break;
    default: // F5 is polled by the player input, not handled here
        break;
    }
}
