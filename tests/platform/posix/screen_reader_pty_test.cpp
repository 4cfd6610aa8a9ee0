// The screen-reader mode on a terminal, from the player's chair: the same scripted game
// played in the standard mode and in this one, key by key, each key once the game waits.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/hero_builder.h"
#include "support/pty_session.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kStandardKeyPrompt = "Press any key to continue . . . ";
constexpr std::string_view kReaderKeyPrompt = "Press a key.";

// Seed 3: the first trip is a fight with four goblins, won in six attacks on the first
// one listed; then a level-up into strength, a save, and the farewell.
const std::vector<std::string> kAnswers = {"Bob", "1", "1", "0", "1", "0", "1", "0", "1",
                                           "0",   "1", "0", "1", "0", "2", "1", "6", "0"};

struct PlayedGame {
    std::string output;
    std::string save;
    std::optional<int> status;
    // The game's write calls from the one that showed the intro's first words to its first
    // wait for the player, and what it had shown then.
    unsigned long long writesAfterTheIntroBegan = 0;
    std::string shownAtFirstWait;
};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The first run of seed 3 with kAnswers: 'q' once the intro has begun (it hurries the
// typed intro and answers the key wait after it), then at every wait either a key, at a
// key prompt, or the next answer, a key at a time.
PlayedGame play(const std::vector<std::string>& arguments) {
    PlayedGame played;
    TempDir dir;
    PtySession game(dir.path(), arguments);
    if (!game.started() || !game.expect("The story begins")) {
        played.output = game.output();
        return played;
    }
    const bool reader =
        std::find(arguments.begin(), arguments.end(), "--screen-reader") != arguments.end();
    const unsigned long long introBegan = game.writesMade();
    if (reader && game.awaitInputWait()) {
        played.writesAfterTheIntroBegan = game.writesMade() - introBegan;
        played.shownAtFirstWait = game.output();
    }
    game.type("q");
    std::size_t next = 0;
    while (game.awaitInputWait()) {
        std::string_view shown = game.output();
        // A coloured prompt ends its colour before the wait.
        if (endsWith(shown, "\x1b[0m")) {
            shown.remove_suffix(4);
        }
        if (endsWith(shown, kStandardKeyPrompt) || endsWith(shown, kReaderKeyPrompt)) {
            game.type("k");
            continue;
        }
        if (next == kAnswers.size()) {
            break;
        }
        for (const char key : kAnswers[next] + "\r") {
            game.type(std::string(1, key));
            if (key != '\r' && !game.awaitInputWait()) {
                break;
            }
        }
        ++next;
    }
    played.status = game.waitForExit();
    played.output = game.output();
    played.save = readWholeFile(dir.file("characters.txt"));
    return played;
}

// The words the player hears: the output without its escape sequences.
std::string withoutEscapes(const std::string& output) {
    return std::regex_replace(output, std::regex("\x1b\\[[0-9;?]*[A-Za-z]"), "");
}

TEST(ScreenReaderPty, TheSameKeysPlayTheSameGameAndSaveTheSameFile) {
    const PlayedGame standard = play({"--no-music", "--seed", "3"});
    const PlayedGame reader = play({"--no-music", "--seed", "3", "--screen-reader"});
    ASSERT_EQ(standard.status, 0) << standard.output;
    ASSERT_EQ(reader.status, 0) << reader.output;
    EXPECT_THAT(standard.save, HasSubstr("Bob 1 124 2 600 6 "));
    EXPECT_EQ(reader.save, standard.save);

    // The intro arrives whole, with its key prompt, in the one write that brought its
    // first words (typed, it takes one write a character).
    EXPECT_THAT(withoutEscapes(reader.shownAtFirstWait),
                HasSubstr("take down Urizen once and for all.\r\nPress a key."));
    EXPECT_EQ(reader.writesAfterTheIntroBegan, 0U);

    // Nothing is cleared, no line is erased, and no decoration is left to be read out.
    for (const std::string_view clearing : {"\x1b[2J", "\x1b[H", "\x1b[2K", "\x1b[A"}) {
        EXPECT_THAT(reader.output, Not(HasSubstr(clearing))) << reader.output;
    }
    const std::string words = withoutEscapes(reader.output);
    std::smatch decoration;
    EXPECT_FALSE(std::regex_search(words, decoration, std::regex(R"([=~*_-]{2,}|\.{2,}|\. \.)")))
        << decoration.str() << " in\n"
        << words;

    // Every question says which numbers it takes, before its options: one for every answer
    // but the name.
    const std::regex question(
        R"((menu|turn|foe|character|upgrade)(, (-?\d+ (to|or) -?\d+|0))?[.?])");
    const auto questions = std::distance(std::sregex_iterator(words.begin(), words.end(), question),
                                         std::sregex_iterator());
    EXPECT_EQ(questions, static_cast<long>(kAnswers.size()) - 1) << words;
    EXPECT_THAT(words, Not(HasSubstr(" - Choice: ")));
    EXPECT_THAT(words, HasSubstr("Main menu, 0 to 8. Bob.\r\n1 Explore.\r\n"));
    // After Attack the battle menu is not said again: the foes follow at once.
    EXPECT_THAT(words, HasSubstr("Choice: 1\r\n\r\nWhich foe, 0 to 3.\r\n0, Goblin, level"));
    // The foes' side strikes by name.
    EXPECT_TRUE(std::regex_search(
                    words, std::regex(R"(Goblin \d (hits you for \d+\. HP \d+ of \d+\.|\.))")) ||
                std::regex_search(words, std::regex(R"(You dodge Goblin \d\.)")))
        << words;
}

// A new game in the screen-reader mode, its intro passed, at the name prompt.
class ScreenReaderPtyAtTheName : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.expect(std::string(kReaderKeyPrompt))) << game.output();
        game.type("k");
        ASSERT_TRUE(game.expect("Enter a name for the character: ")) << game.output();
    }

    TempDir dir;
    PtySession game{dir.path(), {"--no-music", "--screen-reader"}};
};

