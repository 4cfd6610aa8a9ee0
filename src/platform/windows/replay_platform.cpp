// The recording's and the replay's platform steps on Windows: the file API on UTF-16
// names. A player's temporary folder there is the player's own, so the scratch folder
// is used by its name.

#include "platform/replay_platform.h"

#include <windows.h>

#include <filesystem>
#include <random>
#include <system_error>

#include "core/visible_text.h"

namespace replay_platform {

namespace {

// The string's bytes are read as UTF-8, so a name beyond ASCII reaches the wide file API whole;
// textOf turns a path back the same way.
std::filesystem::path pathOf(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string textOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string reasonOf(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

// OpenFile keeps the HANDLE as an integer; this casts it back.
HANDLE handleOf(const OpenFile& file) {
    return reinterpret_cast<HANDLE>(file.get());
}

bool identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION& information) {
    return ::GetFileInformationByHandle(handle, &information) != 0;
}

std::string inTemporaryFolder(const std::string& path, const std::string& why) {
    // A path of any length is named by its start.
    constexpr std::size_t kShown = 120;
    // Only the first kShown characters pass through visibleText: a 200-character path shows its
    // first 120 and then "...".
    const std::string shown =
        visibleText(path.substr(0, kShown)) + (path.size() > kShown ? "..." : "");
    return "the temporary folder \"" + shown + "\" (TMPDIR) " + why;
}

// A relative path read from the starting folder, by its name.
std::filesystem::path fromStart(const StartingFolder& from, const std::string& path) {
    // An empty starting folder leaves the path as given, read from the working folder at the time;
    // under operator/ an absolute path replaces the starting folder, so only relative paths are
    // joined.
    return from.path.empty() ? pathOf(path) : pathOf(from.path) / pathOf(path);
}

} // namespace

// Read once: fromStart joins relative paths to it, so they do not depend on the working folder
// when they are used; on failure only the reason is kept.
StartingFolder holdWorkingFolder() {
    StartingFolder folder;
    std::error_code failed;
    const std::filesystem::path current = std::filesystem::current_path(failed);
    if (failed) {
        folder.unreachable = "the folder the game was started in: " + failed.message();
    } else {
        folder.path = textOf(current);
    }
    return folder;
}

Failure openForRecording(const StartingFolder& from, const std::string& path, OpenFile& file) {
    // Without a known starting folder a relative path has nothing to be read from; an absolute one
    // still opens.
    if (!from.unreachable.empty() && pathOf(path).is_relative()) {
        return from.unreachable;
    }
    // OPEN_ALWAYS opens an existing file without emptying it, or makes a new one; emptyIfRegular
    // empties it later, and FILE_SHARE_READ lets others read while it is written.
    const HANDLE handle =
        ::CreateFileW(fromStart(from, path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return reasonOf(::GetLastError());
    }
    file = OpenFile(reinterpret_cast<std::intptr_t>(handle));
    return std::nullopt;
}

// Any failure to resolve either path counts as different places; other is not joined to the
// starting folder.
bool samePlace(const StartingFolder& from, const std::string& path, const std::string& other) {
    std::error_code failed;
    const std::filesystem::path one =
        std::filesystem::weakly_canonical(fromStart(from, path), failed);
    if (failed) {
        return false;
    }
    const std::filesystem::path two = std::filesystem::weakly_canonical(pathOf(other), failed);
    return !failed && one == two;
}

bool isSameFile(const OpenFile& file, const std::string& path) {
    // Opened with no access and backup semantics, so a folder opens too; a path that cannot be
    // opened is never the same file.
    const HANDLE other = ::CreateFileW(pathOf(path).c_str(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (other == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION held{};
    BY_HANDLE_FILE_INFORMATION named{};
    // Same file when volume serial and both halves of the file index match.
    const bool same = identify(handleOf(file), held) && identify(other, named) &&
                      held.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
                      held.nFileIndexHigh == named.nFileIndexHigh &&
                      held.nFileIndexLow == named.nFileIndexLow;
    ::CloseHandle(other);
    return same;
}

Failure emptyIfRegular(const OpenFile& file) {
    // Pipes and devices cannot be emptied and are left as they are, with no failure.
    if (::GetFileType(handleOf(file)) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(handleOf(file), start, nullptr, FILE_BEGIN) ||
        !::SetEndOfFile(handleOf(file))) {
        return reasonOf(::GetLastError());
    }
    return std::nullopt;
}

Failure ScratchFolder::make(const std::string& prefix, ScratchFolder& folder) {
    std::error_code failed;
    const std::filesystem::path base = std::filesystem::temp_directory_path(failed);
    // Set before the check, so the message can name the folder even when it cannot be used.
    folder.basePath = textOf(base);
    if (failed) {
        return inTemporaryFolder(folder.basePath, "cannot be used (" + failed.message() + ")");
    }
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = prefix + std::to_string(entropy());
        // create_directory returns false without an error when the name is taken, so the loop
        // tries another random name; any other error ends the search at once.
        if (std::filesystem::create_directory(base / pathOf(name), failed)) {
            folder.name = name;
            return std::nullopt;
        }
        if (failed) {
            return inTemporaryFolder(folder.basePath,
                                     "cannot hold the replay's folder (" + failed.message() + ")");
        }
    }
    return inTemporaryFolder(folder.basePath, "has no free name for the replay's folder");
}

ScratchFolder::~ScratchFolder() {
    leave();
}

void ScratchFolder::leave() {
    std::error_code ignored;
    if (!previousPath.empty()) {
        // Back to the folder left by enter first, since until then the scratch folder is the
        // working folder; all errors are ignored.
        std::filesystem::current_path(pathOf(previousPath), ignored);
    }
    if (!name.empty()) {
        std::filesystem::remove_all(pathOf(basePath) / pathOf(name), ignored);
    }
}

Failure ScratchFolder::writeFile(const std::string& fileName, std::string_view bytes) {
    const HANDLE handle =
        ::CreateFileW((pathOf(basePath) / pathOf(name) / pathOf(fileName)).c_str(), GENERIC_WRITE,
                      0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return reasonOf(::GetLastError());
    }
    // Adopted at once, so the handle is closed on every return, including a failed write.
    OpenFile file(reinterpret_cast<std::intptr_t>(handle));
    if (Failure failed = save_platform::writeAll(file, bytes)) {
        return failed;
    }
    return file.close();
}

Failure ScratchFolder::removeFile(const std::string& fileName) {
    std::error_code failed;
    // A file already gone is no failure: remove returns false without an error.
    std::filesystem::remove(pathOf(basePath) / pathOf(name) / pathOf(fileName), failed);
    return failed ? Failure(failed.message()) : std::nullopt;
}

Failure ScratchFolder::enter() {
    std::error_code failed;
    const std::filesystem::path here = std::filesystem::current_path(failed);
    if (!failed) {
        // Recorded before the change, so leave can return; if the current folder cannot be read,
        // nothing changes.
        previousPath = textOf(here);
        std::filesystem::current_path(pathOf(basePath) / pathOf(name), failed);
    }
    return failed ? Failure(failed.message()) : std::nullopt;
}

void ScratchFolder::removeLeftovers(const std::string& prefix,
                                    const std::function<bool(const std::string&)>& isLeftover) {
    std::error_code failed;
    const std::filesystem::path base = std::filesystem::temp_directory_path(failed);
    // An unreadable temporary folder leaves nothing removed and reports nothing.
    std::filesystem::directory_iterator entries(base, failed);
    if (failed) {
        return;
    }
    for (const auto& entry : entries) {
        const std::string name = textOf(entry.path().filename());
        // rfind at position 0 tests for the prefix at the start; isLeftover sees only the rest of
        // the name.
        if (name.rfind(prefix, 0) == 0 && isLeftover(name.substr(prefix.size()))) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

} // namespace replay_platform
