#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

// AddressSanitizer reserves more address space than any small limit allows, so a limit
// on the game's memory means nothing in a build that uses it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// The built game, started in a folder of its own under a limit on its address space, so
// that a game whose memory grew with its input would run out.
struct LimitedGame {
    std::string folder;
    // Standard input: an open descriptor, or else a path the child opens (a FIFO's
    // writer may wait for it).
    int input = -1;
    std::string inputPath;
    std::string output = "/dev/null";
    std::string errors = "/dev/null";
    std::vector<std::string> arguments;
    rlim_t addressSpace = 0;
};

// Forks and runs the game as described; returns the child's pid (or -1). The child ends
// with 126 when its files could not be set up, 127 when the game could not be run.
inline pid_t startLimitedGame(const LimitedGame& game) {
    const pid_t child = ::fork();
    if (child != 0) {
        return child;
    }
    const int in = game.input >= 0 ? game.input : ::open(game.inputPath.c_str(), O_RDONLY);
    const int out = ::open(game.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = game.errors == game.output
                        ? out
                        : ::open(game.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 || ::chdir(game.folder.c_str()) != 0) {
        ::_exit(126);
    }
    ::signal(SIGPIPE, SIG_DFL);
    if (!kAddressSanitizer) {
        const struct rlimit limit { game.addressSpace, game.addressSpace };
        ::setrlimit(RLIMIT_AS, &limit);
    }
    std::vector<char*> words{const_cast<char*>(ANGELSEAL_BINARY), const_cast<char*>("--no-music")};
    for (const std::string& argument : game.arguments) {
        words.push_back(const_cast<char*>(argument.c_str()));
    }
    words.push_back(nullptr);
    ::execv(ANGELSEAL_BINARY, words.data());
    ::_exit(127);
}
