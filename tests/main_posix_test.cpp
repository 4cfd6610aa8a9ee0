#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/as_the_player.h"
#include "support/limited_game.h"
#include "support/run_binary.h"
#include "support/saved_environment.h"
#include "support/saved_hero.h"

// The game's command-line behaviour where only POSIX shells and devices can show it.
namespace {

// Standard output that cannot be written (a full device, a closed descriptor, a pipe
// whose reader has gone) ends the game with status 1 and one line naming why.
TEST(Binary, OutputThatCannotBeWrittenEndsWithStatusOne) {
    const struct {
        const char* redirection;
        const char* reason;
    } outputs[] = {
        {"> /dev/full", "No space left on device"},
        {">&-", "Bad file descriptor"},
        {"| head -c 10 > /dev/null", "Broken pipe"},
    };
    for (const auto& output : outputs) {
        TempDir dir;
        const std::string errPath = (dir.path() / "err").string();
        const std::string statusPath = (dir.path() / "status").string();
        const std::string command = "cd '" + dir.path().string() +
                                    "' && { printf 'Ann\\n6\\n0\\n' | '" +
                                    ANGELSEAL_BINARY "' --no-music 2> '" + errPath +
                                    "'; echo $? > '" + statusPath + "'; } " + output.redirection;
        ASSERT_EQ(std::system(command.c_str()), 0) << output.redirection;
        EXPECT_EQ(readWholeFile(statusPath), "1\n") << output.redirection;
        EXPECT_EQ(readWholeFile(errPath),
                  std::string("angelseal: the game's output could not be written: ") +
                      output.reason + "\n");
    }
}

// The folders --save-dir makes are the player's alone, from the start: even a umask that
// opens everything never leaves them open for a moment.
TEST(Binary, SaveDirMakesFoldersForThePlayerAlone) {
    for (const mode_t mask : {mode_t{022}, mode_t{0}, mode_t{0277}}) {
        TempDir dir;
        const mode_t before = ::umask(mask);
        const int status = runGame(dir, "Ann\n0\n", "--no-music --save-dir saves/deep").status;
        ::umask(before);
        ASSERT_EQ(status, 0) << mask;
        for (const auto& folder : {dir.path() / "saves", dir.path() / "saves" / "deep"}) {
            EXPECT_EQ(std::filesystem::status(folder).permissions(),
                      std::filesystem::perms::owner_all)
                << folder << ", umask " << mask;
        }
    }
}

using testing::HasSubstr;
using testing::StartsWith;

// A save folder refused: one line, status 2, and nothing written anywhere.
void expectRefused(const BinaryRun& run, const std::string& start) {
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_THAT(run.err, StartsWith(start));
    EXPECT_THAT(run.err, HasSubstr("(the game changed nothing)"));
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.out, "");
}

void makeFolder(const std::filesystem::path& folder, mode_t mode) {
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), mode), 0) << folder;
}

// Another user can only be stood in for by root, who may hand a file to nobody.
bool handedToNobody(const std::filesystem::path& path) {
    return ::geteuid() == 0 && ::lchown(path.c_str(), kNobody, kNobody) == 0;
}

// A folder the player owns but anyone may write in: anyone could remove the save.
TEST(Binary, SaveDirRefusesAFolderOthersMayWriteIn) {
    TempDir dir;
    makeFolder(dir.path() / "open", 0777);
    makeFolder(dir.path() / "shared", 01777);
    const std::string refusal = "Not started: other users may write in the folder ";
    expectRefused(runGame(dir, "Ann\n0\n", "--no-music --save-dir open"), refusal + "\"open\"");
    // Nor below one without the sticky bit, where anyone may swap the folder for another.
    std::filesystem::create_directory(dir.path() / "open" / "mine");
    expectRefused(runGame(dir, "Ann\n0\n", "--no-music --save-dir open/mine"),
                  refusal + "\"open\"");
    expectRefused(runGame(dir, "Ann\n0\n", "--no-music --save-dir shared"), refusal + "\"shared\"");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "open" / "characters.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "open" / "mine" / "characters.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shared" / "characters.txt"));
    // Below a sticky folder (as below /tmp), a folder of the player's own is fine.
    EXPECT_EQ(runGame(dir, "Ann\n0\n", "--no-music --save-dir shared/angel").status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "shared" / "angel" / "characters.txt"));
}

