// The menus in the game's own colours: the HUD's white text on dark, half-seen panels, with the
// HUD's green for what is focused or chosen.
#pragma once

struct ImGuiStyle;

// Sets every colour and size of style for text drawn at scale times the base size.
void applyMenuStyle(ImGuiStyle& style, float scale);
