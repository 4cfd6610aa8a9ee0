#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the game is started on the terminal: the window's size (0 by 0: a terminal that
// tells none) and the words before the game's own (a parent that runs it).
struct PtyStart {
    unsigned short rows = 0;
    unsigned short columns = 0;
    std::vector<std::string> parent;
    // When set, runs on the terminal instead of the game (a shell of the test's own),
    // with the game's words; its result is the exit status.
    std::function<int(char* const words[])> shell;
    // Bytes the terminal has sent before the game reads anything (a terminal's answers
    // to the game's first questions, as one that answers at once would give them), with
    // the terminal's echo off, so they wait unshown for the game to read them.
    std::string sentFirst;
};

// The built game on a pseudo-terminal, seen from the player's chair: keys go in
// through the master side, and everything the game shows (standard output and
// standard error alike) comes back through it, exactly as a terminal would get it.
class PtySession {
public:
    using Clock = std::chrono::steady_clock;
    // The one deadline of the terminal tests: how long the game may take to show what
    // a test waits for (it is only reached when something is wrong).
    static constexpr std::chrono::milliseconds kDeadline{10000};

    using Start = PtyStart;

    // The environment a player's terminal gives the game: entries "NAME=value" are set,
    // a bare "NAME" is removed.
    static std::vector<std::string> playerTerminal() { return {"TERM=xterm-256color", "NO_COLOR"}; }

