#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "console/graphemes.h"
#include "console/line_editor.h"

// The line editor's echo played on a console window, which draws no escape sequences
// and goes to the next row as soon as its last column is written. The editor places its
// characters by Unicode's cells (wide ones take two, combining marks none) and moves the
// cursor as on a terminal (up, down, to the row's start, right, erase below); a console
// may give a character other cells than that (wine's gives every UTF-16 unit one). So
// every character is written where the console's own cursor is, the console's place for
// it is noted, and a move of the editor's goes to the console's place for the character
// the editor means: what the window shows is always the line the game gets, whatever
// cells the console gives each character, across the window's edge.
class ConsoleEcho {
public:
    // A cell of the console's buffer.
    struct Cell {
        int column = 0;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };

    // What the echo needs of a console's screen buffer.
    class Screen {
    public:
        virtual ~Screen() = default;
        virtual Cell cursor() = 0;
        // The columns of the buffer: writing the last of them moves the cursor to the next
        // row, and writing on the last row scrolls the buffer up.
        virtual int width() = 0;
        // Writes UTF-8 text at the cursor; returns where the console left the cursor.
        virtual Cell write(std::string_view text) = 0;
        virtual void moveCursor(Cell to) = 0;
        // Blanks the buffer from `from` to the end of row `lastRow`.
        virtual void blank(Cell from, int lastRow) = 0;
    };

    explicit ConsoleEcho(Screen& screen) : screen(screen) {}

    // A line starts at the console's cursor: the window its editor draws in.
    LineEditor::Window startLine();
    // Shows the editor's echo of one key.
    void play(std::string_view echo);

private:
    using Place = Graphemes::Place;
    // Places in the order they are written: by row, then column.
    using PlaceKey = std::pair<int, int>;
    static PlaceKey keyOf(Place place) { return {place.row, place.column}; }

    std::size_t playControlSequence(std::string_view echo);
    void writeText(std::string_view text);
    void writeAscii(std::string_view text);
    void writeCodePoint(std::string_view point, int cells);
    void lineFeed();
    void blankBelow();
    // The console's cursor goes to the editor's cursor.
    void placeCursor();
    void moveConsoleCursor(Cell to);
    // Where the console shows the editor's place.
    Cell cellOf(Place place) const;
    void scrolled(int rows);

    Screen& screen;
    int width = 0;
    // The editor's cursor, and whether the console's has yet to follow it.
    Place at;
    bool moved = false;
    // The console's cursor, as the console last told it.
    Cell cursor;
    // The console's cell for each place a character starts at (and the line's start).
    std::map<PlaceKey, Cell> cells;
    // The editor's place after the text shown last, and the console's cell after it;
    // wrapped when the console went to a fresh row on writing its last column.
    Place textEnd;
    Cell consoleEnd;
    bool endWrapped = false;
    // The lowest row the line has reached in the buffer.
    int lowestRow = 0;
};
