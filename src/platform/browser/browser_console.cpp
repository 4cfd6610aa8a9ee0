#include "platform/browser/browser_console.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <emscripten.h>

#include "console/ansi_colour.h"
#include "console/ansi_screen.h"
#include "console/input_ended.h"

namespace {

// The page's terminal cleared, its scroll-back too.
constexpr std::string_view kClearTerminal = "\x1b[H\x1b[2J\x1b[3J";

} // namespace

// clang-format off
// The game waits for a line (1) or a key (0): the page stores the save folder, then
// says so.
EM_ASYNC_JS(void, angelseal_wait_starts, (int forLine),
            { await Module.angelsealPage.waitStarts(forLine ? 'line' : 'key'); });

// The wait is answered: by the line (its bytes, line end included), or by a key (null).
EM_JS(void, angelseal_wait_served, (const char* line, int length),
      { Module.angelsealPage.served(line ? UTF8ToString(line, length) : null); });

// The line editor's echo has gone to the terminal.
EM_JS(void, angelseal_echo_sent, (), { Module.angelsealPage.echoSent(); });

// A replayed answer is shown where the game takes it (its bytes, line end included).
EM_JS(void, angelseal_answer_shown, (const char* bytes, int length),
      { Module.angelsealPage.answerShown(UTF8ToString(bytes, length)); });

EM_JS(void, angelseal_asking_number, (int low, int high),
      { Module.angelsealPage.askingNumber(low, high); });

// The terminal's width in columns, now.
EM_JS(int, angelseal_terminal_columns, (), { return Module.angelsealPage.columns(); });

// The game is over: the page stores the save folder and says what the player can do.
EM_JS(void, angelseal_console_closed, (), { Module.angelsealPage.closed(); });
// clang-format on

BrowserConsole::BrowserConsole()
    : BrowserStreams([this] { return beforeWaiting(); }), Console(typedText, terminalText) {
    wrap().copyTo(&gameText);
    keyboard.editLines([this](std::string_view echo) { showEcho(echo); }, [this] { holdLineEnd(); },
                       [this] { return lineWindow(); }, [this] { return lineWindowAfterResize(); });
    keyboard.followLines([] { angelseal_wait_starts(1); },
                         [](std::string_view line) {
                             const std::string text(line);
                             angelseal_wait_served(text.c_str(), static_cast<int>(text.size()));
                         });
}

bool BrowserConsole::beforeWaiting() {
    out() << std::flush;
    return true;
}

void BrowserConsole::showTyping(std::string_view typed) {
    // As the line editor shows a line typed here: an empty one leaves the prompt in place.
    if (typed == "\n") {
        holdLineEnd();
    } else {
        drawTyping(typed);
    }
    const std::string text(typed);
    angelseal_answer_shown(text.c_str(), static_cast<int>(text.size()));
}

void BrowserConsole::showEcho(std::string_view echo) {
    drawTyping(echo);
    angelseal_echo_sent();
}

void BrowserConsole::drawTyping(std::string_view typed) {
    wrap().release();
    outputBuffer.echo(typed);
    wrap().noteShown(typed);
}

void BrowserConsole::holdLineEnd() {
    wrap().release();
    outputBuffer.holdLineEnd();
    // Whatever the game shows next starts after the held line end.
    wrap().noteShown("\n");
}

LineEditor::Window BrowserConsole::lineWindow() {
    const int width = lineWidth();
    // After an empty line the prompt is where it was, and so is the next line; the
    // terminal has moved it to its new width if that changed meanwhile.
    if (!outputBuffer.holdsLineEnd() || !lastLineWindow) {
        lastLineWindow = LineEditor::Window{wrap().column(), width};
    } else if (lastLineWindow->width != width) {
        lastLineWindow = LineEditor::Window{outputBuffer.column(width), width};
    }
    outputBuffer.lineStarts();
    return *lastLineWindow;
}

std::optional<LineEditor::Window> BrowserConsole::lineWindowAfterResize() {
    const int width = lineWidth();
    // A running transcript shows nothing again that a screen reader has read.
    if (runningTranscript() || !lastLineWindow || width == lastLineWindow->width) {
        return std::nullopt;
    }
    outputBuffer.forgetLine();
    outputBuffer.paintAgain(kClearTerminal);
    lastLineWindow = LineEditor::Window{outputBuffer.column(width), width};
    return lastLineWindow;
}

BrowserConsole::~BrowserConsole() {
    out() << std::flush;
    outputBuffer.sendControl(kAnsiResetColour);
    angelseal_console_closed();
}

void BrowserConsole::clearScreen() {
    out() << std::flush;
    outputBuffer.sendControl(kClearTerminal);
    outputBuffer.newScreen();
    wrap().lineStarts();
}

// A key that hurried a typed text is still waiting, and answers this wait.
void BrowserConsole::pause() {
    out() << pausePrompt() << std::flush;
    angelseal_wait_starts(0);
    const bool gotKey = keyPressedWhileTyping || keyboard.readKey();
    keyPressedWhileTyping = false;
    if (!gotKey) {
        throw InputEnded();
    }
    angelseal_wait_served(nullptr, 0);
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
    if (!keyPressedWhileTyping && keyboard.readable()) {
        // The whole key is taken now, so no tail of it is left for a later prompt.
        keyPressedWhileTyping = keyboard.readKey();
    }
    return keyPressedWhileTyping;
}

void BrowserConsole::finish(bool lastWordsStay) {
    out() << std::flush;
    if (lastWordsStay) {
        // The key prompt of the last wait, answered, gives its line to the page's word
        // that the game has ended.
        outputBuffer.sendControl(kAnsiEraseLineAbove);
    }
}

std::string BrowserConsole::outputFailure() {
    return outputBuffer.ranOutOfMemory() ? "out of memory" : Console::outputFailure();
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
