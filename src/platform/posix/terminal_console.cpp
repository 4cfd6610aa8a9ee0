#include "platform/posix/terminal_console.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "console/ansi_screen.h"
#include "console/background_query.h"
#include "console/input_ended.h"

namespace {

// How long a terminal that answers neither question about its background is waited for
// at the start. One that answers is done as soon as it has; answers slower than this
// (a remote line) come too late and are passed over.
constexpr std::chrono::milliseconds kLongestAnswerWait{100};

// A standard descriptor closed by whoever started the game would be handed to the
// next file the game opens (the save file would receive the screen). It is held open
// on /dev/null instead; true when it was closed.
bool holdIfClosed(int descriptor, int mode) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
        return false;
    }
    const int opened = ::open("/dev/null", mode);
    if (opened >= 0 && opened != descriptor) {
        ::dup2(opened, descriptor);
        ::close(opened);
    }
    return true;
}

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool terminalKnowsEscapes() {
    const char* term = std::getenv("TERM");
    return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

// The last line of a screen that holds more than blanks.
std::string_view lastWords(std::string_view screen) {
    while (!screen.empty()) {
        const std::size_t lineEnd = screen.find_last_of('\n');
        const std::size_t start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
        if (screen.find_first_not_of(" \r", start) != std::string_view::npos) {
            return screen.substr(start);
        }
        screen = screen.substr(0, start == 0 ? 0 : start - 1);
    }
    return screen;
}

} // namespace

TerminalConsole::TerminalConsole()
    : Console(inStream, outStream), screen(STDOUT_FILENO), keys(STDIN_FILENO),
      keyboard(keys, [this] { return beforeWaiting(); }), outStream(&screen), inStream(&keyboard),
      window(TerminalWindow::of(STDOUT_FILENO,
                                [this] { return signals && signals->takeWindowChanged(); })),
      inputIsTerminal(::isatty(STDIN_FILENO) == 1), outputIsTerminal(::isatty(STDOUT_FILENO) == 1),
      escapes(outputIsTerminal && terminalKnowsEscapes()),
      colours(escapes && !environmentSet("NO_COLOR")),
      editingLines(inputIsTerminal && outputIsTerminal) {
    holdIfClosed(STDIN_FILENO, O_RDONLY);
    if (holdIfClosed(STDOUT_FILENO, O_WRONLY)) {
        screen.fail(EBADF);
    }
    holdIfClosed(STDERR_FILENO, O_WRONLY);
    signals = std::make_unique<TerminalSignals>();
    keys.wakeOn(signals->wakeDescriptor());
    // The game's words as it wrote them, to break them again at a new width.
    wrap().copyTo(screen.saidText());
    if (editingLines) {
        // The game edits its lines itself, so the terminal stays in key mode throughout:
        // keys typed while the game talks are shown when a prompt takes them.
        keyboard.editLines([this](std::string_view echo) { showEcho(echo); },
                           [this] { holdLineEnd(); }, [this] { return lineWindow(); },
                           [this] { return lineWindowAfterResize(); });
        enterKeyMode();
        if (colours) {
            askBackground();
        }
    }
}

// The terminal answers as if typed, so only in key mode (nothing echoed) and only where
// the game reads the keys itself (the answers are taken out of them, here or later).
// Nearly every terminal answers at once; one that stays silent is given a moment.
void TerminalConsole::askBackground() {
    BackgroundQuery query;
    keyboard.hearReports([&query](std::string_view report) { query.take(report); });
    screen.ask(BackgroundQuery::kQuestion);
    const auto until = std::chrono::steady_clock::now() + kLongestAnswerWait;
    while (!query.answered()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !keys.readableWithin(static_cast<int>(left.count()))) {
            break;
        }
        keyboard.takeReports();
    }
    // An answer that comes later is passed over.
    keyboard.hearReports({});
    if (const auto background = query.background()) {
        accents.fitTo(*background);
    }
}

TerminalConsole::~TerminalConsole() {
    finish(false);
}

void TerminalConsole::finish(bool lastWordsStay) {
    if (finished) {
        return;
    }
    finished = true;
    wrap().release();
    leaveKeyMode();
    keys.wakeOn(-1);
    if (colourSet) {
        screen.endColour();
    }
    // The game's last screen stays on the terminal; a key prompt answered just before
    // the end is no longer true, so it goes, and the shell's prompt takes its line.
    const bool promptErased =
        escapes && lastWordsStay && pauseEndsScreen && screen.takeWords().empty();
    if (promptErased) {
        screen.control(kAnsiEraseLineAbove);
    }
    signals->colourShown(false);
    screen.flush();
    signals->lineLeftOpen(outputIsTerminal && !promptErased && !screen.atLineStart());
    signals->restore();
}

std::string TerminalConsole::outputFailure() {
    const int error = screen.failure();
    return error == 0 ? Console::outputFailure() : std::strerror(error);
}

bool TerminalConsole::beforeWaiting() {
    if (!readingKey) {
        // A line is read; a key that sped a text up has had its turn.
        keyPressedWhileTyping = false;
        if (!editingLines) {
            // Without the game's own editing, the terminal edits and echoes the line.
            leaveKeyMode();
        }
    }
    pauseEndsScreen = false;
    // The game's words are all out, and its colour ends where they do.
    wrap().release();
    screen.settle();
    return showOutput();
}

bool TerminalConsole::showOutput() {
    wrap().release();
    repaintIfResumed();
    const bool shown = screen.flush();
    signals->lineLeftOpen(outputIsTerminal && !screen.atLineStart());
    // Every wait is in the game's own settings, whatever changed them meanwhile.
    signals->keepGameSettings();
    return shown;
}

