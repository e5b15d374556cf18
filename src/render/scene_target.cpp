// Drawing the scene below the window's resolution, and scaling it up.
#include "render/scene_target.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

// Halves round away from zero: a 1283 by 721 window at 50 percent gives 641.5 and 360.5, so 642 by
// 361. An edge that rounds to 0 becomes 1.
PixelSize scaledSize(const Viewport& window, int percent) {
    const auto scaled = [percent](float edge) {
        return std::max(1,
                        static_cast<int>(std::lround(edge * static_cast<float>(percent) / 100.0f)));
    };
    return {scaled(window.width), scaled(window.height)};
}

void SceneTarget::begin(const Viewport& window, int percent) {
    drawn_ = scaledSize(window, percent);
    // storage_ starts at 0 by 0 and a scaled size is at least 1 by 1, so the first call makes the
    // storage. This comes before the bind below because makeStorage leaves the window's
    // framebuffer bound.
    if (drawn_ != storage_) {
        makeStorage(drawn_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, drawn_.width, drawn_.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneTarget::finish(const Viewport& window) {
    const PixelSize full = scaledSize(window, 100);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies the size recorded by the last begin, so begin must come first. Only colour is copied:
    // GL refuses linear filtering for a blit that includes depth.
    glBlitFramebuffer(0, 0, drawn_.width, drawn_.height, 0, 0, full.width, full.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Read-backs (screenshots) and everything drawn after read and write the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, full.width, full.height);
}

// The GL objects are made once, on first use; a later size only replaces the renderbuffers'
// storage.
void SceneTarget::makeStorage(PixelSize size) {
    if (!framebuffer_) {
        framebuffer_ = GlFramebuffer::create();
        colour_ = GlRenderbuffer::create();
        depth_ = GlRenderbuffer::create();
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    storage_ = size;
}
