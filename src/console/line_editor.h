#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/graphemes.h"

// A line of text as a player edits it at a prompt, one whole key at a time (as
// KeyDecoder cuts them): printable characters go in at the cursor, Left, Right, Home
// and End move it, Backspace and Delete take a character out, Enter ends the line and
// Ctrl-D on an empty line ends the input. Every other key (arrows up and down, Escape,
// function keys, other escape sequences, control characters, keys with Alt) is
// ignored, so nothing but text ever becomes part of an answer.
//
// The cursor moves by the characters a player sees (Unicode's grapheme clusters: a
// letter with its accents, an emoji with its modifiers), and the echo places them by the
// cells they take on the screen (two for wide East Asian characters and emoji), so what
// the screen shows is always the line the game gets.
//
// A line holds at most kLongestLine code points, as a terminal's own line does: what is
// typed beyond them is dropped, so a flood of keys takes no more memory than that.
class LineEditor {
public:
    enum class Outcome { Editing, Done, InputEnded };
    static constexpr std::size_t kLongestLine = 4095;

    // Where the line is drawn: the column the prompt left the cursor at, and the window's
    // width. With a width, edits draw the line again across the window's edge (ANSI
    // cursor moves); with width 0 (a terminal that knows no escapes) the cursor moves by
    // backspaces only, which cannot go back over the edge.
    struct Window {
        int startColumn = 0;
        int width = 0;
    };

    LineEditor() = default;
    explicit LineEditor(Window window) : window(window) {}

    // Takes one key; `echo` receives what to write to the screen.
    Outcome take(std::string_view key, std::string& echo);
    // Draws the line again, whole, in a new window (after a resize the console has shown
    // its screen again up to the line's start): the cursor stays before the same character.
    void drawIn(Window newWindow, std::string& echo);
    // The line as typed so far (without its line end).
    const std::string& text() const { return line; }

private:
    // A place on the screen, counted from the prompt's row.
    using Place = Graphemes::Place;

    void insert(std::string_view character, std::string& echo);
    void eraseBetween(std::size_t from, std::size_t to, std::string& echo);
    void moveTo(std::size_t at, std::string& echo);
    void endLine(std::string& echo);
    std::size_t previousEnd() const;
    std::size_t nextEnd() const;

    // The cells from byte `from` to byte `to`, on one row.
    static int cells(std::string_view text);
    // Where writing the line up to byte `at` leaves the cursor.
    Place placeAfter(std::size_t at) const;
    // Where the cursor shows while it stands before byte `at`.
    Place shownAt(std::size_t at) const;
    void moveCursor(Place to, std::string& echo);
    void redraw(std::string& echo);

    Window window;
    std::string line;
    // A byte offset at the end of a character.
    std::size_t cursor = 0;
    // The line's code points, and where writing all of it leaves the cursor.
    std::size_t codePoints = 0;
    Place end{0, window.startColumn};
    // Where the terminal's cursor is now, and the last row the line has reached.
    Place onScreen{0, window.startColumn};
    int lastRow = 0;
};
