#include "platform/posix/terminal_console.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "console/ansi_colour.h"
#include "console/input_ended.h"

namespace {

// The alternate screen, with the cursor at its top (it keeps the row it had otherwise).
constexpr std::string_view kEnterGameScreen = "\x1b[?1049h\x1b[H";
constexpr std::string_view kLeaveGameScreen = "\x1b[?1049l";
constexpr std::string_view kResetColour = "\x1b[0m";
// Home and erase the screen; never the scrollback (ESC [ 3 J), which is the player's.
constexpr std::string_view kClear = "\x1b[H\x1b[2J";
constexpr std::string_view kPausePrompt = "Press any key to continue . . . ";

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

} // namespace

TerminalConsole::TerminalConsole()
    : Console(inStream, outStream), screen(STDOUT_FILENO),
      keyboard(
          STDIN_FILENO, [this] { return beforeWaiting(); }, [this] { screen.takeWords(); }),
      outStream(&screen), inStream(&keyboard), inputIsTerminal(::isatty(STDIN_FILENO) == 1),
      outputIsTerminal(::isatty(STDOUT_FILENO) == 1),
      escapes(outputIsTerminal && terminalKnowsEscapes()),
      colours(escapes && !environmentSet("NO_COLOR")) {
    holdIfClosed(STDIN_FILENO, O_RDONLY);
    if (holdIfClosed(STDOUT_FILENO, O_WRONLY)) {
        screen.fail(EBADF);
    }
    holdIfClosed(STDERR_FILENO, O_WRONLY);
    signals = std::make_unique<TerminalSignals>();
    keyboard.wakeOn(signals->wakeDescriptor());
    if (escapes) {
        screen.control(kEnterGameScreen);
        screen.flush();
        signals->gameScreenShown(true);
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
    leaveKeyMode();
    keyboard.wakeOn(-1);
    if (colourSet) {
        screen.control(kResetColour);
    }
    if (escapes) {
        screen.control(kLeaveGameScreen);
        if (lastWordsStay) {
            screen.control(wordsBeforePause);
        }
    }
    signals->colourShown(false);
    signals->gameScreenShown(false);
    screen.flush();
    signals->lineLeftOpen(outputIsTerminal && !escapes && !screen.atLineStart());
    signals->restore();
}

std::string TerminalConsole::outputFailure() {
    const int error = screen.failure();
    return error == 0 ? "" : std::strerror(error);
}

bool TerminalConsole::beforeWaiting() {
    if (!readingKey) {
        // A line is read with the terminal's own editing and echo.
        leaveKeyMode();
        if (keyPressedWhileTyping) {
            keyboard.discardTyped();
            keyPressedWhileTyping = false;
        }
    }
    return showOutput();
}

bool TerminalConsole::showOutput() {
    repaintIfResumed();
    const bool shown = screen.flush();
    signals->lineLeftOpen(outputIsTerminal && !escapes && !screen.atLineStart());
    return shown;
}

void TerminalConsole::repaintIfResumed() {
    if (!signals->takeResumed() || !outputIsTerminal) {
        return;
    }
    screen.control(escapes ? kClear : "\n");
    if (colourSet) {
        screen.control(ansiColourEscape(currentColour));
    }
    screen.control(screen.screenText());
}

void TerminalConsole::clearScreen() {
    screen.newScreen();
    if (escapes) {
        screen.control(kClear);
    } else if (outputIsTerminal) {
        screen.control("\n");
    }
}

void TerminalConsole::pause() {
    if (screen.failure() != 0) {
        throw InputEnded();
    }
    wordsBeforePause = screen.takeWords();
    // The terminal is made ready before the prompt shows: a key pressed the moment it
    // appears must be neither thrown away with the typing keys nor echoed.
    if (inputIsTerminal) {
        if (keyPressedWhileTyping) {
            keyboard.discardTyped();
            keyPressedWhileTyping = false;
        }
        enterKeyMode();
    }
    screen.prompt(kPausePrompt);
    if (inputIsTerminal) {
        readingKey = true;
        const bool gotKey = keyboard.readKey();
        readingKey = false;
        leaveKeyMode();
        if (!gotKey) {
            throw InputEnded();
        }
    }
    screen.prompt("\n");
}

void TerminalConsole::setColour(int colour) {
    if (colours) {
        colourSet = true;
        currentColour = colour;
        screen.control(ansiColourEscape(colour));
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
        readingKey = true;
        keyboard.readKey();
        readingKey = false;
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

void TerminalConsole::enterKeyMode() {
    const termios* found = signals->originalSettings();
    if (found == nullptr || inKeyMode) {
        return;
    }
    struct termios keyMode = *found;
    keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyMode.c_cc[VMIN] = 1;
    keyMode.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &keyMode);
    inKeyMode = true;
}

void TerminalConsole::leaveKeyMode() {
    const termios* found = signals->originalSettings();
    if (inKeyMode && found != nullptr) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, found);
    }
    inKeyMode = false;
}
