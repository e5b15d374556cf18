// Process-wide game-flow flags and display switches. Main thread only: the key callback
// writes them inside the event poll, the frame reads them.
#pragma once

extern bool playing;          // a game is in progress; cleared by the HUD when hp runs out
extern bool restartRequested; // Enter was released; the next frame restarts the game
extern bool paused;           // P or a lost window focus; counts only while playing

// What the world does in a frame: in play everything moves, on the start and death screens only
// the physics, and a paused game stands still.
enum class GamePhase { notPlaying, inPlay, inPause };

// The phase that playing and paused make together.
inline GamePhase gamePhase() {
    if (!playing) {
        return GamePhase::notPlaying;
    }
    return paused ? GamePhase::inPause : GamePhase::inPlay;
}

extern bool wireframe;     // F1
extern bool cullFaces;     // F2
extern bool showFps;       // F3
extern bool showHud;       // F4
extern bool normalMapping; // F6
