// Dear ImGui on the game's window: the context, the GLFW and OpenGL 3 back-ends, the game's font
// at the player's text scale, its colours, and keyboard navigation fed from the game's own key
// callback. Needs the window's GL context to be current; goes while it still is.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct GLFWwindow;
struct ImFont;

class MenuLayer {
  public:
    // The mouse wheel and typed characters reach the menus through callbacks set on window
    // here; the keys through keyEvent, the buttons through mouseButtonEvent.
    MenuLayer(GLFWwindow* window, std::string fontPath, float textScale);
    ~MenuLayer();
    MenuLayer(const MenuLayer&) = delete;
    MenuLayer& operator=(const MenuLayer&) = delete;

    // A key from the window's key callback. The menus see one key change a frame, in order, so
    // that a quick tap (press and release within one poll) is not lost.
    void keyEvent(int key, bool pressed);

    // A mouse button from the window's callback, while a menu shows: a click made in play must
    // not press a button of the menu that opens next.
    void mouseButtonEvent(GLFWwindow* window, int button, int action, int mods);

    // The text scale from the next frame on.
    void setTextScale(float scale);

    // A frame without menus: keys pressed meanwhile are not the menus' to see later.
    void skipFrame();

    // Between these two the menus are built; render draws them over the frame. beginFrame is true
    // when this frame's key change is Escape let go, which the menus answer before they are built:
    // it comes in order with the keys before it. A frame that opens a menu or page holds the keys
    // back (holdKeys): its focus is only in place from the next frame on.
    bool beginFrame(bool holdKeys);
    void render();

  private:
    void buildFont();

    GLFWwindow* window_;
    bool frameBegun_ = false; // between beginFrame and render
    std::string fontPath_;
    float textScale_;
    bool fontOutdated_ = false;
    std::vector<std::pair<int, bool>> pendingKeys_; // oldest first
    std::vector<std::pair<int, bool>> keysThisFrame_;
};
