#pragma once

#include <optional>
#include <string_view>

#include "console/colour_contrast.h"

// Asks a terminal for its background colour, and reads its answers. The question is two:
// the background (OSC 11, which xterm, VTE, kitty and tmux answer) and the terminal's
// attributes (DA1, which nearly every terminal answers, after anything asked before it),
// so a terminal that keeps its background to itself is known as soon as it answers the
// second, and only one that answers neither is waited for.
class BackgroundQuery {
public:
    static constexpr std::string_view kQuestion = "\x1b]11;?\x1b\\\x1b[c";

    // One of the terminal's answers (a whole report, as KeyDecoder cuts it out of the
    // input); answers to anything else are passed over.
    void take(std::string_view report);
    // True once the terminal has answered all it will.
    bool answered() const { return attributesCame; }
    // The background it told, if it did.
    std::optional<Rgb> background() const { return told; }

    // A colour as X11 writes it: "rgb:R/G/B" with one to four hexadecimal digits a
    // channel (and "rgba:R/G/B/A", whose opacity is passed over).
    static std::optional<Rgb> parseColour(std::string_view colourText);

private:
    std::optional<Rgb> told;
    bool attributesCame = false;
};
