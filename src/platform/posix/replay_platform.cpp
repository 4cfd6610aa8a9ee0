// The recording's and the replay's platform steps on POSIX systems.

#include "platform/replay_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <system_error>
#include <utility>

#include "core/visible_text.h"
#include "platform/posix/shared_folder_rule.h"

namespace replay_platform {

namespace {

// Builds the text from errno, so it must be called straight after the failing call, before any
// other call can change errno.
std::string lastReason() {
    return std::generic_category().message(errno);
}

int fdOf(const OpenFile& file) {
    return static_cast<int>(file.get());
}

// The rule the system applies to links in folders everyone may write to.
bool ownLink(const struct stat& link) {
    return link.st_uid == ::geteuid() || link.st_uid == 0;
}

// Relative paths are resolved from the folder held at start when it could be opened, and from the
// current folder (AT_FDCWD) otherwise.
int folderOf(const StartingFolder& from) {
    return from.handle.isOpen() ? fdOf(from.handle) : AT_FDCWD;
}

// O_NONBLOCK makes a FIFO with no reader fail at once with ENXIO instead of waiting. O_NOCTTY
// keeps a terminal from becoming the controlling one. Nothing is truncated here; emptyIfRegular
// does that. `follow` is either O_NOFOLLOW or 0.
int openToWrite(int from, const std::string& path, int follow) {
    return ::openat(from, path.c_str(),
                    O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | follow, 0666);
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The folder a path's last name stands in, and that name.
std::pair<std::string, std::string> folderAndName(const std::string& path) {
    // Examples: "a/b/c" gives {"a/b", "c"}, "/x" gives {"/", "x"}, "x" gives {".", "x"}, and "d/"
    // gives {"d", ""}.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string temporaryFolderPath() {
    const char* named = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset.
    return named != nullptr && *named != '\0' ? named : "/tmp";
}

std::string inTemporaryFolder(const std::string& path, const std::string& why) {
    // A path of any length is named by its start.
    constexpr std::size_t kShown = 120;
    // A 300-byte path is shown as its first 120 bytes through visibleText, followed by "...".
    const std::string shown =
        visibleText(path.substr(0, kShown)) + (path.size() > kShown ? "..." : "");
    return "the temporary folder \"" + shown + "\" (TMPDIR) " + why;
}

std::string randomName(const std::string& prefix) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::string name = prefix;
    for (int letter = 0; letter < 10; ++letter) {
        // sizeof counts the closing NUL, so subtracting 1 keeps the draw within the 62 letters and
        // digits; ten are drawn after the prefix.
        name += kLetters[entropy() % (sizeof kLetters - 1)];
    }
    return name;
}

// Empties the folder open at fd, its own subfolders too, never following a link.
void removeContents(int fd) {
    // fdopendir takes ownership of the descriptor it is given and closedir closes it, so a
    // duplicate is listed and the caller's fd stays open.
    const int listed = ::dup(fd);
    DIR* entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (entries == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // Flag 0 removes only non-directories. A directory fails with EISDIR or EPERM depending on
        // the system, and only those two errors lead into it; any other failure skips the entry.
        if (::unlinkat(fd, name.c_str(), 0) == 0 || (errno != EISDIR && errno != EPERM)) {
            continue;
        }
        // O_NOFOLLOW makes the open fail if the entry has meanwhile become a link, so the walk
        // never descends through one.
        const int inner =
            ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0) {
            removeContents(inner);
            ::close(inner);
            ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
        }
    }
    ::closedir(entries);
}

// Sets the field to -1 so a second call does nothing.
void closeIfOpen(std::intptr_t& fd) {
    if (fd >= 0) {
        ::close(static_cast<int>(fd));
        fd = -1;
    }
}

} // namespace

