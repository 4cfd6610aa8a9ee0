// The save's platform steps on POSIX systems (Linux, macOS, the BSDs).

#include "platform/save_platform.h"
#include "platform/posix/held_lock.h"
#include "platform/posix/shared_folder_rule.h"

#include <dirent.h>
#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <deque>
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

namespace {

// Folders on the way are only searched, never read: a folder the player may pass
// through but not list (mode 711) is no obstacle, as it is to the system's own walk.
#if defined(__linux__) && defined(O_PATH)
constexpr int kSearchOnly = O_PATH;
#else
constexpr int kSearchOnly = O_RDONLY;
#endif

// The system's own limit on the links in one path is of this order.
constexpr int kMostLinks = 40;

// The names a path is made of, in order; "." and empty names lead nowhere.
std::deque<std::string> partsOf(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t slash = path.find('/', from);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        std::string part = path.substr(from, slash - from);
        if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        from = slash + 1;
    }
    return parts;
}

int openFolder(int at, const char* name) {
    return ::openat(at, name, kSearchOnly | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The rest of the way, as a path, for a spot whose folder could not be reached.
void noteUnreachable(SaveSpot& spot, std::string part, std::deque<std::string>& left) {
    const int error = errno;
    spot.unreachable = std::generic_category().message(error);
    spot.folderMissing = error == ENOENT || error == ENOTDIR;
    spot.folder = OpenFile();
    left.push_front(std::move(part));
    while (left.size() > 1) {
        spot.folderPath += left.front() + "/";
        left.pop_front();
    }
    spot.name = left.front();
}

std::string readLinkAt(int folder, const std::string& name, Failure& failure) {
    std::vector<char> buffer(static_cast<std::size_t>(PATH_MAX) + 1);
    const ssize_t length = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size() - 1);
    if (length < 0) {
        failure = lastReason();
        return {};
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The spot's folder, for the steps that need it open; -1 when it could not be reached.
int folderOf(const SaveSpot& spot) {
    return spot.folder.isOpen() ? fdOf(spot.folder) : -1;
}

// Opens a file of the spot's folder. The current folder is the process's own, which no
// one can move or swap for a link, so a file there is opened by its bare name: the same
// file, and the name under which the page's file system (emscripten's) reports it.
int openIn(const SaveSpot& spot, const std::string& fileName, int flags, mode_t mode = 0) {
    if (spot.folderPath.empty()) {
        return ::open(fileName.c_str(), flags, mode);
    }
    return ::openat(folderOf(spot), fileName.c_str(), flags, mode);
}

} // namespace

// One name at a time, each looked at without following it and each folder opened
// relative to the one before: what was checked is what the save then uses.
Failure reachSave(const std::string& path, SaveSpot& spot) {
    spot = SaveSpot();
    std::deque<std::string> left = partsOf(path);
    const bool absolute = !path.empty() && path.front() == '/';
    if (absolute) {
        spot.folderPath.assign(1, '/');
    }
    spot.folder = OpenFile(::open(absolute ? "/" : ".", kSearchOnly | O_DIRECTORY | O_CLOEXEC));
    if (!spot.folder.isOpen()) {
        noteUnreachable(spot, ".", left);
        return std::nullopt;
    }
    int links = 0;
    while (!left.empty()) {
        std::string part = std::move(left.front());
        left.pop_front();
        const int folder = fdOf(spot.folder);
        struct stat status {};
        if (::fstatat(folder, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && left.empty()) {
                spot.name = std::move(part);
                break;
            }
            noteUnreachable(spot, std::move(part), left);
            return std::nullopt;
        }
        if (S_ISLNK(status.st_mode)) {
            if (!mayFollowLink(status, ::geteuid())) {
                spot.foreignLink = spot.pathOf(part);
                return "\"" + spot.foreignLink + "\" is a symbolic link of another user";
            }
            if (++links > kMostLinks) {
                return std::generic_category().message(ELOOP);
            }
            Failure failure;
            const std::string text = readLinkAt(folder, part, failure);
            if (failure) {
                return failure;
            }
            const std::deque<std::string> more = partsOf(text);
            left.insert(left.begin(), more.begin(), more.end());
            if (!text.empty() && text.front() == '/') {
                spot.folderPath = "/";
                spot.folder = OpenFile(::open("/", kSearchOnly | O_DIRECTORY | O_CLOEXEC));
                if (!spot.folder.isOpen()) {
                    noteUnreachable(spot, ".", left);
                    return std::nullopt;
                }
            }
            continue;
        }
        if (left.empty()) {
            spot.name = std::move(part);
            break;
        }
        const int next = S_ISDIR(status.st_mode) ? openFolder(folder, part.c_str()) : -1;
        if (next < 0) {
            if (!S_ISDIR(status.st_mode)) {
                errno = ENOTDIR;
            }
            noteUnreachable(spot, std::move(part), left);
            return std::nullopt;
        }
        spot.folder = OpenFile(next);
        spot.folderPath += part + "/";
    }
    if (spot.name.empty()) {
        // The way ended in a folder (a link to "." or to "/").
        spot.name = ".";
    }
    // Read access too, where the player has it: for flushing and listing the folder.
    const int readable = ::openat(fdOf(spot.folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable >= 0) {
        spot.folder = OpenFile(readable);
    }
    return std::nullopt;
}

PathInfo inspect(const SaveSpot& spot) {
    PathInfo info;
    struct stat status {};
    if (!spot.folder.isOpen()) {
        if (!spot.folderMissing) {
            info.kind = PathKind::Other;
            info.error = spot.unreachable;
        }
        return info;
    }
    if (::fstatat(folderOf(spot), spot.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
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

Failure openForReading(const SaveSpot& spot, OpenFile& file) {
    if (!spot.folder.isOpen()) {
        return "could not be opened (" + spot.unreachable + ")";
    }
    struct stat status {};
    if (::fstatat(folderOf(spot), spot.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return "could not be opened (" + lastReason() + ")";
    }
    if (S_ISLNK(status.st_mode)) {
        // Put there since the way was followed: not followed now.
        return "could not be opened (" + std::generic_category().message(ELOOP) + ")";
    }
    if (!S_ISREG(status.st_mode)) {
        return notRegular(status.st_mode);
    }
    // Non-blocking, so that a file swapped for a FIFO since the check cannot hang us.
    const int fd =
        openIn(spot, spot.name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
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

Failure createNew(const SaveSpot& spot, const std::string& fileName, OpenFile& file, bool& taken) {
    taken = false;
    if (!spot.folder.isOpen()) {
        return spot.unreachable;
    }
    const int fd = openIn(spot, fileName,
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    taken = fd < 0 && errno == EEXIST;
    if (fd < 0) {
        return lastReason();
    }
    file = OpenFile(fd);
    return std::nullopt;
}

Failure matchPermissions(const OpenFile& file, const SaveSpot& spot) {
    struct stat previous {};
    if (::fstatat(folderOf(spot), spot.name.c_str(), &previous, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(previous.st_mode) && ::fchmod(fdOf(file), previous.st_mode & 07777) != 0) {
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

Failure replaceAtomically(const SaveSpot& spot, const std::string& fileName) {
    const int folder = folderOf(spot);
    if (::renameat(folder, fileName.c_str(), folder, spot.name.c_str()) != 0) {
        return lastReason();
    }
    return std::nullopt;
}

void syncFolder(const SaveSpot& spot) {
    if (spot.folder.isOpen()) {
        ::fsync(folderOf(spot));
    }
}

std::vector<std::string> namesIn(const SaveSpot& spot) {
    std::vector<std::string> names;
    const int fd = ::openat(folderOf(spot), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const folder = fd < 0 ? nullptr : ::fdopendir(fd);
    if (folder == nullptr) {
        if (fd >= 0) {
            ::close(fd);
        }
        return names;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    if (errno != 0) {
        names.clear();
    }
    ::closedir(folder);
    return names;
}

void removeFile(const SaveSpot& spot, const std::string& fileName) {
    if (spot.folder.isOpen()) {
        ::unlinkat(folderOf(spot), fileName.c_str(), 0);
    }
}

namespace {

using Refused = FolderRefusal::Kind;

FolderRefusal refusal(Refused kind, const std::string& path, std::string error = {}) {
    FolderRefusal refused;
    refused.kind = kind;
    refused.path = path.empty() ? "." : path;
    refused.error = std::move(error);
    return refused;
}

// A folder's path as the way has reached it, without the separator that ends it.
std::string folderShown(const std::string& reached) {
    if (reached.size() > 1 && reached.back() == '/') {
        return reached.substr(0, reached.size() - 1);
    }
    return reached;
}

// A folder this walk made, removed again when the folder cannot be used in the end.
struct MadeFolder {
    OpenFile parent;
    std::string name;
};

void removeMade(std::vector<MadeFolder>& made) {
    while (!made.empty()) {
        ::unlinkat(fdOf(made.back().parent), made.back().name.c_str(), AT_REMOVEDIR);
        made.pop_back();
    }
}

std::optional<FolderRefusal> judge(const OpenFile& folder, const std::string& reached,
                                   const ThePlayer& player, bool holdsTheSave) {
    struct stat status {};
    if (::fstat(fdOf(folder), &status) != 0) {
        return refusal(Refused::Failed, folderShown(reached), lastReason());
    }
    switch (trustInFolder(status, player, holdsTheSave)) {
    case FolderTrust::AnotherUsers:
        return refusal(Refused::ForeignFolder, folderShown(reached));
    case FolderTrust::OthersMayWrite:
        return refusal(Refused::OthersMayWrite, folderShown(reached));
    case FolderTrust::Trusted:
        break;
    }
    return std::nullopt;
}

// A folder just made is checked through the handle it was opened by. A umask that takes
// the player's own permissions leaves it unusable, so those are given back, by name in
// a folder nobody else may rename in.
std::optional<FolderRefusal> keepForThePlayer(int parent, const std::string& name,
                                              const OpenFile& made, const std::string& reached) {
    struct stat status {};
    if (::fstat(fdOf(made), &status) != 0) {
        return refusal(Refused::Failed, folderShown(reached), lastReason());
    }
    if ((status.st_mode & S_IRWXU) != S_IRWXU &&
        (::fchmodat(parent, name.c_str(), S_IRWXU, 0) != 0 || ::fstat(fdOf(made), &status) != 0)) {
        return refusal(Refused::Failed, folderShown(reached), lastReason());
    }
    if (!playersOwn(status)) {
        return refusal(Refused::Failed, folderShown(reached),
                       "the folder just made is not the player's alone");
    }
    return std::nullopt;
}

OpenFile openRoot() {
    return OpenFile(::open("/", kSearchOnly | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

FolderRefusal enterFolder(const std::filesystem::path& saveFolder) {
    const std::string& path = saveFolder.native();
    // Checked before anything is made: the way is walked by handles, which know no limit.
    if (path.size() >= PATH_MAX) {
        return refusal(Refused::Failed, path, std::generic_category().message(ENAMETOOLONG));
    }
    std::deque<std::string> left = partsOf(path);
    std::string reached = !path.empty() && path.front() == '/' ? "/" : "";
    OpenFile folder =
        reached.empty() ? OpenFile(::open(".", kSearchOnly | O_DIRECTORY | O_CLOEXEC)) : openRoot();
    const ThePlayer player = thisPlayer();
    std::vector<MadeFolder> made;
    const auto refuse = [&made](FolderRefusal refused) {
        removeMade(made);
        return refused;
    };
    if (!folder.isOpen()) {
        return refuse(refusal(Refused::Failed, folderShown(reached), lastReason()));
    }
    if (auto refused = judge(folder, reached, player, false)) {
        return refuse(*refused);
    }
    int detours = 0;
    while (!left.empty()) {
        std::string part = std::move(left.front());
        left.pop_front();
        const int at = fdOf(folder);
        struct stat status {};
        bool madeNow = false;
        if (::fstatat(at, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return refuse(refusal(Refused::Failed, reached + part, lastReason()));
            }
            if (::mkdirat(at, part.c_str(), S_IRWXU) != 0) {
                if (errno == EEXIST && ++detours <= kMostLinks) {
                    // Made by someone else meanwhile: looked at as it is now.
                    left.push_front(std::move(part));
                    continue;
                }
                return refuse(refusal(Refused::Failed, reached + part, lastReason()));
            }
            madeNow = true;
        } else if (S_ISLNK(status.st_mode)) {
            if (!mayFollowLink(status, player.user)) {
                return refuse(refusal(Refused::ForeignLink, reached + part));
            }
            Failure failure;
            const std::string text = readLinkAt(at, part, failure);
            if (++detours > kMostLinks) {
                failure = std::generic_category().message(ELOOP);
            }
            if (failure) {
                return refuse(refusal(Refused::Failed, reached + part, *failure));
            }
            const std::deque<std::string> more = partsOf(text);
            left.insert(left.begin(), more.begin(), more.end());
            if (!text.empty() && text.front() == '/') {
                reached = "/";
                folder = openRoot();
                if (!folder.isOpen()) {
                    return refuse(refusal(Refused::Failed, reached, lastReason()));
                }
                if (auto refused = judge(folder, reached, player, false)) {
                    return refuse(*refused);
                }
            }
            continue;
        } else if (!S_ISDIR(status.st_mode)) {
            return refuse(
                refusal(Refused::Failed, reached + part, std::generic_category().message(ENOTDIR)));
        }
        OpenFile next(openFolder(at, part.c_str()));
        const std::string nextReached = reached + part + "/";
        if (!next.isOpen()) {
            return refuse(refusal(Refused::Failed, reached + part, lastReason()));
        }
        if (madeNow) {
            if (auto refused = keepForThePlayer(at, part, next, nextReached)) {
                return refuse(*refused);
            }
            made.push_back({std::move(folder), std::move(part)});
        }
        if (auto refused = judge(next, nextReached, player, false)) {
            return refuse(*refused);
        }
        folder = std::move(next);
        reached = nextReached;
    }
    if (auto refused = judge(folder, reached, player, true)) {
        return refuse(*refused);
    }
    if (::fchdir(fdOf(folder)) != 0) {
        return refuse(refusal(Refused::Failed, folderShown(reached), lastReason()));
    }
    return {};
}

bool saysTooManyOpenFiles(const std::string& failure) {
    // The system's reason for ENFILE begins with EMFILE's.
    return failure.find(std::generic_category().message(EMFILE)) != std::string::npos ||
           failure.find(std::generic_category().message(ENFILE)) != std::string::npos;
}

std::optional<std::filesystem::path> applicationDataFolder() {
    // The XDG rules alone say where a POSIX desktop keeps its data.
    return std::nullopt;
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

void prepareAllocatorForRoster() {
#if defined(__GLIBC__)
    // glibc's fast bins would keep each released item apart, to sort them all in one long
    // pass at the next large release; without them each is merged as it goes.
    ::mallopt(M_MXFAST, 0);
    // The heap grows in large steps while the roster is read, and is not handed back a
    // little at a time as it is released: the pages go back once, as the game ends.
    constexpr int kHeapStep = 64 * 1024 * 1024;
    ::mallopt(M_TOP_PAD, kHeapStep);
    ::mallopt(M_TRIM_THRESHOLD, 4 * kHeapStep);
#endif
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
// words for the player; null for a regular file that the player owns. Its names are
// counted only once it is open (see secondName).
const char* notALockFile(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) {
        return "a symbolic link";
    }
    if (!S_ISREG(status.st_mode)) {
        return kindName(status.st_mode);
    }
    if (status.st_uid != ::geteuid()) {
        return "a file of another user";
    }
    return nullptr;
}

// A lock file of more than one name is not the game's: removing it would leave the other.
// Counted on the open file only: a name looked up by path may be removed by its ending
// holder before its count is read, which then says none, though no second name was made.
const char* secondName(const struct stat& open) {
    return open.st_nlink > 1 ? "a file with more than one name (a hard link)" : nullptr;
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

constexpr int kMostLockAttempts = 100;

LockOutcome lockExclusiveWith(const std::string& lockPath, OpenFile& file,
                              const std::function<void()>& onceOpened) {
    // Each look again follows a lock file removed or made by another game in between;
    // games starting and quitting in a row can make several, so many are allowed.
    for (int attempt = 0; attempt < kMostLockAttempts; ++attempt) {
        int fd = -1;
        if (const auto refusal = openLockFile(lockPath, fd)) {
            return *refusal;
        }
        if (fd < 0) {
            continue;
        }
        OpenFile lockFile(fd);
        if (onceOpened) {
            onceOpened();
        }
        // Looked at once more through the open file: what was opened is what was checked.
        struct stat status {};
        if (::fstat(fd, &status) != 0) {
            return failed(LockOutcome::State::Failed, lastReason());
        }
        // No name at all: the game that held it removed it as it ended, just after we
        // opened it. Whatever stands at the path now is looked at afresh.
        if (status.st_nlink == 0) {
            continue;
        }
        const char* what = notALockFile(status);
        if (what == nullptr) {
            what = secondName(status);
        }
        if (what != nullptr) {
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
        // Written over what a game before left, then cut to its length: a file emptied
        // and then written is flushed to the disk as it is closed (ext4 takes it for a
        // replaced file), which would cost every start a wait for the device.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) {
            (void)!::ftruncate(fd, static_cast<off_t>(pid.size()));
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
