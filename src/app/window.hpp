// Creating the one window with its GL context, the global GL state and the objects the window
// owns (sky and HUD programs, the sky cube, the text renderer). Fatal failures print their line
// and end the process with exit code -1.
#pragma once

struct Renderer;

Renderer* createRenderer();

// After glfwTerminate: frees the objects without touching GL (the context is gone).
void destroyRenderer(Renderer* renderer);
