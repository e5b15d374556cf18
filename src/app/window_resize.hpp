// Following the window's size. WIDTH and HEIGHT always hold the current drawable size: the
// projection and the HUD read them every frame, so they follow without being told.
#pragma once

struct GLFWwindow;
struct Renderer;

// GLFW's framebuffer-size callback; the window's links lead to its Renderer.
void framebufferSizeCallback(GLFWwindow* window, int width, int height);

// Makes the drawing follow a framebuffer of width x height pixels: WIDTH and HEIGHT, the
// viewport and the HUD's text scale.
void followFramebufferSize(Renderer& renderer, int width, int height);

// False while the window has no pixels (minimised): such frames are not drawn, so nothing
// divides by a size of 0.
bool hasDrawableArea();

// Stands in for the poll before a frame while there is nothing to draw into: waits for window
// events up to a frame's time, so a minimised game does not spin.
void waitForDrawableArea();
