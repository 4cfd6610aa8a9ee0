#pragma once

#include <string>
#include <string_view>
#include <vector>

// A line of text as a player edits it at a prompt, one whole key at a time (as
// KeyDecoder cuts them): printable characters go in at the cursor, Left, Right, Home
// and End move it, Backspace and Delete take a character out, Enter ends the line and
// Ctrl-D on an empty line ends the input. Every other key (arrows up and down, Escape,
// function keys, other escape sequences, control characters, keys with Alt) is
// ignored, so nothing but text ever becomes part of an answer.
//
// A line holds at most kLongestLine characters, as a terminal's own line does: what is
// typed beyond them is dropped, so a flood of keys takes no more memory than that.
//
// The echo is what the screen needs to show the change, with the cursor moved by
// backspaces only (a line longer than the window is not edited across its wrap).
class LineEditor {
public:
    enum class Outcome { Editing, Done, InputEnded };
    static constexpr std::size_t kLongestLine = 4095;

    // Takes one key; `echo` receives what to write to the screen.
    Outcome take(std::string_view key, std::string& echo);
    // The line as typed so far (without its line end).
    std::string text() const;

private:
    void insert(std::string_view character, std::string& echo);
    void erase(std::size_t at, std::string& echo);
    void moveTo(std::size_t at, std::string& echo);
    // The characters from `from` to the end, as written.
    std::string tail(std::size_t from) const;

    // One entry per character (a UTF-8 character may take several bytes).
    std::vector<std::string> characters;
    std::size_t cursor = 0;
};
