// How the frame is shown, switched by the function keys (each acts when released). The frame
// owns one set and hands it to the drawing; the key callback reaches it through the window.
#pragma once

struct DisplaySwitches {
    bool wireframe = false;    // F1
    bool cullFaces = false;    // F2: every back face culled, not only those of closed meshes
    bool showFps = false;      // F3
    bool showHud = true;       // F4
    bool normalMapping = true; // F6
};
