// The Controls page: each action's two inputs, bound by choosing one and pressing what should do
// it; hold or toggle for run and walk slowly; raw mouse motion; the pad's look speed, inversion
// and dead zone; and "Reset to defaults" for all of them.
#pragma once

#include "settings/player_settings.hpp"
#include "ui/binding_capture.hpp"
#include "ui/menus.hpp"
#include "ui/option_pages.hpp"

PageOutcome showControlsPage(BindingCapture& capture, PlayerSettings& settings,
                             const PlayerSettings& defaults, const MenuChoices& choices,
                             float width, float height);
