#include "replay/scratch_save_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace {

std::filesystem::path makeFreshFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / ("angelseal-replay-" + std::to_string(entropy()));
        if (std::filesystem::create_directory(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error("no folder for the replay's saves could be made in " + base.string());
}

} // namespace

ScratchSaveFolder::ScratchSaveFolder(const std::optional<std::string>& startingSave,
                                     const std::string& saveFileName)
    : previous(std::filesystem::current_path()), folder(makeFreshFolder()) {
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
