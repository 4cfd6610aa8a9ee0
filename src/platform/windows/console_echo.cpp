/*
 * Shows the line editor's echo on a console while tracking two coordinate systems: the editor's
 * places and the console's own cells. startLine must run first; it records the width and the
 * cursor, and maps the editor's row 0 to the console's current cell. play walks the echo. CSI
 * sequences, CR, LF and BS only move the editor's place and set moved. Runs of text go through
 * writeText, which records in cells the console cell where each character starts. Deferred moves
 * are resolved by placeCursor through cellOf, and scrolled shifts every recorded row whenever the
 * buffer scrolls.
 */
#include "platform/windows/console_echo.h"

#include <algorithm>
#include <iterator>

#include "console/graphemes.h"

namespace {

bool isPrintableAscii(char byte) {
    return byte >= 0x20 && byte < 0x7f;
}

bool isControl(char byte) {
    const auto unit = static_cast<unsigned char>(byte);
    return unit < 0x20 || unit == 0x7f;
}

// The number of a control sequence: its parameter, or `fallback` without one.
int parameter(std::string_view digits, int fallback) {
    if (digits.empty()) {
        return fallback;
    }
    int value = 0;
    for (const char digit : digits) {
        // Capped at 1 << 20 so that a long run of digits cannot overflow int.
        value = std::min(value * 10 + (digit - '0'), 1 << 20);
    }
    return value;
}

} // namespace

LineEditor::Window ConsoleEcho::startLine() {
    width = screen.width();
    cursor = screen.cursor();
    // Editor column 0 is the console's column 0, so a prompt already on the row keeps its width in
    // the editor's window.
    at = {0, cursor.column};
    moved = false;
    cells.clear();
    cells[keyOf(at)] = cursor;
    textEnd = at;
    consoleEnd = cursor;
    endWrapped = false;
    lowestRow = cursor.row;
    return {cursor.column, width};
}

void ConsoleEcho::play(std::string_view echo) {
    while (!echo.empty()) {
        if (echo.starts_with("\x1b[")) {
            echo.remove_prefix(playControlSequence(echo));
            continue;
        }
        switch (echo.front()) {
        case '\r':
            at.column = 0;
            moved = true;
            break;
        case '\n':
            lineFeed();
            break;
        case '\b':
            // From the last column, written, the cursor stands on that column itself.
            at.column = std::max(0, std::min(at.column, width - 1) - 1);
            moved = true;
            break;
        default:
            if (!isControl(echo.front())) {
                std::size_t length = 0;
                while (length < echo.size() && !isControl(echo[length])) {
                    ++length;
                }
                writeText(echo.substr(0, length));
                echo.remove_prefix(length);
                continue;
            }
            break;
        }
        echo.remove_prefix(1);
    }
    // The console cursor follows the editor's moves only once per key, which saves a cursor set
    // for every move.
    placeCursor();
}

std::size_t ConsoleEcho::playControlSequence(std::string_view echo) {
    std::size_t end = 2;
    // Scans to the final byte in '@'..'~'; a sequence with no final byte is skipped to the end of
    // the echo.
    while (end < echo.size() && !(echo[end] >= '@' && echo[end] <= '~')) {
        ++end;
    }
    if (end == echo.size()) {
        return end;
    }
    const std::string_view digits = echo.substr(2, end - 2);
    switch (echo[end]) {
    case 'A':
        at.row -= parameter(digits, 1);
        moved = true;
        break;
    case 'B':
        at.row += parameter(digits, 1);
        moved = true;
        break;
    case 'C':
        // Only C is clamped to the row; a row moved above the top is clamped to 0 in
        // moveConsoleCursor.
        at.column = std::min(at.column + parameter(digits, 1), width - 1);
        moved = true;
        break;
    case 'J':
        blankBelow();
        break;
    default:
        break;
    }
    return end + 1;
}

void ConsoleEcho::writeText(std::string_view text) {
    // Puts the console cursor at the editor's place first, so the text lands there.
    placeCursor();
    while (!text.empty()) {
        std::size_t ascii = 0;
        while (ascii < text.size() && isPrintableAscii(text[ascii])) {
            ++ascii;
        }
        if (ascii > 0) {
            writeAscii(text.substr(0, ascii));
            text.remove_prefix(ascii);
            continue;
        }
        const Graphemes::CodePoint point = Graphemes::first(text);
        writeCodePoint(text.substr(0, point.length), point.cells);
        text.remove_prefix(point.length);
    }
    textEnd = at;
}

