/*
 * Names, creates and recognises the temporary files a save fills beside the save file.
 * createSaveTemporary builds "<save>.<pid>-<16 hex digits>.tmp" and draws again when the name is
 * already taken. ownerOfSaveTemporary reads the process id back out of such a name.
 * removeLeftoverTemporaries uses it to delete temporaries whose owner is another process that
 * cannot still be running.
 */
#include "save/save_temporary.h"

#include <random>
#include <string_view>

namespace {

constexpr std::string_view kSuffix = ".tmp";

// 16 hexadecimal digits from the system's source of randomness (not the game's draws,
// which a seed repeats).
std::string randomSuffix() {
    static const char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string suffix;
    for (int i = 0; i < 4; ++i) {
        // Each draw gives four digits from its low 16 bits, lowest first: 0x1A2B gives "b2a1".
        unsigned value = device();
        for (int j = 0; j < 4; ++j) {
            suffix += digits[value & 0xF];
            value >>= 4;
        }
    }
    return suffix;
}

} // namespace

save_platform::Failure createSaveTemporary(const save_platform::SaveSpot& spot,
                                           save_platform::OpenFile& file, std::string& name) {
    const std::string stem =
        spot.name + "." + std::to_string(save_platform::currentProcessId()) + "-";
    for (int attempt = 1;; ++attempt) {
        name = stem + randomSuffix() + std::string(kSuffix);
        bool taken = false;
        const save_platform::Failure failure = save_platform::createNew(spot, name, file, taken);
        // A name taken by chance is drawn again; anything else is the real answer.
        if (!failure || !taken || attempt >= 100) {
            return failure;
        }
    }
}

std::optional<std::uint64_t> ownerOfSaveTemporary(const std::string& fileName,
                                                  const std::string& saveName) {
    const std::string prefix = saveName + ".";
    if (fileName.size() <= prefix.size() + kSuffix.size() || fileName.rfind(prefix, 0) != 0 ||
        fileName.compare(fileName.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return std::nullopt;
    }
    const std::string middle =
        fileName.substr(prefix.size(), fileName.size() - prefix.size() - kSuffix.size());
    // Without a '-' the whole middle is the id, as in older names: "42-ab12" gives "42", "42"
    // gives "42".
    const std::string digits = middle.substr(0, middle.find('-'));
    // 18 digits stay below 2^64, so stoull cannot overflow.
    if (digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(digits);
}

void removeLeftoverTemporaries(const save_platform::SaveSpot& spot) {
    for (const std::string& name : save_platform::namesIn(spot)) {
        const auto owner = ownerOfSaveTemporary(name, spot.name);
        if (owner && *owner != save_platform::currentProcessId() &&
            !save_platform::processMayBeAlive(*owner)) {
            save_platform::removeFile(spot, name);
        }
    }
}
