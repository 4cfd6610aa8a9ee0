#pragma once

#include <string_view>

// The screen escapes of a terminal that reads ANSI escapes (a POSIX terminal, the
// page's terminal), written once for every console and signal handler that sends them.

// Home and erase the screen; never the scrollback (ESC [ 3 J), which is the player's.
inline constexpr std::string_view kAnsiClearScreen = "\x1b[H\x1b[2J";
inline constexpr std::string_view kAnsiResetColour = "\x1b[0m";
// Cursor up one line, to its start, and erase that line.
inline constexpr std::string_view kAnsiEraseLineAbove = "\x1b[A\r\x1b[2K";
