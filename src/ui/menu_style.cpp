// Colours picked to keep white text readable over sky and grass alike.
#include "ui/menu_style.hpp"

#include <imgui.h>

// Rebuilds the whole ImGui style: defaults first, then the dark colours, then the game's own
// colours and sizes over them, and last the scaling. Later steps overwrite or multiply earlier
// ones, so their order matters. MenuLayer calls it whenever it builds the font, which keeps
// spacing in step with the text.
void applyMenuStyle(ImGuiStyle& style, float scale) {
    // Starting from fresh sizes keeps scales from piling up: 1.25 applied twice would otherwise
    // give 1.5625.
    style = ImGuiStyle();
    ImGui::StyleColorsDark(&style);
    const ImVec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    const ImVec4 panel(0.04f, 0.07f, 0.05f, 0.95f);
    const ImVec4 dark(0.10f, 0.20f, 0.13f, 1.0f);
    const ImVec4 green(0.16f, 0.55f, 0.25f, 1.0f);
    const ImVec4 brightGreen(0.20f, 0.75f, 0.32f, 1.0f);
    ImVec4* colours = style.Colors;
    colours[ImGuiCol_Text] = white;
    colours[ImGuiCol_WindowBg] = panel;
    colours[ImGuiCol_Border] = ImVec4(0.0f, 1.0f, 0.0f, 0.35f);
    colours[ImGuiCol_TitleBg] = dark;
    colours[ImGuiCol_TitleBgActive] = dark;
    colours[ImGuiCol_FrameBg] = dark;
    colours[ImGuiCol_FrameBgHovered] = green;
    colours[ImGuiCol_FrameBgActive] = green;
    colours[ImGuiCol_Button] = dark;
    colours[ImGuiCol_ButtonHovered] = green;
    colours[ImGuiCol_ButtonActive] = brightGreen;
    colours[ImGuiCol_SliderGrab] = brightGreen;
    colours[ImGuiCol_SliderGrabActive] = ImVec4(0.0f, 1.0f, 0.0f, 1.0f);
    colours[ImGuiCol_CheckMark] = ImVec4(0.0f, 1.0f, 0.0f, 1.0f);
    colours[ImGuiCol_Header] = dark;
    colours[ImGuiCol_HeaderHovered] = green;
    colours[ImGuiCol_HeaderActive] = brightGreen;
    colours[ImGuiCol_PopupBg] = ImVec4(0.04f, 0.07f, 0.05f, 0.96f);
    colours[ImGuiCol_NavHighlight] = ImVec4(0.0f, 1.0f, 0.0f, 1.0f);
    style.WindowRounding = 6.0f;
    style.FrameRounding = 4.0f;
    style.GrabRounding = 4.0f;
    style.WindowBorderSize = 1.0f;
    style.FramePadding = ImVec2(10.0f, 6.0f);
    style.ItemSpacing = ImVec2(10.0f, 10.0f);
    style.WindowPadding = ImVec2(18.0f, 16.0f);
    // Comes after the sizes are set so that they are scaled too: at 1.5, frame padding of 10 by 6
    // becomes 15 by 9.
    style.ScaleAllSizes(scale);
}
