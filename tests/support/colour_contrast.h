#pragma once

#include <vterm.h>

#include <array>
#include <cstdint>

// Rgb, relativeLuminance and contrastRatio: as the web's accessibility guidelines measure
// how well a colour reads on another (text needs 4.5:1).
#include "console/colour_contrast.h"

// xterm's sixteen standard colours.
inline constexpr std::array<Rgb, 16> kXtermPalette = {{
    {0x00, 0x00, 0x00},
    {0xcd, 0x00, 0x00},
    {0x00, 0xcd, 0x00},
    {0xcd, 0xcd, 0x00},
    {0x00, 0x00, 0xee},
    {0xcd, 0x00, 0xcd},
    {0x00, 0xcd, 0xcd},
    {0xe5, 0xe5, 0xe5},
    {0x7f, 0x7f, 0x7f},
    {0xff, 0x00, 0x00},
    {0x00, 0xff, 0x00},
    {0xff, 0xff, 0x00},
    {0x5c, 0x5c, 0xff},
    {0xff, 0x00, 0xff},
    {0x00, 0xff, 0xff},
    {0xff, 0xff, 0xff},
}};

// The colour xterm draws one of its 256 indices in: the sixteen above, a 6x6x6 cube
// (16 to 231), and a ramp of greys (232 to 255).
inline Rgb xtermColour(int index) {
    if (index < 16) {
        return kXtermPalette.at(static_cast<std::size_t>(index));
    }
    const auto level = [](int step) {
        return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + 40 * step);
    };
    if (index < 232) {
        const int cube = index - 16;
        return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
    }
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
}

// A terminal's own colours: its default foreground and background.
struct TerminalTheme {
    const char* name;
    Rgb foreground;
    Rgb background;
};
inline constexpr TerminalTheme kWhiteOnBlack{"white on black", {0xff, 0xff, 0xff}, {0, 0, 0}};
inline constexpr TerminalTheme kBlackOnWhite{"black on white", {0, 0, 0}, {0xff, 0xff, 0xff}};
// Solarized light's background; its own text (4.1:1 there) is the theme's affair, so it
// is taken as black to measure the game's colours alone.
inline constexpr TerminalTheme kSolarizedLight{
    "solarized light", {0x00, 0x00, 0x00}, {0xfd, 0xf6, 0xe3}};

// The colour a cell's colour is drawn in on a terminal with the given theme and xterm's
// palette.
inline Rgb shownColour(const VTermColor& colour, const TerminalTheme& theme) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour)) {
        return theme.foreground;
    }
    if (VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return theme.background;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        return xtermColour(colour.indexed.idx);
    }
    return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}
