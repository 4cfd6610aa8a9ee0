// Angel Seal: the entry point. It reads the command line, builds the real console and
// generator, runs the game, and turns each way the game can end into an exit status.

#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "audio/music_factory.h"
#include "console/input_ended.h"
#include "console/platform_console.h"
#include "core/c_random_generator.h"
#include "game/game.h"
#include "game/startup_failure.h"

namespace {

struct Options {
    std::optional<unsigned> seed;
    bool music = true;
};

const char* const kUsage = "usage: angelseal [--seed N] [--no-music] [--help] [--version]";

void printHelp() {
    std::cout << kUsage << "\n\n"
              << "Angel Seal, a role-playing game for the terminal.\n"
              << "The roster is saved to characters.txt in the current directory.\n\n"
              << "  --seed N    play with the random draws of seed N (the same game again)\n"
              << "  --no-music  play in silence\n"
              << "  --help      show this text\n"
              << "  --version   show the version\n";
}

std::optional<unsigned> parseSeed(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 10) {
        return std::nullopt;
    }
    const unsigned long long value = std::stoull(text);
    if (value > 0xFFFFFFFFULL) {
        return std::nullopt;
    }
    return static_cast<unsigned>(value);
}

// Returns the exit status when the program should stop before playing.
std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            printHelp();
            return 0;
        }
        if (argument == "--version") {
            std::cout << "angelseal " << ANGELSEAL_VERSION << "\n";
            return 0;
        }
        if (argument == "--no-music") {
            options.music = false;
            continue;
        }
        if (argument == "--seed" && i + 1 < argc) {
            options.seed = parseSeed(argv[++i]);
            if (options.seed) {
                continue;
            }
        }
        std::cerr << kUsage << "\n";
        return 2;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto status = parseOptions(argc, argv, options)) {
        return *status;
    }
    CRandomGenerator generator(options.seed.value_or(static_cast<unsigned>(std::time(nullptr))));
    const std::unique_ptr<Console> console = makePlatformConsole(makeMusicPlayer(options.music));
    Game game(*console, generator);
    try {
        game.run();
    } catch (const InputEnded&) {
        std::cout << std::flush;
        std::cerr << "\nInput ended; the game stopped here. Nothing was saved since your last save."
                  << std::endl;
        return 1;
    } catch (const std::exception& error) {
        std::cout << std::flush;
        std::cerr << "\n" << error.what() << std::endl;
        return 1;
    }
    return 0;
}
