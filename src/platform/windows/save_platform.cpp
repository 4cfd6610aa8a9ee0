// The save's platform steps on Windows: the file API on UTF-16 names, byte-exact
// writes (the save keeps LF line ends, so it moves between systems unchanged),
// FlushFileBuffers, MoveFileExW, and a LockFileEx lock that ends with the process.

#include "platform/save_platform.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/held_lock.h"

namespace save_platform {

namespace {

std::wstring wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), length);
    return result;
}

std::string narrow(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

// The system's own words for an error code, without the closing full stop.
std::string reasonOf(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    if (text.empty()) {
        return "system error " + std::to_string(code);
    }
    return narrow(text);
}

// The reason of the last failed call, read before anything else can change it.
std::string lastReason() {
    return reasonOf(::GetLastError());
}

HANDLE handleOf(const OpenFile& file) {
    return reinterpret_cast<HANDLE>(file.get());
}

OpenFile adopt(HANDLE handle) {
    return OpenFile(reinterpret_cast<std::intptr_t>(handle));
}

bool isMissing(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// What stands at a path, links followed: opened without asking for any access, which
// works for folders too and never waits on a device.
struct Examined {
    DWORD error = ERROR_SUCCESS;
    DWORD fileType = FILE_TYPE_UNKNOWN;
    DWORD attributes = 0;
};
Examined examine(const std::string& path) {
    Examined result;
    const HANDLE handle =
        ::CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        result.error = ::GetLastError();
        return result;
    }
    result.fileType = ::GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handle, &information) != 0) {
        result.attributes = information.dwFileAttributes;
    }
    ::CloseHandle(handle);
    return result;
}