// In a shared folder another user made angel -> the player's precious folder.
TEST(Binary, SaveDirNeverFollowsAnotherUsersLink) {
    TempDir dir;
    makeFolder(dir.path() / "shared", 01777);
    makeFolder(dir.path() / "precious", 0700);
    std::filesystem::create_directory_symlink("../precious", dir.path() / "shared" / "angel");
    if (!handedToNobody(dir.path() / "shared" / "angel")) {
        GTEST_SKIP() << "only root can stand in for another user";
    }
    expectRefused(runGame(dir, "Ann\n0\n", "--no-music --save-dir shared/angel"),
                  "Not started: \"shared/angel\" is a symbolic link of another user");
    const std::string absolute = (dir.path() / "shared" / "angel").string();
    expectRefused(runGame(dir, "Ann\n0\n", "--no-music --save-dir '" + absolute + "/deep'"),
                  "Not started: \"" + absolute + "\" is a symbolic link of another user");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "precious"));
}

TEST(Binary, SaveDirRefusesAnotherUsersFolder) {
    TempDir dir;
    makeFolder(dir.path() / "theirs", 0777);
    makeFolder(dir.path() / "closed", 0755);
    if (!handedToNobody(dir.path() / "theirs") || !handedToNobody(dir.path() / "closed")) {
        GTEST_SKIP() << "only root can stand in for another user";
    }
    expectRefused(runGame(dir, "Ann\n0\n", "--no-music --save-dir theirs"),
                  "Not started: other users may write in the folder \"theirs\"");
    expectRefused(runGame(dir, "Ann\n0\n", "--no-music --save-dir closed"),
                  "Not started: the folder \"closed\" is another user's");
    // Nor one the game would make in it: that user could swap it for anything.
    expectRefused(runGame(dir, "Ann\n0\n", "--no-music --save-dir closed/angel"),
                  "Not started: the folder \"closed\" is another user's");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "theirs"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "closed"));
}

// XDG_DATA_HOME=/tmp: the folder the game makes there is its own, and one another user
// made first is refused.
TEST(Binary, SaveDirXdgInASharedFolderIsThePlayersOwn) {
    TempDir dir;
    makeFolder(dir.path() / "shared", 01777);
    SavedEnvironment environment;
    environment.set("XDG_DATA_HOME", (dir.path() / "shared").string());
    ASSERT_EQ(runGame(dir, "Ann\n0\n", "--no-music --save-dir-xdg").status, 0);
    const std::filesystem::path made = dir.path() / "shared" / "angelseal";
    EXPECT_TRUE(std::filesystem::exists(made / "characters.txt"));
    EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all);

    std::filesystem::remove_all(made);
    makeFolder(made, 0777);
    if (!handedToNobody(made)) {
        GTEST_SKIP() << "only root can stand in for another user";
    }
    expectRefused(runGame(dir, "Ann\n0\n", "--no-music --save-dir-xdg"),
                  "Not started: other users may write in the folder \"" + made.string() + "\"");
    EXPECT_TRUE(std::filesystem::is_empty(made));
}

// The XDG rules have a relative path ignored: never a save under the working folder.
TEST(Binary, SaveDirXdgIgnoresRelativePaths) {
    TempDir dir;
    SavedEnvironment environment;
    environment.set("XDG_DATA_HOME", "data");
    environment.set("HOME", "home");
    const BinaryRun refused = runGame(dir, "Ann\n0\n", "--no-music --save-dir-xdg");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "angelseal: no folder for the save: neither XDG_DATA_HOME nor HOME "
                           "names an absolute path\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    environment.set("HOME", (dir.path() / "ann").string());
    EXPECT_EQ(runGame(dir, "Ann\n0\n", "--no-music --save-dir-xdg").status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ann" / ".local" / "share" / "angelseal" /
                                        "characters.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
}

// A folder past the system's limits is refused before anything is made.
TEST(Binary, SaveDirPastThePathLimitLeavesNothingMade) {
    TempDir dir;
    std::string deep = "made";
    while (deep.size() < PATH_MAX) {
        deep += "/" + std::string(200, 'd');
    }
    const std::string longName = "made/" + std::string(NAME_MAX + 1, 'n');
    for (const std::string& folder : {deep, longName}) {
        const BinaryRun refused = runGame(dir, "Ann\n0\n", "--no-music --save-dir " + folder);
        EXPECT_EQ(refused.status, 2);
        EXPECT_THAT(refused.err, HasSubstr("(File name too long)"));
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << folder.size();
    }
}

} // namespace

