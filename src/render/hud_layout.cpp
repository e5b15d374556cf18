// The HUD's fixed layout: every position is a fraction of the window size, in single
// precision, so nothing depends on how wide the text comes out. The exceptions are the
// cross-hair, which must mark the exact point the shots fly to, and the lines whose text varies
// (controls, score, pause), which are centred by their measured width.
#include "render/hud_layout.hpp"

#include "components/item_components.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

std::string hudNumber(float value) {
    // NaN and values beyond int have no integer to show; they are pinned rather than left to
    // an undefined conversion.
    if (std::isnan(value)) {
        return "0";
    }
    constexpr float intLimit = 2147483520.0f; // largest float below 2^31
    const float clamped = std::fmax(-intLimit, std::fmin(intLimit, value));
    return std::to_string(static_cast<int>(clamped));
}

namespace {

// The extent of a line of text drawn at scale with its pen at (0, 0): its width and how far it
// reaches above and below the baseline. Without glyphs (tests) every extent is 0.
struct TextBox {
    float width = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// A glyph of the font; one the font lacks (or no font, in tests) has an empty box.
const Character& glyphOf(const HudFrame& frame, char code) {
    static const Character emptyGlyph{};
    if (frame.glyphs == nullptr) {
        return emptyGlyph;
    }
    const auto found = frame.glyphs->find(code);
    return found == frame.glyphs->end() ? emptyGlyph : found->second;
}

TextBox measure(const HudFrame& frame, const std::string& text, float scale) {
    TextBox box;
    for (const char code : text) {
        const Character& glyph = glyphOf(frame, code);
        box.width += penAdvance(glyph, scale);
        box.top = std::max(box.top, static_cast<float>(glyph.bearing.y) * scale);
        box.bottom =
            std::min(box.bottom, static_cast<float>(glyph.bearing.y - glyph.size.y) * scale);
    }
    return box;
}

// A line centred across the window, its baseline at y.
HudLine centredLine(const HudFrame& frame, std::string text, float y, float scale,
                    const glm::vec3& colour) {
    const float x = 0.5f * frame.width - 0.5f * measure(frame, text, scale).width;
    return {std::move(text), x, y, scale, colour};
}

// A line whose box is centred on the window's centre.
HudLine centredOnWindow(const HudFrame& frame, std::string text, float scale,
                        const glm::vec3& colour) {
    const TextBox box = measure(frame, text, scale);
    const float y = 0.5f * frame.height - 0.5f * (box.top + box.bottom);
    return centredLine(frame, std::move(text), y, scale, colour);
}

// The markers are drawn at twice the text's scale, and their centres stay this far inside the
// window's edge, in units of that scale (a capital is about 34 units tall at scale 1).
constexpr float markerScale = 2.0f;
constexpr float markerMargin = 30.0f;

// The banner of a new wave, large above the cross-hair, and the name of the last pick-up below
// it; a paused game shows "PAUSED" there instead, and both wait for the game to go on.
void addAnnouncements(std::vector<HudLine>& lines, const HudFrame& frame) {
    if (frame.paused) {
        return;
    }
    const float h = frame.height;
    const float s = frame.baseScale;
    const Feedback& feedback = frame.feedback;
    if (feedback.bannerTime > 0.0f) {
        lines.push_back(centredLine(frame, "Wave " + std::to_string(feedback.bannerWave), 0.62f * h,
                                    3.0f * s, frame.white));
    }
    if (feedback.pickupTime > 0.0f) {
        lines.push_back(
            centredLine(frame, itemName(feedback.pickupType), 0.36f * h, 1.5f * s, frame.white));
    }
    if (frame.hitMarker && feedback.hitMarkerTime > 0.0f) {
        for (HudLine& line : hitMarkerLines(frame)) {
            lines.push_back(std::move(line));
        }
    }
}

void addInGameLines(std::vector<HudLine>& lines, const Player& player, const GameState& state,
                    const HudFrame& frame) {
    const float w = frame.width;
    const float h = frame.height;
    const float s = frame.baseScale;
    lines.push_back(
        {"OBs  " + std::to_string(player.grenades), 10.0f, h - 0.89f * h, s, frame.white});
    lines.push_back({"hp  " + hudNumber(player.hp), 10.0f, h - 0.94f * h, s, frame.green});
    lines.push_back(
        {"kills  " + std::to_string(state.kills), 10.0f, h - 0.99f * h, s, frame.white});
    lines.push_back(
        {"wave  " + std::to_string(state.wave), w / 2.2f, h - 0.05f * h, s, frame.white});
    lines.push_back(
        {"left  " + std::to_string(enemiesLeft(state)), w / 2.2f, h - 0.09f * h, s, frame.white});
    // Centred by its glyph's box, not by its pen position: shots land at the window's centre.
    // A paused game shows "PAUSED" there instead.
    if (!frame.paused) {
        const glm::vec2 crossHair =
            penForCentredGlyph(glyphOf(frame, '+'), {0.5f * w, 0.5f * h}, s);
        lines.push_back({"+", crossHair.x, crossHair.y, s, frame.white});
    }
    if (player.shieldTime > 0.0f) {
        lines.push_back({"Shield sec: " + hudNumber(player.shieldTime) + " s", 10.0f, h - 0.05f * h,
                         s, frame.white});
    }
    if (player.maskTime > 0.0f) {
        lines.push_back({"Mask sec: " + hudNumber(player.maskTime) + " s", 10.0f, h - 0.09f * h, s,
                         frame.white});
    }
    if (player.damageBoosts >= 0) {
        lines.push_back({"Pfeiser                 " + std::to_string(player.damageBoosts),
                         w - 0.198f * w, h - 0.94f * h, s, frame.white});
    }
    if (player.rateBoosts >= 0) {
        lines.push_back({"Austro Zeneca    " + std::to_string(player.rateBoosts), w - 0.2f * w,
                         h - 0.99f * h, s, frame.white});
    }
    for (const glm::vec2 direction : frame.enemyDirections) {
        lines.push_back(edgeMarker(frame, direction));
    }
    addAnnouncements(lines, frame);
}

void addPauseLines(std::vector<HudLine>& lines, const HudFrame& frame) {
    const float h = frame.height;
    const float s = frame.baseScale;
    lines.push_back(centredOnWindow(frame, "PAUSED", 3.0f * s, frame.white));
    lines.push_back(centredLine(frame, frame.pauseHelp, h - 0.65f * h, s, frame.white));
}

void addStartScreen(std::vector<HudLine>& lines, const HudFrame& frame) {
    const float w = frame.width;
    const float h = frame.height;
    const float s = frame.baseScale;
    lines.push_back({"Press Enter to play", w - 0.72f * w, h - 0.5f * h, 2.0f * s, frame.white});
    lines.push_back({"Quarantor", w - 0.8f * w, h - 0.2f * h, 2.0f * s, frame.white});
    lines.push_back(centredLine(frame, frame.controls, h - 0.75f * h, s, frame.white));
}

std::string scoreLine(const GameState& state, const std::optional<GameResult>& best) {
    std::string line = std::string(difficultyLabel(state.difficulty)) + ": wave " +
                       std::to_string(state.wave) + "   kills " + std::to_string(state.kills);
    if (best) {
        line += "   best: wave " + std::to_string(best->wave) + ", " + std::to_string(best->kills) +
                " kills";
    }
    return line;
}

void addDeathScreen(std::vector<HudLine>& lines, const GameState& state, const HudFrame& frame) {
    const float w = frame.width;
    const float h = frame.height;
    const float s = frame.baseScale;
    lines.push_back({"YOU DIED", w - 0.63f * w, h - 0.4f * h, 3.0f * s, frame.red});
    lines.push_back({"Press Enter to restart", w - 0.75f * w, h - 0.6f * h, 2.0f * s, frame.white});
    lines.push_back(
        centredLine(frame, scoreLine(state, frame.best), h - 0.72f * h, s, frame.white));
    if (state.flew) {
        lines.push_back(centredLine(frame, noRecordLine, h - 0.78f * h, s, frame.white));
    }
}

} // namespace

std::vector<HudLine> hitMarkerLines(const HudFrame& frame) {
    const bool kill = frame.feedback.killMarker;
    const float s = (kill ? 1.5f : 1.0f) * frame.baseScale;
    const float reach = (kill ? 22.0f : 26.0f) * s; // from the centre along each axis
    const glm::vec3& colour = kill ? frame.red : frame.white;
    const glm::vec2 centre(0.5f * frame.width, 0.5f * frame.height);
    std::vector<HudLine> lines;
    // A stroke leaning away from the centre on each diagonal.
    for (const glm::vec2 corner : {glm::vec2(-1.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                   glm::vec2(1.0f, -1.0f), glm::vec2(-1.0f, -1.0f)}) {
        const char stroke = corner.x * corner.y > 0.0f ? '/' : '\\';
        const glm::vec2 pen =
            penForCentredGlyph(glyphOf(frame, stroke), centre + reach * corner, s);
        lines.push_back({std::string(1, stroke), pen.x, pen.y, s, colour});
    }
    return lines;
}

int enemiesLeft(const GameState& state) {
    return std::max(0, state.nextWaveKills - state.kills);
}

HudLine edgeMarker(const HudFrame& frame, glm::vec2 direction) {
    const float s = markerScale * frame.baseScale;
    const glm::vec2 halfRoom(std::max(0.0f, 0.5f * frame.width - markerMargin * s),
                             std::max(0.0f, 0.5f * frame.height - markerMargin * s));
    // How far along the direction each pair of edges is; the nearer pair is the one it meets.
    const float toSide = std::abs(direction.x) > 0.0f ? halfRoom.x / std::abs(direction.x)
                                                      : std::numeric_limits<float>::infinity();
    const float toTopOrBottom = std::abs(direction.y) > 0.0f
                                    ? halfRoom.y / std::abs(direction.y)
                                    : std::numeric_limits<float>::infinity();
    const bool side = toSide <= toTopOrBottom;
    const float along = side ? toSide : toTopOrBottom;
    const glm::vec2 centre = glm::vec2(0.5f * frame.width, 0.5f * frame.height) +
                             direction * (std::isfinite(along) ? along : 0.0f);
    std::string arrow;
    if (side) {
        arrow = direction.x > 0.0f ? ">" : "<";
    } else {
        arrow = direction.y > 0.0f ? "^" : "v";
    }
    const glm::vec2 pen = penForCentredGlyph(glyphOf(frame, arrow.front()), centre, s);
    return {arrow, pen.x, pen.y, s, frame.red};
}

std::vector<HudLine> layoutHud(const Player& player, const GameState& state,
                               const HudFrame& frame) {
    std::vector<HudLine> lines;
    if (frame.playing) {
        addInGameLines(lines, player, state, frame);
        if (frame.paused) {
            addPauseLines(lines, frame);
        }
    } else if (state.wave <= 0) {
        addStartScreen(lines, frame);
    } else {
        addDeathScreen(lines, state, frame);
    }

    const float w = frame.width;
    const float h = frame.height;
    const float small = 0.7f * frame.baseScale;
    if (frame.showFps) {
        lines.push_back(
            {hudNumber(frame.fps) + " fps", w - 0.06f * w, h - 0.035f * h, small, frame.white});
    }
    if (state.spectator) {
        lines.push_back({"Spectator mode ON", w - 0.155f * w, h - 0.07f * h, small, frame.white});
    }
    return lines;
}