bool isFolder(const Examined& examined) {
    return (examined.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isRegular(const Examined& examined) {
    return examined.fileType == FILE_TYPE_DISK && !isFolder(examined);
}

std::string notRegular(const Examined& examined) {
    if (isFolder(examined)) {
        return "is a directory, not a regular file";
    }
    if (examined.fileType == FILE_TYPE_PIPE) {
        return "is a pipe, not a regular file";
    }
    if (examined.fileType == FILE_TYPE_CHAR) {
        return "is a character device, not a regular file";
    }
    return "is not a regular file";
}

// The identity of the file behind a handle: its volume and its index on that volume.
bool identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION& information) {
    return ::GetFileInformationByHandle(handle, &information) != 0;
}

bool sameIdentity(const BY_HANDLE_FILE_INFORMATION& one, const BY_HANDLE_FILE_INFORMATION& other) {
    return one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

// Opens whatever stands at path itself, a symbolic link or junction included, without
// asking for any access: for looking at it only.
HANDLE openItself(const std::string& path) {
    return ::CreateFileW(
        wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// True when path itself (not what a link there leads to) is the file behind handle.
bool sameFile(HANDLE handle, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION held{};
    BY_HANDLE_FILE_INFORMATION named{};
    const HANDLE other = openItself(path);
    if (other == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool same = identify(handle, held) && identify(other, named) && sameIdentity(held, named);
    ::CloseHandle(other);
    return same;
}

// What stands at the lock path when it is not a lock file the game may take, in a few
// words for the player; null for a regular file of one name.
const char* notALockFile(DWORD attributes, DWORD links, DWORD fileType) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return "a symbolic link";
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return "a directory";
    }
    if (fileType != FILE_TYPE_DISK) {
        return "a device";
    }
    if (links != 1) {
        return "a file with more than one name (a hard link)";
    }
    return nullptr;
}

LockOutcome failed(LockOutcome::State state, std::string error) {
    LockOutcome outcome;
    outcome.state = state;
    outcome.error = std::move(error);
    return outcome;
}

// The lock is one byte far beyond any save's end: Windows locks keep others from
// reading the locked bytes, and the holder's process id at the start must stay readable.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

} // namespace

Failure OpenFile::close() {
    if (handle == kNone) {
        return std::nullopt;
    }
    const HANDLE closing = reinterpret_cast<HANDLE>(std::exchange(handle, kNone));
    if (::CloseHandle(closing) == 0) {
        return lastReason();
    }
    return std::nullopt;
}

namespace {

PathInfo inspectPath(const std::string& path) {
    PathInfo info;
    const Examined examined = examine(path);
    if (examined.error != ERROR_SUCCESS) {
        if (!isMissing(examined.error)) {
            info.kind = PathKind::Other;
            info.error = reasonOf(examined.error);
        }
        return info;
    }
    if (isRegular(examined)) {
        info.kind = PathKind::Regular;
        info.readOnly = (examined.attributes & FILE_ATTRIBUTE_READONLY) != 0;
    } else {
        info.kind = isFolder(examined) ? PathKind::Directory : PathKind::Other;
    }
    return info;
}

// The file a save at path really writes: path itself, or the final target of the links
// at path (which need not exist yet).
Failure resolveLinks(const std::string& path, std::string& target) {
    target = path;
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return std::nullopt;
    }
    // A symbolic link: the save goes to the file it finally names.
    const HANDLE handle =
        ::CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A dangling link: the save replaces it, as there is nothing it points to.
        return isMissing(error) ? std::nullopt : Failure(reasonOf(error));
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD length =
        ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size()) {
        final.resize(length);
        length =
            ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    if (length == 0 || length >= final.size()) {
        return reasonOf(error);
    }
    final.resize(length);
    const std::wstring longPrefix = L"\\\\?\\";
    if (final.rfind(longPrefix, 0) == 0 && final.rfind(L"\\\\?\\UNC\\", 0) != 0) {
        final.erase(0, longPrefix.size());
    }
    target = narrow(final);
    return std::nullopt;
}

} // namespace

// Windows has no shared folders where anyone may put a link (making one takes a
// privilege of its own), so the links are followed by the system, by name.
Failure reachSave(const std::string& path, SaveSpot& spot) {
    spot = SaveSpot();
    std::string target;
    if (const auto why = resolveLinks(path, target)) {
        return why;
    }
    const std::size_t separator = target.find_last_of("\\/");
    spot.folderPath = separator == std::string::npos ? "" : target.substr(0, separator + 1);
    spot.name = separator == std::string::npos ? target : target.substr(separator + 1);
    return std::nullopt;
}

PathInfo inspect(const SaveSpot& spot) {
    return inspectPath(spot.path());
}

Failure openForReading(const SaveSpot& spot, OpenFile& file) {
    const std::string path = spot.path();
    const Examined examined = examine(path);
    if (examined.error != ERROR_SUCCESS) {
        return "could not be opened (" + reasonOf(examined.error) + ")";
    }
    if (!isRegular(examined)) {
        return notRegular(examined);
    }
    const HANDLE handle = ::CreateFileW(wide(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return "could not be opened (" + lastReason() + ")";
    }
    OpenFile opened = adopt(handle);
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        return "is not a regular file";
    }
    file = std::move(opened);
    return std::nullopt;
}

Failure readSome(const OpenFile& file, char* buffer, std::size_t size, std::size_t& got) {
    const DWORD asked = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD read = 0;
    if (::ReadFile(handleOf(file), buffer, asked, &read, nullptr) == 0) {
        got = 0;
        const DWORD error = ::GetLastError();
        return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE ? Failure()
                                                                       : Failure(reasonOf(error));
    }
    got = read;
    return std::nullopt;
}

Failure createNew(const SaveSpot& spot, const std::string& fileName, OpenFile& file, bool& taken) {
    // No sharing: nothing else opens the file while the save fills it. CREATE_NEW never
    // opens what is there, a link included.
    const HANDLE handle = ::CreateFileW(wide(spot.pathOf(fileName)).c_str(), GENERIC_WRITE, 0,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return reasonOf(error);
    }
    taken = false;
    file = adopt(handle);
    return std::nullopt;
}

Failure matchPermissions(const OpenFile&, const SaveSpot&) {
    // A new file takes the permissions of its folder, as the save it replaces did.
    return std::nullopt;
}

Failure writeAll(const OpenFile& file, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (::WriteFile(handleOf(file), next, chunk, &written, nullptr) == 0) {
            return lastReason();
        }
        next += written;
        left -= written;
    }
    return std::nullopt;
}

Failure flushToDisk(const OpenFile& file) {
    if (::FlushFileBuffers(handleOf(file)) == 0) {
        return lastReason();
    }
    return std::nullopt;
}