namespace {

// Runs the game in dir with at most limit open files; its standard error goes to err.
int runWithFileLimit(const TempDir& dir, const std::string& input, const std::string& err,
                     int limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(input.c_str(), O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        const int errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || errors < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(errors, 2) < 0 || ::chdir(dir.path().c_str()) != 0) {
            ::_exit(3);
        }
        // Only the three standard files stay open, whatever the tests hold.
        for (int fd = 3; fd < 1024; ++fd) {
            ::close(fd);
        }
        const struct rlimit files = {static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        if (::setrlimit(RLIMIT_NOFILE, &files) != 0) {
            ::_exit(3);
        }
        ::execl(ANGELSEAL_BINARY, "angelseal", "--no-music", static_cast<char*>(nullptr));
        ::_exit(4);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With too few files to open, the save is never read: the game says so, and never that
// the save needs repair.
TEST(Binary, TooManyOpenFilesIsNotADamagedSave) {
    TempDir dir;
    startWithSavedHero(dir);
    const std::string input = dir.file("quit.in");
    const std::string err = dir.file("err");
    writeWholeFile(input, "0\n");
    bool saidSo = false;
    for (int limit = 4; limit <= 16; ++limit) {
        const int status = runWithFileLimit(dir, input, err, limit);
        const std::string said = readWholeFile(err);
        SCOPED_TRACE(said);
        EXPECT_NE(status, 3);
        EXPECT_EQ(said.find("repair or move it"), std::string::npos) << limit;
        saidSo = saidSo || said.find("raise the limit on open files") != std::string::npos;
        if (status == 0) {
            break;
        }
    }
    // Under the sanitizers, their runtime takes descriptors of its own (its checks of
    // memory use a pipe), so at the limits where the game's own open would fail, the
    // runtime fails first; the game's words are checked in the build without them.
    if (!kAddressSanitizer) {
        EXPECT_TRUE(saidSo);
    }
}

// Steps down a chain of folders deeper than the system's path limit, by relative names.
constexpr int kDeepLevels = 22;
const std::string kDeepName(200, 'd');

int openDeep(const std::filesystem::path& top) {
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < kDeepLevels && fd >= 0; ++level) {
        const int next = ::openat(fd, kDeepName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

// A replay named relative to a working folder deeper than the path limit is written
// there, while the save goes to --save-dir's folder below it.
TEST(Binary, RecordFromAFolderPastThePathLimit) {
    TempDir dir;
    const std::string input = dir.file("game.in");
    const std::string err = dir.file("err");
    writeWholeFile(input, "Ann\n0\n");
    const std::filesystem::path top = dir.path() / "deep";
    const pid_t child = ::fork();
    if (child == 0) {
        if (::mkdir(top.c_str(), 0700) != 0 || ::chdir(top.c_str()) != 0) {
            ::_exit(3);
        }
        for (int level = 0; level < kDeepLevels; ++level) {
            if (::mkdir(kDeepName.c_str(), 0700) != 0 || ::chdir(kDeepName.c_str()) != 0) {
                ::_exit(3);
            }
        }
        const int in = ::open(input.c_str(), O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        const int errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || errors < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(errors, 2) < 0) {
            ::_exit(3);
        }
        ::execl(ANGELSEAL_BINARY, "angelseal", "--no-music", "--seed", "5", "--save-dir", "sd",
                "--record", "r.replay", static_cast<char*>(nullptr));
        ::_exit(4);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    const int deepest = openDeep(top);
    struct stat replay {};
    struct stat save {};
    const bool recorded = deepest >= 0 && ::fstatat(deepest, "r.replay", &replay, 0) == 0;
    const bool saved = deepest >= 0 && ::fstatat(deepest, "sd/characters.txt", &save, 0) == 0;
    if (deepest >= 0) {
        ::close(deepest);
    }
    // std::filesystem cannot remove a tree deeper than the limit; rm walks it by handles.
    ASSERT_EQ(std::system(("rm -rf '" + top.string() + "'").c_str()), 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readWholeFile(err);
    EXPECT_TRUE(recorded);
    EXPECT_GT(replay.st_size, 0);
    EXPECT_TRUE(saved);
}

} // namespace
