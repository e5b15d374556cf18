// Storage for the game-flow flags and display switches with their start values.
#include "platform/game_flow.hpp"

bool playing = false;
bool restartRequested = false;
bool paused = false;

bool wireframe = false;
bool cullFaces = false;
bool showFps = false;
bool showHud = true;
bool normalMapping = true;
