#include "console/typewriter.h"

#include <ostream>

namespace {

// The characters from `from` up to the next blank or line end.
int wordLength(const std::string& text, std::size_t from) {
    const std::size_t end = text.find_first_of(" \n", from);
    return static_cast<int>((end == std::string::npos ? text.size() : end) - from);
}

// Where each character of a text lands on a window `width` columns wide, and which
// blanks become line ends.
class LineBreaker {
public:
    explicit LineBreaker(int windowWidth) : width(windowWidth) {}

    char shown(const std::string& text, std::size_t at) {
        char character = text[at];
        if (width <= 0) {
            return character;
        }
        if (character == ' ' && column > 0 && column + 1 + wordLength(text, at + 1) > width) {
            character = '\n';
        }
        // A character typed at the last column stays there; the next one wraps.
        column = character == '\n' ? 0 : (column >= width ? 1 : column + 1);
        return character;
    }

private:
    int width;
    int column = 0;
};

} // namespace

void typeText(Console& console, const std::string& text, int totalMs) {
    if (text.empty()) {
        return;
    }
    int delay = totalMs / static_cast<int>(text.size());
    LineBreaker lines(console.lineWidth());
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
        console.out() << lines.shown(text, at) << std::flush;
    }
}
