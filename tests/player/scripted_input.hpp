// The scripted keyboard and mouse moved into the game, which replays one in its timedemo;
// tests keep including it from here.
#pragma once

#include "app/platform/scripted_input.hpp"
