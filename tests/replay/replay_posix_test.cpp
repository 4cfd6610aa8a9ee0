// Recording and replaying against what a full disk, a hostile user or an endless file
// does: the record file never lands on the save or its lock, the scratch folder never
// in a folder others may rename in, and no input grows the game's memory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/as_the_player.h"
#include "support/hero_builder.h"
#include "support/limited_game.h"
#include "support/pty_session.h"
#include "support/run_binary.h"
#include "support/saved_environment.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The folder of stored replays, given at build time; the scratch-folder tests replay
// first-run.replay from it.
const std::filesystem::path kCorpus = ANGELSEAL_REPLAYS;

// Every file of the folder but the one named, with its bytes.
std::map<std::string, std::string> filesBut(const TempDir& dir, const std::string& left) {
    // Skips symbolic links, anything that is not a regular file, and the one file a run may write.
    // Two snapshots therefore differ only if a run changed some other file, the save and its lock
    // included.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name != left && !entry.is_symlink() && entry.is_regular_file()) {
            files[name] = readWholeFile(entry.path().string());
        }
    }
    return files;
}

// True only for text that ends in its one line end: "x\n" passes, while "" fails and "a\nb\n"
// fails because its first line end is not its last byte.
bool oneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

// What a replay or a recording may cost at most, whatever its input.
constexpr rlim_t kAddressSpace = 64 << 20;

// A run's exit status and what it wrote to standard error; status stays -1 until set.
struct LimitedRun {
    int status = -1;
    std::string err;
};

