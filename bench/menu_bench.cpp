#include <benchmark/benchmark.h>

#include "bench_dir.h"
#include "console/null_console.h"
#include "core/c_random_generator.h"
#include "game/game.h"
#include "music/music_player.h"
#include "repeating_input.h"
#include "save/file_save_store.h"
#include "save/save_file.h"

namespace {

// A game resumed from a save of one hero at full health, its answers all "3" (Rest),
// which at full health only shows the inn's text: the cheapest whole turn there is.
struct RestingGame {
    RestingGame()
        : dir(BenchDir::Medium::Memory), console(&answers), store(dir.file("characters.txt")),
          game(console, music, generator, store) {
        Character hero;
        hero.initialize("Ann");
        hero.rest();
        SaveFile(dir.file("characters.txt")).save({hero});
        game.initGame();
    }

    BenchDir dir;
    RepeatingInput answers{"3\n"};
    NullConsole console;
    SilentMusicPlayer music;
    CRandomGenerator generator{1};
    FileSaveStore store;
    Game game;
};

void BM_ComposeMainMenu(benchmark::State& state) {
    RestingGame resting;
    for (auto _ : state) {
        std::string menu = resting.game.composeMainMenu();
        benchmark::DoNotOptimize(menu.data());
    }
}
BENCHMARK(BM_ComposeMainMenu);

// One main-menu turn through the console: key wait, clearing, colour, music request,
// the menu, the answer and the inn's text.
void BM_MainMenuPass(benchmark::State& state) {
    RestingGame resting;
    const std::size_t before = resting.console.written();
    for (auto _ : state) {
        resting.game.mainMenu();
    }
    state.counters["bytes_per_pass"] =
        benchmark::Counter(static_cast<double>(resting.console.written() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MainMenuPass);

} // namespace
