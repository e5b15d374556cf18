// Following the window's size. The renderer's viewport always holds the current drawable size:
// the projection and the HUD read it every frame, so they follow without being told.
#pragma once

struct GLFWwindow;
struct Renderer;

// GLFW's framebuffer-size callback; the window's links lead to its Renderer.
void framebufferSizeCallback(GLFWwindow* window, int width, int height);

// Makes the drawing follow a framebuffer of width x height pixels: the renderer's viewport, GL's
// viewport and the text renderer's. A window without pixels (minimised) is not drawn (see
// Viewport::hasArea), so nothing divides by a size of 0.
void followFramebufferSize(Renderer& renderer, int width, int height);

// Stands in for the poll before a frame while there is nothing to draw into: waits for window
// events up to a frame's time, so a minimised game does not spin.
void waitForDrawableArea();
