// The save's lock file on Windows against what may stand at its path: only a regular
// file of one name is taken (and removed when the game lets go); a folder, a hard link
// or a symbolic link stops the start and is left as it was, like every other file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>

#include "game/save_lock.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// Every entry of a folder tree: a file's bytes, or its kind.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        seen[entry.path().string()] =
            fs::is_regular_file(status) ? "file: " + readWholeFile(entry.path().string())
                                        : "kind " + std::to_string(static_cast<int>(status.type()));
    }
    return seen;
}

TEST(SaveLockWindows, WhatStandsAtTheLockPathIsTakenOrLeftAlone) {
    struct Case {
        const char* what;
        // False when this system cannot make it (symbolic links need a privilege).
        std::function<bool(const std::string& lock, const TempDir& dir)> plant;
        // Empty: taken, and removed when let go.
        std::string refusal;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&, const TempDir&) { return true; }, ""},
        {"a lock file left by a killed game",
         [](const std::string& lock, const TempDir&) {
             writeWholeFile(lock, "999999\n");
             return true;
         },
         ""},
        {"a folder",
         [](const std::string& lock, const TempDir&) { return fs::create_directory(lock); },
         "is a directory, not the game's lock file"},
        {"a hard link to another file",
         [](const std::string& lock, const TempDir& dir) {
             std::error_code error;
             fs::create_hard_link(dir.file("notes.txt"), lock, error);
             return !error;
         },
         "is a file with more than one name (a hard link), not the game's lock file"},
        {"a symbolic link to the save",
         [](const std::string& lock, const TempDir& dir) {
             std::error_code error;
             fs::create_symlink(dir.file("characters.txt"), lock, error);
             return !error;
         },
         "is a symbolic link, not the game's lock file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string lock = dir.file("characters.txt.lock");
        writeWholeFile(dir.file("characters.txt"), "Ann's save");
        writeWholeFile(dir.file("notes.txt"), "the player's notes");
        if (!c.plant(lock, dir)) {
            continue;
        }
        const auto before = snapshot(dir.path());
        std::string said;
        {
            SaveLock saveLock;
            said = saveLock.take(lock);
        }
        if (c.refusal.empty()) {
            EXPECT_THAT(said, IsEmpty());
            auto expected = before;
            expected.erase(fs::path(lock).string());
            EXPECT_EQ(snapshot(dir.path()), expected);
        } else {
            EXPECT_THAT(said, HasSubstr("Not started: \"" + lock + "\" " + c.refusal));
            EXPECT_EQ(snapshot(dir.path()), before);
        }
    }
}

} // namespace
