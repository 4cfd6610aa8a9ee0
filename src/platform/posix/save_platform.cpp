// The save's platform steps on POSIX systems (Linux, macOS, the BSDs).

#include "platform/save_platform.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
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

std::string randomSuffix() {
    static const char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string suffix;
    for (int i = 0; i < 4; ++i) {
        unsigned value = device();
        for (int j = 0; j < 4; ++j) {
            suffix += digits[value & 0xF];
            value >>= 4;
        }
    }
    return suffix;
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

std::string temporaryPrefix(const std::string& target) {
    return target + ".";
}

Failure createExclusiveTemporary(const std::string& target, OpenFile& file,
                                 std::string& temporaryPath) {
    const std::string stem = temporaryPrefix(target) + std::to_string(::getpid()) + "-";
    int attempts = 0;
    while (true) {
        temporaryPath = stem + randomSuffix() + std::string(kTemporarySuffix);
        const int fd = ::open(temporaryPath.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file = OpenFile(fd);
            return std::nullopt;
        }
        // A name taken by chance is drawn again; anything else is the real answer.
        if (errno != EEXIST || ++attempts >= 100) {
            return lastReason();
        }
    }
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

// The holder's process id, as it wrote it into the lock file.
std::string holderOf(int fd) {
    std::string holder;
    char buffer[32] = {};
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    for (ssize_t i = 0; i < got && buffer[i] >= '0' && buffer[i] <= '9'; ++i) {
        holder += buffer[i];
    }
    return holder;
}

// True when path still names the file open as fd: a game that removed the lock file
// while we waited for it leaves us holding a lock nobody else can see.
bool stillAt(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

LockOutcome lockExclusive(const std::string& lockPath, OpenFile& file) {
    LockOutcome outcome;
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool writable = true;
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && (errno == EACCES || errno == EROFS)) {
            // A lock file we may not write still locks.
            writable = false;
            fd = ::open(lockPath.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        }
        if (fd < 0) {
            outcome.error = lastReason();
            return outcome;
        }
        OpenFile opened(fd);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) {
                outcome.error = lastReason();
                return outcome;
            }
            outcome.state = LockOutcome::State::HeldByAnother;
            outcome.holder = holderOf(fd);
            return outcome;
        }
        if (!stillAt(fd, lockPath)) {
            continue;
        }
        if (writable) {
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (::ftruncate(fd, 0) == 0) {
                (void)!::pwrite(fd, pid.data(), pid.size(), 0);
            }
        }
        outcome.state = LockOutcome::State::Locked;
        file = std::move(opened);
        return outcome;
    }
    outcome.error = "the lock file keeps being replaced";
    return outcome;
}

void releaseLock(const std::string& lockPath, OpenFile& file) {
    if (file.isOpen() && stillAt(fdOf(file), lockPath)) {
        ::unlink(lockPath.c_str());
    }
    file.close();
}

} // namespace save_platform
