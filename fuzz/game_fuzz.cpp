// A whole game driven by arbitrary bytes: the first four seed the random draws, the
// rest is what the player types. Menus, battles, the store, the town and saving are
// all reachable; the game must end only by quitting, winning or running out of input.

#include <cstdint>
#include <filesystem>
#include <string>

#include "console/input_ended.h"
#include "fuzz_console.h"
#include "game/game.h"
#include "items/name_tables.h"
#include "scratch_dir.h"

namespace {

const std::filesystem::path& saveDir() {
    static const std::filesystem::path dir = makeScratchDirectory("game");
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::uint32_t seed =
        static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
        static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    const std::string savePath = (saveDir() / "characters.txt").string();
    std::filesystem::remove(savePath);
    // The tables are filled once per game; each run here is a new game.
    weaponNames.clear();
    armorNames.clear();

    FuzzConsole console(std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
    FuzzGenerator generator(seed);
    Game game(console, generator, savePath);
    try {
        game.run();
    } catch (const InputEnded&) {
    }
    return 0;
}
