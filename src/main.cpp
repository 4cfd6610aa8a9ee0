// Angel Seal: the entry point. It reads the command line, builds the real console and
// generator, runs the game, and turns each way the game can end into an exit status.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <CLI/CLI.hpp>

#include "console/input_ended.h"
#include "console/screen_reader_console.h"
#include "console/word_wrap.h"
#include "core/c_random_generator.h"
#include "game/game.h"
#include "platform/platform.h"
#include "platform/replay_platform.h"
#include "platform/save_platform.h"
#include "replay/record_file.h"
#include "replay/replay_pace.h"
#include "replay/replay_recorder.h"
#include "replay/replay_session.h"
#include "replay/scratch_save_folder.h"
#include "save/file_save_store.h"
#include "save/save_file.h"
#include "save/save_folder.h"

namespace {

struct Options {
    std::optional<unsigned> seed;
    bool music = true;
    bool screenReader = false;
    std::string recordFile;
    // Where recordFile is read from, once the game has moved to its save's folder.
    replay_platform::StartingFolder recordFrom;
    std::string replayFile;
    ReplayPace replayPace;
    std::string saveDir;
    bool saveInDataHome = false;
};

const char* const kSaveFileName = "characters.txt";

// One paragraph, broken between words at the window's width (80 columns on a pipe).
const char* const kHowToPlay =
    "How to play:\n"
    "  At a menu, type the number of your choice and press Enter; at \"Press any key\", "
    "press any key. The roster is kept in characters.txt in the directory you start the "
    "game in (or --save-dir's), and only the first hero, \"Create New Characters\" and "
    "\"Save Game\" write it: quitting does not save. Start the game there again to go on.";

// The help's lines are no wider than this where no window says otherwise.
constexpr int kHelpWidth = 80;

// The screen-reader mode is asked for by the option or by the environment (a page or a
// player's profile sets it once for every game).
bool screenReaderWanted(bool option) {
    const char* value = std::getenv("ANGELSEAL_SCREEN_READER");
    return option || (value != nullptr && *value != '\0' && std::string_view(value) != "0");
}

// The platform's console, presented for a screen reader when the player asked for it.
std::unique_ptr<Console> makeConsole(bool screenReader) {
    std::unique_ptr<Console> console = makePlatformConsole();
    if (screenReader) {
        return std::make_unique<ScreenReaderConsole>(std::move(console));
    }
    return console;
}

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

// --help shows one option a line: its name and value, then its words, all in one column.
class OneLineOptions : public CLI::Formatter {
public:
    OneLineOptions() { column_width(24); }
    std::string make_option_opts(const CLI::Option* option) const override {
        return option->get_type_size() == 0 ? "" : " " + option->get_type_name();
    }
};

// Returns the exit status when the program should stop before playing.
std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"Angel Seal, a role-playing game for the terminal.", "angelseal"};
    app.formatter(std::make_shared<OneLineOptions>());
    app.set_help_flag("-h,--help", "Show the options and how to play, and exit");
    app.footer(kHowToPlay);
    app.set_version_flag("-V,--version", std::string("angelseal ") + ANGELSEAL_VERSION,
                         "Print the version and exit");
    std::string seed;
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "Play with seed N's random draws: the same game again")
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
    bool screenReader = false;
    app.add_flag("--screen-reader", screenReader, "Whole lines for a screen reader, no clearing")
        ->disable_flag_override();
    CLI::Option* recordOption =
        app.add_option("--record", options.recordFile,
                       "Write a replay of this game to FILE as it is played")
            ->type_name("FILE")
            ->check(CLI::Validator(
                [](const std::string& text) -> std::string {
                    return text.empty() ? "a replay is written to a file: name one" : "";
                },
                ""));
    CLI::Option* replayOption =
        app.add_option("--replay", options.replayFile,
                       "Play the replay in FILE again (your save is untouched)")
            ->type_name("FILE")
            ->excludes(recordOption)
            ->excludes(seedOption);
    std::string speed = "1";
    app.add_option("--replay-speed", speed, "instant, or 0.1 to 100 times the game's pace")
        ->type_name("SPEED")
        ->needs(replayOption)
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                return ReplayPace::parse(text) ? ""
                                               : "a replay speed is \"instant\" or a factor "
                                                 "from 0.1 to 100, not \"" +
                                                     text + "\"";
            },
            ""));
    CLI::Option* saveDirOption = app.add_option("--save-dir", options.saveDir,
                                                "Keep the save in folder DIR (made if missing)")
                                     ->type_name("DIR")
                                     ->excludes(replayOption)
                                     ->check(CLI::Validator(
                                         [](const std::string& text) -> std::string {
                                             return text.empty() ? "the save is kept in a "
                                                                   "folder: name one"
                                                                 : "";
                                         },
                                         ""));
    app.add_flag("--save-dir-xdg", options.saveInDataHome,
                 "Keep the save in " + std::string(dataHomeFolderName()) + " (the menu's)")
        ->disable_flag_override()
        ->excludes(saveDirOption)
        ->excludes(replayOption);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Broken between words at the window's width, each option's words in their column.
        const int width = standardOutputWidth();
        std::cout << WordWrap::wrappedUnderItsWords(app.help(), width > 0 ? width : kHelpWidth);
        const std::string failure = standardOutputFailure();
        return failure.empty() ? 0 : outputFailed(failure);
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
    options.screenReader = screenReaderWanted(screenReader);
    options.replayPace = *ReplayPace::parse(speed);
    return std::nullopt;
}

