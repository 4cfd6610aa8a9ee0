// Angel Seal: the entry point. It reads the command line, builds the real console and
// generator, runs the game, and turns each way the game can end into an exit status.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "console/input_ended.h"
#include "core/c_random_generator.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

struct Options {
    std::optional<unsigned> seed;
    bool music = true;
};

const char* const kHowToPlay =
    "How to play:\n"
    "  At a menu, type the number of your choice and press Enter; at \"Press any key\",\n"
    "  press any key. The roster is kept in characters.txt in the directory you start\n"
    "  the game in, and only the first hero, \"Create New Characters\" and \"Save Game\"\n"
    "  write it: quitting does not save. Start the game there again to go on.";

// What went wrong writing to standard output, or empty.
std::string standardOutputFailure() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return std::strerror(errno);
    }
    return "";
}

int outputFailed(const std::string& reason) {
    std::cerr << "angelseal: the game's output could not be written: " << reason << std::endl;
    return 1;
}

std::optional<unsigned> parseSeed(const std::string& text) {
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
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
    CLI::App app{"Angel Seal, a role-playing game for the terminal.", "angelseal"};
    app.footer(kHowToPlay);
    app.set_version_flag("-V,--version", std::string("angelseal ") + ANGELSEAL_VERSION,
                         "Print the version and exit");
    std::string seed;
    const CLI::Option* seedOption =
        app.add_option("--seed", seed, "Play with the random draws of seed N (the same game again)")
            ->type_name("N")
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    return parseSeed(text)
                               ? ""
                               : "a seed is a whole number from 0 to 4294967295, not \"" + text +
                                     "\"";
                },
                ""));
    bool noMusic = false;
    app.add_flag("--no-music", noMusic, "Play in silence")->disable_flag_override();
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        app.exit(done);
        const std::string failure = standardOutputFailure();
        return failure.empty() ? 0 : outputFailed(failure);
    } catch (const CLI::ParseError& refused) {
        std::cerr << "angelseal: " << refused.what() << " (angelseal --help shows the options)"
                  << std::endl;
        return 2;
    }
    if (seedOption->count() != 0) {
        options.seed = parseSeed(seed);
    }
    options.music = !noMusic;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto status = parseOptions(argc, argv, options)) {
        return *status;
    }
    CRandomGenerator generator(options.seed.value_or(static_cast<unsigned>(std::time(nullptr))));
    // The music is made first and goes last, after the console has given the terminal back.
    const std::unique_ptr<MusicPlayer> music = makeMusicPlayer(options.music);
    const std::unique_ptr<Console> console = makePlatformConsole();
    Game game(*console, *music, generator);
    // Said on standard error once the terminal is the player's again.
    std::string problem;
    bool finishedPlaying = false;
    try {
        game.run();
        finishedPlaying = true;
    } catch (const InputEnded&) {
        problem =
            game.hasSaved()
                ? "Input ended; the game stopped here. Nothing was saved since your last save."
                : "Input ended; the game stopped without saving.";
    } catch (const std::exception& error) {
        problem = error.what();
    }
    console->finish(finishedPlaying);
    if (const std::string failure = console->outputFailure(); !failure.empty()) {
        return outputFailed(failure);
    }
    if (!problem.empty()) {
        std::cerr << "\n" << problem << std::endl;
        return 1;
    }
    return 0;
}
