// ImGui's context and back-ends, set up as Debian's libimgui ships them: the back-ends come
// compiled in the library; the game installs the mouse callbacks itself and feeds the keys, so
// its own key callback stays the one GLFW calls.
#include "ui/menu_layer.hpp"

#include "ui/menu_style.hpp"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <utility>

namespace {

constexpr float baseFontPixels = 24.0f;

// ImGui's font loader asserts on anything but TrueType or OpenType: a file that does not even
// begin like one (a bitmap font, say, which the HUD's FreeType does read) is not handed to it.
bool beginsLikeOpenType(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 4> tag{};
    if (!file.read(tag.data(), tag.size())) {
        return false;
    }
    const std::string_view begins(tag.data(), tag.size());
    return begins == std::string_view("\0\1\0\0", 4) || begins == "OTTO" || begins == "true" ||
           begins == "ttcf";
}

bool isNavigationKey(int key) {
    return key == GLFW_KEY_UP || key == GLFW_KEY_DOWN || key == GLFW_KEY_LEFT ||
           key == GLFW_KEY_RIGHT || key == GLFW_KEY_TAB || key == GLFW_KEY_SPACE;
}

} // namespace

MenuLayer::MenuLayer(GLFWwindow* window, std::string fontPath, float textScale)
    : window_(window), fontPath_(std::move(fontPath)), textScale_(textScale) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    io.IniFilename = nullptr; // the menus place themselves; nothing of ImGui's is written
    io.LogFilename = nullptr;
    ImGui_ImplGlfw_InitForOpenGL(window, false);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    glfwSetScrollCallback(window, ImGui_ImplGlfw_ScrollCallback);
    glfwSetCharCallback(window, ImGui_ImplGlfw_CharCallback);
    glfwSetCursorEnterCallback(window, ImGui_ImplGlfw_CursorEnterCallback);
    buildFont();
}

MenuLayer::~MenuLayer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
}

void MenuLayer::keyEvent(int key, bool pressed) {
    pendingKeys_.emplace_back(key, pressed);
}

void MenuLayer::mouseButtonEvent(GLFWwindow* window, int button, int action, int mods) {
    if (window == window_) { // the back-end follows the one window it was set up on
        ImGui_ImplGlfw_MouseButtonCallback(window, button, action, mods);
    }
}

void MenuLayer::skipFrame() {
    pendingKeys_.clear();
    ImGuiIO& io = ImGui::GetIO();
    std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
}

void MenuLayer::setTextScale(float scale) {
    if (scale != textScale_) {
        textScale_ = scale;
        fontOutdated_ = true;
    }
}

void MenuLayer::buildFont() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    const bool loaded =
        beginsLikeOpenType(fontPath_) &&
        io.Fonts->AddFontFromFileTTF(fontPath_.c_str(), baseFontPixels * textScale_) != nullptr;
    if (!loaded) {
        // ImGui's own font, at the scale asked for; the HUD reports a font it cannot read.
        ImFontConfig config;
        config.SizePixels = 13.0f * textScale_;
        io.Fonts->AddFontDefault(&config);
    }
    applyMenuStyle(ImGui::GetStyle(), textScale_);
}

bool MenuLayer::beginFrame(bool holdKeys) {
    if (fontOutdated_) {
        buildFont();
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
        fontOutdated_ = false;
    }
    ImGuiIO& io = ImGui::GetIO();
    // One key change a frame: a release that follows its press within one poll, or a key
    // pressed right after another, would otherwise be missed or act in the wrong order.
    keysThisFrame_.clear();
    if (!holdKeys && !pendingKeys_.empty()) {
        keysThisFrame_.push_back(pendingKeys_.front());
        pendingKeys_.erase(pendingKeys_.begin());
    }
    bool navigated = false;
    bool escapeReleased = false;
    bool enterReleased = false;
    for (const auto& [key, pressed] : keysThisFrame_) {
        if (key == GLFW_KEY_ESCAPE) {
            escapeReleased = !pressed; // the menus' own, not ImGui's
            continue;
        }
        if (key == GLFW_KEY_ENTER) {
            // Enter chooses when it is let go, as it starts the game without menus.
            enterReleased = !pressed;
            navigated = navigated || enterReleased;
            continue;
        }
        if (key >= 0 && key < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) {
            io.KeysDown[key] = pressed;
        }
        navigated = navigated || (pressed && isNavigationKey(key));
    }
    io.KeyShift = io.KeysDown[GLFW_KEY_LEFT_SHIFT] || io.KeysDown[GLFW_KEY_RIGHT_SHIFT];
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    // Enter activates the focused item as Space does. A key that moves or chooses shows where
    // the focus is (the function keys do not), so that Enter works on a menu just opened.
    if (enterReleased) {
        io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
    }
    if (navigated) {
        ImGui::GetCurrentContext()->NavDisableHighlight = false;
        ImGui::GetCurrentContext()->NavDisableMouseHover = true;
    }
    ImGui::NewFrame();
    frameBegun_ = true;
    return escapeReleased;
}

void MenuLayer::render() {
    if (!frameBegun_) {
        return; // ImGui ends only a frame it began
    }
    frameBegun_ = false;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
