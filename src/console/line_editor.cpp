#include "console/line_editor.h"

#include <algorithm>
#include <vector>

#include "console/graphemes.h"
#include "console/key_decoder.h"

namespace {

constexpr char kBackspace = '\x7f';
constexpr char kCtrlH = '\b';
constexpr char kCtrlD = '\x04';
constexpr char kCtrlU = '\x15';

// The C1 controls in UTF-8 (U+0080 to U+009F) are control characters too: a terminal
// would obey them.
bool isText(std::string_view key) {
    const auto first = static_cast<unsigned char>(key[0]);
    const bool c1 = first == 0xC2 && key.size() > 1 && static_cast<unsigned char>(key[1]) <= 0x9F;
    return first >= 0x20 && first != 0x7f && !c1;
}

void backspaces(int count, std::string& echo) {
    echo.append(static_cast<std::size_t>(std::max(count, 0)), '\b');
}

void controlSequence(int count, char final, std::string& echo) {
    if (count > 0) {
        echo += "\x1b[" + std::to_string(count) + final;
    }
}

} // namespace

LineEditor::Outcome LineEditor::take(std::string_view key, std::string& echo,
                                     bool moreKeysWaiting) {
    if (key.empty()) {
        return Outcome::Editing;
    }
    const Outcome outcome = apply(key, echo);
    if (outcome == Outcome::InputEnded || (outcome == Outcome::Editing && !moreKeysWaiting)) {
        draw(echo);
    }
    return outcome;
}

LineEditor::Outcome LineEditor::apply(std::string_view key, std::string& echo) {
    const KeyDecoder::Key decoded = KeyDecoder::decode(key, false);
    if (decoded.modifiers != 0) {
        // Ctrl-Left and the like would move by words, Alt and a letter is no text.
        return Outcome::Editing;
    }
    switch (decoded.name) {
    case KeyDecoder::Name::Left:
        moveTo(previousEnd());
        return Outcome::Editing;
    case KeyDecoder::Name::Right:
        moveTo(nextEnd());
        return Outcome::Editing;
    case KeyDecoder::Name::Home:
        moveTo(0);
        return Outcome::Editing;
    case KeyDecoder::Name::End:
        moveTo(line.size());
        return Outcome::Editing;
    case KeyDecoder::Name::Delete:
        eraseBetween(cursor, nextEnd(), echo);
        return Outcome::Editing;
    case KeyDecoder::Name::Character:
        break;
    default:
        return Outcome::Editing;
    }
    if (isText(key)) {
        if (codePoints + Graphemes::codePoints(key) <= kLongestLine) {
            insert(key, echo);
        }
        return Outcome::Editing;
    }
    switch (key[0]) {
    case '\r':
    case '\n':
        endLine(echo);
        return Outcome::Done;
    case kBackspace:
    case kCtrlH:
        eraseBetween(previousEnd(), cursor, echo);
        return Outcome::Editing;
    case kCtrlU:
        eraseBetween(0, cursor, echo);
        return Outcome::Editing;
    case kCtrlD:
        return line.empty() ? Outcome::InputEnded : Outcome::Editing;
    default:
        return Outcome::Editing;
    }
}

std::size_t LineEditor::previousEnd() const {
    std::size_t found = 0;
    for (const std::size_t end : Graphemes::ends(line)) {
        if (end >= cursor) {
            break;
        }
        found = end;
    }
    return found;
}

std::size_t LineEditor::nextEnd() const {
    for (const std::size_t end : Graphemes::ends(line)) {
        if (end > cursor) {
            return end;
        }
    }
    return line.size();
}

int LineEditor::cells(std::string_view text) {
    int total = 0;
    while (!text.empty()) {
        const Graphemes::CodePoint point = Graphemes::first(text);
        total += point.cells;
        text.remove_prefix(point.length);
    }
    return total;
}

LineEditor::Place LineEditor::placeAfter(std::size_t at) const {
    return Graphemes::placeAfter(std::string_view(line).substr(0, at), {0, window.startColumn},
                                 window.width);
}

LineEditor::Place LineEditor::shownAt(std::size_t at) const {
    Place place = placeAfter(at);
    const int next =
        at < line.size() ? Graphemes::first(std::string_view(line).substr(at)).cells : 1;
    if (place.column + next > window.width) {
        return {place.row + 1, 0};
    }
    return place;
}

void LineEditor::moveCursor(Place to, std::string& echo) {
    if (to == onScreen) {
        return;
    }
    controlSequence(onScreen.row - to.row, 'A', echo);
    controlSequence(to.row - onScreen.row, 'B', echo);
    echo += '\r';
    controlSequence(to.column, 'C', echo);
    onScreen = to;
}

std::size_t LineEditor::redrawStart(std::size_t from) const {
    // The characters' starts, the line's first byte included.
    std::vector<std::size_t> starts{0};
    for (const std::size_t characterEnd : Graphemes::ends(line)) {
        if (characterEnd >= from) {
            break;
        }
        starts.push_back(characterEnd);
    }
    // The character before the change may join what follows it (an accent typed after
    // its letter), and the cursor cannot be put past a row's last column.
    if (starts.size() > 1) {
        starts.pop_back();
    }
    while (starts.size() > 1 && placeAfter(starts.back()).column >= window.width) {
        starts.pop_back();
    }
    return starts.back();
}

void LineEditor::redrawFrom(std::size_t from, std::string& echo) {
    const std::size_t start = redrawStart(from);
    moveCursor(placeAfter(start), echo);
    echo.append(line, start);
    onScreen = end;
    if (onScreen.column >= window.width) {
        // The cursor stays at the last column until a character follows: it goes to the
        // next row now, so that it can be told where to go from there.
        echo += "\r\n";
        onScreen = {onScreen.row + 1, 0};
    }
    lastRow = std::max(lastRow, onScreen.row);
    echo += "\x1b[J";
    moveCursor(shownAt(cursor), echo);
}

