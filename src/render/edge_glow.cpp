// Bands are as thick on every side of a window of any shape, measured along the short side, so
// the top and bottom glow no thinner than the sides of a wide window.
#include "render/edge_glow.hpp"

#include <algorithm>

std::vector<GlowBand> glowBands(const Feedback& feedback, float width, float height) {
    std::vector<GlowBand> bands;
    const float reach = glowReach * std::min(width, height);
    for (std::size_t edge = 0; edge < screenEdgeCount; ++edge) {
        const float strength =
            glowOpacity * std::clamp(std::max(feedback.glow.at(edge), feedback.pulse), 0.0f, 1.0f);
        if (strength <= 0.0f) {
            continue;
        }
        GlowBand band{static_cast<ScreenEdge>(edge), 0.0f, 0.0f, width, height, strength};
        switch (band.edge) {
        case ScreenEdge::left:
            band.x1 = reach;
            break;
        case ScreenEdge::right:
            band.x0 = width - reach;
            break;
        case ScreenEdge::top:
            band.y0 = height - reach;
            break;
        case ScreenEdge::bottom:
            band.y1 = reach;
            break;
        }
        bands.push_back(band);
    }
    return bands;
}
