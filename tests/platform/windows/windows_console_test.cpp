#include <gtest/gtest.h>

#include <windows.h>

#include <conio.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/windows/windows_console.h"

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
    std::unique_ptr<WindowsConsole> makeConsole() { return std::make_unique<WindowsConsole>(); }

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
    ASSERT_NE(::_kbhit(), 0);
    EXPECT_EQ(::_getch(), 'a');
}

TEST_F(WindowsConsoleTest, APendingKeyStaysUnread) {
    const auto console = makeConsole();
    EXPECT_FALSE(console->keyPending());
    press('A', 0x1E, 'a');
    EXPECT_TRUE(console->keyPending());
    EXPECT_EQ(::_getch(), 'a');
}

} // namespace
