#pragma once

// The built game started in the background on a POSIX system, for tests that act on it
// while it plays (signals, a second game, limits): its input a pipe the test holds open.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/run_binary.h"
#include "support/temp_dir.h"

// The game in dir with --no-music, its output (both streams) into the file output; the
// size limit, when given, is the file-size limit it plays under. Returns its process id
// (or -1) and sets input to the write end of its standard input.
inline pid_t startGame(const TempDir& dir, int& input, const std::string& output = "/dev/null",
                       std::optional<rlim_t> sizeLimit = {}) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return -1;
    }
    const std::string folder = dir.path().string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[0], 0);
        const int shown = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(shown, 1);
        ::dup2(shown, 2);
        // Nothing ignored beyond what the game itself ignores.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) {
            ::signal(signal, SIG_DFL);
        }
        if (sizeLimit) {
            const struct rlimit limit { *sizeLimit, *sizeLimit };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (::chdir(folder.c_str()) == 0) {
            ::execl(ANGELSEAL_BINARY, ANGELSEAL_BINARY, "--no-music", nullptr);
        }
        ::_exit(127);
    }
    ::close(ends[0]);
    input = ends[1];
    return child;
}

// Waits until the game has written its process id into the lock file: it holds the lock.
// The limit only keeps a game that never gets there from hanging the suite.
inline bool waitForLockHolder(const std::string& lockPath, pid_t holder) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readWholeFile(lockPath) == std::to_string(holder) + "\n") {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
