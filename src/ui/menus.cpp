// The three screens' menus and the list of option pages: a column of buttons at the right, clear
// of the HUD's lines, with the first button focused so that Enter plays, resumes or restarts.
#include "ui/menus.hpp"

#include "ui/controls_page.hpp"
#include "ui/option_pages.hpp"

#include <imgui.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr ImGuiWindowFlags panelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_AlwaysAutoResize;

struct Item {
    const char* label;
    MenuChoice choice;            // none: the item opens a page instead
    MenuPage page;                // where the item leads when it chooses nothing
    bool stepsDifficulty = false; // neither: it steps the next game's difficulty on
};

// A column of buttons; gives the item pressed, if any. Each list is its own window, so that
// every list opens with its first item focused.
std::optional<Item> buttonColumn(const char* name, std::initializer_list<Item> items, float width,
                                 float height, float buttonEms = 8.0f) {
    ImGui::SetNextWindowPos(ImVec2(0.97f * width, 0.47f * height), ImGuiCond_Always,
                            ImVec2(1.0f, 0.5f));
    const float buttonWidth =
        std::min(buttonEms * ImGui::GetFontSize(), buttonEms / 8.0f * 0.18f * width);
    std::optional<Item> pressed;
    if (ImGui::Begin(name, nullptr, panelFlags)) {
        bool first = true;
        for (const Item& item : items) {
            if (ImGui::Button(item.label, ImVec2(buttonWidth, 0.0f))) {
                pressed = item;
            }
            if (first) {
                ImGui::SetItemDefaultFocus();
                first = false;
            }
        }
    }
    ImGui::End();
    return pressed;
}

MenuOutcome follow(const std::optional<Item>& pressed, MenuState& menus,
                   PlayerSettings* settings = nullptr) {
    MenuOutcome outcome;
    if (pressed && pressed->stepsDifficulty && settings != nullptr) {
        settings->gameplay.difficulty = nextDifficulty(settings->gameplay.difficulty);
        outcome.settingsChanged = true;
        outcome.settingsDone = true;
    } else if (pressed) {
        outcome.choice = pressed->choice;
        if (pressed->choice == MenuChoice::none) {
            menus.page = pressed->page;
        }
    }
    return outcome;
}

// Wide enough for the difficulty's button to name it whole.
constexpr float startButtonEms = 9.5f;

MenuOutcome mainMenu(MenuScreen screen, MenuState& menus, PlayerSettings& settings, float width,
                     float height) {
    constexpr MenuPage stay = MenuPage::main;
    switch (screen) {
    case MenuScreen::start: {
        // "Normal game" and so on: each press steps it on. The part after ### names the button,
        // so it keeps the focus as its label changes.
        const std::string difficulty =
            std::string(difficultyLabel(settings.gameplay.difficulty)) + " game###difficulty";
        return follow(buttonColumn("Start",
                                   {{"Play", MenuChoice::play, stay},
                                    {"Options", MenuChoice::none, MenuPage::options},
                                    {difficulty.c_str(), MenuChoice::none, stay, true},
                                    {"Quit", MenuChoice::quit, stay}},
                                   width, height, startButtonEms),
                      menus, &settings);
    }
    case MenuScreen::death:
        return follow(buttonColumn("Death",
                                   {{"Restart", MenuChoice::restart, stay},
                                    {"Options", MenuChoice::none, MenuPage::options},
                                    {"Quit", MenuChoice::quit, stay}},
                                   width, height),
                      menus);
    case MenuScreen::pause:
        return follow(buttonColumn("Pause",
                                   {{"Resume", MenuChoice::resume, stay},
                                    {"Options", MenuChoice::none, MenuPage::options},
                                    {"Restart", MenuChoice::restart, stay},
                                    {"Quit", MenuChoice::quit, stay}},
                                   width, height),
                      menus);
    case MenuScreen::none:
        break;
    }
    return {};
}

} // namespace

MenuOutcome showMenus(MenuScreen screen, MenuState& menus, BindingCapture& capture,
                      PlayerSettings& settings, const PlayerSettings& defaults,
                      const MenuChoices& choices, float width, float height) {
    if (screen == MenuScreen::none) {
        return {};
    }
    switch (menus.page) {
    case MenuPage::main:
        return mainMenu(screen, menus, settings, width, height);
    case MenuPage::options:
        return follow(buttonColumn("Options",
                                   {{"View", MenuChoice::none, MenuPage::view},
                                    {"Sound", MenuChoice::none, MenuPage::sound},
                                    {"Display", MenuChoice::none, MenuPage::display},
                                    {"Controls", MenuChoice::none, MenuPage::controls},
                                    {"Game", MenuChoice::none, MenuPage::game},
                                    {"Back", MenuChoice::none, MenuPage::main}},
                                   width, height),
                      menus);
    case MenuPage::view:
    case MenuPage::sound:
    case MenuPage::display:
    case MenuPage::controls:
    case MenuPage::game:
        break;
    }
    const PageOutcome page =
        menus.page == MenuPage::controls
            ? showControlsPage(capture, settings, defaults, choices, width, height)
            : showOptionPage(menus.page, settings, defaults, choices, width, height);
    if (page.back) {
        menus.page = MenuPage::options;
    }
    MenuOutcome outcome;
    outcome.settingsChanged = page.changed;
    outcome.settingsDone = page.done;
    return outcome;
}
