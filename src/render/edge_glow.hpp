// The red glow at the window's edges when the player is hurt, as plain data: each edge's band
// with how strongly it glows at the edge itself; it fades to nothing at the band's inner side.
#pragma once

#include "components/feedback.hpp"

#include <vector>

// A band along one edge of a window, in window pixels (origin bottom-left).
struct GlowBand {
    ScreenEdge edge = ScreenEdge::left;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float strength = 0.0f; // opacity at the edge, 0 to 1
};

// How far the glow reaches into the window, as a share of its width (side edges) or height (top
// and bottom), and how opaque a full glow is at the edge.
inline constexpr float glowReach = 0.14f;
inline constexpr float glowOpacity = 0.7f;

// The bands that glow now, the brighter of a hurt's glow and the low-health pulse for each
// edge; none that would not show.
std::vector<GlowBand> glowBands(const Feedback& feedback, float width, float height);
