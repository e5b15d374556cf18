// What building shader programs says besides the programs, for the caller to print and act on:
// the renderer never ends the game itself. A file that cannot be read, a stage that does not
// compile or a program GL cannot make is fatal, since nothing can be drawn without it; a program
// that does not link only has its lines, and the game goes on without what it would draw.
#pragma once

#include <string>

struct [[nodiscard]] ShaderReport {
    std::string lines; // each ending in a newline; empty when all went well
    bool fatal = false;

    // Appends what a later build reported.
    void add(const ShaderReport& later) {
        lines += later.lines;
        fatal = fatal || later.fatal;
    }
};
