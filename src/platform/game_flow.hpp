// Process-wide game-flow flags and display switches. Main thread only: the key callback
// writes them inside the event poll, the frame reads them.
#pragma once

extern bool playing;          // a game is in progress; cleared by the HUD when hp runs out
extern bool restartRequested; // Enter was released; the next frame restarts the game

extern bool wireframe;     // F1
extern bool cullFaces;     // F2
extern bool showFps;       // F3
extern bool showHud;       // F4
extern bool normalMapping; // F6