Failure replaceAtomically(const SaveSpot& spot, const std::string& fileName) {
    if (::MoveFileExW(wide(spot.pathOf(fileName)).c_str(), wide(spot.path()).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return lastReason();
    }
    return std::nullopt;
}

void syncFolder(const SaveSpot&) {
    // MOVEFILE_WRITE_THROUGH has already waited for the replacement to reach the disk.
}

std::vector<std::string> namesIn(const SaveSpot& spot) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(wide(spot.pathOf("*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(narrow(name));
        }
    } while (::FindNextFileW(search, &found) != 0);
    if (::GetLastError() != ERROR_NO_MORE_FILES) {
        names.clear();
    }
    ::FindClose(search);
    return names;
}

void removeFile(const SaveSpot& spot, const std::string& fileName) {
    ::DeleteFileW(wide(spot.pathOf(fileName)).c_str());
}

namespace {

// Removes the folders made on the way, innermost first; each only while it is empty.
void removeMade(const std::vector<std::filesystem::path>& made) {
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
        std::error_code ignored;
        std::filesystem::remove(*folder, ignored);
    }
}

FolderRefusal failedAt(const std::filesystem::path& folder, const std::error_code& error) {
    FolderRefusal refused;
    refused.kind = FolderRefusal::Kind::Failed;
    refused.path = narrow(folder.native());
    refused.error = error.message();
    return refused;
}

} // namespace

// Windows keeps each user's folders to that user by their access lists, which a folder
// inherits from the one it is made in: the folders are made and entered by name. The
// walk starts at the root whole ("C:\", where "C:" alone names no folder to look at).
FolderRefusal enterFolder(const std::filesystem::path& saveFolder) {
    std::vector<std::filesystem::path> made;
    std::error_code error;
    std::filesystem::path reached = saveFolder.root_path();
    for (const std::filesystem::path& part : saveFolder.relative_path()) {
        reached /= part;
        if (std::filesystem::exists(reached, error)) {
            continue;
        }
        if (!error && std::filesystem::create_directory(reached, error)) {
            made.push_back(reached);
        }
        if (error) {
            removeMade(made);
            return failedAt(saveFolder, error);
        }
    }
    std::filesystem::current_path(saveFolder, error);
    if (error) {
        removeMade(made);
        return failedAt(saveFolder, error);
    }
    return {};
}

bool saysTooManyOpenFiles(const std::string& failure) {
    return failure.find(reasonOf(ERROR_TOO_MANY_OPEN_FILES)) != std::string::npos;
}

std::optional<std::filesystem::path> applicationDataFolder() {
    // Read wide: a user name beyond the ANSI code page stays whole in the path.
    const wchar_t* const folder = ::_wgetenv(L"APPDATA");
    if (folder == nullptr || *folder == L'\0') {
        return std::nullopt;
    }
    return std::filesystem::path(folder);
}

std::uint64_t currentProcessId() {
    return ::GetCurrentProcessId();
}

