// The process-wide frame-rate counter the HUD shows when F3 is on.
#pragma once

extern int frameCount;    // frames since the last sample
extern float lastFpsTime; // GLFW time of the last sample, advanced in whole seconds
extern float fps;         // frames counted in the last sampled second

// Counts one frame at GLFW time now; samples once per whole second. A slow start therefore
// shows 1 fps for a few frames while lastFpsTime catches up one second per frame.
void countFrame(float now);