// The game in dir under the address-space limit (not under AddressSanitizer, whose
// reservations alone pass it), its standard input from input (a file or a FIFO, opened
// by the child), feed writing the other end of a FIFO meanwhile.
LimitedRun runLimited(const TempDir& dir, const std::string& input,
                      const std::vector<std::string>& arguments,
                      const std::function<void()>& feed = {}) {
    // The error file sits beside the folder, not in it, so it is not one of the folder's files.
    const std::string errors = dir.path().string() + ".err";
    LimitedGame game;
    game.folder = dir.path().string();
    game.inputPath = input;
    game.errors = errors;
    game.arguments = arguments;
    game.addressSpace = kAddressSpace;
    const pid_t child = startLimitedGame(game);
    // Feeding comes after the start and before the wait. A child opening a FIFO for reading blocks
    // until a writer opens it, so waiting first would hang both.
    if (feed) {
        feed();
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    LimitedRun run;
    // A run killed by a signal reports 128 plus its number, as shells do, for example 137 for
    // SIGKILL, so it can never pass for status 1 or 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.err = readWholeFile(errors);
    std::filesystem::remove(errors);
    return run;
}

// Writes bytes of a kind into the FIFO at path until count are written or nobody reads.
void feedFifo(const std::string& path, char byte, long long count) {
    // With SIGPIPE ignored, a write after the reader is gone returns an error instead of killing
    // the test. The old handler is put back at the end.
    const auto previous = ::signal(SIGPIPE, SIG_IGN);
    // Opening for writing blocks until the game opens the FIFO to read. A failed open leaves fd
    // negative, and the loop never runs.
    const int fd = ::open(path.c_str(), O_WRONLY);
    const std::string chunk(1 << 16, byte);
    // Writes whole 64 KiB chunks, so up to one chunk past count may be sent; 1 << 30 takes 16384
    // chunks.
    for (long long sent = 0; fd >= 0 && sent < count;) {
        const ssize_t wrote = ::write(fd, chunk.data(), chunk.size());
        // Zero or an error means the reading end was closed, so nobody reads any more.
        if (wrote <= 0) {
            break;
        }
        sent += wrote;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    ::signal(SIGPIPE, previous);
}

// Fixture for runs under kAddressSpace; each test gets its own TempDir as the game's folder.
class BoundedMemory : public testing::Test {
protected:
    void SetUp() override {
        if (kAddressSanitizer) {
            GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
        }
    }
    TempDir dir;
};

TEST_F(BoundedMemory, AnEndlessReplayIsRefusedInOneLine) {
    // /dev/zero never ends and holds no line end, so the reader must stop at its line limit;
    // status 2 is a refusal before play.
    const LimitedRun run = runLimited(dir, "/dev/null", {"--replay", "/dev/zero"});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_THAT(run.err, HasSubstr("a line longer than 64 KiB"));
}

TEST_F(BoundedMemory, AGigabyteLineFromAFifoIsRefusedInOneLine) {
    const std::string fifo = dir.file("line.replay");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const LimitedRun run =
        runLimited(dir, "/dev/null", {"--replay", fifo}, [&] { feedFifo(fifo, 'l', 1LL << 30); });
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_THAT(run.err, HasSubstr("line 1: "));
}

TEST_F(BoundedMemory, TenMillionInputsAreRefusedInOneLine) {
    {
        std::ofstream file(dir.file("long.replay"), std::ios::binary);
        // The real version goes in the header so that the header is accepted and only the file's
        // size can refuse it.
        file << "angelseal replay 1\ngame " ANGELSEAL_VERSION "\nseed 1\nsave none\n";
        const std::string keys = [] {
            std::string many;
            for (int key = 0; key < 100000; ++key) {
                many += "k\n";
            }
            return many;
        }();
        // A hundred blocks of 100000 key lines make ten million records and about 20 MB, past the
        // 8 MiB a replay may hold.
        for (int block = 0; block < 100; ++block) {
            file << keys;
        }
    }
    const LimitedRun run = runLimited(dir, "/dev/null", {"--replay", dir.file("long.replay")});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_THAT(run.err, HasSubstr("the file goes on past 8 MiB, more than a replay may hold"));
}

// Two answers of a hundred megabytes each reach the game cut short, and its recording
// holds no more than the game could use.
TEST_F(BoundedMemory, ARecordingKeepsNoMoreOfALineThanTheGameUses) {
    writeWholeFile(dir.file("characters.txt"), saveBlock());
    const std::string fifo = dir.file("input");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The game reads its standard input from this FIFO while the feeder writes two lines, each of
    // 100 MiB of 7s.
    const LimitedRun run = runLimited(dir, fifo, {"--record", "game.replay"}, [&] {
        const auto previous = ::signal(SIGPIPE, SIG_IGN);
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const std::string chunk(1 << 16, '7');
        for (int line = 0; line < 2; ++line) {
            // The break leaves only this line's loop, so the line end is still tried after a
            // failed write.
            for (long long sent = 0; sent < (100LL << 20);
                 sent += static_cast<long long>(chunk.size())) {
                if (::write(fd, chunk.data(), chunk.size()) <= 0) {
                    break;
                }
            }
            (void)!::write(fd, "\n", 1);
        }
        ::close(fd);
        ::signal(SIGPIPE, previous);
    });
    // After the two answers the input ends, and the game reports this with status 1.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("Input ended"));
    const std::string recording = readWholeFile(dir.file("game.replay"));
    // The recording keeps 4096 bytes of each answer, the same cut the game got, so it stays under
    // 20000 bytes.
    EXPECT_LT(recording.size(), 20000U);
    EXPECT_THAT(recording, HasSubstr("\nl " + std::string(4096, '7') + "\n"));
}

// The game as runGame starts it, stopped after a while (status 124): a game that waits
// on its record file fails the test instead of holding it up.
BinaryRun runWithin(const TempDir& dir, const std::string& input, const std::string& arguments) {
    // The input and output files sit beside the folder and are removed afterwards, so filesBut
    // never sees them.
    const std::string inputPath = dir.path().string() + ".in";
    writeWholeFile(inputPath, input);
    BinaryRun run;
    // timeout stops the game after 20 seconds with status 124, which matches no expected status.
    run.status =
        runProcess(dir.path().string(), "/usr/bin/timeout", "20 " ANGELSEAL_BINARY " " + arguments,
                   inputPath, inputPath + ".out", inputPath + ".err");
    run.out = readWholeFile(inputPath + ".out");
    run.err = readWholeFile(inputPath + ".err");
    for (const char* suffix : {"", ".out", ".err"}) {
        std::filesystem::remove(inputPath + suffix);
    }
    return run;
}

// One place --record may point, how the folder is readied for it, and how the game must answer.
struct RecordTarget {
    const char* name;
    // Readies the folder; returns the --record argument.
    std::string (*ready)(const TempDir& dir);
    // 2: refused; 1: played, the failed write said; 0: recorded.
    int status;
    const char* says;
};

void PrintTo(const RecordTarget& target, std::ostream* out) {
    *out << target.name;
}

// Targets that reach the save or its lock by name, symbolic link or hard link are refused. The
// full device plays but reports the failed write, a FIFO with no reader is refused rather than
// waited on, a link owned by another user is refused, and only the fresh name records.
const RecordTarget kTargets[] = {
    {"the save", [](const TempDir&) { return std::string("characters.txt"); }, 2,
     "that is the save file"},
    {"the lock", [](const TempDir&) { return std::string("characters.txt.lock"); }, 2,
     "that is the save's lock file"},
    {"a link to the save",
     [](const TempDir& dir) {
         std::filesystem::create_symlink("characters.txt", dir.path() / "to-save");
         return std::string("to-save");
     },
     2, "that is the save file"},
    {"a link to the lock",
     [](const TempDir& dir) {
         std::filesystem::create_symlink("characters.txt.lock", dir.path() / "to-lock");
         return std::string("to-lock");
     },
     2, "that is the save's lock file"},
    {"a second name of the save",
     [](const TempDir& dir) {
         // A hard link is the save file itself under another name, so the refusal cannot rest on
         // the name alone.
         std::filesystem::create_hard_link(dir.path() / "characters.txt", dir.path() / "again");
         return std::string("again");
     },
     2, "that is the save file"},
    {"a full device", [](const TempDir&) { return std::string("/dev/full"); }, 1,
     "writing the replay \"/dev/full\" failed (No space left on device)"},
    {"a FIFO nobody reads",
     [](const TempDir& dir) {
         ::mkfifo(dir.file("fifo").c_str(), 0600);
         return std::string("fifo");
     },
     2, "could not be written (a FIFO that nothing reads)"},
    {"another user's link",
     [](const TempDir& dir) {
         std::filesystem::create_symlink("elsewhere", dir.path() / "theirs");
         ::lchown(dir.file("theirs").c_str(), kNobody, kNobody);
         return std::string("theirs");
     },
     2, "a symbolic link of another user's"},
    {"a fresh file", [](const TempDir&) { return std::string("game.replay"); }, 0, ""},
};

class RecordTargets : public testing::TestWithParam<RecordTarget> {};

TEST_P(RecordTargets, AreRefusedOrRecordedAndNothingElseIsTouched) {
    const RecordTarget& target = GetParam();
    if (::geteuid() != 0 && std::string(target.name) == "another user's link") {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    TempDir dir;
    writeWholeFile(dir.file("characters.txt"), saveBlock());
    const std::string file = target.ready(dir);
    // The snapshot is taken after ready, so links and files the case made are part of what the run
    // must leave unchanged.
    const auto before = filesBut(dir, file);
    // A game that waits on its record file is stopped, and fails the test.
    const BinaryRun run = runWithin(dir, "3\n0\n", "--no-music --record " + file);
    EXPECT_EQ(run.status, target.status) << run.err;
    // Whatever the outcome, no file but the target may change.
    EXPECT_EQ(filesBut(dir, file), before);
    // A refusal comes before play: one line on standard error and nothing on standard output.
    if (target.status == 2) {
        EXPECT_TRUE(oneLine(run.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_THAT(run.err, HasSubstr(target.says));
    if (target.status == 0) {
        // The recording is replayed from a fresh folder and must print exactly what the recorded
        // run printed.
        TempDir elsewhere;
        const BinaryRun replayed =
            runGame(elsewhere, "", "--no-music --replay-speed instant --replay " + dir.file(file));
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.out, run.out);
    }
    // dir/elsewhere is where the other user's link points, and it must never come to exist; it is
    // unrelated to the TempDir named elsewhere above.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere"));
}

INSTANTIATE_TEST_SUITE_P(Files, RecordTargets, testing::ValuesIn(kTargets));

// An empty name is no file to record to: refused, not played unrecorded.
TEST(RecordTargets, AnEmptyNameIsRefused) {
    TempDir dir;
    // An empty --record name must end with status 2 and one line, not with a game played
    // unrecorded.
    const LimitedRun run = runLimited(dir, "/dev/null", {"--record", ""});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_THAT(run.err, HasSubstr("a replay is written to a file: name one"));
}

// A folder the player may not write in: the recording is refused before the game plays.
TEST(RecordTargets, AFolderThePlayerMayNotWriteInIsRefused) {
    TempDir dir;
    writeWholeFile(dir.file("characters.txt"), saveBlock());
    // shut lets nobody write in it, while its parent is opened to all.
    std::filesystem::create_directory(dir.path() / "shut");
    ::chmod(dir.file("shut").c_str(), 0555);
    ::chmod(dir.path().c_str(), 0777);
    // The status and the error are joined into one string, so the prefix check covers both the 2
    // and the message.
    const std::string said = saidAsThePlayer([&] {
        const BinaryRun run = runGame(dir, "0\n", "--no-music --record shut/game.replay");
        return std::to_string(run.status) + " " + run.err;
    });
    EXPECT_THAT(said, testing::StartsWith("2 angelseal: the replay \"shut/game.replay\" could not "
                                          "be written (Permission denied)"));
    // The refused recording leaves nothing behind in shut.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shut" / "game.replay"));
}

// A TMPDIR the game must refuse for its scratch folder, and the words of the refusal.
struct BadTemporaryFolder {
    const char* name;
    // Readies what TMPDIR names; returns it.
    std::string (*ready)(const TempDir& dir);
    const char* says;
};

void PrintTo(const BadTemporaryFolder& folder, std::ostream* out) {
    *out << folder.name;
}

// The two open folders differ in owner. Without the sticky bit, mode 0777 lets any user rename
// entries. The last three cases fail as folders, with the errno text shown.
const BadTemporaryFolder kBadTemporaryFolders[] = {
    {"another user's, open to all",
     [](const TempDir& dir) {
         std::filesystem::create_directory(dir.path() / "open");
         ::chmod(dir.file("open").c_str(), 0777);
         ::chown(dir.file("open").c_str(), kNobody, kNobody);
         return dir.file("open");
     },
     "lets other users rename what is in it"},
    {"the player's, open to all without the sticky bit",
     [](const TempDir& dir) {
         std::filesystem::create_directory(dir.path() / "open");
         ::chmod(dir.file("open").c_str(), 0777);
         return dir.file("open");
     },
     "lets other users rename what is in it"},
    {"missing", [](const TempDir& dir) { return dir.file("missing"); },
     "cannot be used (No such file or directory)"},
    {"a file",
     [](const TempDir& dir) {
         writeWholeFile(dir.file("plain"), "");
         return dir.file("plain");
     },
     "cannot be used (Not a directory)"},
    {"too long", [](const TempDir& dir) { return dir.file(std::string(5000, 'a')); },
     "cannot be used (File name too long)"},
};

class ScratchFolder : public testing::TestWithParam<BadTemporaryFolder> {};

TEST_P(ScratchFolder, IsNeverMadeInABadTemporaryFolder) {
    const BadTemporaryFolder& bad = GetParam();
    if (::geteuid() != 0 && std::string(bad.name) == "another user's, open to all") {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    TempDir dir;
    const std::string temporary = bad.ready(dir);
    SavedEnvironment environment;
    // The game takes its scratch folder from TMPDIR during the replay.
    environment.set("TMPDIR", temporary);
    const BinaryRun run = runGame(dir, "",
                                  "--no-music --replay-speed instant --replay " +
                                      (kCorpus / "first-run.replay").string());
    // Restored right after the run, so the checks below and later tests see the old TMPDIR.
    environment.restore();
    // Even a replay from the stored set must be refused with status 2 once its scratch folder is
    // unusable.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_THAT(run.err, HasSubstr("(TMPDIR) " + std::string(bad.says)));
    std::error_code unusable;
    // The error_code form keeps the missing, file and too-long paths from throwing; a folder that
    // does exist must be left empty.
    if (std::filesystem::is_directory(temporary, unusable)) {
        EXPECT_TRUE(std::filesystem::is_empty(temporary));
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, ScratchFolder, testing::ValuesIn(kBadTemporaryFolders));

// The player edits the save while the game waits at the main menu, then loads it and
// rests: the replay shows the gold the player saw, not the gold of the save the game
// started from.
TEST(RecordedLoad, AReplayShowsASaveChangedOnDiskBeforeALoad) {
    TempDir dir;
    // The game starts from a save with 82 gold.
    writeWholeFile(dir.file("characters.txt"), saveBlock({.gold = 82, .hp = 20}));
    const std::string pause = "Press any key to continue";
    const std::string choice = " - Choice: ";
    {
        // The session is scoped so the game has exited and the recording is complete before it is
        // replayed.
        PtySession game(dir.path(), {"--no-music", "--seed", "1", "--record", "game.replay"});
        ASSERT_TRUE(game.expect(pause)) << game.output();
        game.type("k");
        ASSERT_TRUE(game.expect(choice)) << game.output();
        // The save on disk changes while the game waits at the menu, before the player loads it.
        writeWholeFile(dir.file("characters.txt"), saveBlock({.gold = 9999, .hp = 20}));
        game.type("7\r");
        ASSERT_TRUE(game.expect(pause)) << game.output();
        game.type("k");
        ASSERT_TRUE(game.expect(choice)) << game.output();
        game.type("3\r");
        // The game read the changed save, so the player saw 9999 gold.
        ASSERT_TRUE(game.expect("Current Gold: 9999")) << game.output();
        ASSERT_TRUE(game.expect("Do you wish to rest here?")) << game.output();
        game.type("1\r");
        ASSERT_TRUE(game.expect(pause)) << game.output();
        game.type("k");
        ASSERT_TRUE(game.expect(choice)) << game.output();
        game.type("0\r");
        ASSERT_TRUE(game.expect("Thank you for playing")) << game.output();
        game.type("k");
        EXPECT_EQ(game.waitForExit(), 0) << game.output();
    }
    // Replayed in the same folder, the run must show the 9999 and never the 82.
    const BinaryRun replay =
        runGame(dir, "", "--no-music --replay-speed instant --replay game.replay");
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_THAT(replay.out, HasSubstr("Current Gold: 9999"));
    EXPECT_THAT(replay.out, Not(HasSubstr("Current Gold: 82")));
}

} // namespace