StartingFolder holdWorkingFolder() {
    StartingFolder folder;
#if defined(__linux__) && defined(O_PATH)
    // O_PATH lets a folder that may be searched but not read still be held.
    constexpr int kSearchOnly = O_PATH;
#else
    constexpr int kSearchOnly = O_RDONLY;
#endif
    folder.handle = OpenFile(::open(".", kSearchOnly | O_DIRECTORY | O_CLOEXEC));
    if (!folder.handle.isOpen()) {
        // The failure is kept rather than returned: only relative recording paths need this
        // folder.
        folder.unreachable = "the folder the game was started in: " + lastReason();
    }
    return folder;
}

Failure openForRecording(const StartingFolder& from, const std::string& path, OpenFile& file) {
    // An absolute path is opened even when the starting folder could not be held.
    if (!from.unreachable.empty() && (path.empty() || path.front() != '/')) {
        return from.unreachable;
    }
    const int at = folderOf(from);
    // The first try refuses a link. With O_NOFOLLOW, ELOOP means the last name is a symbolic link,
    // and it is opened through the link only when the link is the player's or root's.
    int fd = openToWrite(at, path, O_NOFOLLOW);
    if (fd < 0 && errno == ELOOP) {
        struct stat link {};
        if (::fstatat(at, path.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) {
            return lastReason();
        }
        if (S_ISLNK(link.st_mode) && !ownLink(link)) {
            return std::string("a symbolic link of another user's, which a recording does not "
                               "follow");
        }
        fd = openToWrite(at, path, 0);
    }
    if (fd < 0) {
        return errno == ENXIO ? std::string("a FIFO that nothing reads") : lastReason();
    }
    // The descriptor goes to `file` before the fcntl calls, so it is owned and closed even when
    // clearing O_NONBLOCK fails.
    file = OpenFile(fd);
    const int flags = ::fcntl(fd, F_GETFL);
    // Cleared so that later writes block as usual rather than failing when a pipe is full.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return lastReason();
    }
    return std::nullopt;
}

// When either name exists, both must exist and be one file. When neither exists, they are the same
// place if their last names match and their folders are one. For example, with the game started in
// /home/p, "out.rec" and "/home/p/out.rec" match before either is made.
bool samePlace(const StartingFolder& from, const std::string& path, const std::string& other) {
    struct stat one {};
    struct stat two {};
    const bool oneIs = ::fstatat(folderOf(from), path.c_str(), &one, 0) == 0;
    const bool twoIs = ::stat(other.c_str(), &two) == 0;
    if (oneIs || twoIs) {
        return oneIs && twoIs && sameFile(one, two);
    }
    const auto [oneFolder, oneName] = folderAndName(path);
    const auto [twoFolder, twoName] = folderAndName(other);
    return !oneName.empty() && oneName == twoName &&
           ::fstatat(folderOf(from), oneFolder.c_str(), &one, 0) == 0 &&
           ::stat(twoFolder.c_str(), &two) == 0 && sameFile(one, two);
}

