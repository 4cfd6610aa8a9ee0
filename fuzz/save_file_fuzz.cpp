// Arbitrary bytes as the save file. A file that loads must survive the round trip:
// saving what was loaded and loading it again gives the same roster.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/save_file.h"
#include "scratch_dir.h"

namespace {

const std::filesystem::path& workDir() {
    static const std::filesystem::path dir = makeScratchDirectory("save");
    return dir;
}

std::string wholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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
    // Whatever was loaded saves, loads back, and saves again to the very same bytes.
    const SaveFile copy((workDir() / "characters.txt").string());
    if (copy.save(first.roster)) {
        std::abort();
    }
    const std::string saved = wholeFile(copy.getPath());
    const LoadResult second = copy.load();
    if (!second.ok() || copy.save(second.roster) || wholeFile(copy.getPath()) != saved) {
        std::abort();
    }
    return 0;
}
