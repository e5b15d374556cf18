// The HUD's fixed layout: every position is a fraction of the window size, in single
// precision, so nothing depends on how wide the text comes out. The one exception is the
// cross-hair, which must mark the exact point the shots fly to.
#include "render/hud_layout.hpp"

#include <cmath>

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
    // Centred by its glyph's box, not by its pen position: shots land at the window's centre.
    const glm::vec2 crossHair = penForCentredGlyph(frame.crossHair, {0.5f * w, 0.5f * h}, s);
    lines.push_back({"+", crossHair.x, crossHair.y, s, frame.white});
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
}

void addStartScreen(std::vector<HudLine>& lines, const HudFrame& frame) {
    const float w = frame.width;
    const float h = frame.height;
    const float s = frame.baseScale;
    lines.push_back({"Press Enter to play", w - 0.72f * w, h - 0.5f * h, 2.0f * s, frame.white});
    lines.push_back({"Quarantor", w - 0.8f * w, h - 0.2f * h, 2.0f * s, frame.white});
}

void addDeathScreen(std::vector<HudLine>& lines, const HudFrame& frame) {
    const float w = frame.width;
    const float h = frame.height;
    const float s = frame.baseScale;
    lines.push_back({"YOU DIED", w - 0.63f * w, h - 0.4f * h, 3.0f * s, frame.red});
    lines.push_back({"Press Enter to restart", w - 0.75f * w, h - 0.6f * h, 2.0f * s, frame.white});
}

} // namespace

std::vector<HudLine> layoutHud(const Player& player, const GameState& state,
                               const HudFrame& frame) {
    std::vector<HudLine> lines;
    if (frame.playing) {
        addInGameLines(lines, player, state, frame);
    } else if (state.wave <= 0) {
        addStartScreen(lines, frame);
    } else {
        addDeathScreen(lines, frame);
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
