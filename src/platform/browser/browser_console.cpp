#include "platform/browser/browser_console.h"

#include <chrono>

#include <emscripten.h>

#include "console/ansi_colour.h"
#include "console/ansi_screen.h"
#include "console/input_ended.h"

// clang-format off
// Waits for one key without echo; the page keeps the save folder stored first.
// Negative when the page has no more keys to give.
EM_ASYNC_JS(int, angelseal_read_key, (), { return await Module.angelsealPage.readKey(); });

EM_JS(int, angelseal_key_pending, (), { return Module.angelsealPage.keyPending() ? 1 : 0; });

EM_JS(void, angelseal_asking_number, (int low, int high),
      { Module.angelsealPage.askingNumber(low, high); });

// The terminal's width in columns, now.
EM_JS(int, angelseal_terminal_columns, (), { return Module.angelsealPage.columns(); });

// The game is over: the page stores the save folder and says what the player can do.
EM_JS(void, angelseal_console_closed, (), { Module.angelsealPage.closed(); });
// clang-format on

BrowserConsole::BrowserConsole()
    : BrowserStreams([this] { wrap().noteShown("\n"); }), Console(typedText, terminalText) {
    wrap().copyTo(&gameText);
}

BrowserConsole::~BrowserConsole() {
    out() << std::flush;
    outputBuffer.sendControl(kAnsiResetColour);
    angelseal_console_closed();
}

void BrowserConsole::clearScreen() {
    out() << std::flush;
    outputBuffer.sendControl("\x1b[H\x1b[2J\x1b[3J");
    wrap().lineStarts();
}

// A key that hurried a typed text is still waiting, and answers this wait.
void BrowserConsole::pause() {
    out() << pausePrompt() << std::flush;
    if (angelseal_read_key() < 0) {
        throw InputEnded();
    }
    out() << "\n" << std::flush;
}

void BrowserConsole::setColour(int colour) {
    out() << std::flush;
    outputBuffer.sendControl(ansiColourEscape(colour));
}

void BrowserConsole::askingNumber(int low, int high) {
    out() << std::flush;
    angelseal_asking_number(low, high);
}

bool BrowserConsole::keyPending() {
    out() << std::flush;
    return angelseal_key_pending() != 0;
}

void BrowserConsole::finish(bool lastWordsStay) {
    out() << std::flush;
    if (lastWordsStay) {
        // The key prompt of the last wait, answered, gives its line to the page's word
        // that the game has ended.
        outputBuffer.sendControl(kAnsiEraseLineAbove);
    }
}

int BrowserConsole::lineWidth() {
    return angelseal_terminal_columns();
}

void BrowserConsole::sleepMs(int milliseconds) {
    // A page's timers wake a few milliseconds late at best, so short sleeps add up and
    // are slept together, each wake-up a fixed time after the previous one (as in the
    // terminal): the typed text keeps its pace, and the page still draws every frame.
    out() << std::flush;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    const auto now = SleepCadence::Clock::now();
    const double ahead = Milliseconds(cadence.wakeAfter(now, milliseconds) - now).count();
    if (ahead >= kShortestTimerMs || Milliseconds(now - lastYield).count() >= kFrameMs) {
        emscripten_sleep(ahead > 0 ? static_cast<unsigned>(ahead) : 0);
        lastYield = SleepCadence::Clock::now();
    }
}
