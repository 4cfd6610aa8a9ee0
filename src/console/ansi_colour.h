#pragma once

#include <string_view>

#include "console/console.h"

// The escapes of the game's colours in a terminal that reads ANSI escapes (a POSIX
// terminal, the page's terminal). The terminal's own background may be dark or light,
// so no colour is ever put on it: the plain text is the terminal's own foreground on
// its own background, and the two accents are painted on the classic console's black,
// where both read clearly (bright cyan and bright magenta on black are 16.7:1 and 6.7:1
// on xterm's palette).
inline std::string_view ansiColourEscape(int colour) {
    switch (colour) {
    case Console::BrightCyan:
        return "\x1b[0;96;40m";
    case Console::BrightMagenta:
        return "\x1b[0;95;40m";
    default:
        return "\x1b[0m";
    }
}

// True when the colour brings a background of its own, which a cleared window must not
// take on (a light terminal would turn black).
inline bool ansiColourPaintsBackground(int colour) {
    return colour == Console::BrightCyan || colour == Console::BrightMagenta;
}
