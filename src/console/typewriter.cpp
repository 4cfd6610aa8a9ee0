#include "console/typewriter.h"

#include <ostream>

void typeText(Console& console, const std::string& text, int totalMs) {
    if (text.empty()) {
        return;
    }
    int delay = totalMs / static_cast<int>(text.size());
    for (const char character : text) {
        if (console.keyPending()) {
            delay = 1;
        }
        // The console shows each character before its next sleep (a sleep is a wait).
        // A stall (a busy machine, a game suspended with Ctrl-Z) is not made up
        // afterwards: the sleeps keep their cadence but start afresh after a long delay,
        // so the text goes on at reading speed where it stopped instead of racing to
        // catch up in a burst the player could not read.
        console.sleepMs(delay);
        console.out() << character << std::flush;
    }
}
