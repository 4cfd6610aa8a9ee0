#include "console/word_wrap.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "console/graphemes.h"

namespace {

bool isControl(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return code < 0x20 || code == 0x7f;
}

// True for the bytes that end a word: a blank, a line's end or return, a backspace.
bool endsWord(char byte) {
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\b';
}

// Where a run of plain ASCII in a word ends (see Graphemes::plain).
std::size_t plainWordEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] != ' ' && Graphemes::plain(text[at])) {
        ++at;
    }
    return at;
}

// Where a run of plain ASCII ends, blanks and all.
std::size_t plainRunEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && Graphemes::plain(text[at])) {
        ++at;
    }
    return at;
}

// Where the word being written stops growing: at a blank, a line's end or return, a
// backspace or an escape sequence's start.
std::size_t wordEnd(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        if (endsWord(text[at]) || text[at] == '\x1b') {
            return at;
        }
        ++at;
    }
    return at;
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
    // The first bytes of a character: the bytes seen are those between the escape
    // sequences and controls, so a character's bytes may lie on either side of one.
    std::array<char, 4> pending{};
    std::size_t held = 0;
    const auto measureFirst = [&] {
        const Graphemes::CodePoint point = Graphemes::first(std::string_view(pending.data(), held));
        cells += point.cells;
        std::copy(pending.begin() + static_cast<std::ptrdiff_t>(point.length),
                  pending.begin() + static_cast<std::ptrdiff_t>(held), pending.begin());
        held -= point.length;
    };
    for (const char byte : text) {
        if (escapes.take(byte) || isControl(byte)) {
            continue;
        }
        if (held == 0 && Graphemes::plain(byte)) {
            ++cells;
            continue;
        }
        pending[held++] = byte;
        while (held > 0 && held >= Graphemes::announcedLength(pending[0])) {
            measureFirst();
        }
    }
    while (held > 0) {
        measureFirst();
    }
    return cells;
}

namespace {

// Where a line's words start: after a run of two blanks inside it (the words of an
// option), or after its own indent.
std::size_t hangingColumn(std::string_view line) {
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    const std::size_t gap = line.find("  ", indent);
    if (gap == std::string_view::npos) {
        return indent;
    }
    return std::min(line.find_first_not_of(' ', gap), line.size());
}

// The cells of the widest word of a text.
int widestWord(std::string_view text) {
    int widest = 0;
    while (!text.empty()) {
        const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        widest = std::max(widest, WordWrap::cellsOf(text.substr(0, end)));
        text.remove_prefix(end);
    }
    return widest;
}

// One line of text broken between words, its continuations indented to `hang`.
std::string wrappedLineUnder(std::string_view line, std::size_t hang, int width) {
    const int room = width - static_cast<int>(hang);
    std::string shown(line.substr(0, hang));
    const std::string words = WordWrap::wrapped(line.substr(hang), room);
    for (const char byte : words) {
        shown += byte;
        if (byte == '\n') {
            shown.append(hang, ' ');
        }
    }
    return shown;
}

} // namespace

