#include "console/word_wrap.h"

#include <algorithm>

namespace {

// The cells a byte of UTF-8 text takes: one for the first byte of a printable
// character, none for the bytes that go on a character or for a control.
std::uint8_t cellsOfByte(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    const bool control = code < 0x20 || code == 0x7f;
    const bool goesOn = (code & 0xc0) == 0x80;
    return control || goesOn ? 0 : 1;
}

} // namespace

bool WordWrap::EscapeFollower::take(char byte) {
    switch (state) {
    case State::Text:
        if (byte != '\x1b') {
            return false;
        }
        state = State::Escape;
        return true;
    case State::Escape:
        state = byte == '[' ? State::Sequence : State::Text;
        return true;
    case State::Sequence:
        // A control sequence ends at its final byte, '@' to '~'.
        if (byte >= '@' && byte <= '~') {
            state = State::Text;
        }
        return true;
    }
    return false;
}

int WordWrap::cellsOf(std::string_view text) {
    EscapeFollower escapes;
    int cells = 0;
    for (const char byte : text) {
        if (!escapes.take(byte)) {
            cells += cellsOfByte(byte);
        }
    }
    return cells;
}

std::string WordWrap::wrapped(std::string_view text, int width) {
    WordWrap wrap;
    std::string shown;
    wrap.write(text, width, shown);
    wrap.release(width, shown);
    return shown;
}

void WordWrap::write(std::string_view text, int width, std::string& shown) {
    if (width <= 0) {
        release(width, shown);
        shown.append(text);
        return;
    }
    for (const char byte : text) {
        if (heldEscapes.take(byte)) {
            word.push_back({byte, 0});
            continue;
        }
        switch (byte) {
        case '\n':
        case '\r':
        case '\b':
            placeWord(width, shown);
            placeBlanks(width, shown);
            shown += byte;
            moveOver(byte, width);
            wordGoesOn = false;
            break;
        case ' ':
            placeWord(width, shown);
            wordGoesOn = false;
            blanks += ' ';
            break;
        default:
            holdByte(byte);
        }
    }
}

void WordWrap::release(int width, std::string& shown) {
    if (width <= 0) {
        shown += blanks;
        for (const Byte& byte : word) {
            shown += byte.value;
        }
        blanks.clear();
        word.clear();
        wordCells = 0;
        return;
    }
    placeWord(width, shown);
    const int blankCells = static_cast<int>(blanks.size());
    if (blankCells > 0 && cursorColumn > 0 && cursorColumn + blankCells + cellsAhead > width) {
        shown += '\n';
        cursorColumn = 0;
        blanks.clear();
    }
    placeBlanks(width, shown);
}

void WordWrap::noteShown(std::string_view text, int width) {
    if (width <= 0) {
        return;
    }
    for (const char byte : text) {
        moveOver(byte, width);
    }
}

void WordWrap::lineStarts() {
    cursorColumn = 0;
    wordGoesOn = false;
}

void WordWrap::holdByte(char byte) {
    const std::uint8_t cells = cellsOfByte(byte);
    word.push_back({byte, cells});
    wordCells += cells;
}

void WordWrap::placeWord(int width, std::string& shown) {
    if (word.empty()) {
        return;
    }
    const int blankCells = static_cast<int>(blanks.size());
    if (cursorColumn + blankCells + wordCells <= width) {
        placeBlanks(width, shown);
        for (const Byte& byte : word) {
            shown += byte.value;
        }
        cursorColumn += wordCells;
    } else {
        // The word starts the next line in place of the blanks; one that began on this
        // line already, or fills a line by itself, is cut where the edge comes.
        if (cursorColumn > 0 && !wordGoesOn) {
            shown += '\n';
            cursorColumn = 0;
            blanks.clear();
        }
        placeBlanks(width, shown);
        showCut(width, shown);
    }
    word.clear();
    wordCells = 0;
    wordGoesOn = true;
}

// Blanks beyond the edge would only start the next line with a gap: they are dropped.
void WordWrap::placeBlanks(int width, std::string& shown) {
    const int room = std::max(0, width - cursorColumn);
    const int count = std::min(room, static_cast<int>(blanks.size()));
    shown.append(static_cast<std::size_t>(count), ' ');
    cursorColumn += count;
    blanks.clear();
    cellsAhead = 0;
}

void WordWrap::showCut(int width, std::string& shown) {
    for (const Byte& byte : word) {
        if (byte.cells > 0 && cursorColumn + byte.cells > width) {
            shown += '\n';
            cursorColumn = 0;
        }
        shown += byte.value;
        cursorColumn += byte.cells;
    }
}

void WordWrap::moveOver(char byte, int width) {
    if (shownEscapes.take(byte)) {
        return;
    }
    switch (byte) {
    case '\n':
    case '\r':
        cursorColumn = 0;
        return;
    case '\b':
        // From the last column, written, the cursor stands on that column itself.
        cursorColumn = std::max(0, std::min(cursorColumn, width - 1) - 1);
        return;
    default:
        break;
    }
    const int cells = cellsOfByte(byte);
    if (cells > 0 && cursorColumn + cells > width) {
        cursorColumn = 0;
    }
    cursorColumn += cells;
}
