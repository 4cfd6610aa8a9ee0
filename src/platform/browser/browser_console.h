#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/key_input.h"
#include "console/line_editor.h"
#include "console/sleep_cadence.h"
#include "platform/browser/browser_game_text.h"
#include "platform/browser/browser_terminal_output.h"
#include "platform/browser/page_keys.h"

// The streams of the page's terminal, built before the console that holds them.
struct BrowserStreams {
    explicit BrowserStreams(KeyInput::BeforeWaiting beforeWaiting)
        : keyboard(keys, std::move(beforeWaiting)) {}
    PageKeys keys;
    KeyInput keyboard;
    BrowserTerminalOutput outputBuffer;
    BrowserGameText gameText;
    std::istream typedText{&keyboard};
    std::ostream terminalText{&outputBuffer};
};

// The real console in a web page: the page's terminal (xterm) for text, broken between
// words at its width, ANSI escapes for clearing and colours, and the keys typed there:
// whole keys for key waits, and lines edited by the game (only text enters an answer),
// its echo drawn in the terminal. The browser's timers pace the typed-out texts. Every
// wait lets the page run on.
class BrowserConsole final : private BrowserStreams, public Console {
public:
    BrowserConsole();
    ~BrowserConsole() override;

    void clearScreen() override;
    void pause() override;
    void setColour(int colour) override;
    bool keyPending() override;
    void sleepMs(int milliseconds) override;
    int lineWidth() override;
    void finish(bool lastWordsStay) override;
    // The page offers a number pad for the next answer.
    void askingNumber(int low, int high) override;
    std::string outputFailure() override;

protected:
    // A replayed answer shows in the page's terminal as the echo of a typed one does, and
    // stays out of the game's transcript as typing does.
    bool showsTypedAnswers() override { return true; }
    void showTyping(std::string_view typed) override;
    // A screen reader reads the page's live region, which has the game's whole lines: the
    // terminal's rows are for the eye, broken between words.
    bool screenReadElsewhere() override { return true; }

private:
    // Shows the game's output before a wait.
    bool beforeWaiting();
    void showEcho(std::string_view echo);
    // Typing drawn after the game's text, which stays out of the game's own text.
    void drawTyping(std::string_view typed);
    void holdLineEnd();
    // Where the next edited line starts in the terminal.
    LineEditor::Window lineWindow();
    // After the terminal's width changed under an edited line: the screen is painted
    // again up to the line's start, and the line goes after it at the new width.
    std::optional<LineEditor::Window> lineWindowAfterResize();

    static constexpr double kShortestTimerMs = 4;
    static constexpr double kFrameMs = 16;
    SleepCadence cadence;
    SleepCadence::Clock::time_point lastYield{};
    // Where the last edited line started: after an empty one, the next starts there too.
    std::optional<LineEditor::Window> lastLineWindow;
    // A key pressed while text was being typed: it sped the text up, and it answers
    // the next key wait.
    bool keyPressedWhileTyping = false;
};
