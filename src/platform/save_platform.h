#pragma once

// The few steps of saving and loading that each operating system does its own way. One
// source file per platform defines them (save_platform_posix.cpp, ...); the build picks
// it, so SaveFile itself holds no platform code. Paths are the game's own (UTF-8 text);
// a step that fails returns the system's reason, e.g. "No space left on device".

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace save_platform {

// Why a step failed, in the system's words; empty when it worked.
using Failure = std::optional<std::string>;

// One open file of the platform (a descriptor or a handle); closed when destroyed.
// Only close() is each platform's own.
class OpenFile {
public:
    OpenFile() = default;
    explicit OpenFile(std::intptr_t handle) : handle(handle) {}
    ~OpenFile() { close(); }
    OpenFile(OpenFile&& other) noexcept : handle(std::exchange(other.handle, kNone)) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
        if (this != &other) {
            close();
            handle = std::exchange(other.handle, kNone);
        }
        return *this;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return handle != kNone; }
    std::intptr_t get() const { return handle; }
    // Closes now; a late write error shows up here.
    Failure close();

    static constexpr std::intptr_t kNone = -1;

private:
    std::intptr_t handle = kNone;
};

enum class PathKind { Missing, Regular, Directory, Other };

// What stands at a path.
struct PathInfo {
    PathKind kind = PathKind::Missing;
    // A regular file whose owner may not write it (chmod 444, or the read-only attribute).
    bool readOnly = false;
    // Set when the path could not be examined (a folder without permission, a link loop).
    std::string error;
};

// Where a save really goes: the folder its file stands in and the file's name there,
// once the symbolic links on the way have been followed. Where the platform can, the
// folder is held open and every step below works relative to it, so that a link put on
// the way later cannot lead a step anywhere else.
struct SaveSpot {
    // The folder, open; not open when it could not be reached (see unreachable) or on a
    // platform that works by name.
    OpenFile folder;
    // The folder as the start of a path ("" for the current folder, otherwise ending in
    // a separator) and the file's name in it.
    std::string folderPath;
    std::string name;
    // Why the folder could not be reached (a folder on the way is missing, or may not
    // be searched); the steps that need it fail with this reason. A missing folder
    // means that no save stands there.
    std::string unreachable;
    bool folderMissing = false;
    // Set when a link of another user stood on the way: the path of that link.
    std::string foreignLink;

    // The path of a file of this folder.
    std::string pathOf(const std::string& fileName) const { return folderPath + fileName; }
    std::string path() const { return pathOf(name); }
};

// Follows path to its spot. A symbolic link is followed only when the player or the
// system's administrator owns it, the rule the kernel keeps in shared folders (sticky
// and writable by all), where anyone may put a link: a link of another user fails, and
// so do a loop and an unreadable link. A missing file is no failure: the first save
// goes there.
Failure reachSave(const std::string& path, SaveSpot& spot);

// What stands at the spot itself, never following a link that stands there now.
PathInfo inspect(const SaveSpot& spot);

// Opens the save at spot for reading without waiting on it: anything but a regular file
// (a FIFO, a device, a directory, a link put there since) is refused. The failure text
// follows the file's name, as in "is a FIFO, not a regular file" or "could not be
// opened (Permission denied)".
Failure openForReading(const SaveSpot& spot, OpenFile& file);
// Reads up to size bytes; got is 0 at the end of the file.
Failure readSome(const OpenFile& file, char* buffer, std::size_t size, std::size_t& got);

// Creates fileName in spot's folder as a new file, never opening or following anything
// already there; taken says that the failure was a name already in use.
Failure createNew(const SaveSpot& spot, const std::string& fileName, OpenFile& file, bool& taken);

