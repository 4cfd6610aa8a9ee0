#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The built game on a pseudo-terminal, seen from the player's chair: keys go in
// through the master side, and everything the game shows (standard output and
// standard error alike) comes back through it, exactly as a terminal would get it.
class PtySession {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kDeadline{10000};

    // The environment a player's terminal gives the game: entries "NAME=value" are set,
    // a bare "NAME" is removed.
    static std::vector<std::string> playerTerminal() { return {"TERM=xterm-256color", "NO_COLOR"}; }

    explicit PtySession(const std::filesystem::path& workDir,
                        std::vector<std::string> arguments = {"--no-music"},
                        const std::vector<std::string>& environment = playerTerminal()) {
        std::vector<std::string> words{ANGELSEAL_BINARY};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        const std::string dir = workDir.string();

        // forkpty's three steps by hand, so the settings are fixed before the game runs.
        int slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            return;
        }
        // A player's terminal has settings of its own; the game must give back these,
        // not some sane default, so the session starts with ones it would never pick.
        ::tcgetattr(master, &startSettings);
        startSettings.c_cc[VMIN] = 3;
        startSettings.c_cc[VTIME] = 2;
        ::tcsetattr(master, TCSANOW, &startSettings);
        ::tcgetattr(master, &startSettings);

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

    void type(std::string_view keys) {
        while (!keys.empty()) {
            const auto written = ::write(master, keys.data(), keys.size());
            if (written <= 0) {
                return;
            }
            keys.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void signal(int signalNumber) { ::kill(child, signalNumber); }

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
    std::optional<int> exitStatus;
};
