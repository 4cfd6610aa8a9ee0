#include "platform/posix/terminal_signals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "console/ansi_screen.h"
#include "platform/posix/held_lock.h"

namespace {

// What the handlers need to give the terminal back. Signals arrive outside any
// object, so this one piece of state lives at file scope.
struct termios foundSettings;
volatile std::sig_atomic_t haveFoundSettings = 0;
// The settings the game plays in; changed only with the handlers that read it held back.
struct termios playSettings;
volatile std::sig_atomic_t havePlaySettings = 0;
volatile std::sig_atomic_t colourOnScreen = 0;
// Output is a terminal, and the game's last line is unfinished.
volatile std::sig_atomic_t lineOpen = 0;
// Set when a stopped game goes on; a wait in progress is woken through the pipe whose
// write end this is.
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t resized = 0;
// The window may have a new size: resized, or resumed after a stop (a resize meanwhile
// went to the shell in the foreground, not to the game).
volatile std::sig_atomic_t windowChanged = 0;
volatile std::sig_atomic_t wakeWriteEnd = -1;

constexpr std::array kTerminatingSignals{SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
                                         SIGALRM, SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT};

// How long a handler waits for a busy terminal to take its few bytes. A terminal whose
// output is stopped has no room to give, and is not waited for longer than this.
constexpr int kWaitForRoomMs = 50;

bool roomSoon() {
    pollfd room{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&room, 1, kWaitForRoomMs) > 0;
}

// Never waits on the terminal: output stopped by the player's Ctrl-S (or a terminal that
// has stopped reading) would hold a handler here, and the game with its save's lock,
// until output went on. False when the text could not all go out soon. The descriptor
// is the terminal's, shared with the shell: it is non-blocking only for these few
// bytes. Safe in a signal handler: only fcntl, write and poll.
bool writeOut(std::string_view text) {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags == -1) {
        return false;
    }
    ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    bool waited = false;
    while (!text.empty()) {
        const auto written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written == 0 || errno != EAGAIN || waited || !roomSoon()) {
            break;
        } else {
            waited = true;
        }
    }
    ::fcntl(STDOUT_FILENO, F_SETFL, flags);
    return text.empty();
}

// Safe in a signal handler: only the writes above and tcsetattr, which with TCSANOW
// waits for no output to drain.
void restoreTerminal() {
    const bool writable = colourOnScreen == 0 || writeOut(kAnsiResetColour);
    if (lineOpen != 0 && writable) {
        writeOut("\n");
    }
    if (haveFoundSettings != 0) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &foundSettings);
    }
}

// The same, by a game that may no longer own the terminal: stopped by Ctrl-Z under a
// parent (make, a script) that stopped at once, the shell may already have taken the
// terminal back. Setting it from the background would raise SIGTTOU and stop the game
// inside this handler, and its own stop that follows would stop it once more after
// `fg`. With SIGTTOU held back the settings go through all the same: they are the ones
// the shell had when the game started, and a shell that does not put back its own
// (dash, a script's read) would otherwise be left without echo.
void restoreTerminalOnSuspend() {
    sigset_t terminalOutput;
    sigset_t before;
    sigemptyset(&terminalOutput);
    sigaddset(&terminalOutput, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &terminalOutput, &before);
    restoreTerminal();
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Dies of the signal, as the shell expects, with the save's lock file removed and the
// terminal given back. The lock goes first: it is what another game waits for.
void dieOf(int signalNumber) {
    save_platform::removeHeldLockFile();
    restoreTerminal();
    ::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signalNumber);
}

extern "C" void onTerminatingSignal(int signalNumber) {
    dieOf(signalNumber);
}

// A write to a closed pipe raises SIGPIPE from the kernel, in the writer's name: that
// one is ignored, the write fails and the game ends as if input had ended. SIGPIPE
// sent by anyone else ends the game like any terminating signal.
extern "C" void onBrokenPipe(int signalNumber, siginfo_t* info, void*) {
    if (info != nullptr && info->si_code == SI_USER && info->si_pid == ::getpid()) {
        return;
    }
    dieOf(signalNumber);
}

bool sameSettings(const termios& one, const termios& other) {
    return one.c_iflag == other.c_iflag && one.c_oflag == other.c_oflag &&
           one.c_cflag == other.c_cflag && one.c_lflag == other.c_lflag &&
           std::memcmp(one.c_cc, other.c_cc, sizeof one.c_cc) == 0;
}

// Safe in a signal handler: only tcgetattr, tcgetpgrp and tcsetattr. The terminal is set
// only by a game in the foreground: from the background it would belong to the shell.
// Asking is allowed from the background, so a wait in the game's own settings asks the
// terminal that one thing alone.
void keepPlaySettings() {
    if (havePlaySettings == 0) {
        return;
    }
    struct termios now {};
    if (::tcgetattr(STDIN_FILENO, &now) == 0 && !sameSettings(now, playSettings) &&
        ::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &playSettings);
    }
}

void wake() {
    if (wakeWriteEnd >= 0) {
        (void)!::write(wakeWriteEnd, "r", 1);
    }
}

void noteResumed() {
    resumed = 1;
    windowChanged = 1;
    wake();
}

