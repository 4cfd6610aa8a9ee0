// The game's colours as a terminal draws them: every character on the window must read
// clearly whatever the terminal's own colours are, on a dark terminal and on a light
// one alike (xterm's palette, the terminal's default foreground on its background).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "console/background_query.h"
#include "support/colour_contrast.h"
#include "support/hero_builder.h"
#include "support/player_screen.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The least contrast of text on its background that reads for everyone.
constexpr double kReadable = 4.5;
// The intro, typed out whole, waits for a key.
constexpr std::string_view kIntroShown = "Press any key to continue . . . ";

// The shown characters whose colours read below the floor on any of the themes (the
// first few, one a line, and how many in all); empty when all of them read.
std::string unreadableCells(const ScreenModel& model,
                            std::initializer_list<TerminalTheme> themes = {kWhiteOnBlack,
                                                                           kBlackOnWhite}) {
    constexpr int kListed = 8;
    int count = 0;
    std::ostringstream found;
    for (const auto& cell : model.shownCells()) {
        for (const TerminalTheme& theme : themes) {
            Rgb foreground = shownColour(cell.foreground, theme);
            Rgb background = shownColour(cell.background, theme);
            if (cell.reverse) {
                std::swap(foreground, background);
            }
            const double ratio = contrastRatio(foreground, background);
            if (ratio < kReadable && ++count <= kListed) {
                found << "row " << cell.row << " column " << cell.column << " '" << cell.text
                      << "' on " << theme.name << ": " << ratio << ":1\n";
            }
        }
    }
    if (count > kListed) {
        found << "... " << count << " in all\n";
    }
    return found.str();
}

// How many shown characters are drawn in a colour of the game's own (not the terminal's).
int colouredCells(const ScreenModel& model) {
    int count = 0;
    for (const auto& cell : model.shownCells()) {
        count += VTERM_COLOR_IS_DEFAULT_FG(&cell.foreground) ? 0 : 1;
    }
    return count;
}

class ColouredScreen {
public:
    explicit ColouredScreen(const TempDir& dir, std::vector<std::string> arguments = {"--no-music"},
                            unsigned short rows = 24, std::string sentFirst = {})
        : rows(rows),
          screen(dir.path(), rows, kColumns, std::move(arguments), {}, std::move(sentFirst)) {}

    PlayerScreen& player() { return screen; }
    // The window as it is now, or as it was when `shown` had just arrived.
    std::string unreadable(std::string_view shown = {}) { return unreadableCells(*window(shown)); }
    // The same on the one background the terminal told.
    std::string unreadableOn(const TerminalTheme& theme, std::string_view shown = {}) {
        return unreadableCells(*window(shown), {theme});
    }
    int coloured(std::string_view shown = {}) { return colouredCells(*window(shown)); }
    std::string painted(std::string_view shown = {}) { return window(shown)->paintedBeyondText(); }

private:
    std::unique_ptr<ScreenModel> window(std::string_view shown) {
        auto model = std::make_unique<ScreenModel>(rows, kColumns);
        std::string_view output = screen.game().output();
        if (!shown.empty() && output.find(shown) != std::string_view::npos) {
            output = output.substr(0, output.find(shown) + shown.size());
        }
        model->feed(output);
        return model;
    }

    static constexpr unsigned short kColumns = 80;
    unsigned short rows;
    PlayerScreen screen;
};

TEST(TerminalColours, TheIntroAndTheMainMenuReadOnAnyBackground) {
    TempDir dir;
    ColouredScreen game(dir);
    PlayerScreen& screen = game.player();
    ASSERT_TRUE(screen.game().expect("~1~ The story")) << screen.game().output();
    // The key hurries the intro and answers the key prompt under it.
    ASSERT_TRUE(screen.press({"q"}));
    EXPECT_GT(game.coloured(kIntroShown), 1000);
    EXPECT_EQ(game.unreadable(kIntroShown), "");
    EXPECT_EQ(game.painted(kIntroShown), "");

    ASSERT_TRUE(screen.typeText("Bob"));
    EXPECT_EQ(game.painted(), "");
    ASSERT_TRUE(screen.typeText("\r"));
    EXPECT_EQ(game.unreadable(), "");
    EXPECT_EQ(game.painted(), "");
    ASSERT_TRUE(screen.press({"k"}));
    ASSERT_TRUE(screen.game().expect("- (0) Quit")) << screen.game().output();
    EXPECT_EQ(game.unreadable(), "");
}

// On a window too short for the intro its coloured lines scroll: the rows the terminal
// adds at the bottom are not painted (a light terminal would keep black bands).
TEST(TerminalColours, ScrolledLinesLeaveNoBands) {
    TempDir dir;
    ColouredScreen game(dir, {"--no-music"}, 8);
    PlayerScreen& screen = game.player();
    ASSERT_TRUE(screen.game().expect("~1~ The story")) << screen.game().output();
    ASSERT_TRUE(screen.press({"q"}));
    EXPECT_GT(game.coloured(kIntroShown), 300);
    EXPECT_EQ(game.painted(kIntroShown), "");
}

