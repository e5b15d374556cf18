// Huge pages for the heap. Start-up hands the GL driver some 70 MiB to fill at once (the models'
// textures and the sky); in 4 KiB pages that is tens of thousands of page faults, on the main
// thread, before the first frame. Where the kernel gives transparent huge pages to programs that
// ask for them, glibc asks for them for the heap when its tunable says so, and it reads its
// tunables only from the environment as a program starts. So the game starts itself once more,
// in place, with the tunable set.
#pragma once

#include <optional>
#include <string>

// What GLIBC_TUNABLES becomes for the restart, given its value now (null when unset); nothing
// when it is set already, to huge pages or to the player's own choice, which is kept as it is.
std::optional<std::string> hugePageTunables(const char* current);

// Replaces this process with the same program and arguments and huge pages for the heap, unless
// the environment already says how the heap should be (see hugePageTunables). Returns only when
// there was nothing to do or the restart failed; the game then goes on with small pages.
void restartWithHugePageHeap(char* argv[]);
