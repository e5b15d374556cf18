// Input gathered while no game ran must not reach a new game.
#pragma once

#include "input/input.hpp"

// Called when a game starts. Drops the cursor motion made on the start or death screen, which
// would otherwise turn the view in the first frame, and the keys and buttons that the sticky
// modes latched there: a middle click would throw the new player's only book at once, a press
// of F5 would switch spectator mode. Keys and buttons still held stay held.
void dropStaleInput(Input& input);
