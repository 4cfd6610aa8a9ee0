/*
 * Decodes a terminal's answers to the background query. take sorts each report: an attributes
 * answer that ends in 'c' marks the query answered, and a background answer has its ST or BEL
 * ending stripped before parseColour reads it. Anything else is ignored. parseColour splits an X11
 * rgb: or rgba: colour at its slashes and scales each channel with channel().
 */
#include "console/background_query.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/hex_digit.h"

namespace {

constexpr std::string_view kBackgroundAnswer = "\x1b]11;";
constexpr std::string_view kAttributesAnswer = "\x1b[?";
constexpr std::string_view kStringTerminator = "\x1b\\";
constexpr char kBell = '\a';

// One channel of one to four hex digits, scaled to 0-255 ("f" and "ffff" are both full).
std::optional<std::uint8_t> channel(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (const char digit : digits) {
        const int next = hexDigitValue(digit);
        if (next < 0) {
            return std::nullopt;
        }
        value = value * 16 + next;
    }
    // Adding half of largest rounds to the nearest value: one digit "8" gives largest 15 and
    // (8*255+7)/15 = 136, while two digits "80" give largest 255 and 128. Four f digits keep
    // value*255 within int.
    const int largest = (1 << (4 * static_cast<int>(digits.size()))) - 1;
    return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

} // namespace

std::optional<Rgb> BackgroundQuery::parseColour(std::string_view colourText) {
    std::size_t wanted = 3;
    if (startsWith(colourText, "rgb:")) {
        colourText.remove_prefix(4);
    } else if (startsWith(colourText, "rgba:")) {
        colourText.remove_prefix(5);
        wanted = 4;
    } else {
        return std::nullopt;
    }
    std::array<std::uint8_t, 4> channels{};
    for (std::size_t at = 0; at < wanted; ++at) {
        const std::size_t slash = colourText.find('/');
        const bool last = at + 1 == wanted;
        // Every channel but the last must be followed by a slash and the last must not be, so
        // "rgb:1/2" and "rgb:1/2/3/4" both fail.
        if (last != (slash == std::string_view::npos)) {
            return std::nullopt;
        }
        const auto value = channel(colourText.substr(0, slash));
        if (!value) {
            return std::nullopt;
        }
        channels.at(at) = *value;
        colourText.remove_prefix(last ? colourText.size() : slash + 1);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

void BackgroundQuery::take(std::string_view report) {
    // The attributes answer only marks that the terminal is done; it carries no colour.
    if (startsWith(report, kAttributesAnswer) && report.back() == 'c') {
        attributesCame = true;
        return;
    }
    if (!startsWith(report, kBackgroundAnswer)) {
        return;
    }
    report.remove_prefix(kBackgroundAnswer.size());
    if (report.ends_with(kStringTerminator)) {
        report.remove_suffix(kStringTerminator.size());
    } else if (report.ends_with(kBell)) {
        report.remove_suffix(1);
    } else {
        return;
    }
    if (const auto colour = parseColour(report)) {
        // A colour that does not parse leaves any colour told earlier in place.
        told = colour;
    }
}