// Gives file the permissions of the regular file at spot, if there is one.
Failure matchPermissions(const OpenFile& file, const SaveSpot& spot);
Failure writeAll(const OpenFile& file, std::string_view bytes);
// Gets what was written onto the disk.
Failure flushToDisk(const OpenFile& file);
// Puts fileName of spot's folder in the spot's place in one step: what stands there is
// either the old file or the new one, and a link put there is replaced, never followed.
Failure replaceAtomically(const SaveSpot& spot, const std::string& fileName);
// Makes a replacement in spot's folder last through a power cut; best effort.
void syncFolder(const SaveSpot& spot);
// The names in spot's folder; empty when it cannot be read to the end.
std::vector<std::string> namesIn(const SaveSpot& spot);
void removeFile(const SaveSpot& spot, const std::string& fileName);

// Why the save's folder may not be used, or nothing (None) once it is the working folder.
struct FolderRefusal {
    enum class Kind {
        None,
        // A symbolic link of another user stood on the way.
        ForeignLink,
        // A folder on the way is another user's.
        ForeignFolder,
        // Other users may write in a folder on the way (see enterFolder).
        OthersMayWrite,
        // The system's reason is in error.
        Failed
    } kind = Kind::None;
    // The link or folder refused, as far as the way was followed.
    std::string path;
    std::string error;
};

// Makes the folder at path the working folder, making what is missing for the player
// alone (mode 700 from the start). Where the platform can, the way is followed one name
// at a time, each folder opened relative to the one before, so that what is checked is
// what is used: a symbolic link is followed only when it is the player's or root's, a
// folder passed through only when no other user may move what it holds (the player's or
// root's, written by nobody else unless the sticky bit keeps each to their own), and the
// folder itself only when it is the player's and nobody else may write in it. A folder
// that cannot be used leaves nothing made behind.
FolderRefusal enterFolder(const std::filesystem::path& folder);

// True when a failure's text carries the system's reason for too many open files (the
// game's or the whole system's): a reason about the moment, not about the file at hand.
bool saysTooManyOpenFiles(const std::string& failure);

// Where the platform keeps its users' application data when no XDG data folder is
// named (%APPDATA% on Windows); none where it has no such folder, or it is not set.
std::optional<std::filesystem::path> applicationDataFolder();

std::uint64_t currentProcessId();
// False only when the process is known to be gone.
bool processMayBeAlive(std::uint64_t pid);

// Writing past a file-size limit must fail as an error (EFBIG), not kill the game.
void letWritesFailInsteadOfSignalling();

// Readies the memory allocator for a roster read from a save: a large one is a million
// small items, made in one go and released together as the game ends.
void prepareAllocatorForRoster();

// The game's hold on its save: an advisory lock that the system drops when the process
// ends, however it ends. The lock file is never written, truncated or removed unless it
// is a regular file of one name, owned by the player, that this process has locked.
struct LockOutcome {
    enum class State {
        Locked,
        // Another process holds the lock.
        HeldByAnother,
        // Something else stands at the lock path (a link, a directory...): left alone.
        NotALockFile,
        // The folder cannot be written: no lock, and no save can be written either.
        FolderReadOnly,
        Failed
    } state = State::Failed;
    // HeldByAnother: the start of the lock file, where the holder wrote its process id.
    std::string holder;
    // NotALockFile: what stands there, as in "a symbolic link"; otherwise the system's
    // reason.
    std::string error;
};
// lockExclusive with a step run each time the lock file has just been opened, before it
// is looked at through the open file: the moment when, in play, a game that ends may
// remove it. For the tests.
LockOutcome lockExclusiveWith(const std::string& lockPath, OpenFile& file,
                              const std::function<void()>& onceOpened);
// Locks the file at lockPath (created when missing) and writes this process's id into
// it; file keeps the lock for as long as it stays open. Where the platform handles the
// terminating signals, a game ended by one removes the lock file on the way.
inline LockOutcome lockExclusive(const std::string& lockPath, OpenFile& file) {
    return lockExclusiveWith(lockPath, file, {});
}
// True when the file at lockPath is still the one file holds locked.
bool stillHeld(const std::string& lockPath, const OpenFile& file);
// Removes the lock file while still holding it, if it is still the one at lockPath,
// then lets go. A game killed before this leaves the file behind, unlocked; the next
// game takes it over.
void releaseLock(const std::string& lockPath, OpenFile& file);

} // namespace save_platform
