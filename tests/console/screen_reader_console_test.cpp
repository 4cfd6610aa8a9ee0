// The screen-reader console: the game's words as a running transcript of whole lines,
// never cleared.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_reader_console.h"
#include "console/typewriter.h"
#include "support/recording_console.h"

namespace {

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

TEST(ScreenReaderConsole, ClearsAreOneBlankLineAndLinesArriveWhole) {
    Reader reader;
    Console& console = reader.console();
    console.clearScreen();
    console.out() << "Main menu, 0 to 8.\n1 Exploring.\n   \n\n\n";
    console.clearScreen();
    console.clearScreen();
    console.out() << "Choice: " << std::flush;
    console.askingNumber(0, 8);
    console.finish(false);
    EXPECT_EQ(reader.shown().output(), "Main menu, 0 to 8.\n1 Exploring.\n\nChoice: ");
}

// A typed text comes at once, but the keys are looked for as often as while typing, so a
// key that would hurry it (and a replay's record of one) means the same in either mode.
TEST(ScreenReaderConsole, ATypedTextComesAtOnceAndStillLooksForKeys) {
    Reader reader;
    reader.shown().keyPendingAfter = 1000;
    typeText(reader.console(), "Once upon a time.", 20000);
    EXPECT_EQ(reader.shown().output(), "");
    reader.console().out() << "\n\n";
    reader.console().pause();
    EXPECT_EQ(reader.shown().output(), "Once upon a time.\n\n[pause]");
    EXPECT_EQ(reader.shown().sleepCount, 0);
    EXPECT_EQ(reader.shown().keyPendingAfter, 1000 - 17);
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
    EXPECT_EQ(reader.shown().pausePrompt(), "Press a key.");
}

} // namespace
