// The save's platform steps on POSIX systems (Linux, macOS, the BSDs).

#include "platform/save_platform.h"
#include "platform/posix/held_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace save_platform {

namespace {

// The reason of the last failed call, read before anything else can change errno.
std::string lastReason() {
    return std::generic_category().message(errno);
}

int fdOf(const OpenFile& file) {
    return static_cast<int>(file.get());
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What a non-regular file is, in a few words for the player.
const char* kindName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO (named pipe)";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

std::string notRegular(mode_t mode) {
    return std::string("is ") + kindName(mode) + ", not a regular file";
}

} // namespace

Failure OpenFile::close() {
    if (handle == kNone) {
        return std::nullopt;
    }
    const int fd = static_cast<int>(std::exchange(handle, kNone));
    if (::close(fd) != 0 && errno != EINTR) {
        return lastReason();
    }
    return std::nullopt;
}

PathInfo inspect(const std::string& path) {
    PathInfo info;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            info.kind = PathKind::Other;
            info.error = lastReason();
        }
        return info;
    }
    if (S_ISREG(status.st_mode)) {
        info.kind = PathKind::Regular;
        info.readOnly = (status.st_mode & S_IWUSR) == 0;
    } else {
        info.kind = S_ISDIR(status.st_mode) ? PathKind::Directory : PathKind::Other;
    }
    return info;
}

Failure resolveLinks(const std::string& path, std::string& target) {
    std::string current = path;
    // The system's own limit on a chain of links is of this order.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                target = current;
                return std::nullopt;
            }
            return lastReason();
        }
        if (!S_ISLNK(status.st_mode)) {
            target = current;
            return std::nullopt;
        }
        std::vector<char> buffer(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (length < 0) {
            return lastReason();
        }
        std::string next(buffer.data(), static_cast<std::size_t>(length));
        if (next.empty() || next.front() != '/') {
            const std::string folder = folderOf(current);
            next = (current.find('/') == std::string::npos ? "" : folder + "/") + next;
        }
        current = std::move(next);
    }
    return std::generic_category().message(ELOOP);
}

Failure openForReading(const std::string& path, OpenFile& file) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return "could not be opened (" + lastReason() + ")";
    }
    if (!S_ISREG(status.st_mode)) {
        return notRegular(status.st_mode);
    }
    // Non-blocking, so that a file swapped for a FIFO since the check cannot hang us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return "could not be opened (" + lastReason() + ")";
    }
    OpenFile opened(fd);
    if (::fstat(fd, &status) != 0) {
        return "could not be opened (" + lastReason() + ")";
    }
    if (!S_ISREG(status.st_mode)) {
        return notRegular(status.st_mode);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    file = std::move(opened);
    return std::nullopt;
}

Failure readSome(const OpenFile& file, char* buffer, std::size_t size, std::size_t& got) {
    while (true) {
        const ssize_t read = ::read(fdOf(file), buffer, size);
        if (read >= 0) {
            got = static_cast<std::size_t>(read);
            return std::nullopt;
        }
        if (errno != EINTR) {
            got = 0;
            return lastReason();
        }
    }
}

Failure createNew(const std::string& path, OpenFile& file, bool& taken) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    taken = fd < 0 && errno == EEXIST;
    if (fd < 0) {
        return lastReason();
    }
    file = OpenFile(fd);
    return std::nullopt;
}

Failure matchPermissions(const OpenFile& file, const std::string& like) {
    struct stat previous {};
    if (::stat(like.c_str(), &previous) == 0 && S_ISREG(previous.st_mode) &&
        ::fchmod(fdOf(file), previous.st_mode & 07777) != 0) {
        return lastReason();
    }
    return std::nullopt;
}

