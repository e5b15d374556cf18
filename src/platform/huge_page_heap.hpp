// Huge pages for the heap. Start-up hands the GL driver some 70 MiB to fill at once (the models'
// textures and the sky); in 4 KiB pages that is tens of thousands of page faults, on the main
// thread, before the first frame. Where the kernel gives transparent huge pages to programs that
// ask for them, glibc asks for them for the heap when its tunable says so, and it reads its
// tunables only from the environment as a program starts. So the game starts itself once more,
// in place, with the tunable set, and with a mark of its own that says it has restarted: glibc
// drops its tunables for a program installed setuid or setgid, and without the mark such a game
// would restart for ever.
#pragma once

#include <optional>
#include <string>

// The mark the restarted game finds in its environment; it takes it out at once, so that the
// programs it starts do not inherit it.
inline constexpr const char* hugePageRestartVariable = "QUARANTOR_HUGE_PAGE_RESTART";

// What GLIBC_TUNABLES becomes for the restart, given its value now (null when unset) and
// whether this process is the restart already; nothing when it is, or when the tunables are set
// already, to huge pages or to the player's own choice, which is kept as it is.
std::optional<std::string> hugePageTunables(const char* current, bool restarted);

// Replaces this process with the same program and arguments and huge pages for the heap, unless
// it is the restart itself or the environment already says how the heap should be (see
// hugePageTunables). Returns only when there was nothing to do or the restart failed; the game
// then goes on with small pages.
void restartWithHugePageHeap(char* argv[]);