void LineEditor::plainMoveTo(std::size_t at, std::string& echo) {
    const int column = cells(std::string_view(line).substr(0, at));
    if (at < plainAt) {
        backspaces(plainColumn - column, echo);
    } else {
        echo.append(line, plainAt, at - plainAt);
    }
    plainAt = at;
    plainColumn = column;
}

void LineEditor::plainRedrawFrom(std::size_t from, std::string& echo) {
    plainMoveTo(from, echo);
    echo.append(line, from);
    const int shown = cells(line);
    // Blanks cover what the line showed beyond its new end.
    const int blanks = plainCells - shown;
    if (blanks > 0) {
        echo.append(static_cast<std::size_t>(blanks), ' ');
        backspaces(blanks, echo);
    }
    plainAt = line.size();
    plainColumn = shown;
    plainCells = shown;
}

void LineEditor::draw(std::string& echo) {
    if (window.width <= 0) {
        if (changedAt) {
            plainRedrawFrom(*changedAt, echo);
        }
        plainMoveTo(cursor, echo);
    } else if (changedAt) {
        redrawFrom(*changedAt, echo);
    } else if (cursorMoved) {
        const Place to = shownAt(cursor);
        if (to.row > lastRow) {
            // A row the line has not reached yet: writing its end makes it.
            redrawFrom(line.size(), echo);
        } else {
            moveCursor(to, echo);
        }
    }
    changedAt.reset();
    cursorMoved = false;
}

void LineEditor::changedFrom(std::size_t from) {
    changedAt = std::min(changedAt.value_or(from), from);
    cursorMoved = true;
}

void LineEditor::drawIn(Window newWindow, std::string& echo) {
    window = newWindow;
    onScreen = {0, window.startColumn};
    lastRow = 0;
    end = placeAfter(line.size());
    plainAt = 0;
    plainColumn = 0;
    plainCells = 0;
    changedAt = 0;
    draw(echo);
}

void LineEditor::insert(std::string_view character, std::string& echo) {
    const bool atTheEnd = cursor == line.size();
    const bool shownAtTheEnd = atTheEnd && !finishesTheLastCharacter(character) && !changedAt &&
                               (window.width <= 0 ? plainAt == line.size() : onScreen == end);
    const std::size_t at = cursor;
    line.insert(cursor, character);
    if (shownAtTheEnd) {
        // Typing on at the end costs the same for every key, however long the line.
        cursor = line.size();
        codePoints += Graphemes::codePoints(character);
        end = Graphemes::placeAfter(character, end, window.width);
        echo += character;
        if (window.width <= 0) {
            plainAt = line.size();
            plainColumn += cells(character);
            plainCells = plainColumn;
            return;
        }
        onScreen = end;
        lastRow = std::max(lastRow, onScreen.row);
        return;
    }
    // A combining mark joins the character before it; the cursor goes past both.
    const std::size_t after = at + character.size();
    cursor = line.size();
    for (const std::size_t characterEnd :
         atTheEnd ? std::vector<std::size_t>{} : Graphemes::ends(line)) {
        if (characterEnd >= after) {
            cursor = characterEnd;
            break;
        }
    }
    codePoints = Graphemes::codePoints(line);
    end = placeAfter(line.size());
    changedFrom(at);
}

bool LineEditor::finishesTheLastCharacter(std::string_view character) const {
    if (!Graphemes::continuesCharacter(character[0])) {
        return false;
    }
    // No UTF-8 character is longer than four bytes: three before it are all it can join.
    const std::string_view tail =
        std::string_view(line).substr(line.size() - std::min<std::size_t>(line.size(), 3));
    std::string joined(tail);
    joined += character;
    return Graphemes::codePoints(joined) !=
           Graphemes::codePoints(tail) + Graphemes::codePoints(character);
}

void LineEditor::eraseBetween(std::size_t from, std::size_t to, std::string& echo) {
    if (from >= to) {
        return;
    }
    if (window.width > 0 && !changedAt && to == line.size() && onScreen == end &&
        end.column < window.width) {
        // The last character, shown on the cursor's row and not at its start, goes with
        // backspaces.
        const std::string_view removed = std::string_view(line).substr(from);
        const Place start{end.row, end.column - cells(removed)};
        if (start.column > 0) {
            codePoints -= Graphemes::codePoints(removed);
            line.erase(from);
            cursor = from;
            end = start;
            const int gap = onScreen.column - start.column;
            backspaces(gap, echo);
            echo.append(static_cast<std::size_t>(gap), ' ');
            backspaces(gap, echo);
            onScreen = start;
            return;
        }
    }
    line.erase(from, to - from);
    cursor = from;
    codePoints = Graphemes::codePoints(line);
    end = placeAfter(line.size());
    changedFrom(from);
}

void LineEditor::endLine(std::string& echo) {
    cursor = line.size();
    cursorMoved = true;
    if (window.width <= 0) {
        draw(echo);
    } else {
        if (changedAt) {
            redrawFrom(*changedAt, echo);
            changedAt.reset();
        }
        cursorMoved = false;
        if (!line.empty() && !(onScreen == end)) {
            // From the line's last character: with the last column written, the line end
            // goes from that row, not from the one below.
            moveCursor({end.row, std::min(end.column, window.width - 1)}, echo);
        }
    }
    // An empty line's end is the console's to write, or to hold back.
    if (!line.empty()) {
        echo += "\n";
    }
}

void LineEditor::moveTo(std::size_t at) {
    cursor = at;
    cursorMoved = true;
}
