/*
 * Tests that a DeferredConsole holds back the text and calls made through it and through
 * held.music(), then shows them when showHeld is called. The expected output comes from playing
 * the same screens straight onto a NotingConsole. The tests check that held output matches it in
 * order and appears only once, that questions go to the real console at once, and that going past
 * the byte limit sets overflowed and shows nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "replay/deferred_console.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"

namespace {

// A recording console that notes the services a replay asks of it too.
class NotingConsole : public RecordingConsole {
public:
    void askingNumber(int low, int high) override {
        out() << "[asking " << low << " to " << high << "]";
    }
    void showTypedAnswer(std::string_view typed) override { out() << "[typed " << typed << "]"; }
    void wordAhead(std::string_view word) override { out() << "[ahead " << word << "]"; }
    void finish(bool lastWordsStay) override { out() << "[finish " << lastWordsStay << "]"; }
    // 57 is an unusual width, so getting it back from the held console proves the real console
    // answered.
    int lineWidth() override { return 57; }
    bool typesText() override { return false; }
};

using Screens = std::function<void(Console&, MusicPlayer&)>;

// Mixes text, colour, music, noted services, clearing, sleeping and pausing, so order across all
// of them is compared.
const Screens kScreens = [](Console& console, MusicPlayer& music) {
    console.out() << "~~~ Main Menu ~~~" << std::endl;
    console.setColour(Console::BrightMagenta);
    music.loop("HarlBattle.wav", MusicPlayer::IfPlaying::TakeOver);
    console.wordAhead("Choice:");
    console.out() << " - Choice: ";
    console.askingNumber(0, 8);
    console.showTypedAnswer("3\n");
    console.clearScreen();
    console.out() << 'x' << 42;
    console.sleepMs(20);
    console.pause();
    music.stop();
    console.finish(true);
};

std::string shownStraight(const Screens& screens) {
    NotingConsole console;
    // Music is recorded into the same console, so its calls appear in order among the text.
    RecordingMusicPlayer music(console);
    screens(console, music);
    return console.output();
}

TEST(DeferredConsole, ShowsNothingUntilAskedThenAllInItsOrder) {
    NotingConsole shown;
    RecordingMusicPlayer music(shown);
    DeferredConsole held(shown, music, 1024);
    kScreens(held, held.music());
    EXPECT_EQ(shown.output(), "");
    EXPECT_FALSE(held.overflowed());
    held.showHeld();
    EXPECT_EQ(shown.output(), shownStraight(kScreens));
    held.showHeld();
    EXPECT_EQ(shown.output(), shownStraight(kScreens)) << "shown once only";
}

TEST(DeferredConsole, AnswersQuestionsFromTheRealConsoleAtOnce) {
    NotingConsole shown;
    // A key is pending from the first look, so the held console must pass it on rather than answer
    // itself.
    shown.keyPendingAfter = 0;
    RecordingMusicPlayer music(shown);
    DeferredConsole held(shown, music, 1024);
    EXPECT_EQ(held.lineWidth(), 57);
    EXPECT_FALSE(held.typesText());
    EXPECT_TRUE(held.keyPending());
}

TEST(DeferredConsole, PastItsLimitHoldsNothingAndSaysSo) {
    NotingConsole shown;
    RecordingMusicPlayer music(shown);
    // The 4 bytes of "fits" stay within 16; the 30 that follow go past it.
    DeferredConsole held(shown, music, 16);
    held.out() << "fits";
    EXPECT_FALSE(held.overflowed());
    held.out() << "and this is more than it holds";
    // A call made after the overflow is still accepted, and showHeld shows none of it.
    held.clearScreen();
    EXPECT_TRUE(held.overflowed());
    held.showHeld();
    EXPECT_EQ(shown.output(), "");
}

} // namespace