bool processMayBeAlive(std::uint64_t pid) {
    if (pid == 0 || pid > 0xFFFFFFFFULL) {
        return false;
    }
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // No such process; anything else (access denied) means it is there.
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD exitCode = 0;
    const bool running = ::GetExitCodeProcess(process, &exitCode) == 0 || exitCode == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

void letWritesFailInsteadOfSignalling() {
    // Windows has no file-size signal: a write past a limit simply fails.
}

void prepareAllocatorForRoster() {
    // The C runtime's heap needs no preparing.
}

namespace {

// The lock file this process holds, for the console's control handler, which ends the
// game from its own thread: its name and the handle that locked it. Written before the
// lock shows as held and cleared before it is let go.
std::wstring heldLockName;
HANDLE heldLockHandle = INVALID_HANDLE_VALUE;
std::atomic<bool> haveHeldLock{false};

void noteHeldLock(const std::wstring& name, HANDLE handle) {
    haveHeldLock = false;
    heldLockName = name;
    heldLockHandle = handle;
    haveHeldLock = true;
}

} // namespace

void removeHeldLockFile() {
    if (haveHeldLock.exchange(false) && sameFile(heldLockHandle, narrow(heldLockName))) {
        ::DeleteFileW(heldLockName.c_str());
    }
}

namespace {

// True when the open file has lost its name: the game that held it removed it as it
// ended, just after this one opened it (gone at once, or pending until closed).
bool justRemoved(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& information) {
    FILE_STANDARD_INFO standard{};
    return information.nNumberOfLinks == 0 ||
           (::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) !=
                0 &&
            standard.DeletePending != 0);
}

// One attempt at the lock; again says that the file opened had just been removed.
LockOutcome lockOnce(const std::string& lockPath, OpenFile& file,
                     const std::function<void()>& onceOpened, bool& again) {
    const std::wstring name = wide(lockPath);
    // Looked at first without following anything: a link or a folder is left alone.
    const DWORD found = ::GetFileAttributesW(name.c_str());
    if (found == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (!isMissing(error)) {
            return failed(LockOutcome::State::Failed, reasonOf(error));
        }
    } else if (const char* what = notALockFile(found, 1, FILE_TYPE_DISK)) {
        return failed(LockOutcome::State::NotALockFile, what);
    }
    // Shared for deletion, so that the holder can remove it while others have it open;
    // a link put there meanwhile is opened itself, never followed.
    const HANDLE handle =
        ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        const bool folderReadOnly =
            error == ERROR_WRITE_PROTECT ||
            (error == ERROR_ACCESS_DENIED && found == INVALID_FILE_ATTRIBUTES);
        return failed(folderReadOnly ? LockOutcome::State::FolderReadOnly
                                     : LockOutcome::State::Failed,
                      reasonOf(error));
    }
    OpenFile opened = adopt(handle);
    if (onceOpened) {
        onceOpened();
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!identify(handle, information)) {
        return failed(LockOutcome::State::Failed, lastReason());
    }
    if (justRemoved(handle, information)) {
        again = true;
        return {};
    }
    if (const char* what = notALockFile(information.dwFileAttributes, information.nNumberOfLinks,
                                        ::GetFileType(handle))) {
        return failed(LockOutcome::State::NotALockFile, what);
    }
    OVERLAPPED where{};
    where.OffsetHigh = kLockOffsetHigh;
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &where) == 0) {
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            return failed(LockOutcome::State::Failed, lastReason());
        }
        LockOutcome busy;
        busy.state = LockOutcome::State::HeldByAnother;
        char buffer[32] = {};
        DWORD got = 0;
        OVERLAPPED start{};
        if (::ReadFile(handle, buffer, sizeof buffer, &got, &start) != 0) {
            busy.holder.assign(buffer, got);
        }
        return busy;
    }
    noteHeldLock(name, handle);
    const std::string pid = std::to_string(::GetCurrentProcessId()) + "\n";
    DWORD written = 0;
    OVERLAPPED start{};
    if (::SetFilePointer(handle, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
        ::SetEndOfFile(handle) != 0) {
        ::WriteFile(handle, pid.data(), static_cast<DWORD>(pid.size()), &written, &start);
    }
    file = std::move(opened);
    LockOutcome locked;
    locked.state = LockOutcome::State::Locked;
    return locked;
}

} // namespace

constexpr int kMostLockAttempts = 100;

LockOutcome lockExclusiveWith(const std::string& lockPath, OpenFile& file,
                              const std::function<void()>& onceOpened) {
    // Each look again follows a lock file removed or made by another game in between;
    // games starting and quitting in a row can make several, so many are allowed.
    for (int attempt = 0; attempt < kMostLockAttempts; ++attempt) {
        bool again = false;
        LockOutcome outcome = lockOnce(lockPath, file, onceOpened, again);
        if (!again) {
            return outcome;
        }
    }
    return failed(LockOutcome::State::Failed, "the lock file keeps being replaced");
}

bool stillHeld(const std::string& lockPath, const OpenFile& file) {
    return file.isOpen() && sameFile(handleOf(file), lockPath);
}

void releaseLock(const std::string& lockPath, OpenFile& file) {
    haveHeldLock = false;
    if (stillHeld(lockPath, file)) {
        // Every game opens the lock file shared for deletion, so it can go while held.
        ::DeleteFileW(wide(lockPath).c_str());
    }
    file.close();
}

} // namespace save_platform