// However the game was stopped, it plays in its own settings again; and before its next
// wait it checks them once more, as a shell may set its own just after continuing it.
extern "C" void onContinue(int) {
    const int savedErrno = errno;
    keepPlaySettings();
    noteResumed();
    errno = savedErrno;
}

// A new window size: the wait in progress starts again, and looks at the terminal anew.
extern "C" void onResize(int) {
    const int savedErrno = errno;
    resized = 1;
    windowChanged = 1;
    wake();
    errno = savedErrno;
}

void installSuspendHandler();

// Ctrl-Z: the shell gets its terminal back as it was, and the game gets its screen and
// settings back when it is resumed (the screen's text is painted at the next wait).
extern "C" void onSuspend(int) {
    const int savedErrno = errno;
    restoreTerminalOnSuspend();
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
    ::raise(SIGTSTP);
    // Resumed. What the terminal holds now is not the game's to keep: the shell that
    // stopped it may have set its own settings by the time this handler ran.
    installSuspendHandler();
    keepPlaySettings();
    noteResumed();
    errno = savedErrno;
}

// Without SA_RESTART, like SIGCONT's: a wait the stop interrupted returns, so the
// screen is painted again before the game waits on.
void installSuspendHandler() {
    struct sigaction action {};
    action.sa_handler = onSuspend;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTSTP, &action, nullptr);
}

void installHandlers(std::vector<char>& signalStack) {
    // Crash signals may come from a stack that has no room left.
    stack_t alternate{};
    alternate.ss_sp = signalStack.data();
    alternate.ss_size = signalStack.size();
    ::sigaltstack(&alternate, nullptr);

    struct sigaction action {};
    action.sa_handler = onTerminatingSignal;
    action.sa_flags = SA_ONSTACK;
    // One way out at a time: a second signal does not break into the first one's
    // handler while it has the terminal's output non-blocking.
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kTerminatingSignals) {
        sigaddset(&action.sa_mask, signalNumber);
    }
    for (const int signalNumber : kTerminatingSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    struct sigaction pipe {};
    pipe.sa_sigaction = onBrokenPipe;
    pipe.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&pipe.sa_mask);
    ::sigaction(SIGPIPE, &pipe, nullptr);
    struct sigaction resume {};
    resume.sa_handler = onContinue;
    sigemptyset(&resume.sa_mask);
    ::sigaction(SIGCONT, &resume, nullptr);
    struct sigaction resize {};
    resize.sa_handler = onResize;
    resize.sa_flags = SA_RESTART;
    sigemptyset(&resize.sa_mask);
    ::sigaction(SIGWINCH, &resize, nullptr);
    installSuspendHandler();
}

void resetHandlers() {
    for (const int signalNumber : kTerminatingSignals) {
        ::signal(signalNumber, SIG_DFL);
    }
    for (const int signalNumber : {SIGPIPE, SIGCONT, SIGTSTP, SIGWINCH}) {
        ::signal(signalNumber, SIG_DFL);
    }
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    ::sigaltstack(&none, nullptr);
}

} // namespace

TerminalSignals::TerminalSignals() : signalStack(64 * 1024) {
    if (::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &foundSettings) == 0) {
        haveFoundSettings = 1;
    }
    if (::pipe2(wakePipe.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeWriteEnd = wakePipe[1];
    } else {
        wakePipe = {-1, -1};
    }
    installHandlers(signalStack);
}

TerminalSignals::~TerminalSignals() {
    restore();
}

const termios* TerminalSignals::originalSettings() const {
    return haveFoundSettings != 0 ? &foundSettings : nullptr;
}

void TerminalSignals::playIn(const termios& settings) {
    if (haveFoundSettings == 0) {
        return;
    }
    sigset_t handled;
    sigset_t before;
    sigemptyset(&handled);
    for (const int signalNumber : {SIGCONT, SIGTSTP}) {
        sigaddset(&handled, signalNumber);
    }
    ::sigprocmask(SIG_BLOCK, &handled, &before);
    playSettings = settings;
    havePlaySettings = 1;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    keepPlaySettings();
}

void TerminalSignals::keepGameSettings() {
    keepPlaySettings();
}

void TerminalSignals::colourShown(bool shown) {
    colourOnScreen = shown ? 1 : 0;
}

void TerminalSignals::lineLeftOpen(bool open) {
    lineOpen = open ? 1 : 0;
}

void TerminalSignals::restore() {
    if (restored) {
        return;
    }
    restored = true;
    havePlaySettings = 0;
    restoreTerminal();
    colourOnScreen = 0;
    lineOpen = 0;
    haveFoundSettings = 0;
    wakeWriteEnd = -1;
    resetHandlers();
    for (const int end : wakePipe) {
        if (end >= 0) {
            ::close(end);
        }
    }
    wakePipe = {-1, -1};
}

bool TerminalSignals::takeResumed() {
    if (resumed == 0) {
        return false;
    }
    resumed = 0;
    return true;
}

bool TerminalSignals::takeWindowChanged() {
    if (windowChanged == 0) {
        return false;
    }
    windowChanged = 0;
    return true;
}

bool TerminalSignals::takeResized() {
    if (resized == 0) {
        return false;
    }
    resized = 0;
    return true;
}
