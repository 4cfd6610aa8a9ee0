#include "console/terminal_console.h"

#include <cerrno>
#include <csignal>
#include <iostream>
#include <thread>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "console/input_ended.h"

namespace {

// What the signal handlers need to give the terminal back. Signals arrive outside
// any object, so this one piece of state lives at file scope.
struct termios originalSettings;
volatile std::sig_atomic_t haveOriginalSettings = 0;
volatile std::sig_atomic_t colourWasSet = 0;
// The colour on screen, to put back when a suspended game is resumed.
volatile std::sig_atomic_t currentColour = 0;

const char kResetColour[] = "\x1b[0m";

void restoreTerminal() {
    if (colourWasSet != 0) {
        (void)!::write(STDOUT_FILENO, kResetColour, sizeof kResetColour - 1);
    }
    if (haveOriginalSettings != 0) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &originalSettings);
    }
}

extern "C" void onTerminatingSignal(int signalNumber) {
    restoreTerminal();
    ::_exit(128 + signalNumber);
}

const char* colourEscape(int colour) {
    switch (colour) {
    case 11:
        return "\x1b[0;96m";
    case 13:
        return "\x1b[0;95m";
    default:
        return "\x1b[0;97m";
    }
}

void writeText(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    (void)!::write(STDOUT_FILENO, text, length);
}

void installSuspendHandler();

// Ctrl-Z: the shell gets its terminal back as it was, and the game gets its own
// settings and colour back when it is resumed.
extern "C" void onSuspend(int) {
    const int savedErrno = errno;
    struct termios gameSettings {};
    const bool haveGameSettings =
        haveOriginalSettings != 0 && ::tcgetattr(STDIN_FILENO, &gameSettings) == 0;
    restoreTerminal();
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
    ::raise(SIGTSTP);
    // Resumed.
    installSuspendHandler();
    if (haveGameSettings) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &gameSettings);
    }
    if (colourWasSet != 0) {
        writeText(colourEscape(currentColour));
    }
    errno = savedErrno;
}

void installSuspendHandler() {
    struct sigaction action {};
    action.sa_handler = onSuspend;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTSTP, &action, nullptr);
}

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onTerminatingSignal;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    installSuspendHandler();
}

bool pollReadable(int timeoutMs) {
    struct pollfd descriptor {};
    descriptor.fd = STDIN_FILENO;
    descriptor.events = POLLIN;
    return ::poll(&descriptor, 1, timeoutMs) > 0;
}

} // namespace

TerminalConsole::TerminalConsole(std::unique_ptr<MusicPlayer> musicPlayer)
    : Console(std::cin, std::cout), music(std::move(musicPlayer)),
      inputIsTerminal(::isatty(STDIN_FILENO) == 1), outputIsTerminal(::isatty(STDOUT_FILENO) == 1) {
    if (inputIsTerminal && ::tcgetattr(STDIN_FILENO, &originalSettings) == 0) {
        haveOriginalSettings = 1;
    }
    installSignalHandlers();
}

TerminalConsole::~TerminalConsole() {
    out() << std::flush;
    leaveKeyMode();
    restoreTerminal();
    colourWasSet = 0;
}

void TerminalConsole::clearScreen() {
    if (outputIsTerminal) {
        out() << "\x1b[H\x1b[2J\x1b[3J" << std::flush;
    }
}

void TerminalConsole::pause() {
    // The terminal is made ready before the prompt shows: a key pressed the moment it
    // appears must be neither thrown away with the typing keys nor echoed.
    if (inputIsTerminal) {
        if (keyPressedWhileTyping) {
            ::tcflush(STDIN_FILENO, TCIFLUSH);
            keyPressedWhileTyping = false;
        }
        enterKeyMode(true);
    }
    out() << "Press any key to continue . . . " << std::flush;
    if (inputIsTerminal) {
        char key = 0;
        const auto got = ::read(STDIN_FILENO, &key, 1);
        leaveKeyMode();
        if (got <= 0) {
            throw InputEnded();
        }
    }
    out() << "\n" << std::flush;
}

void TerminalConsole::setColour(int colour) {
    if (outputIsTerminal) {
        colourWasSet = 1;
        currentColour = colour;
        out() << colourEscape(colour) << std::flush;
    }
}

bool TerminalConsole::keyPending() {
    if (inputIsTerminal) {
        enterKeyMode(false);
        const bool pending = pollReadable(0);
        keyPressedWhileTyping = keyPressedWhileTyping || pending;
        return pending;
    }
    // A pipe or a file never waits on a key: anything to read, or its end, counts.
    return in().rdbuf()->in_avail() != 0 || pollReadable(0);
}

void TerminalConsole::sleepMs(int milliseconds) {
    // Consecutive sleeps keep a steady cadence: each wakes a fixed time after the
    // previous wake-up, so the time spent printing does not add up over a long text.
    // A stall longer than that (a busy machine, the game suspended with Ctrl-Z) is not
    // made up afterwards: catching up would pour the missed letters out at once, and
    // the text is there to be read at its pace, so the cadence starts afresh instead.
    const auto now = std::chrono::steady_clock::now();
    const auto step = std::chrono::milliseconds(milliseconds);
    if (nextWake + std::chrono::milliseconds(50) < now) {
        nextWake = now;
    }
    nextWake += step;
    std::this_thread::sleep_until(nextWake);
}

void TerminalConsole::playMusic(const std::string& fileName, unsigned flags) {
    music->play(fileName, flags);
}

void TerminalConsole::stopMusic() {
    music->stop();
}

void TerminalConsole::enterKeyMode(bool blocking) {
    if (haveOriginalSettings == 0) {
        return;
    }
    struct termios keyMode = originalSettings;
    keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyMode.c_cc[VMIN] = blocking ? 1 : 0;
    keyMode.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &keyMode);
    inKeyMode = true;
}

void TerminalConsole::leaveKeyMode() {
    if (inKeyMode && haveOriginalSettings != 0) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &originalSettings);
    }
    inKeyMode = false;
}
