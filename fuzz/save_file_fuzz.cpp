// Arbitrary bytes as the save file. A file that loads must survive the round trip:
// saving what was loaded and loading it again gives the same roster.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/save_file.h"

namespace {

// Memory-backed where the machine has it: the fuzzers write a file on every run.
std::filesystem::path scratchRoot() {
    const std::filesystem::path shm = "/dev/shm";
    return std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
}

std::string rosterText(const std::vector<Character>& roster) {
    std::string text;
    for (const auto& hero : roster) {
        text += hero.toSaveString() + "\n" + hero.inventoryToSaveString() + "\n";
    }
    return text;
}

const std::filesystem::path& workDir() {
    static const std::filesystem::path dir = [] {
        auto path = scratchRoot() / ("angelseal-fuzz-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string damaged = (workDir() / "damaged.txt").string();
    {
        std::ofstream file(damaged, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const LoadResult first = SaveFile(damaged).load();
    if (!first.ok()) {
        return 0;
    }
    const SaveFile copy((workDir() / "characters.txt").string());
    if (copy.save(first.roster)) {
        std::abort();
    }
    const LoadResult second = copy.load();
    if (!second.ok() || rosterText(second.roster) != rosterText(first.roster)) {
        std::abort();
    }
    return 0;
}
