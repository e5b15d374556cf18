// Where the game stands: on the start or death screen, in play, or paused. The frame owns one
// GameFlow and hands it to whatever reads or changes it; the key and focus callbacks reach it
// through the window.
#pragma once

struct GameFlow {
    bool playing = false;          // a game is in progress; the death rule ends it
    bool restartRequested = false; // Enter was released; the next frame restarts the game
    bool paused = false;           // P or a lost window focus; counts only while playing
};

// A new game runs at once, unless the window has no focus (lost in the very poll that asked for
// the game, say): then it starts paused, and the player resumes it with P.
inline void beginGame(GameFlow& flow, bool windowFocused) {
    flow.playing = true;
    flow.paused = !windowFocused;
    flow.restartRequested = false;
}

// What the world does in a frame: in play everything moves, on the start and death screens only
// the physics, and a paused game stands still.
enum class GamePhase { notPlaying, inPlay, inPause };

// The phase that playing and paused make together.
inline GamePhase gamePhase(const GameFlow& flow) {
    if (!flow.playing) {
        return GamePhase::notPlaying;
    }
    return flow.paused ? GamePhase::inPause : GamePhase::inPlay;
}
