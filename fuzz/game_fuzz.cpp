// A whole game driven by arbitrary bytes: the first four seed the random draws, the
// next two give the length of the save file the game starts from (0: a first run),
// then come that save file's bytes and, after them, what the player types. Menus,
// battles, the store, the town and saving are all reachable, with whatever extreme
// figures a save can hold; the game must end only by quitting, winning, running out of
// input or refusing a save file it cannot use.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "console/input_ended.h"
#include "console/null_console.h"
#include "fuzz_generator.h"
#include "game/game.h"
#include "game/startup_failure.h"
#include "items/name_tables.h"
#include "music/music_player.h"
#include "save/memory_save_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) {
        return 0;
    }
    const std::uint32_t seed =
        static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
        static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    const std::size_t saveSize =
        std::min<std::size_t>(size - 6, static_cast<std::size_t>(data[4] | data[5] << 8));
    MemorySaveStore store;
    if (saveSize > 0) {
        store.put(std::string(reinterpret_cast<const char*>(data) + 6, saveSize));
    }
    const std::size_t typed = 6 + saveSize;
    // The tables are filled once per game; each run here is a new game.
    weaponNames.clear();
    armorNames.clear();

    std::istringstream answers(
        std::string(reinterpret_cast<const char*>(data) + typed, size - typed));
    NullConsole console(answers.rdbuf(), NullConsole::Keys::AlwaysPending);
    FuzzGenerator generator(seed);
    SilentMusicPlayer music;
    Game game(console, music, generator, store);
    try {
        game.run();
    } catch (const InputEnded&) {
    } catch (const StartupFailure&) {
    }
    return 0;
}
