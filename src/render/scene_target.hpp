// The picture the scene draws into when it draws below the window's resolution: an off-screen
// colour and depth buffer, scaled up over the whole window before the HUD and menus draw at the
// window's own resolution. Its storage is exactly the scaled size, made anew when the scale or
// the window changes: a software rasteriser clears and stores every tile of a target, so a
// corner of a larger one costs what the whole would.
#pragma once

#include "render/gl_object.hpp"
#include "render/viewport.hpp"

// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

// The scene's size at percent of the window's: rounded to the nearest pixel, at least one.
PixelSize scaledSize(const Viewport& window, int percent);

class SceneTarget {
  public:
    // Binds the target for drawing at percent of the window's size, with the viewport on all
    // of it and all of it cleared.
    void begin(const Viewport& window, int percent);
    // Scales the drawn picture up over the whole window (bilinear) and binds the window again,
    // with the viewport on all of it.
    void finish(const Viewport& window);

  private:
    void makeStorage(PixelSize size);

    GlFramebuffer framebuffer_;
    GlRenderbuffer colour_;
    GlRenderbuffer depth_;
    PixelSize storage_;
    PixelSize drawn_;
};
