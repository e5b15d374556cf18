// Key releases turned into the game flow and the display switches the window leads to.
#include "app/key_callback.hpp"

#include "app/pause.hpp"
#include "app/window_links.hpp"
#include "ui/binding_capture.hpp"
#include "ui/menu_layer.hpp"
#include "ui/menu_state.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <optional>

namespace {

bool menuShows(const WindowLinks& links) {
    if (links.menus == nullptr || links.flow == nullptr) {
        return false;
    }
    return !links.flow->playing || (links.flow->paused && links.menus->pauseMenuOpen);
}

// Escape where no menu shows: in play and in a pause it opens the pause menu; a scripted game
// has no menus, and there it closes the game.
void escape(GLFWwindow* window, WindowLinks* links) {
    if (links != nullptr && links->menus != nullptr && links->flow != nullptr &&
        !escapeQuits(*links->menus, *links->flow)) {
        return;
    }
    glfwSetWindowShouldClose(window, GLFW_TRUE);
}

// The Controls page takes the first key pressed while it waits (Escape cancels), and that key's
// release goes nowhere either: an Enter or Escape let go would act on the page.
bool takenByCapture(WindowLinks& links, int key, int action) {
    if (key == links.capturedKey) {
        if (action == GLFW_RELEASE) {
            links.capturedKey = -1;
        }
        return true;
    }
    if (links.capture == nullptr || action != GLFW_PRESS || !capturing(*links.capture)) {
        return false;
    }
    BindingCapture& capture = *links.capture;
    if (key == GLFW_KEY_ESCAPE) {
        capture.cancelled = true;
    } else {
        capture.caught = keyBinding(key);
    }
    links.capturedKey = key;
    return true;
}

bool buttonTakenByCapture(WindowLinks& links, int button, int action) {
    if (button == links.capturedButton) {
        if (action == GLFW_RELEASE) {
            links.capturedButton = -1;
        }
        return true;
    }
    if (links.capture == nullptr || action != GLFW_PRESS || !capturing(*links.capture)) {
        return false;
    }
    links.capture->caught = mouseBinding(button);
    links.capturedButton = button;
    return true;
}

std::optional<Action> keyAction(const WindowLinks* links, int key) {
    if (links != nullptr && links->bindings != nullptr) {
        return actionOf(*links->bindings, keyBinding(key));
    }
    return actionOf(defaultBindings(), keyBinding(key));
}

} // namespace

void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    WindowLinks* links = linksOf(window);
    if (links != nullptr && takenByCapture(*links, key, action)) {
        return;
    }
    const bool menu = links != nullptr && links->menuLayer != nullptr && menuShows(*links);
    if (menu && action != GLFW_REPEAT) {
        links->menuLayer->keyEvent(key, action == GLFW_PRESS);
    }
    // Over a menu, Escape waits its turn behind the keys before it (the menu answers it).
    if (menu && key == GLFW_KEY_ESCAPE) {
        return;
    }
    if (links != nullptr && key == GLFW_KEY_ENTER && action == GLFW_PRESS) {
        links->enterPressedOverMenu = menuShows(*links);
    }
    // Acting on release means holding Enter cannot restart the game over and over.
    if (action != GLFW_RELEASE) {
        return;
    }
    onKeyReleased(window, key);
}

void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods) {
    WindowLinks* links = linksOf(window);
    if (links != nullptr && buttonTakenByCapture(*links, button, action)) {
        return;
    }
    if (links != nullptr && links->menuLayer != nullptr && menuShows(*links)) {
        links->menuLayer->mouseButtonEvent(window, button, action, mods);
        return;
    }
    // A button bound to the menu or to pause acts on release, as a key does.
    if (links != nullptr && links->bindings != nullptr && action == GLFW_RELEASE) {
        const std::optional<Action> bound = actionOf(*links->bindings, mouseBinding(button));
        if (bound == Action::menu || bound == Action::pause) {
            onMenuOrPause(window, *bound);
        }
    }
}

void onMenuOrPause(GLFWwindow* window, Action action) {
    WindowLinks* links = linksOf(window);
    if (action == Action::menu) {
        escape(window, links);
    } else if (action == Action::pause && links != nullptr && links->flow != nullptr) {
        togglePause(*links->flow);
    }
}

void onKeyReleased(GLFWwindow* window, int key) {
    WindowLinks* links = linksOf(window);
    const std::optional<Action> bound = keyAction(links, key);
    if (bound == Action::menu || bound == Action::pause) {
        onMenuOrPause(window, *bound);
        return;
    }
    if (links == nullptr || links->flow == nullptr || links->display == nullptr) {
        return; // a window the game has not linked yet: nothing to switch
    }
    GameFlow& flow = *links->flow;
    DisplaySwitches& display = *links->display;
    switch (key) {
    case GLFW_KEY_ENTER: // the keypad's Enter is a different key and does nothing
        if (!links->enterPressedOverMenu) {
            flow.restartRequested = true;
        }
        links->enterPressedOverMenu = false;
        break;
    case GLFW_KEY_F1:
        display.wireframe = !display.wireframe;
        glPolygonMode(GL_FRONT_AND_BACK, display.wireframe ? GL_LINE : GL_FILL);
        break;
    case GLFW_KEY_F2:
        display.cullFaces = !display.cullFaces;
        if (display.cullFaces) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        break;
    case GLFW_KEY_F3:
        display.showFps = !display.showFps;
        break;
    case GLFW_KEY_F4:
        display.showHud = !display.showHud;
        break;
    case GLFW_KEY_F6:
        display.normalMapping = !display.normalMapping;
        break;
    default: // F5 is polled by the player input, not handled here
        break;
    }
}
