/*
 * Makes the temporary files a save is written into before it replaces the target, and clears those
 * left behind. A name is "<target>.<process id>-<16 hex digits>.tmp". ownerOfSaveTemporary reads
 * the process id back out of such a name, and removeLeftoverTemporaries uses it to delete only
 * files that belong to other processes that are no longer running.
 */
#include "game/save_temporary.h"

#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kSuffix = ".tmp";

// The folder the save file stands in: "." for a bare file name.
std::filesystem::path directoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// 16 hexadecimal digits from the system's source of randomness (not the game's draws,
// which a seed repeats).
std::string randomSuffix() {
    static const char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string suffix;
    // Four draws give four hex digits each, taking only the low 16 bits of every draw, lowest
    // nibble first: a draw of 0x1234 adds "4321".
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

save_platform::Failure createSaveTemporary(const std::string& target, save_platform::OpenFile& file,
                                           std::string& path) {
    const std::string stem = target + "." + std::to_string(save_platform::currentProcessId()) + "-";
    for (int attempt = 1;; ++attempt) {
        path = stem + randomSuffix() + std::string(kSuffix);
        bool taken = false;
        const save_platform::Failure failure = save_platform::createNew(path, file, taken);
        // A name taken by chance is drawn again; anything else is the real answer.
        if (!failure || !taken || attempt >= 100) {
            return failure;
        }
    }
}

std::optional<std::uint64_t> ownerOfSaveTemporary(const std::string& fileName,
                                                  const std::string& target) {
    const std::string prefix = std::filesystem::path(target).filename().string() + ".";
    // For target "saves/characters.txt", the name "characters.txt.42-9f3a.tmp" passes these tests,
    // leaves "42-9f3a" in the middle and gives owner 42. At most 18 digits always fit in 64 bits,
    // so stoull cannot overflow.
    if (fileName.size() <= prefix.size() + kSuffix.size() || fileName.rfind(prefix, 0) != 0 ||
        fileName.compare(fileName.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return std::nullopt;
    }
    const std::string middle =
        fileName.substr(prefix.size(), fileName.size() - prefix.size() - kSuffix.size());
    const std::string digits = middle.substr(0, middle.find('-'));
    if (digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(digits);
}

void removeLeftoverTemporaries(const std::string& target) {
    std::error_code error;
    std::filesystem::directory_iterator entry(directoryOf(target), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const auto owner = ownerOfSaveTemporary(entry->path().filename().string(), target);
        // Removal errors are ignored, and the walk ends at the first error from the folder
        // listing.
        if (owner && *owner != save_platform::currentProcessId() &&
            !save_platform::processMayBeAlive(*owner)) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}