    explicit PtySession(const std::filesystem::path& workDir,
                        std::vector<std::string> arguments = {"--no-music"},
                        const std::vector<std::string>& environment = playerTerminal(),
                        const Start& start = {}) {
        std::vector<std::string> words = start.parent;
        words.push_back(ANGELSEAL_BINARY);
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        const std::string dir = workDir.string();

        // forkpty's three steps by hand, so the settings are fixed before the game runs.
        int slave = -1;
        winsize window{};
        window.ws_row = start.rows;
        window.ws_col = start.columns;
        if (::openpty(&master, &slave, nullptr, nullptr, &window) != 0) {
            return;
        }
        // A player's terminal has settings of its own; the game must give back these,
        // not some sane default, so the session starts with ones it would never pick.
        ::tcgetattr(master, &startSettings);
        startSettings.c_cc[VMIN] = 3;
        startSettings.c_cc[VTIME] = 2;
        if (!start.sentFirst.empty()) {
            startSettings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        }
        ::tcsetattr(master, TCSANOW, &startSettings);
        ::tcgetattr(master, &startSettings);
        type(start.sentFirst);
        typedSinceWait = 0;

        child = ::fork();
        if (child == 0) {
            ::close(master);
            // A signal blocked in the test runner would stay blocked in the game.
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // The crash signals of the tests leave no core files behind.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            for (const auto& entry : environment) {
                const auto equals = entry.find('=');
                if (equals == std::string::npos) {
                    ::unsetenv(entry.c_str());
                } else {
                    ::setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
                }
            }
            if (::login_tty(slave) == 0 && ::chdir(dir.c_str()) == 0) {
                if (start.shell) {
                    ::_exit(start.shell(argv.data()));
                }
                ::execv(argv[0], argv.data());
            }
            ::_exit(127);
        }
        ::close(slave);
    }

    ~PtySession() {
        if (child > 0 && !exitStatus) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (master >= 0) {
            ::close(master);
        }
    }

    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    bool started() const { return child > 0; }
    // The write calls the game has made so far (its own, as the kernel counts them).
    unsigned long long writesMade() const { return ioCount("syscw:"); }

    void type(std::string_view keys) {
        typedSinceWait += keys.size();
        while (!keys.empty()) {
            const auto written = ::write(master, keys.data(), keys.size());
            if (written <= 0) {
                return;
            }
            keys.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void signal(int signalNumber) { ::kill(child, signalNumber); }

    // True while a process has a signal it has not taken yet.
    static bool signalPending(pid_t process, int signalNumber) {
        const unsigned long long bit = 1ULL << (signalNumber - 1);
        std::ifstream status("/proc/" + std::to_string(process) + "/status");
        std::string name;
        std::string value;
        while (status >> name >> value) {
            if ((name == "SigPnd:" || name == "ShdPnd:") &&
                (std::stoull(value, nullptr, 16) & bit) != 0) {
                return true;
            }
        }
        return false;
    }

    // The window gets a new size, as a terminal's does when the player drags its edge:
    // the game is told (SIGWINCH), and this returns once it has taken the signal.
    void resize(unsigned short rows, unsigned short columns) {
        struct winsize window {};
        window.ws_row = rows;
        window.ws_col = columns;
        ::ioctl(master, TIOCSWINSZ, &window);
        awaitTaken(SIGWINCH);
    }
    // Sends the game a signal, and returns once it has taken it.
    void deliver(int signalNumber) {
        signal(signalNumber);
        awaitTaken(signalNumber);
    }
    void awaitTaken(int signalNumber) const {
        const auto until = Clock::now() + kDeadline;
        while (signalPending(child, signalNumber) && Clock::now() < until) {
            ::usleep(1000);
        }
    }

    // Reads until `text` shows up after everything already expected, then moves past it.
    // Returns what came between (the text the player saw in between), or nothing when
    // the deadline passes or the game closes the terminal first.
    std::optional<std::string> expect(std::string_view text, Clock::duration deadline = kDeadline) {
        const auto until = Clock::now() + deadline;
        for (;;) {
            const auto found = transcript.find(text, cursor);
            if (found != std::string::npos) {
                std::string between = transcript.substr(cursor, found - cursor);
                cursor = found + text.size();
                return between;
            }
            if (!readSome(until)) {
                return std::nullopt;
            }
        }
    }

    // Reads what the game shows until it waits for the player: it has read all that was
    // typed and sleeps in a read of its input, or in a poll of it without a time limit
    // (not in a typed text's sleep, nor in the short wait for the rest of a key).
    // Everything it wrote before is then here. False at the deadline or when the game
    // has gone. (The game must be this session's own process, not run by a parent.)
    bool awaitInputWait(Clock::duration deadline = kDeadline) {
        const auto until = Clock::now() + deadline;
        // The terminal hands typed bytes on a moment later: until the game has read
        // that many, its input queue may look empty while it still waits for them.
        const unsigned long long mustHaveRead = readAtWait + typedSinceWait;
        for (;;) {
            const unsigned long long read = bytesRead();
            const bool waiting = read >= mustHaveRead && typedUnread() == 0 && waitsForInput();
            drain();
            if (waiting) {
                readAtWait = read;
                typedSinceWait = 0;
                return true;
            }
            const auto step = std::min(until, Clock::now() + std::chrono::milliseconds(5));
            if (closed || Clock::now() >= until) {
                return false;
            }
            readSome(step);
        }
    }

    // Stops the terminal's output as the player's Ctrl-S does (the terminal's own flow
    // control): the game's next write waits until output is started again.
    void stopOutput() {
        const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        if (slave >= 0) {
            ::tcflow(slave, TCOOFF);
            ::close(slave);
        }
    }

    // Reads what the game shows until it sleeps in a write to the terminal (its output
    // stopped). False at the deadline or when the game has gone.
    bool awaitWriteBlocked(Clock::duration deadline = kDeadline) {
        const auto until = Clock::now() + deadline;
        for (;;) {
            drain();
            if (inSystemCall(SYS_write)) {
                return true;
            }
            const auto step = std::min(until, Clock::now() + std::chrono::milliseconds(5));
            if (closed || Clock::now() >= until) {
                return false;
            }
            readSome(step);
        }
    }

    // Everything after the last expected text that has arrived so far.
    std::string unread() const { return transcript.substr(cursor); }
    const std::string& output() const { return transcript; }

    // Waits for the game to end, reading the rest of its output. The exit code, or
    // minus the signal number when a signal killed it, or nothing at the deadline.
    std::optional<int> waitForExit(Clock::duration deadline = kDeadline) {
        const auto until = Clock::now() + deadline;
        while (!closed && readSome(until)) {
        }
        if (!closed) {
            return std::nullopt;
        }
        int raw = 0;
        if (::waitpid(child, &raw, 0) != child) {
            return std::nullopt;
        }
        exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
        return exitStatus;
    }

    // The terminal's settings now; the master side answers for the pair.
    termios settings() const {
        termios now{};
        ::tcgetattr(master, &now);
        return now;
    }
    const termios& settingsAtStart() const { return startSettings; }

private:
    // All the bytes the game has read so far, from anywhere.
    unsigned long long bytesRead() const { return ioCount("rchar:"); }

    // One of the game's input and output counts, as the kernel shows them to its parent.
    unsigned long long ioCount(std::string_view wanted) const {
        std::ifstream io("/proc/" + std::to_string(child) + "/io");
        std::string name;
        unsigned long long count = 0;
        while (io >> name >> count) {
            if (name == wanted) {
                return count;
            }
        }
        return 0;
    }

    // The bytes typed that the game has not read yet (the terminal's input queue).
    int typedUnread() const {
        const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        int unread = -1;
        if (slave >= 0) {
            ::ioctl(slave, FIONREAD, &unread);
            ::close(slave);
        }
        return unread;
    }

    // True while the game sleeps in the system call `wanted`.
    bool inSystemCall(long wanted) const {
        const std::string process = "/proc/" + std::to_string(child);
        std::ifstream stat(process + "/stat");
        std::string word;
        std::string state;
        stat >> word >> word >> state;
        std::ifstream call(process + "/syscall");
        long number = -1;
        call >> number;
        return state == "S" && call && number == wanted;
    }

    // The game's state and system call, as the kernel shows them to its parent.
    bool waitsForInput() const {
        const std::string process = "/proc/" + std::to_string(child);
        std::ifstream stat(process + "/stat");
        std::string word;
        std::string state;
        // pid, (name), state: the name holds no blank here.
        stat >> word >> word >> state;
        if (state != "S") {
            return false;
        }
        std::ifstream call(process + "/syscall");
        long number = -1;
        unsigned long long arguments[3] = {};
        call >> number >> std::hex >> arguments[0] >> arguments[1] >> arguments[2];
        if (!call) {
            return false;
        }
        const auto noLimit = static_cast<int>(static_cast<unsigned>(arguments[2] & 0xFFFFFFFFU));
        switch (number) {
        case SYS_read:
            return arguments[0] == 0;
#ifdef SYS_poll
        case SYS_poll:
            return noLimit == -1;
#endif
        case SYS_ppoll:
            return arguments[2] == 0;
        default:
            return false;
        }
    }

    // One read of whatever is there, waiting at most until the deadline; false when
    // nothing more can come in time.
    bool readSome(Clock::time_point until) {
        if (closed) {
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left < 0) {
            return false;
        }
        pollfd descriptor{master, POLLIN, 0};
        if (::poll(&descriptor, 1, static_cast<int>(left) + 1) <= 0) {
            return Clock::now() < until;
        }
        return readAvailable();
    }

    // Reads everything that has arrived, without waiting.
    void drain() {
        pollfd descriptor{master, POLLIN, 0};
        while (!closed && ::poll(&descriptor, 1, 0) > 0 && readAvailable()) {
        }
    }

    bool readAvailable() {
        char buffer[4096];
        const auto got = ::read(master, buffer, sizeof buffer);
        if (got > 0) {
            transcript.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
        // The game and everything it started have let go of the terminal.
        if (got == 0 || errno == EIO) {
            closed = true;
            return false;
        }
        return errno == EINTR || errno == EAGAIN;
    }

    int master = -1;
    pid_t child = -1;
    termios startSettings{};
    std::string transcript;
    std::size_t cursor = 0;
    bool closed = false;
    unsigned long long readAtWait = 0;
    unsigned long long typedSinceWait = 0;
    std::optional<int> exitStatus;
};
