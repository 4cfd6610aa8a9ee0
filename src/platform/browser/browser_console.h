#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <utility>

#include "console/console.h"
#include "console/sleep_cadence.h"
#include "platform/browser/browser_game_text.h"
#include "platform/browser/browser_line_input.h"
#include "platform/browser/browser_terminal_output.h"

// The streams of the page's terminal, built before the console that holds them.
struct BrowserStreams {
    explicit BrowserStreams(std::function<void()> lineTaken) : inputBuffer(std::move(lineTaken)) {}
    BrowserLineInput inputBuffer;
    BrowserTerminalOutput outputBuffer;
    BrowserGameText gameText;
    std::istream typedText{&inputBuffer};
    std::ostream terminalText{&outputBuffer};
};

// The real console in a web page: the page's terminal (xterm) for text, broken between
// words at its width, ANSI escapes for clearing and colours, the page's keys for key
// waits, and the browser's timers for the typed-out texts. Every wait lets the page
// run on.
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

protected:
    // A replayed answer shows in the page's terminal as the page's echo shows a typed one,
    // and stays out of the game's transcript as typing does.
    bool showsTypedAnswers() override { return true; }

private:
    static constexpr double kShortestTimerMs = 4;
    static constexpr double kFrameMs = 16;
    SleepCadence cadence;
    SleepCadence::Clock::time_point lastYield{};
};
