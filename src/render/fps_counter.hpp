// The frame-rate counter the HUD shows when F3 is on; the renderer holds one.
#pragma once

struct FpsCounter {
    int frameCount = 0;       // frames since the last sample
    float lastFpsTime = 0.0f; // GLFW time of the last sample, advanced in whole seconds
    float fps = 0.0f;         // frames counted in the last sampled second
};

// Counts one frame at GLFW time now; samples once per whole second. A slow start therefore
// shows 1 fps for a few frames while lastFpsTime catches up one second per frame.
void countFrame(FpsCounter& counter, float now);
