#pragma once

#include <cstddef>
#include <optional>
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
// A line holds at most kLongestLine code points (a byte that is no UTF-8 counts as one),
// as a terminal's own line does: what is typed beyond them is dropped, so a flood of
// keys, whatever its bytes, takes no more memory than that. An edit writes again only
// the line from the character it changed on, so what a paste writes grows with the
// paste, not with its length times the line's.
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

    // Takes one key; `echo` receives what to write to the screen. With `moreKeysWaiting`
    // (keys typed behind this one, as in a paste) the screen may wait for them: it is
    // brought up to date once, by the first key with none behind it, so that what an
    // edit writes never grows with the keys taken before it.
    Outcome take(std::string_view key, std::string& echo, bool moreKeysWaiting = false);
    // Draws the line again, whole, in a new window (after a resize the console has shown
    // its screen again up to the line's start): the cursor stays before the same character.
    void drawIn(Window newWindow, std::string& echo);
    // The line as typed so far (without its line end).
    const std::string& text() const { return line; }

private:
    // A place on the screen, counted from the prompt's row.
    using Place = Graphemes::Place;

    // Takes the key into the line; the screen may still show it as it was.
    Outcome apply(std::string_view key, std::string& echo);
    void insert(std::string_view character, std::string& echo);
    // True when `character`, typed at the line's end, finishes a character its last
    // bytes began (a stray continuation byte after a cut one): the two show as one.
    bool finishesTheLastCharacter(std::string_view character) const;
    void eraseBetween(std::size_t from, std::size_t to, std::string& echo);
    void moveTo(std::size_t at);
    void endLine(std::string& echo);
    std::size_t previousEnd() const;
    std::size_t nextEnd() const;
    // Notes that the line has changed from byte `from` on; the screen shows it later.
    void changedFrom(std::size_t from);
    // Brings the screen up to the line and its cursor.
    void draw(std::string& echo);

    // The cells of `text`, on one row.
    static int cells(std::string_view text);
    // Where writing the line up to byte `at` leaves the cursor.
    Place placeAfter(std::size_t at) const;
    // Where the cursor shows while it stands before byte `at`.
    Place shownAt(std::size_t at) const;
    void moveCursor(Place to, std::string& echo);
    // Writes the line again from the character before byte `from` on (it may join what
    // follows it), and clears what the line showed beyond its end.
    void redrawFrom(std::size_t from, std::string& echo);
    // The byte the line is written again from, for a change at byte `from`.
    std::size_t redrawStart(std::size_t from) const;
    // Without escapes: the cursor goes back by backspaces, on by writing what it passes.
    void plainMoveTo(std::size_t at, std::string& echo);
    void plainRedrawFrom(std::size_t from, std::string& echo);

    Window window;
    std::string line;
    // A byte offset at the end of a character.
    std::size_t cursor = 0;
    // The line's code points, and where writing all of it leaves the cursor.
    std::size_t codePoints = 0;
    Place end{0, window.startColumn};
    // The screen shows the line as it is before this byte; from it on, the line has
    // changed since it was drawn.
    std::optional<std::size_t> changedAt;
    // The screen's cursor may stand elsewhere than the line's.
    bool cursorMoved = false;
    // Where the terminal's cursor is now, and the last row the line has reached.
    Place onScreen{0, window.startColumn};
    int lastRow = 0;
    // Without escapes: the byte the terminal's cursor is at (when the screen shows the
    // line up to there), its cell, and the cells the screen shows.
    std::size_t plainAt = 0;
    int plainColumn = 0;
    int plainCells = 0;
};
