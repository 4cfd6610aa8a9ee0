/*
 * Renders every screen case and every question case into one ordered list of named texts, and
 * compares it entry by entry with the expected file after parsing that file back into the same
 * list. With ANGELSEAL_UPDATE_EXPECTED set to 1, the first test writes the list instead and skips.
 * Questions are rendered by answering them from their typed keys, so the same pass also gives the
 * answer that the second test checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screens/standard_presenter.h"
#include "support/recording_console.h"
#include "support/screen_cases.h"
#include "support/shown_screen.h"

// Every screen of the game in its standard words, from its value. The expected texts are
// kept in standard_screens.txt; `make update-expected` writes them anew after a change
// of words, and the change shows in that file's diff.

namespace {

using namespace screen_cases;

// Answers the question from the case's typed keys on a recording console. It flushes before
// reading the text back, so output still buffered in the stream is included.
std::string shownQuestion(const QuestionCase& c, int& answer) {
    RecordingConsole console(c.typed);
    answer = console.presenter().ask(c.question);
    console.out().flush();
    return console.output();
}

struct Shown {
    std::string name;
    std::string text;
};

// Screens come first, then questions named with "ask: ". The test pairs entries with the file's by
// position, so this order is the file's order.
std::vector<Shown> allScreens() {
    std::vector<Shown> all;
    for (const ScreenCase& c : screenCases()) {
        all.push_back({c.name, shownScreen(c.screen)});
    }
    for (const QuestionCase& c : questionCases()) {
        int answer = 0;
        all.push_back({std::string("ask: ") + c.name, shownQuestion(c, answer)});
    }
    return all;
}

// The expected file's form: a line naming the case, its text, and a line end of the
// file's own.
std::string fileText(const std::vector<Shown>& screens) {
    std::string text;
    for (const Shown& shown : screens) {
        text += "@@ " + shown.name + " @@\n" + shown.text + "\n";
    }
    return text;
}

// Undoes fileText. An entry's text ends at the next "\n@@ ", and the last entry's text ends one
// byte before the end, dropping its own line end. For example, "@@ a @@\nX\n@@ b @@\nY\n" gives a
// with X and b with Y.
std::vector<Shown> readFile(const std::string& text) {
    std::vector<Shown> screens;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t nameEnd = text.find(" @@\n", at);
        const std::size_t next = text.find("\n@@ ", nameEnd);
        const std::size_t textStart = nameEnd + 4;
        const std::size_t textEnd = next == std::string::npos ? text.size() - 1 : next;
        screens.push_back(
            {text.substr(at + 3, nameEnd - at - 3), text.substr(textStart, textEnd - textStart)});
        at = next == std::string::npos ? text.size() : next + 1;
    }
    return screens;
}

TEST(StandardScreens, EveryScreenShowsTheGamesOwnWords) {
    const std::vector<Shown> shown = allScreens();
    const std::string file = ANGELSEAL_STANDARD_SCREENS;
    if (const char* update = std::getenv("ANGELSEAL_UPDATE_EXPECTED");
        update != nullptr && std::string(update) == "1") {
        // Binary mode keeps the line ends exactly as written. The skip stops the run from
        // comparing against what it just wrote.
        std::ofstream(file, std::ios::binary) << fileText(shown);
        GTEST_SKIP() << "wrote " << file;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::ostringstream expectedText;
    expectedText << in.rdbuf();
    const std::vector<Shown> expected = readFile(expectedText.str());
    // The loop below indexes both lists by position, so the counts must match first.
    ASSERT_EQ(expected.size(), shown.size()) << "run `make update-expected` after adding a screen";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].name, expected[i].name);
        EXPECT_EQ(shown[i].text, expected[i].text)
            << shown[i].name << ": run `make update-expected` after a change of words";
    }
}

TEST(StandardScreens, EveryQuestionTakesTheAnswerItAccepts) {
    for (const QuestionCase& c : questionCases()) {
        int answer = 0;
        // Only the answer is checked here. The text was checked by the test above.
        shownQuestion(c, answer);
        EXPECT_EQ(answer, c.answer) << c.name;
    }
}

} // namespace
