// Frame-rate sampling.
#include "render/fps_counter.hpp"

void countFrame(FpsCounter& counter, float now) {
    ++counter.frameCount;
    if (now - counter.lastFpsTime >= 1.0f) {
        counter.fps = static_cast<float>(counter.frameCount);
        counter.frameCount = 0;
        // Steps by one second instead of jumping to now, so late frames don't shift later samples.
        counter.lastFpsTime += 1.0f;
    }
}
