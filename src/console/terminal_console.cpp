#include "console/terminal_console.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "console/input_ended.h"

namespace {

// What the signal handlers need to give the terminal back. Signals arrive outside
// any object, so this one piece of state lives at file scope.
struct termios originalSettings;
volatile std::sig_atomic_t haveOriginalSettings = 0;
volatile std::sig_atomic_t onGameScreen = 0;
volatile std::sig_atomic_t colourWasSet = 0;
// The colour on screen, to put back when a suspended game is resumed.
volatile std::sig_atomic_t currentColour = 0;
// Output is a terminal without escapes, and the game's last line is unfinished.
volatile std::sig_atomic_t lineLeftOpen = 0;
// Set when a stopped game goes on; the screen is painted again at the next wait, and
// a wait in progress is woken through this pipe (its write end) to do it.
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t wakeWriteEnd = -1;

constexpr std::string_view kResetColour = "\x1b[0m";
// The alternate screen, with the cursor at its top (it keeps the row it had otherwise).
constexpr std::string_view kEnterGameScreen = "\x1b[?1049h\x1b[H";
constexpr std::string_view kLeaveGameScreen = "\x1b[?1049l";
// Home and erase the screen; never the scrollback (ESC [ 3 J), which is the player's.
constexpr std::string_view kClear = "\x1b[H\x1b[2J";
constexpr std::string_view kPausePrompt = "Press any key to continue . . . ";

std::string_view colourEscape(int colour) {
    switch (colour) {
    case 11:
        return "\x1b[0;96m";
    case 13:
        return "\x1b[0;95m";
    default:
        return "\x1b[0;97m";
    }
}

void writeOut(std::string_view text) {
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

// Safe in a signal handler: only write and tcsetattr.
void restoreTerminal() {
    if (colourWasSet != 0) {
        writeOut(kResetColour);
    }
    if (onGameScreen != 0) {
        writeOut(kLeaveGameScreen);
    } else if (lineLeftOpen != 0) {
        writeOut("\n");
    }
    if (haveOriginalSettings != 0) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &originalSettings);
    }
}

// Dies of the signal, as the shell expects (130 for Ctrl-C), with the terminal given back.
void dieOf(int signalNumber) {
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

void noteResumed() {
    resumed = 1;
    if (wakeWriteEnd >= 0) {
        (void)!::write(wakeWriteEnd, "r", 1);
    }
}

extern "C" void onContinue(int) {
    const int savedErrno = errno;
    noteResumed();
    errno = savedErrno;
}

void installSuspendHandler();

// Ctrl-Z: the shell gets its terminal back as it was, and the game gets its screen and
// settings back when it is resumed (the screen's text is painted at the next wait).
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
    if (onGameScreen != 0) {
        writeOut(kEnterGameScreen);
    }
    if (haveGameSettings) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &gameSettings);
    }
    noteResumed();
    errno = savedErrno;
}

// Without SA_RESTART: a read the stop interrupted returns, so the screen is painted
// again before the game waits on.
void installSuspendHandler() {
    struct sigaction action {};
    action.sa_handler = onSuspend;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTSTP, &action, nullptr);
}

void installSignalHandlers(std::vector<char>& signalStack) {
    // Crash signals may come from a stack that has no room left.
    stack_t alternate{};
    alternate.ss_sp = signalStack.data();
    alternate.ss_size = signalStack.size();
    ::sigaltstack(&alternate, nullptr);

    struct sigaction action {};
    action.sa_handler = onTerminatingSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                   SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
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
    installSuspendHandler();
}

void resetSignalHandlers() {
    for (const int signalNumber :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGSEGV, SIGBUS, SIGFPE,
          SIGILL, SIGABRT, SIGPIPE, SIGCONT, SIGTSTP}) {
        ::signal(signalNumber, SIG_DFL);
    }
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    ::sigaltstack(&none, nullptr);
}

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

TerminalConsole::TerminalConsole(std::unique_ptr<MusicPlayer> musicPlayer)
    : Console(inStream, outStream), screen(STDOUT_FILENO),
      keyboard(
          STDIN_FILENO, [this] { return beforeWaiting(); }, [this] { screen.takeWords(); }),
      outStream(&screen), inStream(&keyboard), music(std::move(musicPlayer)),
      signalStack(64 * 1024), inputIsTerminal(::isatty(STDIN_FILENO) == 1),
      outputIsTerminal(::isatty(STDOUT_FILENO) == 1),
      escapes(outputIsTerminal && terminalKnowsEscapes()),
      colours(escapes && !environmentSet("NO_COLOR")) {
    holdIfClosed(STDIN_FILENO, O_RDONLY);
    if (holdIfClosed(STDOUT_FILENO, O_WRONLY)) {
        screen.fail(EBADF);
    }
    holdIfClosed(STDERR_FILENO, O_WRONLY);
    if (inputIsTerminal && ::tcgetattr(STDIN_FILENO, &originalSettings) == 0) {
        haveOriginalSettings = 1;
    }
    if (::pipe2(wakePipe.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
        keyboard.wakeOn(wakePipe[0]);
        wakeWriteEnd = wakePipe[1];
    }
    installSignalHandlers(signalStack);
    if (escapes) {
        screen.control(kEnterGameScreen);
        screen.flush();
        onGameScreen = 1;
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
    if (colourWasSet != 0) {
        screen.control(kResetColour);
    }
    if (onGameScreen != 0) {
        screen.control(kLeaveGameScreen);
        if (lastWordsStay) {
            screen.control(wordsBeforePause);
        }
    }
    screen.flush();
    lineLeftOpen = outputIsTerminal && !escapes && !screen.atLineStart() ? 1 : 0;
    colourWasSet = 0;
    onGameScreen = 0;
    restoreTerminal();
    lineLeftOpen = 0;
    haveOriginalSettings = 0;
    resetSignalHandlers();
    wakeWriteEnd = -1;
    keyboard.wakeOn(-1);
    for (const int end : wakePipe) {
        if (end >= 0) {
            ::close(end);
        }
    }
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
    lineLeftOpen = outputIsTerminal && !escapes && !screen.atLineStart() ? 1 : 0;
    return shown;
}

void TerminalConsole::repaintIfResumed() {
    if (resumed == 0) {
        return;
    }
    resumed = 0;
    if (!outputIsTerminal) {
        return;
    }
    screen.control(escapes ? kClear : "\n");
    if (colourWasSet != 0) {
        screen.control(colourEscape(currentColour));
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
        colourWasSet = 1;
        currentColour = colour;
        screen.control(colourEscape(colour));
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

void TerminalConsole::enterKeyMode() {
    if (haveOriginalSettings == 0 || inKeyMode) {
        return;
    }
    struct termios keyMode = originalSettings;
    keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyMode.c_cc[VMIN] = 1;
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
