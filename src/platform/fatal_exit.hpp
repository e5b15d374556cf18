// The one way a fatal start-up failure leaves the program: after its diagnostic line, give a
// person at a console the chance to read it, then end with exit code -1.
#pragma once

// Waits for Enter when standard input is a terminal (the stand-in for the console's "PAUSE"),
// then exits with -1. Never returns.
[[noreturn]] void fatalExit();
