// One centred panel per page. Sliders save when they are let go, not while they move; the
// volumes are whole percents, so that a key press moves them by 1 and Shift with it by 10.
#include "ui/option_pages.hpp"

#include "settings/setting_keys.hpp"
#include "ui/page_items.hpp"

#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Builds one options page anew each frame with ImGui: showOptionPage opens a centred window, lets
// the page's builder add its controls, then adds the reset and back buttons. The builders write
// edits straight into the caller's settings and report them through track, which gathers them in
// one PageOutcome. For a slider, track asks ImGui about the last item, so it has to run before
// another item is submitted. Nothing here is kept between frames; the settings and the outcome
// carry the whole result.
void percentSlider(PageOutcome& outcome, const char* label, float& gain) {
    // Rounds to the nearest percent: a stored 0.456 shows as 46, where a plain cast would cut it
    // to 45.
    int percent = static_cast<int>(std::lround(gain * 100.0f));
    const bool changed = ImGui::SliderInt(label, &percent, 0, 100, "%d %%", sliderFlags);
    // Written back only on an edit, so merely showing the page doesn't turn a stored 0.456 into
    // 0.46.
    if (changed) {
        gain = static_cast<float>(percent) / 100.0f;
    }
    track(outcome, changed, true);
}

void viewPage(PageOutcome& outcome, PlayerSettings& settings) {
    ControlSettings& controls = settings.controls;
    // The logarithmic scale gives low sensitivities more of the slider's travel, where small
    // differences matter most.
    track(outcome,
          ImGui::SliderFloat("Mouse sensitivity", &controls.sensitivity, minSensitivity,
                             maxSensitivity, "%.2f", sliderFlags | ImGuiSliderFlags_Logarithmic),
          true);
    // Applies to the item just built. track submits no item of its own, so that is still the
    // sensitivity slider.
    ImGui::SetItemDefaultFocus();
    // A tick is a finished edit at once, so with continuous false one click sets both changed and
    // done.
    track(outcome, ImGui::Checkbox("Invert mouse", &controls.invertMouse), false);
    track(outcome,
          ImGui::SliderFloat("Field of view", &settings.view.fieldOfView, minFieldOfView,
                             maxFieldOfView, "%.0f degrees", sliderFlags),
          true);
    ImGui::TextDisabled("horizontal at 16:9; wider windows see more at the sides");
    track(outcome,
          ImGui::SliderFloat("Brightness", &settings.view.brightness, 0.1f, 1.0f, "%.2f",
                             sliderFlags),
          true);
}

void soundPage(PageOutcome& outcome, PlayerSettings& settings) {
    percentSlider(outcome, "Master volume", settings.volume);
    // Has to stay between the first two sliders: placed lower, it would give the focus to another
    // volume.
    ImGui::SetItemDefaultFocus();
    percentSlider(outcome, "Effects volume", settings.effectsVolume);
    percentSlider(outcome, "Music volume", settings.musicVolume);
}

const char* modeLabel(WindowMode mode) {
    switch (mode) {
    case WindowMode::windowed:
        return "Windowed";
    case WindowMode::fullscreen:
        return "Full screen";
    case WindowMode::borderless:
        return "Borderless full screen";
    }
    // Reached by a value that matches none of the cases; the combo then shows an empty label.
    return "";
}

