// The bindings are a table of buttons, one per slot, so the keyboard and the pad move over them
// as over any other menu; the page is kept inside the window and scrolls to the focused item.
#include "ui/controls_page.hpp"

#include "settings/setting_keys.hpp"
#include "ui/input_labels.hpp"
#include "ui/page_items.hpp"

#include <imgui.h>

#include <string>

namespace {

// Draws the Controls page anew each frame, edits the settings in place and gathers in a
// PageOutcome what the caller must know. showControlsPage first stores a finished capture, then
// draws the binding table, the feel settings and the two buttons. Pressing a slot's button only
// starts a capture; the input arrives from outside the page, and a later call puts it in the
// table. The capture therefore has to outlive the call.
void holdOrToggle(PageOutcome& outcome, bool& toggles) {
    int mode = toggles ? 1 : 0;
    const bool held = ImGui::RadioButton("hold", &mode, 0);
    ImGui::SameLine();
    const bool toggled = ImGui::RadioButton("toggle", &mode, 1);
    // Compared before toggles is overwritten: clicking the choice already set returns true but is
    // no change, as with toggles true and mode 1.
    const bool changed = (held || toggled) && (mode == 1) != toggles;
    toggles = mode == 1;
    track(outcome, changed, false);
}

void bindingRow(PageOutcome& outcome, BindingCapture& capture, ControlSettings& controls,
                Action action, float slotWidth) {
    const BindingTable& table = controls.bindings;
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(actionLabel(action).c_str());
    for (std::size_t slot = 0; slot < bindingsPerAction; ++slot) {
        ImGui::TableNextColumn();
        const bool waiting = capturing(capture) && capture.action == action && capture.slot == slot;
        // ImGui hides what follows ## but counts it in the button's identity. Without it two empty
        // slots would both be "-" and clash; action index 3, slot 1 gives "-##3.1".
        const std::string label =
            (waiting ? std::string("press...") : inputLabel(table.of(action).at(slot))) + "##" +
            std::to_string(actionIndex(action)) + "." + std::to_string(slot);
        // Button comes first in the test so that it is drawn during a capture too; its press is
        // then ignored and the waiting slot keeps the capture.
        if (ImGui::Button(label.c_str(), ImVec2(slotWidth, 0.0f)) && !capturing(capture)) {
            startCapture(capture, action, slot);
        }
        if (action == Action::forward && slot == 0) {
            ImGui::SetItemDefaultFocus();
        }
    }
    ImGui::TableNextColumn();
    // Run and walk slowly both have buttons labelled hold and toggle; the action's index keeps
    // their identities apart.
    ImGui::PushID(static_cast<int>(actionIndex(action)));
    if (action == Action::run) {
        holdOrToggle(outcome, controls.toggleRun);
    } else if (action == Action::walkSlowly) {
        holdOrToggle(outcome, controls.toggleWalkSlowly);
    }
    ImGui::PopID();
}

void bindingTable(PageOutcome& outcome, BindingCapture& capture, ControlSettings& controls) {
    const float slotWidth = 7.5f * ImGui::GetFontSize();
    // The name, the two slots and hold or toggle make four columns; if bindingsPerAction changes,
    // this number must follow or the cells wrap.
    if (ImGui::BeginTable("bindings", 4, ImGuiTableFlags_SizingFixedFit)) {
        for (const Action action : allActions) {
            bindingRow(outcome, capture, controls, action, slotWidth);
        }
        ImGui::EndTable();
    }
    if (capturing(capture)) {
        ImGui::TextUnformatted(
            "Press a key, a mouse button or a pad input; Backspace clears, Escape cancels");
    } else if (!capture.message.empty()) {
        ImGui::TextUnformatted(capture.message.c_str());
    } else {
        ImGui::TextDisabled("F1-F6 and Enter are fixed; F5 always switches fly mode");
    }
}

void feelSettings(PageOutcome& outcome, ControlSettings& controls, const MenuChoices& choices) {
    ImGui::BeginDisabled(!choices.rawMouseSupported);
    track(outcome, ImGui::Checkbox("Raw mouse motion", &controls.rawMouse), false);
    ImGui::EndDisabled();
    ImGui::SameLine();
    track(outcome, ImGui::Checkbox("Invert pad look", &controls.pad.invert), false);
    ImGui::PushItemWidth(6.0f * ImGui::GetFontSize()); // both sliders on one line at 800 x 600
    // The last argument is true for the sliders, whose value can change on many frames of one
    // drag, and false for the checkboxes, which change once a click.
    track(outcome,
          ImGui::SliderFloat("Pad look speed", &controls.pad.lookSpeed, minPadLookSpeed,
                             maxPadLookSpeed, "%.2f", sliderFlags | ImGuiSliderFlags_Logarithmic),
          true);
    ImGui::SameLine();
    track(outcome,
          ImGui::SliderFloat("Pad dead zone", &controls.pad.deadZone, 0.0f, maxDeadZone, "%.2f",
                             sliderFlags),
          true);
    ImGui::PopItemWidth();
}

} // namespace

PageOutcome showControlsPage(BindingCapture& capture, PlayerSettings& settings,
                             const PlayerSettings& defaults, const MenuChoices& choices,
                             float width, float height) {
    PageOutcome outcome;
    // Runs before anything is drawn, so the new label shows in this same frame. Escape or a fixed
    // key gives false and leaves only a message.
    if (finishCapture(capture, settings.controls.bindings)) {
        outcome.changed = true;
        outcome.done = true;
    }
    ImGui::SetNextWindowPos(ImVec2(0.5f * width, 0.5f * height), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(0.96f * width, 0.94f * height));
    // Tighter than the other pages, so that the whole page fits a 1280 x 720 window.
    const float font = ImGui::GetFontSize();
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.4f * font, 0.1f * font));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.4f * font, 0.2f * font));
    if (ImGui::Begin("Options: Controls", nullptr, pageFlags)) {
        bindingTable(outcome, capture, settings.controls);
        ImGui::Separator();
        feelSettings(outcome, settings.controls, choices);
        ImGui::Separator();
        if (ImGui::Button("Reset to defaults")) {
            // The table is already drawn by now, so the default bindings show from the next frame.
            resetSettingsPage(SettingsPage::controls, settings, defaults);
            capture.message = "Every control is back to its default";
            outcome.changed = true;
            outcome.done = true;
        }
        ImGui::SameLine();
        outcome.back = ImGui::Button("Back");
    }
    // ImGui wants End whatever Begin returned, unlike EndTable, which goes only with a table that
    // began.
    ImGui::End();
    ImGui::PopStyleVar(2);
    return outcome;
}
