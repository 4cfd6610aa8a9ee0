// The save's lock file on Windows against what may stand at its path: only a regular
// file of one name is taken (and removed when the game lets go); a folder, a hard link
// or a symbolic link stops the start and is left as it was, like every other file.

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>

#include "platform/save_platform.h"
#include "save/save_lock.h"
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

// Removes the file at path while a handle of its own holds it open, as the game that
// ends does while another has just opened it; true when that handle then shows the file
// as removed (no name left, or its deletion pending).
bool removeWhileOpen(const std::string& path) {
    const std::wstring name = fs::path(path).wstring();
    const HANDLE handle =
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    FILE_STANDARD_INFO standard{};
    const bool shown = ::DeleteFileW(name.c_str()) != 0 &&
                       ((::GetFileInformationByHandle(handle, &information) != 0 &&
                         information.nNumberOfLinks == 0) ||
                        (::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard,
                                                        sizeof standard) != 0 &&
                         standard.DeletePending != 0));
    ::CloseHandle(handle);
    return shown;
}

// A game that ends removes its lock file; a game starting at that moment may open it
// just before it goes. A file without a name is no second name: the game looks again
// and takes the lock file made anew.
TEST(SaveLockWindows, ALockFileRemovedJustAfterItWasOpenedIsTakenAnew) {
    TempDir dir;
    const std::string lock = dir.file("characters.txt.lock");
    writeWholeFile(lock, "999999\n");
    int opened = 0;
    bool seenRemoved = false;
    save_platform::OpenFile file;
    const save_platform::LockOutcome outcome =
        save_platform::lockExclusiveWith(lock, file, [&opened, &seenRemoved, &lock] {
            if (opened++ == 0) {
                seenRemoved = removeWhileOpen(lock);
            }
        });
    if (!seenRemoved) {
        save_platform::releaseLock(lock, file);
        GTEST_SKIP() << "this system (wine) shows no removal through a handle held open";
    }
    EXPECT_EQ(outcome.state, save_platform::LockOutcome::State::Locked) << outcome.error;
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(save_platform::stillHeld(lock, file));
    save_platform::releaseLock(lock, file);
    EXPECT_FALSE(fs::exists(lock));
}

} // namespace