// A refused answer says the numbers again.
TEST_F(ScreenReaderPtyAtTheName, ARefusedAnswerSaysTheRange) {
    game.type("Bob\r");
    ASSERT_TRUE(game.expect(std::string(kReaderKeyPrompt))) << game.output();
    game.type("k");
    ASSERT_TRUE(game.expect("0 Quit.\r\nChoice: ")) << game.output();
    game.type("12\r");
    ASSERT_TRUE(game.expect("Not a valid input. Type a number from 0 to 8.\r\n" +
                            std::string(kReaderKeyPrompt)))
        << game.output();
    // After the key, the question and its options again.
    game.type("k");
    ASSERT_TRUE(game.expect("Main menu, 0 to 8. Bob.\r\n1 Explore.")) << game.output();
    ASSERT_TRUE(game.expect("0 Quit.\r\nChoice: ")) << game.output();
}

// Stopped and resumed, the game says again only the prompt it waits on: a screen reader
// has read the rest, and a clear would take the transcript from its review.
TEST_F(ScreenReaderPtyAtTheName, AfterAStopOnlyThePromptIsSaidAgain) {
    game.type("Bo");
    ASSERT_TRUE(game.expect("Bo")) << game.output();
    game.signal(SIGTSTP);
    game.signal(SIGCONT);
    ASSERT_TRUE(game.expect("\r\nEnter a name for the character: Bo")) << game.output();
    game.type("b\r");
    ASSERT_TRUE(game.expect(std::string(kReaderKeyPrompt))) << game.output();
    const std::string output = game.output();
    EXPECT_THAT(output, Not(HasSubstr("\x1b[2J"))) << output;
    EXPECT_EQ(output.find("The story begins"), output.rfind("The story begins")) << output;
    game.type("k");
    ASSERT_TRUE(game.expect("0 Quit.\r\nChoice: ")) << game.output();
    game.type("0\r");
    ASSERT_TRUE(game.expect("Thank you for playing")) << game.output();
    game.type("k");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    EXPECT_THAT(readWholeFile(dir.file("characters.txt")), HasSubstr("Bob "));
}

// A saved hero named with a hundred thousand blanks: each screen that shows the name is
// said, and the game answers as ever.
TEST(ScreenReaderPty, AHundredThousandBlankNameIsSaidAndTheGameGoesOn) {
    TempDir dir;
    writeWholeFile(dir.file("characters.txt"),
                   saveBlock({.name = '"' + std::string(100'000, ' ') + '"'}));
    PtySession game{dir.path(), {"--no-music", "--screen-reader"}};
    ASSERT_TRUE(game.started());
    const std::string blanks(100'000, ' ');
    ASSERT_TRUE(game.expect(blanks + " loaded successfully.\r\n" + std::string(kReaderKeyPrompt)))
        << game.output();
    game.type("k");
    ASSERT_TRUE(game.expect("Main menu, 0 to 8. " + blanks + ".\r\n")) << game.output();
    ASSERT_TRUE(game.expect("0 Quit.\r\nChoice: ")) << game.output();
    game.type("0\r");
    ASSERT_TRUE(game.expect("Thank you for playing")) << game.output();
    game.type("k");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

} // namespace
