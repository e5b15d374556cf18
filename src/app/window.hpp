// Creating the one window with its GL context, the global GL state and the objects the window
// owns (sky and HUD programs, the sky cube, the text renderer). Fatal failures print their line
// and end the process with exit code -1.
#pragma once

struct Renderer;
struct WindowLinks;

// The window's callbacks reach links (its user pointer), which must outlive the window; its
// renderer is set to the one made here.
Renderer* createRenderer(WindowLinks& links);

// After glfwTerminate: frees the objects without touching GL (the context is gone).
void destroyRenderer(Renderer* renderer);
