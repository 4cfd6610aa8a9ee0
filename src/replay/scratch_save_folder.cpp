#include "replay/scratch_save_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kPrefix = "angelseal-replay-";

std::filesystem::path makeFreshFolder(std::uint64_t owner) {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / (std::string(kPrefix) + std::to_string(owner) + "-" + std::to_string(entropy()));
        if (std::filesystem::create_directory(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error("no folder for the replay's saves could be made in " + base.string());
}

// The owner's process id in a scratch folder's name, or none when it is not one.
std::optional<std::uint64_t> ownerOf(const std::string& name) {
    if (name.rfind(kPrefix, 0) != 0) {
        return std::nullopt;
    }
    const std::size_t start = kPrefix.size();
    const std::size_t dash = name.find('-', start);
    if (dash == std::string::npos || dash == start || dash - start > 19 ||
        name.find_first_not_of("0123456789", start) != dash) {
        return std::nullopt;
    }
    return std::stoull(name.substr(start, dash - start));
}

} // namespace

void ScratchSaveFolder::removeLeftovers(const std::function<bool(std::uint64_t)>& ownerMayBeAlive) {
    std::error_code failed;
    const std::filesystem::path base = std::filesystem::temp_directory_path(failed);
    std::filesystem::directory_iterator entries(base, failed);
    if (failed) {
        return;
    }
    for (const auto& entry : entries) {
        const std::optional<std::uint64_t> owner = ownerOf(entry.path().filename().string());
        if (owner && !ownerMayBeAlive(*owner)) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

ScratchSaveFolder::ScratchSaveFolder(const std::optional<std::string>& startingSave,
                                     const std::string& saveFileName, std::uint64_t owner)
    : previous(std::filesystem::current_path()), folder(makeFreshFolder(owner)) {
    if (startingSave) {
        std::ofstream save(folder / saveFileName, std::ios::binary);
        save << *startingSave;
        if (!save.flush()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
            throw std::runtime_error("the replay's starting save could not be written in " +
                                     folder.string());
        }
    }
    std::filesystem::current_path(folder);
}

ScratchSaveFolder::~ScratchSaveFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(folder, ignored);
}
