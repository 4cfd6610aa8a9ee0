#pragma once

#include <string_view>

#include "console/console.h"

// The escape that turns the game's colours on in a terminal that reads ANSI escapes
// (a POSIX terminal, the page's terminal): the bright colours of the classic console.
inline std::string_view ansiColourEscape(int colour) {
    switch (colour) {
    case Console::BrightCyan:
        return "\x1b[0;96m";
    case Console::BrightMagenta:
        return "\x1b[0;95m";
    default:
        return "\x1b[0;97m";
    }
}
