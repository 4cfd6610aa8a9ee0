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
        console.sleepMs(delay);
        console.out() << character << std::flush;
    }
}