void TerminalConsole::repaintIfResumed() {
    if (!signals->takeResumed() || !outputIsTerminal) {
        return;
    }
    // The screen is painted again from what was said, held words included.
    wrap().release();
    if (runningTranscript()) {
        // A screen reader has read all the rest: only the line the game waits on is said
        // again, after a blank line, below whatever the shell said meanwhile.
        screen.control("\n");
        screen.control(lastWords(screen.screenText()));
        return;
    }
    // A line end held after an empty line stays held: the prompt is painted where it was.
    // The window is erased in the terminal's own background; the colour goes on with the
    // next words.
    screen.paintAgain(escapes ? kAnsiClearScreen : "\n", lineWidth());
}

void TerminalConsole::clearScreen() {
    wrap().release();
    screen.newScreen();
    if (escapes) {
        screen.control(kAnsiClearScreen);
    } else if (outputIsTerminal) {
        screen.control("\n");
    }
    wrap().lineStarts();
}

void TerminalConsole::showBeside(std::string_view text) {
    wrap().release();
    screen.prompt(text);
    wrap().noteShown(text);
}

void TerminalConsole::pause() {
    if (screen.failure() != 0) {
        throw InputEnded();
    }
    wrap().release();
    screen.takeWords();
    // The terminal is made ready before the prompt shows: a key pressed the moment it
    // appears must not be echoed.
    if (inputIsTerminal) {
        enterKeyMode();
    }
    showBeside(pausePrompt());
    if (inputIsTerminal) {
        // The key that sped the typed text up is still pending: it is this wait's answer.
        const bool gotKey = keyPressedWhileTyping ? showOutput() : readFreshKey();
        keyPressedWhileTyping = false;
        if (!editingLines) {
            leaveKeyMode();
        }
        if (!gotKey) {
            throw InputEnded();
        }
    }
    showBeside("\n");
    pauseEndsScreen = true;
}

bool TerminalConsole::readFreshKey() {
    readingKey = true;
    const bool gotKey = keyboard.readKey();
    readingKey = false;
    return gotKey;
}

void TerminalConsole::setColour(int colour) {
    if (colours) {
        wrap().release();
        colourSet = true;
        screen.colour(accents.escape(colour), accents.paintsBackground(colour));
        signals->colourShown(true);
    }
}

bool TerminalConsole::keyPending() {
    if (screen.failure() != 0) {
        throw InputEnded();
    }
    repaintIfResumed();
    if (!inputIsTerminal) {
        // A pipe or a file never waits on a key: anything to read, or its end, counts.
        return keyboard.readable();
    }
    if (keyPressedWhileTyping) {
        return true;
    }
    enterKeyMode();
    if (keyboard.readable()) {
        // The whole key is taken now, so no tail of it is left for a later prompt.
        readFreshKey();
        keyPressedWhileTyping = true;
    }
    return keyPressedWhileTyping;
}

void TerminalConsole::sleepMs(int milliseconds) {
    // A sleep is a wait: what was typed so far is shown first.
    if (!showOutput()) {
        throw InputEnded();
    }
    cadence.sleep(milliseconds);
}

void TerminalConsole::showTyping(std::string_view typed) {
    // As the line editor shows a line typed here: an empty one leaves the prompt in place.
    if (typed == "\n") {
        holdLineEnd();
    } else {
        showEcho(typed);
    }
}

void TerminalConsole::showEcho(std::string_view echo) {
    wrap().release();
    screen.echo(echo);
    wrap().noteShown(echo);
}

void TerminalConsole::holdLineEnd() {
    wrap().release();
    screen.holdLineEnd();
    // Whatever the game shows next starts after the held line end.
    wrap().noteShown("\n");
}

LineEditor::Window TerminalConsole::lineWindow() {
    // Without escapes the line editor moves the cursor by backspaces only.
    const int width = escapes ? lineWidth() : 0;
    // After an empty line the prompt is where it was, and so is the next line.
    if (!screen.holdsLineEnd() || !lastLineWindow || lastLineWindow->width != width) {
        lastLineWindow = LineEditor::Window{screen.column(width), width};
    }
    screen.lineStarts();
    return *lastLineWindow;
}

// A terminal that reflows its lines on a resize moves them where the line editor cannot
// know, and one that does not cuts them: with the width changed under a line being
// edited, the screen is painted again up to the line's prompt, and the line after it.
std::optional<LineEditor::Window> TerminalConsole::lineWindowAfterResize() {
    if (!signals->takeResized() || !escapes || runningTranscript() || !lastLineWindow) {
        return std::nullopt;
    }
    const int width = lineWidth();
    if (width == lastLineWindow->width) {
        return std::nullopt;
    }
    screen.forgetLine();
    screen.paintAgain(kAnsiClearScreen, width);
    lastLineWindow = LineEditor::Window{screen.column(width), width};
    return lastLineWindow;
}

int TerminalConsole::lineWidth() {
    return outputIsTerminal ? window.width() : 0;
}

int TerminalConsole::errorLineWidth() {
    return ::isatty(STDERR_FILENO) == 1 ? TerminalWindow::widthOf(STDERR_FILENO) : 0;
}

void TerminalConsole::enterKeyMode() {
    const termios* found = signals->originalSettings();
    if (found == nullptr || inKeyMode) {
        return;
    }
    struct termios keyMode = *found;
    keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyMode.c_cc[VMIN] = 1;
    keyMode.c_cc[VTIME] = 0;
    signals->playIn(keyMode);
    inKeyMode = true;
}

void TerminalConsole::leaveKeyMode() {
    const termios* found = signals->originalSettings();
    if (inKeyMode && found != nullptr) {
        signals->playIn(*found);
    }
    inKeyMode = false;
}
