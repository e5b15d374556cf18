// Fatal exit: pause only for a person at a terminal, so scripted runs and tests never hang.
#include "platform/fatal_exit.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

void fatalExit() {
    std::cout.flush();
    if (isatty(0) != 0) {
        std::cout << "Press Enter to continue . . ." << std::flush;
        std::cin.clear();
        std::cin.ignore(1, '\n');
    }
    std::exit(-1);
}
