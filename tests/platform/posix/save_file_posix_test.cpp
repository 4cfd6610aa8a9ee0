/*
 * Checks SaveFile where POSIX shows through: the failure text for a missing folder, a refused save
 * in a folder without write permission, and file modes kept across saves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "save/save_file.h"
#include "support/hero_builder.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

// What only POSIX systems have: file modes, directories without write permission, and
// the C library's words for a failure.
namespace {

using ::testing::HasSubstr;

class SaveFilePosixTest : public ::testing::Test {
protected:
    TempDir dir;
    // path is declared before saveFile so it is already set when saveFile is built from it.
    std::string path = dir.file("characters.txt");
    SaveFile saveFile{path};
};

TEST_F(SaveFilePosixTest, AMissingFolderIsReportedInTheSystemsWords) {
    const auto blocked =
        SaveFile(dir.file("gone/characters.txt")).save({makeHero({.name = "Ann"})});
    // save returns an error text on failure and nothing on success.
    ASSERT_TRUE(blocked);
    EXPECT_THAT(*blocked, HasSubstr(".tmp\" (No such file or directory)"));
}

TEST_F(SaveFilePosixTest, ALockedDirectoryRefusesTheSave) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only directories";
    }
    ASSERT_FALSE(saveFile.save({makeHero({.name = "Ann"})}));
    const std::string previous = readWholeFile(path);
    // Without write permission the folder can take no new entry, so Bob's save must fail and leave
    // Ann's file as it was.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_TRUE(saveFile.save({makeHero({.name = "Bob"})}));
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(readWholeFile(path), previous);
}

TEST_F(SaveFilePosixTest, ASaveKeepsTheFilesPermissions) {
    ASSERT_FALSE(saveFile.save({makeHero({.name = "Ann"})}));
    ::chmod(path.c_str(), 0640);
    ASSERT_FALSE(saveFile.save({makeHero({.name = "Bob"})}));
    struct stat saved {};
    ASSERT_EQ(::stat(path.c_str(), &saved), 0);
    // 07777 keeps only the permission bits of st_mode, dropping the file type.
    EXPECT_EQ(saved.st_mode & 07777, 0640U);
}

} // namespace
