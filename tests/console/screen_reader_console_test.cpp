// The screen-reader presentation: the game's text as a running transcript of whole
// lines, without clearing or decoration, with prompts that say which numbers they take.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/input.h"
#include "console/screen_reader_console.h"
#include "console/spoken_text.h"
#include "console/typewriter.h"
#include "support/recording_console.h"
#include "support/regex_spoken_line.h"

namespace {

struct SpokenCase {
    const char* shown;
    const char* spoken;
};

const SpokenCase kSpoken[] = {
    {"~~~ Main Menu ~~~ ", "Main Menu"},
    {"------------------------------", ""},
    {"-- Current Character: Bob (Num): 1 / 3 --", "Current Character: Bob (Num): 1 of 3"},
    {"- (1) Exploring", "(1) Exploring"},
    {"Hp: 35 / 35 | Damage: 2 - 4", "Hp: 35 of 35, Damage: 2 to 4"},
    {"Press any key to continue . . . ", "Press any key to continue."},
    {"You've died.....", "You've died."},
    {"~1~ The story begins", "1. The story begins"},
    {" ~Goblin | Level: 3 | Hp: 26 / 26", "Goblin, Level: 3, Hp: 26 of 26"},
    {"(Put -1 to cancel)", "(Put -1 to cancel)"},
    {"=== Select a Character ===", "Select a Character"},
    {"[[ A Level Up is avaible!!! ]]", "A Level Up is avaible!!!"},
    {"*Gregor then proceeds to laugh", "Gregor then proceeds to laugh"},
    {"Not a valid input.  Try again", "Not a valid input. Try again"},
    {"Level 1.5 and 2-handed", "Level 1.5 and 2-handed"},
};

TEST(SpokenText, LeavesOutTheDecoration) {
    for (const SpokenCase& line : kSpoken) {
        EXPECT_EQ(spokenLine(line.shown), line.spoken) << line.shown;
    }
}

TEST(SpokenText, NumberPromptsSayWhatTheyTake) {
    EXPECT_EQ(spokenNumberPrompt(" - Choice: ", 0, 9), "Choice, 0 to 9: ");
    EXPECT_EQ(spokenNumberPrompt(": ", 1, 2), "Choice, 1 to 2: ");
    EXPECT_EQ(spokenNumberPrompt("", 1, 4), "Choice, 1 to 4: ");
    EXPECT_EQ(spokenNumberPrompt(" - Item Index: ", -1, 3), "Item Index, -1 to 3: ");
}

// Lines where the rules meet each other and the line's ends: each is said as the rules'
// first, regex-made form said it.
const char* const kAwkward[] = {
    "",
    " ",
    "\t",
    "a\tb",
    " . ",
    " . . ",
    "Wait . . .. ...",
    "~~1~~",
    "~12~3~",
    "~ 1 ~",
    "1 - 2 - 3",
    "1 -  - 2",
    "0 - -1 - -2",
    "9 -\t-x",
    "1/2/3",
    "1 / / 2",
    "[[[ x ]]]",
    "*",
    "**",
    "* x",
    "*x *y **z",
    " *x",
    "a | b|c |d | ",
    " | ",
    "- - x",
    "  -  x",
    "-x",
    "=_=_ *",
    "Name:\x80\xff *\xc3\xa9 | \xe2\x80\xa6",
    "tab\t|\tbar\v\f\r\n|\n",
};

TEST(SpokenText, SaysAwkwardLinesAsTheRegexRulesDid) {
    for (const char* const line : kAwkward) {
        EXPECT_EQ(spokenLine(line), regexSpokenLine(line)) << line;
    }
    for (const SpokenCase& line : kSpoken) {
        EXPECT_EQ(regexSpokenLine(line.shown), line.spoken) << line.shown;
    }
}

// Every line of up to four characters drawn from those the rules look for.
TEST(SpokenText, SaysEveryShortLineAsTheRegexRulesDid) {
    constexpr std::string_view kAlphabet = " \t.~1-/*|[]a";
    std::vector<std::string> lines{""};
    for (std::size_t from = 0; from < lines.size(); ++from) {
        if (lines[from].size() < 4) {
            for (const char character : kAlphabet) {
                lines.push_back(lines[from] + character);
            }
        }
    }
    int differing = 0;
    for (const std::string& line : lines) {
        if (spokenLine(line) != regexSpokenLine(line) && ++differing <= 10) {
            ADD_FAILURE() << '"' << line << "\" is said \"" << spokenLine(line) << "\", not \""
                          << regexSpokenLine(line) << '"';
        }
    }
    EXPECT_EQ(differing, 0);
}

// A name of any length: a line of a hundred thousand blanks between words, and as long
// runs of everything the rules look for, each said in one pass.
TEST(SpokenText, LongRunsAreSaidWhole) {
    const std::string blanks(100'000, ' ');
    EXPECT_EQ(spokenLine("Character -" + blanks + "- loaded"), "Character - - loaded");
    EXPECT_EQ(spokenLine(blanks), "");
    EXPECT_EQ(spokenLine(std::string(100'000, '.')), ".");
    EXPECT_EQ(spokenLine(std::string(100'000, '-')), "");
    const std::string ones(100'000, '1');
    EXPECT_EQ(spokenLine(std::string("~").append(ones).append("~")), ones + ".");
    EXPECT_EQ(spokenLine("Hp" + blanks + "|" + blanks + "2" + blanks + "/" + blanks + "3"),
              "Hp, 2 of 3");
    std::string spacedDots;
    for (int pair = 0; pair < 50'000; ++pair) {
        spacedDots += " .";
    }
    EXPECT_EQ(spokenLine("x" + spacedDots), "x.");
    EXPECT_EQ(spokenNumberPrompt(blanks + ":" + blanks, 1, 2), "Choice, 1 to 2: ");
}

// The reader over a recording console, which shows what reaches the platform.
class Reader {
public:
    explicit Reader(const std::string& input = "") {
        auto recording = std::make_unique<RecordingConsole>(input);
        platform = recording.get();
        reader = std::make_unique<ScreenReaderConsole>(std::move(recording));
    }
    ScreenReaderConsole& console() { return *reader; }
    RecordingConsole& shown() { return *platform; }

private:
    RecordingConsole* platform;
    std::unique_ptr<ScreenReaderConsole> reader;
};

TEST(ScreenReaderConsole, AMenuIsOneRunningTranscript) {
    Reader reader("12\n3\n");
    Console& console = reader.console();
    console.clearScreen();
    EXPECT_EQ(readChoice(console, 9,
                         "~~~ Main Menu ~~~ \n\n"
                         "------------------------------\n\n"
                         "- (1) Exploring\n"
                         "- (0) Quit\n"),
              3);
    console.clearScreen();
    console.out() << "Done\n\n\n";
    console.finish(false);
    EXPECT_EQ(reader.shown().output(), "Main Menu\n"
                                       "\n"
                                       "(1) Exploring\n"
                                       "(0) Quit\n"
                                       "Choice, 0 to 9: \n"
                                       "Not a valid input. Type a number from 0 to 9.\n"
                                       "[pause]\n"
                                       "Main Menu\n"
                                       "\n"
                                       "(1) Exploring\n"
                                       "(0) Quit\n"
                                       "Choice, 0 to 9: \n"
                                       "Done\n"
                                       "\n");
}

TEST(ScreenReaderConsole, ARefusedAnswerOfTheScreensOwnCheckSaysTheRange) {
    Reader reader("5\n2\n");
    Console& console = reader.console();
    console.out() << "Do you wish to rest here?\n(1) Yes | (2) No \n: " << std::flush;
    EXPECT_EQ(readCheckedNumber(
                  console, {1, 2}, [](int v) { return v == 1 || v == 2; }, "(1) Yes | (2) No \n: "),
              2);
    console.finish(false);
    EXPECT_EQ(reader.shown().output(),
              "Do you wish to rest here?\n"
              "(1) Yes, (2) No\n"
              "Choice, 1 to 2: Not a valid input. Type a number from 1 to 2.\n"
              "(1) Yes, (2) No\n"
              "Choice, 1 to 2: \n");
}

// A typed text comes at once, but the keys are looked for as often as while typing, so a
// key that would hurry it (and a replay's record of one) means the same in either mode.
TEST(ScreenReaderConsole, ATypedTextComesAtOnceAndStillLooksForKeys) {
    Reader reader;
    reader.shown().keyPendingAfter = 1000;
    typeText(reader.console(), "~1~ Once upon a time.......... ", 20000);
    EXPECT_EQ(reader.shown().output(), "");
    reader.console().out() << "\n\n";
    reader.console().pause();
    EXPECT_EQ(reader.shown().output(), "1. Once upon a time.\n\n[pause]");
    EXPECT_EQ(reader.shown().sleepCount, 0);
    EXPECT_EQ(reader.shown().keyPendingAfter, 1000 - 31);
}

// A platform's console with a window, which breaks the game's lines at its edge.
class NarrowConsole : public RecordingConsole {
public:
    int lineWidth() override { return 20; }
};

// A line reaches the platform whole, for the screen reader to read as one.
TEST(ScreenReaderConsole, ALineIsNeverBrokenAtTheWindowsEdge) {
    auto narrow = std::make_unique<NarrowConsole>();
    NarrowConsole& platform = *narrow;
    ScreenReaderConsole reader(std::move(narrow));
    reader.out() << "You found a store front in the outskirts on your way.\n";
    reader.pause();
    EXPECT_EQ(platform.output(), "You found a store front in the outskirts on your way.\n[pause]");
}

TEST(ScreenReaderConsole, TheKeyPromptLosesItsDots) {
    Reader reader;
    EXPECT_EQ(reader.shown().pausePrompt(), "Press any key to continue.");
}

} // namespace