bool isSameFile(const OpenFile& file, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fdOf(file), &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Only a regular file is cut to zero length; a FIFO or a device is left as it is.
Failure emptyIfRegular(const OpenFile& file) {
    struct stat status {};
    if (::fstat(fdOf(file), &status) != 0) {
        return lastReason();
    }
    if (S_ISREG(status.st_mode) && ::ftruncate(fdOf(file), 0) != 0) {
        return lastReason();
    }
    return std::nullopt;
}

// Each of up to 100 random names is tried. A name already taken moves on to the next, while any
// other mkdir failure ends the attempt. The folder is then reopened without following a link and
// must be the player's own before it is kept.
Failure ScratchFolder::make(const std::string& prefix, ScratchFolder& folder) {
    folder.basePath = temporaryFolderPath();
    const int base = ::open(folder.basePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (base < 0) {
        return inTemporaryFolder(folder.basePath, "cannot be used (" + lastReason() + ")");
    }
    folder.base = base;
    struct stat status {};
    if (::fstat(base, &status) != 0) {
        return inTemporaryFolder(folder.basePath, "cannot be used (" + lastReason() + ")");
    }
    if (othersMayRenameIn(status)) {
        return inTemporaryFolder(folder.basePath,
                                 "lets other users rename what is in it; a replay plays only in "
                                 "a folder that is the player's own or root's, and that others "
                                 "may write in only with the sticky bit");
    }
    for (int attempt = 0; attempt < 100 && folder.folder < 0; ++attempt) {
        std::string name = randomName(prefix);
        if (::mkdirat(base, name.c_str(), 0700) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return inTemporaryFolder(folder.basePath,
                                     "cannot hold the replay's folder (" + lastReason() + ")");
        }
        folder.name = std::move(name);
        const int made =
            ::openat(base, folder.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat own {};
        if (made < 0 || ::fstat(made, &own) != 0 || !playersOwn(own)) {
            if (made >= 0) {
                ::close(made);
            }
            folder.name.clear();
            return inTemporaryFolder(folder.basePath, "changed under the replay's folder");
        }
        folder.folder = made;
    }
    if (folder.folder < 0) {
        return inTemporaryFolder(folder.basePath, "has no free name for the replay's folder");
    }
    return std::nullopt;
}

// leave needs previous, folder and base still open, so it runs before they are closed.
ScratchFolder::~ScratchFolder() {
    leave();
    closeIfOpen(previous);
    closeIfOpen(folder);
    closeIfOpen(base);
}

// The process goes back to the previous folder before the scratch folder's contents are removed
// and the folder itself is unlinked by name from the base.
void ScratchFolder::leave() {
    if (previous >= 0) {
        (void)!::fchdir(static_cast<int>(previous));
    }
    if (folder >= 0) {
        removeContents(static_cast<int>(folder));
        ::unlinkat(static_cast<int>(base), name.c_str(), AT_REMOVEDIR);
    }
}

// O_EXCL with O_NOFOLLOW makes an existing name or a link fail instead of being written through.
// The result of close is returned so that a failed close is reported.
Failure ScratchFolder::writeFile(const std::string& fileName, std::string_view bytes) {
    const int fd = ::openat(static_cast<int>(folder), fileName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return lastReason();
    }
    OpenFile file(fd);
    if (Failure failed = save_platform::writeAll(file, bytes)) {
        return failed;
    }
    return file.close();
}

// A file that is already gone counts as removed.
Failure ScratchFolder::removeFile(const std::string& fileName) {
    if (::unlinkat(static_cast<int>(folder), fileName.c_str(), 0) != 0 && errno != ENOENT) {
        return lastReason();
    }
    return std::nullopt;
}

// The current folder is stored in `previous` before fchdir, so leave returns to it even if the
// change of folder fails.
Failure ScratchFolder::enter() {
    const int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (here < 0) {
        return lastReason();
    }
    previous = here;
    if (::fchdir(static_cast<int>(folder)) != 0) {
        return lastReason();
    }
    return std::nullopt;
}

// Removes only the entries whose names start with `prefix`, whose remainder `isLeftover` accepts,
// and which open as directories without following a link and belong to the effective user.
void ScratchFolder::removeLeftovers(const std::string& prefix,
                                    const std::function<bool(const std::string&)>& isLeftover) {
    const int base = ::open(temporaryFolderPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (base < 0) {
        return;
    }
    const int listed = ::dup(base);
    DIR* entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (entries == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        ::close(base);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        // rfind with position 0 tests whether the name starts with the prefix: with prefix "r-",
        // the name "r-abc" passes "abc" to isLeftover.
        if (name.rfind(prefix, 0) != 0 || !isLeftover(name.substr(prefix.size()))) {
            continue;
        }
        const int fd =
            ::openat(base, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat own {};
        if (fd >= 0 && ::fstat(fd, &own) == 0 && own.st_uid == ::geteuid()) {
            removeContents(fd);
            ::unlinkat(base, name.c_str(), AT_REMOVEDIR);
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ::closedir(entries);
    ::close(base);
}

} // namespace replay_platform
