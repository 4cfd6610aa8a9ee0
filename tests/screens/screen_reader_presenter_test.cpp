#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/screen_reader_console.h"
#include "screens/screen_reader_presenter.h"
#include "screens/spoken_words.h"
#include "support/recording_console.h"
#include "support/screen_cases.h"

using testing::HasSubstr;
using testing::Not;

namespace {

using namespace screen_cases;

// The reader's presentation on the screen-reader console, over a recording console that
// shows what reaches the platform (which, like a pipe, shows no typed answer).
class Reader {
public:
    explicit Reader(const std::string& input = "") {
        auto recording = std::make_unique<RecordingConsole>(input);
        platform = recording.get();
        console = std::make_unique<ScreenReaderConsole>(std::move(recording));
        presenter = std::make_unique<ScreenReaderPresenter>(*console);
    }
    ScreenReaderPresenter& present() { return *presenter; }
    std::string said() {
        console->finish(false);
        return platform->output();
    }
    RecordingConsole& shown() { return *platform; }

private:
    RecordingConsole* platform;
    std::unique_ptr<ScreenReaderConsole> console;
    std::unique_ptr<ScreenReaderPresenter> presenter;
};

// What is left of the typed input once a question took its answer.
std::string inputLeft(Console& console) {
    std::ostringstream rest;
    rest << console.in().rdbuf();
    return rest.str();
}

// The same keys make the same game: every question takes the same answer from the same
// typing in either presentation, waits for the same keys and leaves the same input.
TEST(ScreenReaderPresenter, EveryQuestionTakesWhatTheStandardOneTakes) {
    for (const QuestionCase& c : questionCases()) {
        SCOPED_TRACE(c.name);
        const std::string typed = std::string(c.typed) + "rest\n";
        RecordingConsole standard(typed);
        const int standardAnswer = standard.presenter().ask(c.question);
        Reader reader(typed);
        EXPECT_EQ(reader.present().ask(c.question), standardAnswer);
        EXPECT_EQ(inputLeft(reader.shown()), inputLeft(standard));
        const auto pauses = [](const std::string& text) {
            std::size_t count = 0;
            for (std::size_t at = text.find("[pause]"); at != std::string::npos;
                 at = text.find("[pause]", at + 1)) {
                ++count;
            }
            return count;
        };
        EXPECT_EQ(pauses(reader.said()), pauses(standard.output()));
    }
}

// Decoration a reader would read out, where no name puts it.
bool holdsALoneSymbol(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        if (word.find_first_not_of("=+|()~[]*-_/<>#") == std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ScreenReaderPresenter, NoScreenSaysALoneSymbol) {
    for (const ScreenCase& c : screenCases()) {
        SpokenMemory memory;
        for (const std::string& line : spokenLines(c.screen, memory)) {
            EXPECT_FALSE(holdsALoneSymbol(line)) << c.name << ": " << line;
        }
    }
    for (const QuestionCase& c : questionCases()) {
        SpokenMemory memory;
        const SpokenQuestion spoken = spokenQuestion(c.question, memory);
        EXPECT_FALSE(holdsALoneSymbol(spoken.question)) << c.name << ": " << spoken.question;
        for (const std::string& option : spoken.options) {
            EXPECT_FALSE(holdsALoneSymbol(option)) << c.name << ": " << option;
        }
    }
}

TEST(ScreenReaderPresenter, TheQuestionComesFirstThenItsOptions) {
    Reader reader("3\n");
    reader.present().ask(mainMenuFor("Ann", true));
    EXPECT_EQ(reader.said(), "Main menu, 0 to 2. Ann, hero 2 of 3. A level up is available!\n"
                             "1 Exploring.\n"
                             "2 Level Up.\n"
                             "0 Quit.\n"
                             "Choice: ");
}

// A menu's refusal waits for a key, as the standard one does, and then says the question
// and its options again; the range named is the one the options span.
TEST(ScreenReaderPresenter, ARefusalSaysTheRangeAndTheQuestionAgain) {
    Reader reader("12\n1\n");
    reader.present().ask(StoreChoice{40});
    EXPECT_EQ(reader.said(), "Gregor's store, 1 to 3. Gold 40.\n"
                             "1 Buy an item.\n"
                             "2 Sell an item.\n"
                             "3 Leave.\n"
                             "Choice: Not a valid input. Type a number from 1 to 3.\n"
                             "[pause]Gregor's store, 1 to 3. Gold 40.\n"
                             "1 Buy an item.\n"
                             "2 Sell an item.\n"
                             "3 Leave.\n"
                             "Choice: ");
}

// After Attack, only the foes are said, and a foe unchanged since it was last said is
// named only; the hero's hit points are said once a round.
TEST(ScreenReaderPresenter, AFightSaysOnlyWhatChanged) {
    Reader reader("1\n0\n1\n1\n");
    ScreenReaderPresenter& present = reader.present();
    present.ask(BattleMenu{35, 35});
    FoeRow hurt = kGoblin;
    present.ask(FoeChoice{BattleMenu{35, 35}, {kGoblin, kGoblin}});
    present.show(HeroStruck{FightKind::Enemies, 5, 30, 35, false, {"Goblin", 1}});
    present.ask(BattleMenu{30, 35});
    hurt.hp = 9;
    present.ask(FoeChoice{BattleMenu{30, 35}, {hurt, kGoblin}});
    EXPECT_EQ(reader.said(),
              "Your turn. HP 35 of 35.\n1 Attack.\n2 Escape.\nChoice: "
              "Which foe, 0 to 1.\n"
              "0, Goblin, level 5, 21 of 21 HP, damage 5 to 10, defence 13, accuracy 9.\n"
              "1, Goblin, level 5, 21 of 21 HP, damage 5 to 10, defence 13, accuracy 9.\n"
              "Choice: "
              "Goblin 1 hits you for 5. HP 30 of 35.\n"
              "Your turn.\n1 Attack.\n2 Escape.\nChoice: "
              "Which foe, 0 to 1.\n"
              "0, Goblin, 9 of 21 HP.\n"
              "1, Goblin.\n"
              "Choice: ");
}

TEST(ScreenReaderPresenter, TheStoryIsToldWithoutItsMarksAndTakesTheKeysTypingWould) {
    Reader reader;
    reader.shown().keyPendingAfter = 100000;
    reader.present().show(IntroStory{});
    const std::string told = reader.said();
    EXPECT_THAT(told, HasSubstr("The story begins"));
    EXPECT_THAT(told, Not(HasSubstr("~")));
    EXPECT_THAT(told, Not(HasSubstr("[ Rhyender ]")));
    RecordingConsole standard;
    standard.keyPendingAfter = 100000;
    standard.presenter().show(IntroStory{});
    EXPECT_EQ(reader.shown().keyPendingAfter, standard.keyPendingAfter);
}

} // namespace