// --save-dir and --save-dir-xdg: the save's folder becomes the working folder before the
// game takes the save's lock. A replay being recorded still goes where it was named.
// Returns the exit status when the folder cannot be used.
std::optional<int> enterSaveFolder(Options& options) {
    std::filesystem::path folder = options.saveDir;
    if (options.saveInDataHome) {
        const auto dataHome =
            SaveFolder::inDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                   save_platform::applicationDataFolder());
        if (!dataHome) {
            std::cerr << "angelseal: no folder for the save: neither XDG_DATA_HOME nor HOME "
                         "names an absolute path"
                      << std::endl;
            return 2;
        }
        folder = *dataHome;
    }
    if (folder.empty()) {
        return std::nullopt;
    }
    if (!options.recordFile.empty()) {
        options.recordFrom = replay_platform::holdWorkingFolder();
    }
    if (const auto refused = SaveFolder::enter(folder)) {
        std::cerr << *refused << std::endl;
        return 2;
    }
    return std::nullopt;
}

int playReplay(const Options& options) {
    // The console comes first, as in play: a refusal is said once it is closed, where
    // the player sees it (and the page knows the game is over). The music is made first
    // and goes last, after the console has given the terminal back.
    const std::unique_ptr<MusicPlayer> music = makeMusicPlayer(options.music);
    const std::unique_ptr<Console> console = makeConsole(options.screenReader);
    // A replay ended by a signal left its scratch folder behind.
    ScratchSaveFolder::removeLeftovers(save_platform::processMayBeAlive);
    const std::variant<ReplayOutcome, std::string> played = playReplayFile(
        options.replayFile, kSaveFileName, ANGELSEAL_VERSION, *console, *music, options.replayPace);
    if (const std::string* refused = std::get_if<std::string>(&played)) {
        console->finish(false);
        std::cerr << WordWrap::wrapped(*refused, console->errorLineWidth()) << std::endl;
        return 2;
    }
    const ReplayOutcome& outcome = std::get<ReplayOutcome>(played);
    console->finish(outcome.finishedPlaying);
    if (const std::string failure = console->outputFailure(); !failure.empty()) {
        return outputFailed(failure);
    }
    if (!outcome.said.empty() || !outcome.problem.empty()) {
        std::cerr << "\n"
                  << WordWrap::wrapped(outcome.said + outcome.problem, console->errorLineWidth())
                  << std::endl;
    }
    return outcome.problem.empty() ? 0 : 1;
}

int run(int argc, char** argv) {
    Options options;
    if (const auto status = parseOptions(argc, argv, options)) {
        return *status;
    }
    if (const auto status = enterSaveFolder(options)) {
        return *status;
    }
    if (!options.replayFile.empty()) {
        return playReplay(options);
    }
    const unsigned seed = options.seed.value_or(static_cast<unsigned>(std::time(nullptr)));
    CRandomGenerator generator(seed);
    std::optional<RecordFile> recordFile;
    if (!options.recordFile.empty()) {
        recordFile.emplace(options.recordFile, std::move(options.recordFrom));
    }
    // The music is made first and goes last, after the console has given the terminal back.
    const std::unique_ptr<MusicPlayer> music = makeMusicPlayer(options.music);
    const std::unique_ptr<Console> console = makeConsole(options.screenReader);
    std::optional<ReplayRecorder> recorder;
    if (recordFile) {
        recorder.emplace(*console, recordFile->writer());
    }
    FileSaveStore store(kSaveFileName);
    Game game(recorder ? static_cast<Console&>(*recorder) : *console, *music, generator, store);
    if (recordFile) {
        // Only a game that holds the save's lock may open the file: never the save (nor
        // its lock) of a game playing meanwhile.
        game.whenSaveHeld([&] {
            recordFile->start(kSaveFileName, SaveFile(kSaveFileName).lockPath(), ANGELSEAL_VERSION,
                              seed);
        });
        // A save changed since the start (by hand, by the page's upload) is what this game
        // goes on from, so the replay must hold it too.
        game.beforeSaveRead([&] { recordFile->saveRead(kSaveFileName); });
    }
    // Said on standard error once the terminal is the player's again.
    std::string problem;
    bool finishedPlaying = false;
    try {
        game.run();
        finishedPlaying = true;
    } catch (const RecordRefused& refused) {
        console->finish(false);
        std::cerr << refused.what() << std::endl;
        return 2;
    } catch (const std::bad_alloc&) {
        // Said once, by main, after the console has given the terminal back.
        throw;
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
    const std::string recordFailure = recordFile ? recordFile->failure() : "";
    if (!problem.empty()) {
        std::cerr << "\n" << WordWrap::wrapped(problem, console->errorLineWidth()) << std::endl;
    }
    if (!recordFailure.empty()) {
        std::cerr << recordFailure << std::endl;
    }
    return problem.empty() && recordFailure.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    int status = 1;
    try {
        status = run(argc, argv);
    } catch (const std::bad_alloc&) {
        // The console, gone as this came up, has given the terminal back.
        std::cerr << "angelseal: out of memory; the game stopped there." << std::endl;
    }
    // Every status but 0 comes with a message on standard error.
    if (status != 0) {
        keepLastMessageReadable();
    }
    return status;
}
