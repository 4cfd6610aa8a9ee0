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

LineEditor::Outcome LineEditor::take(std::string_view key, std::string& echo) {
    if (key.empty()) {
        return Outcome::Editing;
    }
    const KeyDecoder::Key decoded = KeyDecoder::decode(key, false);
    if (decoded.modifiers != 0) {
        // Ctrl-Left and the like would move by words, Alt and a letter is no text.
        return Outcome::Editing;
    }
    switch (decoded.name) {
    case KeyDecoder::Name::Left:
        moveTo(previousEnd(), echo);
        return Outcome::Editing;
    case KeyDecoder::Name::Right:
        moveTo(nextEnd(), echo);
        return Outcome::Editing;
    case KeyDecoder::Name::Home:
        moveTo(0, echo);
        return Outcome::Editing;
    case KeyDecoder::Name::End:
        moveTo(line.size(), echo);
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
        if (codePoints < kLongestLine) {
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
        while (cursor > 0) {
            eraseBetween(previousEnd(), cursor, echo);
        }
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

void LineEditor::redraw(std::string& echo) {
    moveCursor({0, window.startColumn}, echo);
    echo += line;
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

void LineEditor::drawIn(Window newWindow, std::string& echo) {
    window = newWindow;
    onScreen = {0, window.startColumn};
    lastRow = 0;
    end = placeAfter(line.size());
    if (window.width <= 0) {
        echo += line;
        backspaces(cells(std::string_view(line).substr(cursor)), echo);
        return;
    }
    redraw(echo);
}

void LineEditor::insert(std::string_view character, std::string& echo) {
    const bool atTheEnd = cursor == line.size();
    const bool shownAtTheEnd = atTheEnd && onScreen == end;
    line.insert(cursor, character);
    codePoints += Graphemes::codePoints(character);
    const std::size_t after = cursor + character.size();
    if (atTheEnd) {
        // Typing on at the end costs the same for every key, however long the line.
        cursor = line.size();
        end = Graphemes::placeAfter(character, end, window.width);
    } else {
        // A combining mark joins the character before it; the cursor goes past both.
        cursor = line.size();
        for (const std::size_t characterEnd : Graphemes::ends(line)) {
            if (characterEnd >= after) {
                cursor = characterEnd;
                break;
            }
        }
        end = placeAfter(line.size());
    }
    if (window.width <= 0) {
        echo += line.substr(after - character.size());
        backspaces(cells(std::string_view(line).substr(cursor)), echo);
        return;
    }
    if (shownAtTheEnd) {
        echo += character;
        onScreen = end;
        lastRow = std::max(lastRow, onScreen.row);
        return;
    }
    redraw(echo);
}

void LineEditor::eraseBetween(std::size_t from, std::size_t to, std::string& echo) {
    if (from >= to) {
        return;
    }
    const std::string removed = line.substr(from, to - from);
    codePoints -= Graphemes::codePoints(removed);
    if (window.width <= 0) {
        moveTo(from, echo);
        line.erase(from, to - from);
        // The rest of the line moves left over the gap, and blanks cover its old end.
        const int gap = cells(removed);
        const std::string_view rest = std::string_view(line).substr(from);
        echo += rest;
        echo.append(static_cast<std::size_t>(gap), ' ');
        backspaces(cells(rest) + gap, echo);
        return;
    }
    // The last character, shown on the cursor's row and not at its start, goes with
    // backspaces; anything else draws the line again.
    const Place start{end.row, end.column - cells(removed)};
    const bool lastOnItsRow =
        to == line.size() && onScreen == end && end.column < window.width && start.column > 0;
    line.erase(from, to - from);
    cursor = from;
    end = lastOnItsRow ? start : placeAfter(line.size());
    if (lastOnItsRow) {
        const int gap = onScreen.column - start.column;
        backspaces(gap, echo);
        echo.append(static_cast<std::size_t>(gap), ' ');
        backspaces(gap, echo);
        onScreen = start;
        return;
    }
    redraw(echo);
}

void LineEditor::endLine(std::string& echo) {
    if (window.width <= 0) {
        moveTo(line.size(), echo);
        echo += "\n";
        return;
    }
    cursor = line.size();
    if (!(onScreen == end)) {
        // From the line's last character: with the last column written, the line end
        // goes from that row, not from the one below.
        moveCursor({end.row, std::min(end.column, window.width - 1)}, echo);
    }
    echo += "\n";
}

void LineEditor::moveTo(std::size_t at, std::string& echo) {
    if (window.width <= 0) {
        if (at < cursor) {
            backspaces(cells(std::string_view(line).substr(at, cursor - at)), echo);
        } else {
            echo += line.substr(cursor, at - cursor);
        }
        cursor = at;
        return;
    }
    cursor = at;
    const Place to = shownAt(at);
    if (to.row > lastRow) {
        redraw(echo);
    } else {
        moveCursor(to, echo);
    }
}
