#pragma once

// The few steps of saving and loading that each operating system does its own way. One
// source file per platform defines them (save_platform_posix.cpp, ...); the build picks
// it, so SaveFile itself holds no platform code. Paths are the game's own (UTF-8 text);
// a step that fails returns the system's reason, e.g. "No space left on device".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// What stands at a path, following symbolic links.
struct PathInfo {
    PathKind kind = PathKind::Missing;
    // A regular file whose owner may not write it (chmod 444, or the read-only attribute).
    bool readOnly = false;
    // Set when the path could not be examined (a folder without permission, a link loop).
    std::string error;
};
PathInfo inspect(const std::string& path);

// The file a save at path really writes: path itself, or the final target of the chain
// of symbolic links at path (which need not exist yet). A loop or an unreadable link is
// a failure.
Failure resolveLinks(const std::string& path, std::string& target);

// Opens a save file for reading without waiting on it: anything but a regular file (a
// FIFO, a device, a directory) is refused. The failure text follows the file's name,
// as in "is a FIFO, not a regular file" or "could not be opened (Permission denied)".
Failure openForReading(const std::string& path, OpenFile& file);
// Reads up to size bytes; got is 0 at the end of the file.
Failure readSome(const OpenFile& file, char* buffer, std::size_t size, std::size_t& got);

// Creates a new file beside target that no other process can have opened or can guess:
// target + "." + process id + "-" + a random suffix + ".tmp", never an existing name.
// The failure names the file it tried.
Failure createExclusiveTemporary(const std::string& target, OpenFile& file,
                                 std::string& temporaryPath);
// The prefix and suffix of every temporary file made for target, so that leftovers of
// killed saves can be found; the text between them starts with the owner's process id.
std::string temporaryPrefix(const std::string& target);
constexpr std::string_view kTemporarySuffix = ".tmp";

// Gives file the permissions of the regular file at like, if there is one.
Failure matchPermissions(const OpenFile& file, const std::string& like);
Failure writeAll(const OpenFile& file, std::string_view bytes);
// Gets what was written onto the disk.
Failure flushToDisk(const OpenFile& file);
// Puts from in target's place in one step: target is either the old file or the new one.
Failure replaceAtomically(const std::string& from, const std::string& target);
// Makes a replacement in path's folder last through a power cut; best effort.
void syncFolderOf(const std::string& path);
void removeFile(const std::string& path);

std::uint64_t currentProcessId();
// False only when the process is known to be gone.
bool processMayBeAlive(std::uint64_t pid);

// Writing past a file-size limit must fail as an error (EFBIG), not kill the game.
void letWritesFailInsteadOfSignalling();

// The game's hold on its save: an advisory lock that the system drops when the process
// ends, however it ends.
struct LockOutcome {
    enum class State { Locked, HeldByAnother, Failed } state = State::Failed;
    // HeldByAnother: the holder's process id as it wrote it (may be empty).
    std::string holder;
    // Failed: the system's reason.
    std::string error;
};
// Locks the file at lockPath (created when missing) and writes this process's id into
// it; file keeps the lock for as long as it stays open.
LockOutcome lockExclusive(const std::string& lockPath, OpenFile& file);
// Removes the lock file while still holding it, then lets go. A game killed before
// this leaves the file behind, unlocked; the next game takes it over.
void releaseLock(const std::string& lockPath, OpenFile& file);

} // namespace save_platform