// A level-20 hero one trip short of the gate; seed 11 makes the first trip the open gate.
TEST(TerminalColours, TheBossFightReadsOnAnyBackground) {
    TempDir dir;
    writeWholeFile(dir.file("characters.txt"), saveBlock({.distanceTravelled = 29,
                                                          .gold = 0,
                                                          .level = 20,
                                                          .strength = 2000,
                                                          .vitality = 1000,
                                                          .intelligence = 500,
                                                          .hp = 2400}));
    ColouredScreen game(dir, {"--no-music", "--seed", "11"});
    PlayerScreen& screen = game.player();
    ASSERT_TRUE(screen.settle());
    ASSERT_TRUE(screen.press({"k", "1", "\r", "k"}));
    ASSERT_TRUE(screen.game().expect("---- Player Turn ----")) << screen.game().output();
    EXPECT_GT(game.coloured(), 20);
    EXPECT_EQ(game.unreadable(), "");
    EXPECT_EQ(game.painted(), "");
    ASSERT_TRUE(screen.press({"1"}));
    EXPECT_EQ(game.painted(), "");
    ASSERT_TRUE(screen.press({"\r"}));
    EXPECT_EQ(game.unreadable(), "");
    EXPECT_EQ(game.painted(), "");
}

constexpr std::string_view kCyanStrip = "\x1b[0;96;40m";
// xterm's answer about its attributes, after its background.
constexpr std::string_view kXtermAttributes = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";

struct ToldBackground {
    const char* what;
    std::string answer;
    TerminalTheme theme;
    std::string cyan;
};

void PrintTo(const ToldBackground& told, std::ostream* out) {
    *out << told.what;
}

const ToldBackground kToldBackgrounds[] = {
    {"xtermOnWhite", "\x1b]11;rgb:ffff/ffff/ffff\x1b\\", kBlackOnWhite, "\x1b[0;38;5;23m"},
    {"xtermOnBlack", "\x1b]11;rgb:0000/0000/0000\x1b\\", kWhiteOnBlack, "\x1b[0;38;5;51m"},
    {"solarizedLightEndedByBell", "\x1b]11;rgb:fdfd/f6f6/e3e3\a", kSolarizedLight,
     "\x1b[0;38;5;23m"},
};

class BackgroundTold : public testing::TestWithParam<ToldBackground> {};

// A terminal that tells its background: the accents read on it in colours of their own
// hue, with nothing painted behind them, and its answers never reach a prompt.
TEST_P(BackgroundTold, TheAccentsReadOnItWithoutStrips) {
    const ToldBackground& told = GetParam();
    TempDir dir;
    ColouredScreen game(dir, {"--no-music"}, 24, told.answer + std::string(kXtermAttributes));
    PlayerScreen& screen = game.player();
    ASSERT_TRUE(screen.game().expect(BackgroundQuery::kQuestion)) << screen.game().output();
    ASSERT_TRUE(screen.game().expect("~1~ The story")) << screen.game().output();
    ASSERT_TRUE(screen.press({"q"}));
    EXPECT_GT(game.coloured(kIntroShown), 1000);
    EXPECT_EQ(game.unreadableOn(told.theme, kIntroShown), "");
    EXPECT_EQ(game.painted(kIntroShown), "");
    EXPECT_THAT(screen.game().output(), HasSubstr(told.cyan));
    EXPECT_THAT(screen.game().output(), Not(HasSubstr(kCyanStrip)));

    ASSERT_TRUE(screen.typeText("Bob\r"));
    ASSERT_TRUE(screen.press({"k"}));
    ASSERT_TRUE(screen.game().expect("- (0) Quit")) << screen.game().output();
    EXPECT_THAT(screen.rows(), Contains("-- Current Character: Bob (Num): 1 / 1 --"));
    EXPECT_EQ(game.unreadableOn(told.theme), "");
    EXPECT_EQ(game.painted(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, BackgroundTold, testing::ValuesIn(kToldBackgrounds),
                         [](const testing::TestParamInfo<ToldBackground>& info) {
                             return std::string(info.param.what);
                         });

// Keys typed before the terminal's answers are the game's: the first hurries the intro
// and answers the wait under it.
TEST(TerminalColours, KeysTypedBeforeTheAnswersAreKept) {
    TempDir dir;
    ColouredScreen game(dir, {"--no-music"}, 24,
                        "q\x1b]11;rgb:ffff/ffff/ffff\x1b\\" + std::string(kXtermAttributes));
    PlayerScreen& screen = game.player();
    ASSERT_TRUE(screen.game().expect("Enter a name for the Character: ")) << screen.game().output();
    EXPECT_THAT(screen.game().output(), Not(HasSubstr(kCyanStrip)));
}

// A terminal that answers neither question keeps today's strips, and an answer that
// comes late (a slow remote line) is no part of the name typed after it.
TEST(TerminalColours, ASilentTerminalKeepsTheStrips) {
    TempDir dir;
    ColouredScreen game(dir);
    PlayerScreen& screen = game.player();
    const auto beforeIntro = screen.game().expect("~1~ The story");
    ASSERT_TRUE(beforeIntro) << screen.game().output();
    EXPECT_EQ(*beforeIntro, std::string(BackgroundQuery::kQuestion) + std::string(kCyanStrip));
    ASSERT_TRUE(screen.press({"q"}));
    EXPECT_EQ(game.unreadable(kIntroShown), "");
    EXPECT_EQ(game.painted(kIntroShown), "");

    screen.game().type("\x1b]11;rgb:ffff/ffff/ffff\x1b\\" + std::string(kXtermAttributes));
    ASSERT_TRUE(screen.typeText("Bob\r"));
    ASSERT_TRUE(screen.press({"k"}));
    ASSERT_TRUE(screen.game().expect("- (0) Quit")) << screen.game().output();
    EXPECT_THAT(screen.rows(), Contains("-- Current Character: Bob (Num): 1 / 1 --"));
    EXPECT_THAT(screen.game().output(), Not(HasSubstr("38;5;")));
}

} // namespace