std::string WordWrap::wrappedUnderItsWords(std::string_view text, int width) {
    // Below this many cells a hanging indent leaves too little room for words; a word
    // wider than the room left would be cut.
    constexpr int kLeastRoom = 12;
    if (width <= 0) {
        return std::string(text);
    }
    std::string shown;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        std::size_t hang = hangingColumn(line);
        const auto fits = [&](std::size_t column) {
            const int room = width - static_cast<int>(column);
            return cellsOf(line.substr(0, column)) == static_cast<int>(column) &&
                   room >= kLeastRoom && widestWord(line.substr(column)) <= room;
        };
        if (!fits(hang)) {
            // Under the line's own indent, or else from the window's edge.
            const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
            hang = fits(indent) ? indent : 0;
        }
        shown += hang == 0 ? wrapped(line, width) : wrappedLineUnder(line, hang, width);
        if (end < text.size()) {
            shown += '\n';
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return shown;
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
    std::size_t at = 0;
    // Where the run of plain ASCII (blanks too) that `at` is in ends: each run is
    // looked through once, however many of its words are placed one by one.
    std::size_t runEnd = 0;
    while (at < text.size()) {
        if (heldEscapes.inText() && word.empty()) {
            if (runEnd <= at) {
                runEnd = plainRunEnd(text, at);
            }
            if (runEnd < text.size() && text[runEnd] == '\n' &&
                fitsPlain(static_cast<int>(runEnd - at), width)) {
                // The rest of the line fits as it is: it goes out whole.
                placeLine(text.substr(at, runEnd + 1 - at), shown);
                at = runEnd + 1;
                continue;
            }
        }
        if (heldEscapes.inText()) {
            const std::size_t plainEnd = plainWordEnd(text, at);
            if (word.empty() && plainEnd > at && plainEnd < text.size() &&
                endsWord(text[plainEnd])) {
                // A word of plain ASCII, ended here: its cells are its bytes, and it
                // need not be held.
                const std::string_view plainWord = text.substr(at, plainEnd - at);
                placeWord(plainWord, static_cast<int>(plainWord.size()), width, shown);
                at = plainEnd;
            } else {
                const std::size_t end = wordEnd(text, plainEnd);
                word.append(text.substr(at, end - at));
                at = end;
                if (at == text.size()) {
                    break;
                }
            }
        }
        const char byte = text[at++];
        if (heldEscapes.take(byte)) {
            word += byte;
            continue;
        }
        switch (byte) {
        case '\n':
        case '\r':
        case '\b':
            placeWord(width, shown);
            placeBlanks(width, shown);
            show(std::string_view(&byte, 1), width, shown);
            wordGoesOn = false;
            break;
        case ' ':
            placeWord(width, shown);
            wordGoesOn = false;
            ++blanks;
            break;
        default:
            word += byte;
        }
    }
}

void WordWrap::release(int width, std::string& shown) {
    if (width <= 0) {
        shown.append(blanks, ' ');
        shown += word;
        blanks = 0;
        word.clear();
        return;
    }
    placeWord(width, shown);
    const int blankCells = static_cast<int>(blanks);
    if (blankCells > 0 && cursorColumn > 0 && cursorColumn + blankCells + cellsAhead > width) {
        show("\n", width, shown);
        blanks = 0;
    }
    placeBlanks(width, shown);
}

void WordWrap::noteShown(std::string_view text, int width) {
    if (width <= 0) {
        return;
    }
    moveOver(text, width);
}

void WordWrap::lineStarts() {
    cursorColumn = 0;
    wordGoesOn = false;
    characterStart.clear();
}

bool WordWrap::fitsPlain(int cells, int width) const {
    return characterStart.empty() && shownEscapes.inText() &&
           cursorColumn + static_cast<int>(blanks) + cells <= width;
}

void WordWrap::placeLine(std::string_view line, std::string& shown) {
    shown.append(blanks, ' ');
    shown.append(line);
    blanks = 0;
    cellsAhead = 0;
    cursorColumn = 0;
    wordGoesOn = false;
}

void WordWrap::placeWord(int width, std::string& shown) {
    if (word.empty()) {
        return;
    }
    placeWord(word, cellsOf(word), width, shown);
    word.clear();
}

void WordWrap::placeWord(std::string_view text, int cells, int width, std::string& shown) {
    const int blankCells = static_cast<int>(blanks);
    if (cursorColumn + blankCells + cells <= width) {
        placeBlanks(width, shown);
        show(text, width, shown);
    } else {
        // The word starts the next line in place of the blanks; one that began on this
        // line already, or fills a line by itself, is cut where the edge comes.
        if (cursorColumn > 0 && !wordGoesOn) {
            show("\n", width, shown);
            blanks = 0;
        }
        placeBlanks(width, shown);
        showCut(text, width, shown);
    }
    wordGoesOn = true;
}

// Blanks beyond the edge would only start the next line with a gap: they are dropped.
void WordWrap::placeBlanks(int width, std::string& shown) {
    const int room = std::max(0, width - cursorColumn);
    const auto count = std::min(static_cast<std::size_t>(room), blanks);
    shown.append(count, ' ');
    moveOver(std::string_view(shown).substr(shown.size() - count), width);
    blanks = 0;
    cellsAhead = 0;
}

// The word goes out in its runs of text and its escape sequences, the text cut between
// its characters where the edge comes.
void WordWrap::showCut(std::string_view text, int width, std::string& shown) {
    EscapeFollower escapes;
    std::size_t runStart = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (escapes.take(text[at])) {
            showCutText(text.substr(runStart, at - runStart), width, shown);
            show(text.substr(at, 1), width, shown);
            runStart = at + 1;
        }
    }
    showCutText(text.substr(runStart), width, shown);
}

void WordWrap::showCutText(std::string_view text, int width, std::string& shown) {
    std::size_t start = 0;
    for (const std::size_t end : Graphemes::ends(text)) {
        const std::string_view character = text.substr(start, end - start);
        const int cells = cellsOf(character);
        // A character still arriving in pieces is left to the cursor's own wrap.
        const bool whole = !Graphemes::continuesCharacter(character.front()) &&
                           Graphemes::announcedLength(character.front()) <= character.size();
        if (whole && cells > 0 && cursorColumn > 0 && cursorColumn + cells > width) {
            show("\n", width, shown);
        }
        show(character, width, shown);
        start = end;
    }
}

void WordWrap::show(std::string_view bytes, int width, std::string& shown) {
    shown.append(bytes);
    moveOver(bytes, width);
}

void WordWrap::moveOver(std::string_view bytes, int width) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (characterStart.empty() && shownEscapes.inText()) {
            const std::size_t start = at;
            while (at < bytes.size() && Graphemes::plain(bytes[at])) {
                ++at;
            }
            moveOverPlain(static_cast<int>(at - start), width);
            if (at == bytes.size()) {
                return;
            }
        }
        moveOver(bytes[at++], width);
    }
}

// Plain ASCII moves the cursor a cell a byte, to the next line from the last column
// written.
void WordWrap::moveOverPlain(int count, int width) {
    if (width <= 0 || cursorColumn + count <= width) {
        cursorColumn += count;
        return;
    }
    for (int done = 0; done < count; ++done) {
        if (cursorColumn >= width) {
            cursorColumn = 0;
        }
        ++cursorColumn;
    }
}

void WordWrap::moveOver(char byte, int width) {
    if (shownEscapes.take(byte)) {
        return;
    }
    if (!characterStart.empty()) {
        if (Graphemes::continuesCharacter(byte)) {
            characterStart += byte;
            if (characterStart.size() == Graphemes::announcedLength(characterStart.front())) {
                moveOverCharacter(characterStart, width);
                characterStart.clear();
            }
            return;
        }
        // Bytes that began a character no byte went on: each stands alone.
        moveOverCharacter(characterStart, width);
        characterStart.clear();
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
    if (isControl(byte)) {
        return;
    }
    if (Graphemes::announcedLength(byte) > 1) {
        characterStart = byte;
        return;
    }
    moveOverCharacter(std::string_view(&byte, 1), width);
}

void WordWrap::moveOverCharacter(std::string_view character, int width) {
    Graphemes::Place place{0, cursorColumn};
    place = Graphemes::placeAfter(character, place, width);
    cursorColumn = place.column;
}
