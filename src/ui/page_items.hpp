// What every options page shares: the panel's flags, the sliders' flags, and how an item's edit
// reaches the page's outcome. For the pages' own sources only: it brings in Dear ImGui.
#pragma once

#include "ui/option_pages.hpp"

#include <imgui.h>

inline constexpr ImGuiWindowFlags pageFlags =
    ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
    ImGuiWindowFlags_NoCollapse;
inline constexpr ImGuiSliderFlags sliderFlags =
    ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput;

// Follows the last item: whether it changed the value now, and whether its edit is over (a slider's
// when it is let go, so that a drag saves once).
void track(PageOutcome& outcome, bool changed, bool continuous);
