// What the player is told of the last moments of play besides the counters: a syringe's hit, a
// hurt and the side it came from, a new wave, a pick-up. Gameplay notes them on the game-state
// entity and counts their times down in game time, so a paused game holds them; the HUD draws
// them.
#pragma once

#include "components/item_components.hpp"

#include <array>
#include <cstddef>

// The window's edges, as the glow of a hurt lights them: left and right of the view, ahead
// (top) and behind (bottom).
enum class ScreenEdge : std::size_t { left, right, top, bottom };
inline constexpr std::size_t screenEdgeCount = 4;

struct Feedback {
    float hitMarkerTime = 0.0f; // seconds the marks round the cross-hair still show
    bool killMarker = false;    // the last hit finished its enemy: the stronger mark
    // Each edge's glow, 0 to 1, and what the latest hurts from that side ask it to rise to; the
    // wish fades by itself and the glow follows it.
    std::array<float, screenEdgeCount> glow{};
    std::array<float, screenEdgeCount> glowWish{};
    float hurtSoundWait = 0.0f; // seconds before the next hurt may be heard
    float heartbeatWait = 0.0f; // seconds to the next heartbeat while hit points are low
    float lowHealthTime = 0.0f; // game time spent with low hit points: the pulse's clock
    float pulse = 0.0f;         // how strongly the low-health pulse lights every edge now, 0 to 1
    float bannerTime = 0.0f;    // seconds the wave's banner still shows
    int bannerWave = 0;
    float pickupTime = 0.0f;                // seconds the name of the last pick-up still shows
    ItemType pickupType = ItemType::shield; // the last pick-up's kind
};
