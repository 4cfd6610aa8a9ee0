#include "console/typewriter.h"

#include <ostream>
#include <string_view>

namespace {

// The blank at `at` with the word after it, up to the next blank or line end.
std::string_view blankAndWord(const std::string& text, std::size_t at) {
    const std::size_t end = text.find_first_of(" \n", at + 1);
    return std::string_view(text).substr(at,
                                         end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

void typeText(Console& console, const std::string& text, int totalMs) {
    if (text.empty()) {
        return;
    }
    int delay = totalMs / static_cast<int>(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (console.keyPending()) {
            delay = 1;
        }
        // The console shows each character before its next sleep (a sleep is a wait).
        // A stall (a busy machine, a game suspended with Ctrl-Z) is not made up
        // afterwards: the sleeps keep their cadence but start afresh after a long delay,
        // so the text goes on at reading speed where it stopped instead of racing to
        // catch up in a burst the player could not read.
        if (console.typesText()) {
            console.sleepMs(delay);
        }
        char shown = text[at];
        // The text is shown a character at a time, so the window's wrap cannot see a
        // word's end before it shows its start: the line is ended ahead of a word that
        // would not fit on it. The width is the window's now, so a resized window
        // takes the rest of the paragraph at its new width.
        if (shown == ' ' && !console.fitsOnLine(blankAndWord(text, at))) {
            shown = '\n';
        }
        console.out() << shown << std::flush;
    }
}
