#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/input.h"
#include "console/screen_reader_console.h"
#include "console/typewriter.h"
#include "platform/windows/windows_console.h"
#include "replay/replay_playback.h"
#include "replay/replay_reader.h"
#include "screens/screen_reader_presenter.h"

namespace {

// These tests need a real console: under wine, one run on a pseudo-terminal (the
// suite's windows.console test does that). Elsewhere they are skipped.
class WindowsConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        DWORD mode = 0;
        if (::GetConsoleMode(output, &mode) == 0 || ::GetConsoleMode(input, &mode) == 0) {
            // The run meant for them must not pass by skipping them.
            if (std::getenv("ANGELSEAL_NEEDS_CONSOLE") != nullptr) {
                FAIL() << "standard input and output are not a console";
            }
            GTEST_SKIP() << "standard input and output are not a console";
        }
        ::FlushConsoleInputBuffer(input);
    }
    void TearDown() override { ::FlushConsoleInputBuffer(input); }

    WORD attributes() const {
        CONSOLE_SCREEN_BUFFER_INFO screen{};
        ::GetConsoleScreenBufferInfo(output, &screen);
        return screen.wAttributes;
    }
    // One key press and its release, as the keyboard sends them.
    void press(WORD virtualKey, WORD scanCode, char character, DWORD state = 0) {
        INPUT_RECORD records[2]{};
        for (int i = 0; i < 2; ++i) {
            auto& key = records[i].Event.KeyEvent;
            records[i].EventType = KEY_EVENT;
            key.bKeyDown = i == 0;
            key.wRepeatCount = 1;
            key.wVirtualKeyCode = virtualKey;
            key.wVirtualScanCode = scanCode;
            key.uChar.AsciiChar = character;
            key.dwControlKeyState = state;
        }
        DWORD written = 0;
        ASSERT_NE(::WriteConsoleInputW(input, records, 2, &written), 0);
    }
    // A character the keyboard types without a key of its own (an input method, a
    // character map): its code unit alone.
    void typeUnit(wchar_t unit) {
        INPUT_RECORD record{};
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent.bKeyDown = TRUE;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.uChar.UnicodeChar = unit;
        DWORD written = 0;
        ASSERT_NE(::WriteConsoleInputW(input, &record, 1, &written), 0);
    }
    void pressKey(WORD virtualKey, WORD scanCode, DWORD state = ENHANCED_KEY) {
        press(virtualKey, scanCode, 0, state);
    }
    void type(const std::string& text) {
        for (const char character : text) {
            if (character == '\n') {
                press(VK_RETURN, 0x1C, '\r');
            } else {
                press(static_cast<WORD>(::VkKeyScanA(character) & 0xFF), 0, character);
            }
        }
    }
    std::unique_ptr<WindowsConsole> makeConsole() { return std::make_unique<WindowsConsole>(); }
    std::string readLine(Console& console) {
        std::string line;
        std::getline(console.in(), line);
        return line;
    }
    // The columns of the console window.
    int windowColumns() const {
        CONSOLE_SCREEN_BUFFER_INFO screen{};
        ::GetConsoleScreenBufferInfo(output, &screen);
        return screen.srWindow.Right - screen.srWindow.Left + 1;
    }
    // The rows of the console window, as the player sees them, trailing blanks cut.
    std::vector<std::string> visibleRows() const {
        CONSOLE_SCREEN_BUFFER_INFO screen{};
        ::GetConsoleScreenBufferInfo(output, &screen);
        std::vector<std::string> rows;
        for (SHORT row = screen.srWindow.Top; row <= screen.srWindow.Bottom; ++row) {
            std::string text(static_cast<std::size_t>(screen.dwSize.X), ' ');
            DWORD read = 0;
            ::ReadConsoleOutputCharacterA(output, text.data(), static_cast<DWORD>(text.size()),
                                          COORD{0, row}, &read);
            text.resize(text.find_last_not_of(' ') + 1);
            rows.push_back(text);
        }
        return rows;
    }
    // A row of the console's buffer as the console holds it: its UTF-16 units, trailing
    // blanks cut.
    std::wstring rowUnits(SHORT row) const {
        CONSOLE_SCREEN_BUFFER_INFO screen{};
        ::GetConsoleScreenBufferInfo(output, &screen);
        std::wstring text(static_cast<std::size_t>(screen.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(output, text.data(), static_cast<DWORD>(text.size()),
                                      COORD{0, row}, &read);
        text.resize(text.find_last_not_of(L' ') + 1);
        return text;
    }
    COORD cursorAt() const {
        CONSOLE_SCREEN_BUFFER_INFO screen{};
        ::GetConsoleScreenBufferInfo(output, &screen);
        return screen.dwCursorPosition;
    }
    // The window's rows: the given ones, then blank ones.
    std::vector<std::string> screenOf(std::vector<std::string> rows) const {
        rows.resize(visibleRows().size());
        return rows;
    }

    HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
};

TEST_F(WindowsConsoleTest, SetsTheGamesColoursAndPutsTheOriginalBack) {
    const WORD original = attributes();
    const UINT originalCodePage = ::GetConsoleOutputCP();
    {
        const auto console = makeConsole();
        for (const int colour :
             {Console::BrightWhite, Console::BrightCyan, Console::BrightMagenta}) {
            console->setColour(colour);
            EXPECT_EQ(attributes(), colour);
        }
        EXPECT_EQ(::GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
    }
    EXPECT_EQ(attributes(), original);
    EXPECT_EQ(::GetConsoleOutputCP(), originalCodePage);
}

TEST_F(WindowsConsoleTest, ClearingBlanksTheScreenAndTakesTheCursorHome) {
    const auto console = makeConsole();
    DWORD written = 0;
    ::WriteConsoleW(output, L"Angel Seal", 10, &written, nullptr);
    console->clearScreen();
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    ASSERT_NE(::GetConsoleScreenBufferInfo(output, &screen), 0);
    EXPECT_EQ(screen.dwCursorPosition.X, 0);
    EXPECT_EQ(screen.dwCursorPosition.Y, 0);
    std::wstring cells(static_cast<std::size_t>(screen.dwSize.X) * 2, L'?');
    DWORD read = 0;
    ASSERT_NE(::ReadConsoleOutputCharacterW(output, cells.data(), static_cast<DWORD>(cells.size()),
                                            COORD{0, 0}, &read),
              0);
    EXPECT_EQ(cells.substr(0, read), std::wstring(read, L' '));
}

TEST_F(WindowsConsoleTest, AnArrowKeyAnswersOneKeyWait) {
    const auto console = makeConsole();
    press(VK_UP, 0x48, 0, ENHANCED_KEY);
    press('A', 0x1E, 'a');
    console->pause();
    type("\n");
    EXPECT_EQ(readLine(*console), "a");
}

// The pending key stays for the key wait, never for a line.
TEST_F(WindowsConsoleTest, APendingKeyStaysForTheNextKeyWait) {
    const auto console = makeConsole();
    EXPECT_FALSE(console->keyPending());
    press('A', 0x1E, 'a');
    EXPECT_TRUE(console->keyPending());
    EXPECT_TRUE(console->keyPending());
    console->pause();
    type("b\n");
    EXPECT_EQ(readLine(*console), "b");
}

TEST_F(WindowsConsoleTest, ControlCharactersTypedAtALineNeverEnterIt) {
    const auto console = makeConsole();
    press('A', 0x1E, 'A', SHIFT_PRESSED);
    press(VK_TAB, 0x0F, '\t');
    type("ri");
    press('B', 0x30, 0x02, LEFT_CTRL_PRESSED);
    type("a\n");
    EXPECT_EQ(readLine(*console), "Aria");
}

TEST_F(WindowsConsoleTest, KeysThatAreNoTextNeverEnterALine) {
    struct Key {
        WORD virtualKey;
        WORD scanCode;
        DWORD state;
    };
    const Key keys[] = {
        {VK_ESCAPE, 0x01, 0},
        {VK_LEFT, 0x4B, ENHANCED_KEY},
        {VK_RIGHT, 0x4D, ENHANCED_KEY},
        {VK_HOME, 0x47, ENHANCED_KEY},
        {VK_END, 0x4F, ENHANCED_KEY},
        {VK_INSERT, 0x52, ENHANCED_KEY},
        {VK_F10, 0x44, 0},
        {VK_F11, 0x57, 0},
        {VK_F12, 0x58, 0},
    };
    const auto console = makeConsole();
    for (const Key& key : keys) {
        press(key.virtualKey, key.scanCode, 0, key.state);
    }
    type("Aria\n");
    EXPECT_EQ(readLine(*console), "Aria");
}

TEST_F(WindowsConsoleTest, TheKeyThatHurriedATypedTextAnswersTheWaitAfterIt) {
    const auto console = makeConsole();
    type("x");
    ASSERT_TRUE(console->keyPending());
    type("Aria\n");
    console->pause();
    // What was typed after the hurrying key is left for the name prompt.
    EXPECT_EQ(readLine(*console), "Aria");
}

// A console whose key wait first runs `beforeWait` (the test notes what the player sees
// and whether a key is already waiting, then types), then waits as the real one does.
class WatchedWaitConsole final : public WindowsConsole {
public:
    explicit WatchedWaitConsole(std::function<void()> beforeWait)
        : beforeWait(std::move(beforeWait)) {}
    void pause() override {
        out() << std::flush;
        beforeWait();
        WindowsConsole::pause();
    }

private:
    std::function<void()> beforeWait;
};

TEST_F(WindowsConsoleTest, ARefusedAnswerStaysUntilAFreshKeyAndWhatIsTypedAfterItIsTheNextAnswer) {
    struct Case {
        const char* routine;
        std::function<int(Console&)> read;
        const char* refused;
        const char* prompt;
    };
    const Case cases[] = {
        {"readChoice", [](Console& c) { return readChoice(c, 9, "~~~ Main Menu ~~~\n"); }, "12\n",
         " - Choice: "},
        {"readChoice", [](Console& c) { return readChoice(c, 9, "~~~ Main Menu ~~~\n"); }, "abc\n",
         " - Choice: "},
        {"readChoiceFromOne",
         [](Console& c) { return readChoiceFromOne(c, 2, "~~~ Main Menu ~~~\n"); }, "0\n",
         " - Choice: "},
        {"readItemIndexOrCancel",
         [](Console& c) { return readItemIndexOrCancel(c, 4, "~~~ Main Menu ~~~\n"); }, "-2\n",
         " - Item Index: "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.routine) + " refusing " + test.refused);
        std::vector<std::string> screenAtWait;
        bool keyAlreadyWaiting = true;
        WatchedWaitConsole console([&] {
            screenAtWait = visibleRows();
            DWORD events = 0;
            ::GetNumberOfConsoleInputEvents(input, &events);
            keyAlreadyWaiting = events != 0;
            type("q1\n");
        });
        console.clearScreen();
        type(test.refused);
        EXPECT_EQ(test.read(console), 1);
        EXPECT_FALSE(keyAlreadyWaiting) << "the rest of the refused line answered the wait";
        EXPECT_EQ(screenAtWait, screenOf({"Not a valid input.  Try again"}));
        EXPECT_EQ(visibleRows(),
                  screenOf({"", "~~~ Main Menu ~~~", std::string(test.prompt) + "1"}));
        EXPECT_FALSE(console.keyPending());
    }
}

// The screen-reader mode on the console window: one running transcript, as on a
// terminal. Nothing is cleared, the question comes before its options, and a refused
// answer says the range and the question again.
TEST_F(WindowsConsoleTest, TheScreenReaderModeKeepsOneRunningTranscript) {
    int waits = 0;
    auto platform =
        std::make_unique<WatchedWaitConsole>([&] { type(++waits == 1 ? "k" : "k3\n"); });
    platform->clearScreen();
    ScreenReaderConsole console(std::move(platform));
    ScreenReaderPresenter presenter(console);
    typeText(console, "The story begins.", 0);
    console.out() << "\n";
    console.pause();
    console.clearScreen();
    type("12\n");
    EXPECT_EQ(presenter.ask(StoreChoice{40}), 3);
    EXPECT_EQ(visibleRows(),
              screenOf({"The story begins.", "Press a key.", "", "Gregor's store, 1 to 3. Gold 40.",
                        "1 Buy an item.", "2 Sell an item.", "3 Leave.", "Choice: 12",
                        "Not a valid input. Type a number from 1 to 3.", "Press a key.",
                        "Gregor's store, 1 to 3. Gold 40.", "1 Buy an item.", "2 Sell an item.",
                        "3 Leave.", "Choice: 3"}));
}

// A replayed answer shows where the game takes it, as the console's echo shows typing.
TEST_F(WindowsConsoleTest, AReplayShowsEachAnswerWhereTheGameTakesIt) {
    const auto console = makeConsole();
    console->clearScreen();
    const Replay replay =
        *readReplay("angelseal replay 1\ngame 1.0.0\nseed 1\nsave none\nl 3\n").replay;
    ReplayPlayback playback(*console, replay, ReplayPace{true, 1.0});
    playback.out() << " - Choice: " << std::flush;
    int choice = 0;
    playback.in() >> choice;
    EXPECT_EQ(choice, 3);
    playback.out() << "You've leveled up!\n" << std::flush;
    EXPECT_EQ(visibleRows(), screenOf({" - Choice: 3", "You've leveled up!"}));
}

TEST_F(WindowsConsoleTest, TypedTextsBreakBetweenWordsWithinTheWindow) {
    const auto console = makeConsole();
    console->clearScreen();
    const int width = windowColumns();
    ASSERT_GT(width, 20);
    // "bcdef" would end past the window's last column.
    const std::string start(static_cast<std::size_t>(width - 4), 'a');
    typeText(*console, start + " bcdef ghi", 0);
    EXPECT_EQ(visibleRows(), screenOf({start, "bcdef ghi"}));
}

// Every text of the game breaks between words, not only the typed ones, and the wrap
// knows the line the console's echo of an answer ended.
TEST_F(WindowsConsoleTest, EveryTextBreaksBetweenWordsAfterATypedAnswer) {
    const auto console = makeConsole();
    console->clearScreen();
    const int width = windowColumns();
    ASSERT_GT(width, 20);
    console->out() << "Name: " << std::flush;
    type("Bob\n");
    EXPECT_EQ(readLine(*console), "Bob");
    const std::string start(static_cast<std::size_t>(width - 4), 'a');
    console->out() << start << " bcdef ghi\n" << std::flush;
    EXPECT_EQ(visibleRows(), screenOf({"Name: Bob", start, "bcdef ghi"}));
}

// Lines are edited by the game's own line editor: by the characters a player sees, in
// the window's cells, and the window shows the answer the game gets.
TEST_F(WindowsConsoleTest, TheLineEditorShowsTheAnswerTheGameGets) {
    const auto console = makeConsole();
    console->clearScreen();
    type("Bob");
    pressKey(VK_LEFT, 0x4B);
    pressKey(VK_LEFT, 0x4B);
    press(VK_BACK, 0x0E, '\b', 0);
    type("X");
    pressKey(VK_END, 0x4F);
    type("!\n");
    EXPECT_EQ(readLine(*console), "Xob!");
    EXPECT_EQ(visibleRows(), screenOf({"Xob!"}));
}

TEST_F(WindowsConsoleTest, TheLineEditorTakesWholeCharactersOfEveryScript) {
    const auto console = makeConsole();
    console->clearScreen();
    console->out() << "Name: " << std::flush;
    // Zoë日本語 (the ë as e and its combining mark), then Left Left Backspace; a grinning
    // face (a surrogate pair) and Ctrl-Z taken for nothing in a line.
    for (const wchar_t unit : std::wstring(L"Zoe\u0308\u65e5\u672c\u8a9e")) {
        typeUnit(unit);
    }
    pressKey(VK_LEFT, 0x4B);
    pressKey(VK_LEFT, 0x4B);
    press(VK_BACK, 0x0E, '\b', 0);
    typeUnit(L'\xd83d');
    typeUnit(L'\xde00');
    type("\n");
    EXPECT_EQ(readLine(*console), "Zoe\xcc\x88\xf0\x9f\x98\x80\xe6\x9c\xac\xe8\xaa\x9e");
    // In the console window's own cells for the characters (wine's: one per UTF-16 unit).
    EXPECT_EQ(rowUnits(0), L"Name: Zoe\u0308\xd83d\xde00\u672c\u8a9e");
}

// The game's own lines reach the window as the echo of typing does, in the console's
// UTF-16: names in every script show as typed, whether a line comes whole or, as a typed
// text does, a byte at a time.
TEST_F(WindowsConsoleTest, TheGamesLinesShowEveryScriptAsTyped) {
    const auto console = makeConsole();
    console->clearScreen();
    const std::string name = "Zo\xc3\xab \xc3\x91"
                             "and\xc3\xba \xe6\x9d\x8e \xf0\x9f\x98\x80";
    console->out() << "-- Current Character: " << name << " (Num): 1 / 1 --\n" << std::flush;
    typeText(*console, "- Name: " + name + "\n", 0);
    EXPECT_EQ(
        rowUnits(0),
        L"-- Current Character: Zo\u00eb \u00d1and\u00fa \u674e \xd83d\xde00 (Num): 1 / 1 --");
    EXPECT_EQ(rowUnits(1), L"- Name: Zo\u00eb \u00d1and\u00fa \u674e \xd83d\xde00");
}

TEST_F(WindowsConsoleTest, CtrlZOnAnEmptyLineEndsTheInput) {
    const auto console = makeConsole();
    type("a");
    press(VK_BACK, 0x0E, '\b', 0);
    press('Z', 0x2C, 0x1a, LEFT_CTRL_PRESSED);
    std::string line;
    EXPECT_FALSE(std::getline(console->in(), line));
}

TEST_F(WindowsConsoleTest, ALineLongerThanTheWindowIsTakenWhole) {
    const auto console = makeConsole();
    console->clearScreen();
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    ASSERT_NE(::GetConsoleScreenBufferInfo(output, &screen), 0);
    const auto width = static_cast<std::size_t>(screen.srWindow.Right - screen.srWindow.Left + 1);
    std::string letters;
    for (std::size_t at = 0; at < width + 5; ++at) {
        letters += static_cast<char>('a' + at % 26);
    }
    type(letters);
    pressKey(VK_HOME, 0x47);
    type("X\n");
    const std::string answer = "X" + letters;
    EXPECT_EQ(readLine(*console), answer);
    EXPECT_EQ(visibleRows(), screenOf({answer.substr(0, width), answer.substr(width)}));
}

// Edits of an answer longer than the window go back over the window's edge, and the
// window shows the answer the game gets.
TEST_F(WindowsConsoleTest, EditsGoBackOverTheWindowsEdge) {
    const auto console = makeConsole();
    console->clearScreen();
    const int width = windowColumns();
    console->out() << "Name: " << std::flush;
    std::string letters;
    for (int at = 0; at < width + 10; ++at) {
        letters += static_cast<char>('a' + at % 26);
    }
    type(letters);
    // Back over the edge, and the letter before the cursor out.
    for (int key = 0; key < 16; ++key) {
        pressKey(VK_LEFT, 0x4B);
    }
    press(VK_BACK, 0x0E, '\b', 0);
    pressKey(VK_HOME, 0x47);
    type("X");
    pressKey(VK_END, 0x4F);
    type("Y\n");
    std::string answer = "X" + letters + "Y";
    answer.erase(answer.size() - 1 - 17, 1);
    EXPECT_EQ(readLine(*console), answer);
    const std::string shown = "Name: " + answer;
    const auto columns = static_cast<std::size_t>(width);
    EXPECT_EQ(visibleRows(), screenOf({shown.substr(0, columns), shown.substr(columns)}));
    EXPECT_EQ(cursorAt().X, 0);
    EXPECT_EQ(cursorAt().Y, 2);
}

// An empty line is no answer, and the prompt stays where it is, however often Enter
// comes: the game's next words start on the line after it.
TEST_F(WindowsConsoleTest, AnEmptyLineLeavesThePromptWhereItIs) {
    const auto console = makeConsole();
    console->clearScreen();
    console->out() << " - Choice: " << std::flush;
    type(std::string(12, '\n'));
    for (int line = 0; line < 12; ++line) {
        EXPECT_EQ(readLine(*console), "");
    }
    EXPECT_EQ(visibleRows(), screenOf({" - Choice:"}));
    EXPECT_EQ(cursorAt().X, 11);
    console->out() << "Not a valid input.\n - Choice: " << std::flush;
    type("\n3\n");
    EXPECT_EQ(readLine(*console), "");
    EXPECT_EQ(readLine(*console), "3");
    console->out() << "You've leveled up!\n" << std::flush;
    EXPECT_EQ(visibleRows(),
              screenOf({" - Choice:", "Not a valid input.", " - Choice: 3", "You've leveled up!"}));
}

// With the game's output in a file, the typing is shown in the console window itself, so
// the player does not type blind, and none of it goes into the file.
TEST_F(WindowsConsoleTest, WithOutputInAFileTheTypingShowsInTheConsoleWindow) {
    const auto console = makeConsole();
    console->clearScreen();
    char folder[MAX_PATH]{};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "angelseal-echo-test.txt";
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, file);
    {
        const auto redirected = makeConsole();
        type("Zed");
        press(VK_BACK, 0x0E, '\b', 0);
        type("a\n");
        EXPECT_EQ(readLine(*redirected), "Zea");
    }
    ::SetStdHandle(STD_OUTPUT_HANDLE, output);
    LARGE_INTEGER size{};
    ::GetFileSizeEx(file, &size);
    ::CloseHandle(file);
    EXPECT_EQ(size.QuadPart, 0);
    EXPECT_EQ(visibleRows(), screenOf({"Zea"}));
    EXPECT_EQ(cursorAt().X, 0);
    EXPECT_EQ(cursorAt().Y, 1);
}

} // namespace
