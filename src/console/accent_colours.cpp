/*
 * Picks, for each of the two accents, the 256-colour cube entry nearest its hue that still reads
 * on the terminal's background, and hands out either that escape or the fixed ANSI one. fitTo runs
 * the search once per background; escape and paintsBackground then only read the two stored
 * strings.
 */
#include "console/accent_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "console/ansi_colour.h"
#include "console/console.h"

namespace {

// Cube entries occupy indices 16 to 231, 216 in all.
constexpr int kFirstCubeIndex = 16;
constexpr int kCubeSize = 216;
// The six levels each channel of the cube takes.
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

constexpr Rgb kBrightCyan{0x00, 0xff, 0xff};
constexpr Rgb kBrightMagenta{0xff, 0x00, 0xff};

int chroma(Rgb colour) {
    return std::max({colour.red, colour.green, colour.blue}) -
           std::min({colour.red, colour.green, colour.blue});
}

// The hue in degrees (0 red, 120 green, 240 blue); only for a colour with some chroma.
double hue(Rgb colour) {
    const double red = colour.red;
    const double green = colour.green;
    const double blue = colour.blue;
    const double most = std::max({red, green, blue});
    const double range = chroma(colour);
    double degrees = 0;
    // Bright cyan (0, 255, 255) takes the green branch and gives 180 degrees; bright magenta (255,
    // 0, 255) gives -60, returned as 300.
    if (most == red) {
        degrees = 60.0 * (green - blue) / range;
    } else if (most == green) {
        degrees = 60.0 * (blue - red) / range + 120.0;
    } else {
        degrees = 60.0 * (red - green) / range + 240.0;
    }
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double hueShift(Rgb from, Rgb to) {
    // Hues wrap at 360, so 350 and 10 are 20 degrees apart, not 340.
    const double apart = std::fabs(hue(from) - hue(to));
    return std::min(apart, 360.0 - apart);
}

// "ESC[0;38;5;Nm": the cube's colour on the terminal's own background.
std::string cubeEscape(std::optional<int> index) {
    return index ? "\x1b[0;38;5;" + std::to_string(*index) + "m" : std::string();
}

} // namespace

Rgb AccentColours::cubeColour(int index) {
    const int at = index - kFirstCubeIndex;
    const auto level = [](int step) { return static_cast<std::uint8_t>(kCubeLevels.at(step)); };
    // The offset's base-6 digits pick red, green and blue: index 51 is offset 35, digits 0, 5, 5,
    // giving (0, 255, 255).
    return Rgb{level(at / 36), level(at / 6 % 6), level(at % 6)};
}

std::optional<int> AccentColours::readableCubeColour(Rgb accent, Rgb background) {
    std::optional<int> best;
    // Smaller is better: the hue's shift, less colour, less contrast.
    std::tuple<double, int, double> bestRank{};
    for (int index = kFirstCubeIndex; index < kFirstCubeIndex + kCubeSize; ++index) {
        const Rgb colour = cubeColour(index);
        const double contrast = contrastRatio(colour, background);
        // Greys are skipped first, because hue divides by chroma and a grey has none.
        if (chroma(colour) == 0 || contrast < kReadable) {
            continue;
        }
        const double shift = hueShift(accent, colour);
        if (shift > kLargestHueShift) {
            continue;
        }
        // Hues a rounding apart are the same hue.
        const std::tuple rank{std::round(shift * 10.0), -chroma(colour), -contrast};
        if (!best || rank < bestRank) {
            best = index;
            bestRank = rank;
        }
    }
    return best;
}

void AccentColours::fitTo(Rgb background) {
    cyan = cubeEscape(readableCubeColour(kBrightCyan, background));
    magenta = cubeEscape(readableCubeColour(kBrightMagenta, background));
}

std::string_view AccentColours::escape(int colour) const {
    if (colour == Console::BrightCyan && !cyan.empty()) {
        return cyan;
    }
    if (colour == Console::BrightMagenta && !magenta.empty()) {
        return magenta;
    }
    return ansiColourEscape(colour);
}

bool AccentColours::paintsBackground(int colour) const {
    // A fitted accent carries no background, so only an unfitted one returns true.
    return ansiColourPaintsBackground(colour) && escape(colour) == ansiColourEscape(colour);
}