Failure writeAll(const OpenFile& file, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fdOf(file), next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastReason();
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

Failure flushToDisk(const OpenFile& file) {
    if (::fsync(fdOf(file)) != 0) {
        return lastReason();
    }
    return std::nullopt;
}

Failure replaceAtomically(const std::string& from, const std::string& target) {
    if (::rename(from.c_str(), target.c_str()) != 0) {
        return lastReason();
    }
    return std::nullopt;
}

void syncFolderOf(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

std::uint64_t currentProcessId() {
    return static_cast<std::uint64_t>(::getpid());
}

bool processMayBeAlive(std::uint64_t pid) {
    if (pid == 0 || pid > static_cast<std::uint64_t>(INT_MAX)) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

void letWritesFailInsteadOfSignalling() {
    ::signal(SIGXFSZ, SIG_IGN);
}

namespace {

// The lock file this process holds, for the signal handlers, which may do no more than
// remove it. Signals arrive outside any object, so this lives at file scope.
char heldLockPath[PATH_MAX];
volatile std::sig_atomic_t haveHeldLock = 0;
dev_t heldDevice = 0;
ino_t heldInode = 0;

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

void noteHeldLock(const std::string& lockPath, const struct stat& held) {
    haveHeldLock = 0;
    if (lockPath.size() >= sizeof heldLockPath) {
        return;
    }
    lockPath.copy(heldLockPath, lockPath.size());
    heldLockPath[lockPath.size()] = '\0';
    heldDevice = held.st_dev;
    heldInode = held.st_ino;
    haveHeldLock = 1;
}

// The start of the lock file, where its holder wrote its process id.
std::string holderOf(int fd) {
    char buffer[32] = {};
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    return std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
}

// What stands at the lock path when it is not a lock file the game may take, in a few
// words for the player; null for a regular file of one name that the player owns.
const char* notALockFile(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) {
        return "a symbolic link";
    }
    if (!S_ISREG(status.st_mode)) {
        return kindName(status.st_mode);
    }
    if (status.st_nlink != 1) {
        return "a file with more than one name (a hard link)";
    }
    if (status.st_uid != ::geteuid()) {
        return "a file of another user";
    }
    return nullptr;
}

// True when path still names the file open as fd: a game that removed the lock file
// while we waited for it leaves us holding a lock nobody else can see.
bool stillAt(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(open, named);
}

LockOutcome failed(LockOutcome::State state, std::string error) {
    LockOutcome outcome;
    outcome.state = state;
    outcome.error = std::move(error);
    return outcome;
}

// Opens the lock file without following a link or waiting on a FIFO: a new one, or the
// one that stands there once it has been looked at. Returns why it cannot be taken, or
// nothing with fd open (or -1 when the path changed meanwhile: look again).
std::optional<LockOutcome> openLockFile(const std::string& lockPath, int& fd) {
    fd = -1;
    struct stat named {};
    if (::lstat(lockPath.c_str(), &named) != 0) {
        if (errno != ENOENT) {
            return failed(LockOutcome::State::Failed, lastReason());
        }
        fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                    0666);
        if (fd >= 0 || errno == EEXIST) {
            return std::nullopt;
        }
        const bool folderReadOnly = errno == EACCES || errno == EROFS;
        return failed(folderReadOnly ? LockOutcome::State::FolderReadOnly
                                     : LockOutcome::State::Failed,
                      lastReason());
    }
    if (const char* what = notALockFile(named)) {
        return failed(LockOutcome::State::NotALockFile, what);
    }
    fd = ::open(lockPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) {
            return failed(LockOutcome::State::NotALockFile, "a symbolic link");
        }
        if (errno == EROFS) {
            return failed(LockOutcome::State::FolderReadOnly, lastReason());
        }
        if (errno != ENOENT) {
            return failed(LockOutcome::State::Failed, lastReason());
        }
        return std::nullopt;
    }
    struct stat open {};
    if (::fstat(fd, &open) != 0 || !sameFile(open, named)) {
        ::close(fd);
        fd = -1;
    }
    return std::nullopt;
}

} // namespace

LockOutcome lockExclusive(const std::string& lockPath, OpenFile& file) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = -1;
        if (const auto refusal = openLockFile(lockPath, fd)) {
            return *refusal;
        }
        if (fd < 0) {
            continue;
        }
        OpenFile lockFile(fd);
        // Looked at once more through the open file: what was opened is what was checked.
        struct stat status {};
        if (::fstat(fd, &status) != 0) {
            return failed(LockOutcome::State::Failed, lastReason());
        }
        if (const char* what = notALockFile(status)) {
            return failed(LockOutcome::State::NotALockFile, what);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) {
                return failed(LockOutcome::State::Failed, lastReason());
            }
            LockOutcome busy;
            busy.state = LockOutcome::State::HeldByAnother;
            busy.holder = holderOf(fd);
            return busy;
        }
        if (!stillAt(fd, lockPath)) {
            continue;
        }
        // Noted for the signal handlers before the pid shows that the lock is held, so
        // that a signal from then on never leaves the lock file behind.
        noteHeldLock(lockPath, status);
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) {
            (void)!::pwrite(fd, pid.data(), pid.size(), 0);
        }
        file = std::move(lockFile);
        LockOutcome locked;
        locked.state = LockOutcome::State::Locked;
        return locked;
    }
    return failed(LockOutcome::State::Failed, "the lock file keeps being replaced");
}

bool stillHeld(const std::string& lockPath, const OpenFile& file) {
    return file.isOpen() && stillAt(fdOf(file), lockPath);
}

void releaseLock(const std::string& lockPath, OpenFile& file) {
    struct stat held {};
    if (file.isOpen() && ::fstat(fdOf(file), &held) == 0) {
        if (haveHeldLock != 0 && held.st_dev == heldDevice && held.st_ino == heldInode) {
            haveHeldLock = 0;
        }
        if (stillAt(fdOf(file), lockPath)) {
            ::unlink(lockPath.c_str());
        }
    }
    file.close();
}

void removeHeldLockFile() {
    if (haveHeldLock == 0) {
        return;
    }
    haveHeldLock = 0;
    struct stat named {};
    if (::lstat(heldLockPath, &named) == 0 && named.st_dev == heldDevice &&
        named.st_ino == heldInode) {
        ::unlink(heldLockPath);
    }
}

} // namespace save_platform
