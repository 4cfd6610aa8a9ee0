#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/save_platform.h"
#include "support/run_binary.h"
#include "support/saved_hero.h"

// The replays of tests/replays, played by the game itself: each must print, byte for
// byte, what its game printed when it was recorded (the .out beside it). The same files
// are played by the Windows game under wine and by the page in the browser.

namespace {

using testing::HasSubstr;

const std::filesystem::path kCorpus = ANGELSEAL_REPLAYS;

// The Windows C library ends its lines with CR LF on a pipe; the text is the same.
std::string withoutCarriageReturns(std::string text) {
    std::string lines;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (!(text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n')) {
            lines += text[index];
        }
    }
    return lines;
}

std::vector<std::string> corpusNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        if (entry.path().extension() == ".replay") {
            names.push_back(entry.path().stem().string());
        }
    }
    return names;
}

std::string quoted(const std::filesystem::path& path) {
    std::string text(1, '"');
    text += path.string();
    text += '"';
    return text;
}

BinaryRun replay(const TempDir& dir, const std::filesystem::path& file,
                 const std::string& more = "--replay-speed instant") {
    return runGame(dir, "", "--no-music --replay " + quoted(file) + " " + more);
}

class ReplayCorpus : public testing::TestWithParam<std::string> {};

TEST_P(ReplayCorpus, PrintsWhatItsGamePrinted) {
    const std::filesystem::path file = kCorpus / (GetParam() + ".replay");
    TempDir dir;
    // The player's own save is here; a replay never touches it.
    writeWholeFile(dir.file("characters.txt"), "the player's own save\n");
    const BinaryRun run = replay(dir, file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(withoutCarriageReturns(run.out),
              readWholeFile((kCorpus / (GetParam() + ".out")).string()));
    EXPECT_EQ(readWholeFile(dir.file("characters.txt")), "the player's own save\n");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"characters.txt"});
}

// The screen-reader mode takes the same inputs: every recorded game plays in it to its end.
TEST_P(ReplayCorpus, PlaysInTheScreenReaderModeToo) {
    TempDir dir;
    const BinaryRun run =
        replay(dir, kCorpus / (GetParam() + ".replay"), "--replay-speed instant --screen-reader");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find(" - Choice: "), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Files, ReplayCorpus, testing::ValuesIn(corpusNames()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& character : name) {
                                 character = character == '-' ? '_' : character;
                             }
                             return name;
                         });

// A game recorded with a seed from the clock plays again as it was.
TEST(Replay, RecordsTheSeedAndTheSaveItStartedFrom) {
    TempDir dir;
    startWithSavedHero(dir);
    const BinaryRun recorded = runGame(dir, "4\n1\n3\n0\n", "--no-music --record session.replay");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string replayFile = readWholeFile(dir.file("session.replay"));
    EXPECT_THAT(replayFile, HasSubstr("\nseed "));
    EXPECT_THAT(replayFile, HasSubstr("\ns Ann "));

    TempDir elsewhere;
    const BinaryRun replayed = replay(elsewhere, dir.path() / "session.replay");
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "characters.txt"));
}

// A replay ended by a signal (Ctrl-C) leaves its scratch folder; the next replay removes
// it, and never the folder of a replay still playing.
TEST(Replay, RemovesTheScratchFolderOfAReplayThatWasKilled) {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    const std::filesystem::path killed = temporary / "angelseal-replay-99999999999-1";
    const std::filesystem::path playing =
        temporary /
        ("angelseal-replay-" + std::to_string(save_platform::currentProcessId()) + "-1");
    for (const auto& folder : {killed, playing}) {
        std::filesystem::create_directories(folder);
        writeWholeFile((folder / "characters.txt").string(), "saved\n");
    }
    TempDir dir;
    const BinaryRun run = replay(dir, kCorpus / "first-run.replay");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(playing / "characters.txt"));
    std::filesystem::remove_all(playing);
    std::filesystem::remove_all(killed);
}

// Ended by the end of its input (as by Ctrl-C), a recording keeps everything before.
TEST(Replay, AGameCutShortPlaysUpToWhereItStopped) {
    TempDir dir;
    startWithSavedHero(dir);
    const BinaryRun recorded = runGame(dir, "1\n", "--no-music --seed 3 --record cut.replay");
    EXPECT_EQ(recorded.status, 1);
    TempDir elsewhere;
    const BinaryRun replayed = replay(elsewhere, dir.path() / "cut.replay");
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_EQ(withoutCarriageReturns(replayed.err),
              "\nThe replay has ended: the recorded game went no further.\n");
}

// A pipe whose last answer has no line end: the game still takes its keys after it.
TEST(Replay, AGameWhoseInputEndsWithoutALineEndPlaysAgain) {
    TempDir dir;
    startWithSavedHero(dir);
    const BinaryRun recorded = runGame(dir, "9", "--no-music --seed 3 --record last.replay");
    EXPECT_EQ(recorded.status, 1);
    TempDir elsewhere;
    const BinaryRun replayed = replay(elsewhere, dir.path() / "last.replay");
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
}

struct RefusedCase {
    const char* name;
    // Turns the text of a good replay into the file to refuse.
    std::string (*spoil)(std::string);
    const char* says;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

const RefusedCase kRefused[] = {
    {"damaged", [](std::string text) { return replaced(text, "\nl 3\n", "\nl 3\nq\n"); },
     ": line 14: not a record of a replay"},
    {"another version",
     [](std::string text) { return replaced(text, "game " ANGELSEAL_VERSION, "game 0.9.1"); },
     ": recorded with Angel Seal 0.9.1, and this is Angel Seal " ANGELSEAL_VERSION},
    {"changed starting save",
     [](std::string text) { return replaced(text, "Mara 3 500", "Mara 3 900"); },
     ": line 4: the starting save is not the one this replay was recorded with"},
    {"another game's inputs", [](std::string text) { return replaced(text, "\nl 1\n", "\nk\n"); },
     ": this replay does not fit the game: line 9 of the replay holds a key at a pause, but "
     "the game waits for an answer"},
    {"more than the game takes", [](std::string text) { return text + "l 1\n"; },
     ": this replay does not fit the game: the game ends before line "},
};

class RefusedReplay : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReplay, SaysWhyInOneLineAndPlaysNothing) {
    const RefusedCase& refused = GetParam();
    TempDir dir;
    const std::string good = readWholeFile((kCorpus / "store-visit.replay").string());
    writeWholeFile(dir.file("spoilt.replay"), refused.spoil(good));
    const BinaryRun run = replay(dir, dir.path() / "spoilt.replay");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(refused.says));
    EXPECT_EQ(withoutCarriageReturns(run.err).find('\n'),
              withoutCarriageReturns(run.err).size() - 1);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"spoilt.replay"});
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedReplay, testing::ValuesIn(kRefused));

TEST(Replay, OptionsThatDoNotGoTogetherAreRefused) {
    TempDir dir;
    const std::string file = quoted(kCorpus / "first-run.replay");
    for (const std::string& arguments :
         {"--replay " + file + " --seed 3", "--replay " + file + " --record x.replay",
          std::string("--replay-speed 2"), "--replay " + file + " --replay-speed fast",
          "--replay " + quoted(dir.path() / "missing.replay"), "--replay " + quoted(dir.path()),
          std::string("--record"), std::string("--replay")}) {
        const BinaryRun run = runGame(dir, "", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        const std::string said = withoutCarriageReturns(run.err);
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
}

} // namespace
