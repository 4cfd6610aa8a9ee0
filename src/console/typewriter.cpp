#include "console/typewriter.h"

#include <ostream>
#include <string_view>

#include "console/graphemes.h"

namespace {

// The word after the blank at `at`, up to the next blank or line end.
std::string_view wordAfter(const std::string& text, std::size_t at) {
    const std::size_t end = text.find_first_of(" \n", at + 1);
    return std::string_view(text).substr(at + 1, end == std::string::npos ? std::string::npos
                                                                          : end - at - 1);
}

} // namespace

void lookForKeysAsTyping(Console& console, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        at += Graphemes::first(text.substr(at)).length;
        (void)console.keyPending();
    }
}

void typeText(Console& console, const std::string& text, int totalMs) {
    if (text.empty()) {
        return;
    }
    int delay = totalMs / static_cast<int>(text.size());
    // A character of several bytes shows whole, after one sleep.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Graphemes::first(std::string_view(text).substr(at)).length;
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
        // The wrap is told of each word before its first character shows, so a word
        // that would not fit on the line starts the next one; the width is the
        // window's now, so a resized window takes the rest of the paragraph at its new
        // width.
        if (text[at] == ' ') {
            console.wordAhead(wordAfter(text, at));
        }
        console.out() << std::string_view(text).substr(at, length) << std::flush;
        at += length;
    }
}
