#pragma once

#include <vterm.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// How well a colour reads on another, as the web's accessibility guidelines measure it:
// the ratio of their relative luminances (each plus 0.05), from 1 (the same) to 21
// (black and white). Text needs 4.5.
struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

inline double relativeLuminance(Rgb colour) {
    const auto linear = [](std::uint8_t channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

inline double contrastRatio(Rgb one, Rgb other) {
    const double lighter = std::max(relativeLuminance(one), relativeLuminance(other));
    const double darker = std::min(relativeLuminance(one), relativeLuminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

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

// A terminal's own colours: its default foreground and background.
struct TerminalTheme {
    const char* name;
    Rgb foreground;
    Rgb background;
};
inline constexpr TerminalTheme kWhiteOnBlack{"white on black", {0xff, 0xff, 0xff}, {0, 0, 0}};
inline constexpr TerminalTheme kBlackOnWhite{"black on white", {0, 0, 0}, {0xff, 0xff, 0xff}};

// The colour a cell's colour is drawn in on a terminal with the given theme and xterm's
// palette (the first 16 indices; the game uses no others).
inline Rgb shownColour(const VTermColor& colour, const TerminalTheme& theme) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour)) {
        return theme.foreground;
    }
    if (VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return theme.background;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        return kXtermPalette[colour.indexed.idx % kXtermPalette.size()];
    }
    return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}
