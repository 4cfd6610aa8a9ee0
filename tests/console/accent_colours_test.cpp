// The game's two accents fitted to the terminal's own background: each in its own hue,
// readable there at 4.5:1, with no strip; the strip stays where no colour of its hue
// reads, and everywhere until the background is known.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/accent_colours.h"
#include "console/ansi_colour.h"
#include "console/console.h"

namespace {

constexpr std::string_view kCyanStrip = "\x1b[0;96;40m";
constexpr std::string_view kMagentaStrip = "\x1b[0;95;40m";

struct BackgroundCase {
    const char* what;
    Rgb background;
    std::string cyan;
    std::string magenta;
};

void PrintTo(const BackgroundCase& backgroundCase, std::ostream* out) {
    *out << backgroundCase.what;
}

const BackgroundCase kCases[] = {
    // Teal #005f5f (7.5:1) and purple #af00af (6.1:1).
    {"white", {0xff, 0xff, 0xff}, "\x1b[0;38;5;23m", "\x1b[0;38;5;127m"},
    // The brightest of each, #00ffff (16.7:1) and #ff00ff (6.7:1).
    {"black", {0x00, 0x00, 0x00}, "\x1b[0;38;5;51m", "\x1b[0;38;5;201m"},
    {"solarizedLight", {0xfd, 0xf6, 0xe3}, "\x1b[0;38;5;23m", "\x1b[0;38;5;127m"},
    {"solarizedDark", {0x00, 0x2b, 0x36}, "\x1b[0;38;5;51m", "\x1b[0;38;5;201m"},
    // Nothing in either hue reads on mid grey: the strips stay.
    {"midGrey", {0x80, 0x80, 0x80}, std::string(kCyanStrip), std::string(kMagentaStrip)},
};

class AccentsOnABackground : public testing::TestWithParam<BackgroundCase> {};

TEST_P(AccentsOnABackground, ReadInTheirOwnHue) {
    const BackgroundCase& expected = GetParam();
    AccentColours accents;
    accents.fitTo(expected.background);
    EXPECT_EQ(accents.escape(Console::BrightCyan), expected.cyan);
    EXPECT_EQ(accents.escape(Console::BrightMagenta), expected.magenta);
    EXPECT_EQ(accents.paintsBackground(Console::BrightCyan), expected.cyan == kCyanStrip);
    EXPECT_EQ(accents.paintsBackground(Console::BrightMagenta), expected.magenta == kMagentaStrip);
    // The plain text stays the terminal's own.
    EXPECT_EQ(accents.escape(Console::BrightWhite), ansiColourEscape(Console::BrightWhite));
    EXPECT_FALSE(accents.paintsBackground(Console::BrightWhite));
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, AccentsOnABackground, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BackgroundCase>& info) {
                             return std::string(info.param.what);
                         });

TEST(AccentColours, KeepTheirStripsUntilTheBackgroundIsKnown) {
    const AccentColours accents;
    EXPECT_EQ(accents.escape(Console::BrightCyan), kCyanStrip);
    EXPECT_EQ(accents.escape(Console::BrightMagenta), kMagentaStrip);
    EXPECT_TRUE(accents.paintsBackground(Console::BrightCyan));
    EXPECT_TRUE(accents.paintsBackground(Console::BrightMagenta));
}

// Whatever the background, a colour chosen reads on it.
TEST(AccentColours, EveryChoiceReads) {
    for (int level = 0; level <= 255; level += 5) {
        for (const Rgb background :
             {Rgb{static_cast<std::uint8_t>(level), 0, 0},
              Rgb{0, static_cast<std::uint8_t>(level), 0},
              Rgb{0, 0, static_cast<std::uint8_t>(level)},
              Rgb{static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
                  static_cast<std::uint8_t>(level)}}) {
            for (const Rgb accent : {Rgb{0, 0xff, 0xff}, Rgb{0xff, 0, 0xff}}) {
                if (const auto index = AccentColours::readableCubeColour(accent, background)) {
                    EXPECT_GE(contrastRatio(AccentColours::cubeColour(*index), background),
                              AccentColours::kReadable)
                        << "colour " << *index << " at level " << level;
                }
            }
        }
    }
}

TEST(AccentColours, CubeColoursAreXterms) {
    EXPECT_EQ(AccentColours::cubeColour(16), (Rgb{0, 0, 0}));
    EXPECT_EQ(AccentColours::cubeColour(23), (Rgb{0x00, 0x5f, 0x5f}));
    EXPECT_EQ(AccentColours::cubeColour(127), (Rgb{0xaf, 0x00, 0xaf}));
    EXPECT_EQ(AccentColours::cubeColour(231), (Rgb{0xff, 0xff, 0xff}));
}

} // namespace