std::string sizeLabel(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// 0 stands for no cap and reads "Off"; 60 reads "60 fps".
std::string capLabel(int cap) {
    return cap == 0 ? std::string("Off") : std::to_string(cap) + " fps";
}

void displayPage(PageOutcome& outcome, PlayerSettings& settings, const MenuChoices& choices) {
    DisplaySettings& display = settings.display;
    // BeginCombo is true only while the list is open, and EndCombo may be called only then, hence
    // its place inside the if.
    if (ImGui::BeginCombo("Window", modeLabel(display.mode))) {
        for (const WindowMode mode :
             {WindowMode::windowed, WindowMode::fullscreen, WindowMode::borderless}) {
            const bool chosen = ImGui::Selectable(modeLabel(mode), mode == display.mode);
            // Picking the mode already in use reports nothing, so it causes no needless apply or
            // save.
            if (chosen && mode != display.mode) {
                display.mode = mode;
                track(outcome, true, false);
            }
        }
        ImGui::EndCombo();
    }
    ImGui::SetItemDefaultFocus();
    // The preview comes from the settings, not from the list, so a size the monitor doesn't offer
    // is still shown; no entry is marked as current then.
    if (ImGui::BeginCombo("Window size", sizeLabel(display.width, display.height).c_str())) {
        for (const WindowSize& size : choices.windowSizes) {
            const bool current = size.width == display.width && size.height == display.height;
            if (ImGui::Selectable(sizeLabel(size.width, size.height).c_str(), current) &&
                !current) {
                display.width = size.width;
                display.height = size.height;
                track(outcome, true, false);
            }
        }
        ImGui::EndCombo();
    }
    bool vsync = settings.vsync.value_or(true); // the drivers the game meets wait by default
    // An unset choice shows as ticked but stays unset until the box is clicked, as the local copy
    // is written back only here.
    if (ImGui::Checkbox("Vsync", &vsync)) {
        settings.vsync = vsync;
        track(outcome, true, false);
    }
    if (ImGui::BeginCombo("Frame cap", capLabel(display.frameCap).c_str())) {
        for (const int cap : frameCaps) {
            if (ImGui::Selectable(capLabel(cap).c_str(), cap == display.frameCap) &&
                cap != display.frameCap) {
                display.frameCap = cap;
                track(outcome, true, false);
            }
        }
        ImGui::EndCombo();
    }
    // Without a scale of the player's own the slider starts at the monitor's, and the setting
    // stays empty until the slider is moved.
    float scale = display.textScale.value_or(choices.contentScale);
    const bool scaled =
        ImGui::SliderFloat("Text scale", &scale, minTextScale, maxTextScale, "%.2f", sliderFlags);
    if (scaled) {
        display.textScale = scale;
    }
    // Called on unmoved frames too: the release that ends a drag can come in a frame where scaled
    // is false.
    track(outcome, scaled, true);
    track(outcome,
          ImGui::SliderInt("Render scale", &display.renderScale, minRenderScale, maxRenderScale,
                           "%d %%", sliderFlags),
          true);
    ImGui::TextDisabled("the scene's resolution; the HUD and menus stay sharp");
    track(outcome, ImGui::Checkbox("Dynamic resolution", &display.dynamicResolution), false);
    // The text is a printf format, so the doubled sign prints a single percent sign.
    ImGui::TextDisabled("lowers the render scale when frames run long, down to 50 %%");
}

void gamePage(PageOutcome& outcome, GameplaySettings& gameplay) {
    if (ImGui::BeginCombo("Difficulty", difficultyLabel(gameplay.difficulty))) {
        for (const Difficulty difficulty : allDifficulties) {
            // Selectable stands first in the condition because it also draws the entry; behind the
            // comparison, the current difficulty would be missing from the list.
            if (ImGui::Selectable(difficultyLabel(difficulty), difficulty == gameplay.difficulty) &&
                difficulty != gameplay.difficulty) {
                gameplay.difficulty = difficulty;
                track(outcome, true, false);
            }
        }
        ImGui::EndCombo();
    }
    ImGui::SetItemDefaultFocus();
    ImGui::TextDisabled("enemy speed, their touch's damage, how often they come");
    ImGui::TextDisabled("from the next game on");
    track(outcome, ImGui::Checkbox("Screen effects", &gameplay.screenEffects), false);
    ImGui::TextDisabled("red edges when you are hurt or low on health");
    track(outcome, ImGui::Checkbox("Hit marker", &gameplay.hitMarker), false);
}

const char* pageName(MenuPage page) {
    switch (page) {
    case MenuPage::view:
        return "View";
    case MenuPage::sound:
        return "Sound";
    case MenuPage::display:
        return "Display";
    case MenuPage::game:
        return "Game";
    // Named one by one instead of by a default, so that a compiler which checks switches can
    // report a page added later.
    case MenuPage::main:
    case MenuPage::options:
    case MenuPage::controls:
        break;
    }
    return "Options";
}

// The page of the table of keys that this menu page shows.
SettingsPage settingsPage(MenuPage page) {
    switch (page) {
    case MenuPage::view:
        return SettingsPage::view;
    case MenuPage::sound:
        return SettingsPage::sound;
    case MenuPage::display:
        return SettingsPage::display;
    // Controls has a page in the table of keys, although showOptionPage builds no controls for it.
    case MenuPage::controls:
        return SettingsPage::controls;
    case MenuPage::game:
        return SettingsPage::game;
    case MenuPage::main:
    case MenuPage::options:
        break;
    }
    return SettingsPage::none;
}

} // namespace

PageOutcome showOptionPage(MenuPage page, PlayerSettings& settings, const PlayerSettings& defaults,
                           const MenuChoices& choices, float width, float height) {
    PageOutcome outcome;
    // The pivot puts the window's centre on the point: in 1280 x 720 that is (640, 360), whatever
    // size the automatic resizing gives.
    ImGui::SetNextWindowPos(ImVec2(0.5f * width, 0.5f * height), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // Each page is a window of its own, so that it opens with its first control focused.
    const std::string title = std::string("Options: ") + pageName(page);
    if (ImGui::Begin(title.c_str(), nullptr, pageFlags)) {
        // Measured in font heights, so the controls grow with the text: a 20 pixel font makes them
        // 280 pixels wide.
        ImGui::PushItemWidth(14.0f * ImGui::GetFontSize());
        switch (page) {
        case MenuPage::view:
            viewPage(outcome, settings);
            break;
        case MenuPage::sound:
            soundPage(outcome, settings);
            break;
        case MenuPage::display:
            displayPage(outcome, settings, choices);
            break;
        case MenuPage::game:
            gamePage(outcome, settings.gameplay);
            break;
        case MenuPage::main:
        case MenuPage::options:
        case MenuPage::controls:
            break;
        }
        ImGui::PopItemWidth();
        ImGui::Separator();
        if (ImGui::Button("Reset to defaults")) {
            // Covers just the settings of the page shown. The click is a complete edit, so both
            // flags are set without track.
            resetSettingsPage(settingsPage(page), settings, defaults);
            outcome.changed = true;
            outcome.done = true;
        }
        ImGui::SameLine();
        outcome.back = ImGui::Button("Back");
    }
    // Unlike EndCombo, End has to be called whatever Begin returned.
    ImGui::End();
    return outcome;
}