// Every console gives a letter of ASCII one cell: a run of them is written at once.
void ConsoleEcho::writeAscii(std::string_view text) {
    const Cell from = cursor;
    const int columns = std::max(width, 1);
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The editor wraps before a character that would pass the width, as the console does.
        if (at.column + 1 > width) {
            at = {at.row + 1, 0};
        }
        const int offset = from.column + static_cast<int>(index);
        // Example with width 80: a run from column 78 puts index 3 at offset 81, which is column 1
        // on the next row.
        cells[keyOf(at)] = {offset % columns, from.row + offset / columns};
        ++at.column;
    }
    const Cell after = screen.write(text);
    const int end = from.column + static_cast<int>(text.size());
    // The row the run should end on, minus the row the console reports, is the number of rows
    // scrolled. Example: a run of 5 from column 78 on row 24 expects row 25; if the console
    // reports 24, the buffer scrolled 1.
    scrolled(from.row + end / columns - after.row);
    cursor = after;
    consoleEnd = after;
    // Ending at column 0 means the console filled its last column and already moved to a fresh
    // row.
    endWrapped = after.column == 0;
    lowestRow = std::max(lowestRow, after.row);
}

void ConsoleEcho::writeCodePoint(std::string_view point, int cellsTaken) {
    // A zero-cell mark, such as a combining mark, gets no entry and leaves the editor's place
    // where it is.
    if (cellsTaken > 0) {
        if (at.column + cellsTaken > width) {
            at = {at.row + 1, 0};
        }
        cells[keyOf(at)] = cursor;
        at.column += cellsTaken;
    }
    const Cell before = cursor;
    const Cell after = screen.write(point);
    const bool wrapped =
        after.row > before.row || (after.row == before.row && after.column < before.column);
    // A column that goes back on the same row can only mean the bottom row wrapped and the buffer
    // scrolled.
    if (wrapped && after.row == before.row) {
        scrolled(1);
    }
    cursor = after;
    consoleEnd = after;
    endWrapped = wrapped && after.column == 0;
    lowestRow = std::max(lowestRow, after.row);
}

// A line feed from the end of the line goes on to a fresh row (the one the console went
// to on filling its last one, or a new one); within the line it goes to the next row's
// start.
void ConsoleEcho::lineFeed() {
    const Place next{at.row + 1, 0};
    // A row that already holds text is only moved to, never opened again.
    if (cells.contains(keyOf(next))) {
        at = next;
        moved = true;
        return;
    }
    moveConsoleCursor(consoleEnd);
    // After an automatic wrap the console is already on a fresh row; another CRLF would leave a
    // blank row.
    if (!endWrapped) {
        const Cell after = screen.write("\r\n");
        if (after.row == cursor.row) {
            scrolled(1);
        }
        cursor = after;
    }
    at = next;
    moved = false;
    cells[keyOf(at)] = cursor;
    textEnd = at;
    consoleEnd = cursor;
    endWrapped = false;
    lowestRow = std::max(lowestRow, cursor.row);
}

// The text shown ends at the cursor: what the line showed past it goes.
void ConsoleEcho::blankBelow() {
    placeCursor();
    screen.blank(cursor, lowestRow);
    // Keeps the entry at the cursor itself and drops every place after it.
    cells.erase(cells.upper_bound(keyOf(at)), cells.end());
    textEnd = at;
    consoleEnd = cursor;
    endWrapped = false;
}

void ConsoleEcho::placeCursor() {
    if (moved) {
        moved = false;
        moveConsoleCursor(cellOf(at));
    }
}

void ConsoleEcho::moveConsoleCursor(Cell to) {
    // Cells that have scrolled off the top go negative; row 0 is the nearest the console can
    // reach.
    to.row = std::max(to.row, 0);
    if (!(to == cursor)) {
        screen.moveCursor(to);
        cursor = to;
    }
}

ConsoleEcho::Cell ConsoleEcho::cellOf(Place place) const {
    const auto found = cells.find(keyOf(place));
    if (found != cells.end()) {
        return found->second;
    }
    // A place at or past the end of the text maps to the console's end, wherever the editor thinks
    // it is.
    if (keyOf(place) >= keyOf(textEnd)) {
        return consoleEnd;
    }
    // No character starts there (the middle of a wide one): the nearest before it on its
    // row, and the columns between.
    const auto after = cells.upper_bound(keyOf(place));
    if (after != cells.begin()) {
        const auto& [key, cell] = *std::prev(after);
        if (key.first == place.row) {
            // Example: a wide character recorded at editor column 4 and console cell (4, 3) puts
            // place column 5 at (5, 3).
            return {cell.column + place.column - key.second, cell.row};
        }
    }
    return consoleEnd;
}

void ConsoleEcho::scrolled(int rows) {
    if (rows <= 0) {
        return;
    }
    for (auto& entry : cells) {
        entry.second.row -= rows;
    }
    consoleEnd.row -= rows;
    cursor.row -= rows;
    lowestRow -= rows;
}
