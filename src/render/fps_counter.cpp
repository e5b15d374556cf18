// Frame-rate counter storage and sampling.
#include "render/fps_counter.hpp"

int frameCount = 0;
float lastFpsTime = 0.0f;
float fps = 0.0f;

void countFrame(float now) {
    ++frameCount;
    if (now - lastFpsTime >= 1.0f) {
        fps = static_cast<float>(frameCount);
        frameCount = 0;
        lastFpsTime += 1.0f;
    }
}
