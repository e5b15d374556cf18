// The window's drawable size in pixels: what the scene's projection, the text's projection, the
// HUD's layout and the edge glow span. The window owns it and sets it whenever its framebuffer
// changes size; a minimised window reports no pixels, and has nothing to draw into.
#pragma once

struct Viewport {
    float width = 0.0f;
    float height = 0.0f;

    bool hasArea() const { return width >= 1.0f && height >= 1.0f; }

    bool operator==(const Viewport&) const = default;
};
