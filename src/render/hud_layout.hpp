// Where the HUD's lines go: the in-game counters, the start screen, the death screen and the
// frame-rate and spectator notices, as plain data so the layout can be checked without GL.
#pragma once

#include "components/best_result.hpp"
#include "components/feedback.hpp"
#include "components/game_state.hpp"
#include "components/player_components.hpp"
#include "render/character.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One renderText call: pen start in window pixels (origin bottom-left), scale and colour.
struct HudLine {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    float scale = 0.0f;
    glm::vec3 colour{0.0f};
};

// Everything the HUD reads besides the two components.
struct HudFrame {
    bool playing = false;
    bool showFps = false;
    float fps = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float baseScale = 0.0f;
    glm::vec3 white{1.0f};
    glm::vec3 red{1.0f, 0.0f, 0.0f};
    glm::vec3 green{0.0f, 1.0f, 0.0f};
    bool paused = false;
    std::optional<GameResult> best{}; // of the game's difficulty, shown on the death screen
    const std::map<char, Character>* glyphs = nullptr; // the font: boxes of centred text
    bool hitMarker = true;                             // the player's choice: marks on hits
    Feedback feedback{}; // the game's hits, hurts, wave start and pick-up, as they stand
    // Which way each of the wave's last enemies lies on the screen (x right, y up, unit length):
    // a marker at the window's edge points there (enemy_markers).
    std::vector<glm::vec2> enemyDirections{};
    std::string controls{};  // the start screen's line of controls, at the player's keys
    std::string pauseHelp{}; // under "PAUSED": how to resume and reach the menu, at their keys
};

// How many enemies the wave still needs killed before it ends: those still to come included.
int enemiesLeft(const GameState& state);

// The marker for an enemy lying in `direction` on the screen (x right, y up, unit length): an
// arrow glyph pointing that way, centred where the direction from the window's centre meets a
// margin inside the window's edge.
HudLine edgeMarker(const HudFrame& frame, glm::vec2 direction);

// The marks round the cross-hair of a syringe's hit, the stronger ones when it finished its
// enemy: four strokes on the diagonals, centred on the window's centre.
std::vector<HudLine> hitMarkerLines(const HudFrame& frame);

// On the death screen of a game in which fly mode was used.
inline constexpr const char* noRecordLine = "No record: fly mode was used";

// The lines of one HUD frame in drawing order.
std::vector<HudLine> layoutHud(const Player& player, const GameState& state, const HudFrame& frame);

// A float as the HUD shows it: truncated toward zero, no padding, '-' when negative.
std::string hudNumber(float value);
