#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/colour_contrast.h"

// The game's colours in a terminal that reads ANSI escapes, fitted to the terminal's own
// background once it is known. Until then (and on a terminal that never says) the two
// accents are painted on the classic console's black (ansiColourEscape), which reads on
// any background. On a known background each accent becomes the colour of xterm's
// 256-colour cube, in its own hue, that reads there at 4.5:1 or better, with no
// background of its own; an accent no colour of its hue reads in keeps its black strip.
// (The cube's colours are the same on every terminal, unlike the sixteen basic ones.)
class AccentColours {
public:
    // The least contrast of text on its background that reads for everyone.
    static constexpr double kReadable = 4.5;
    // How far from an accent's hue, in degrees, a colour may stray and still be it.
    static constexpr double kLargestHueShift = 30.0;

    // The terminal's own background, as it told it.
    void fitTo(Rgb background);
    std::string_view escape(int colour) const;
    // True when the colour brings a background of its own (a strip).
    bool paintsBackground(int colour) const;

    // The index (16 to 231) of the cube's colour for `accent` on `background`: of those
    // that read there, the closest in hue, then the most colourful, then the one that
    // reads best; none when no colour of the accent's hue reads.
    static std::optional<int> readableCubeColour(Rgb accent, Rgb background);
    // The colour xterm draws a cube index (16 to 231) in.
    static Rgb cubeColour(int index);

private:
    // The fitted escapes; empty while the background is unknown or no colour fits.
    std::string cyan;
    std::string magenta;
};
