// The game's one channel for diagnostic lines: files that could not be read, settings refused,
// devices found, start-up failures. Each line goes whole to standard output and is flushed at
// once, so it is never lost with a crash and lines written by worker threads never interleave.
// What the player asked for on the command line (help, version, the timedemo's result) is output,
// not a diagnostic, and is written where the command line says.
#pragma once

#include <string_view>

// Writes line and a line end on standard output.
void diagnose(std::string_view line);
// The same on standard error, for what a library reports in its own words (GLFW's errors): the
// game's own lines on standard output stay exactly the game's.
void diagnoseLibrary(std::string_view line);
