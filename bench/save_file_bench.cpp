/*
 * Times saving and loading whole rosters through SaveFile, in a RAM folder and on disk, for 10 to
 * 10000 heroes of 100 items each, and the record of a single item. Rosters come from rosterOf,
 * which builds each size once and keeps it for later benchmarks, so generation stays outside the
 * timing. Each roster benchmark reports the file's size after its loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "bench_dir.h"
#include "bench_roster.h"
#include "save/save_file.h"

namespace {

constexpr int kItemsPerHero = 100;

// A std::map keeps its elements in place as it grows, so the returned reference stays valid for
// the whole run.
const std::vector<Character>& rosterOf(int heroes) {
    static std::map<int, std::vector<Character>> built;
    auto found = built.find(heroes);
    if (found == built.end()) {
        found = built.emplace(heroes, makeBenchRoster(heroes, kItemsPerHero)).first;
    }
    return found->second;
}

void setSizeCounters(benchmark::State& state, const std::string& path) {
    // Called after the loop, so the file measured is the one the last save left: a 2 MB file over
    // 50 iterations reports 100 MB processed.
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = benchmark::Counter(static_cast<double>(bytes));
}

// Heroes x 100 items, saved whole: the text, the temporary file, its flush to the
// disk (none in memory) and the rename over the previous save.
void BM_SaveRoster(benchmark::State& state, BenchDir::Medium medium) {
    const auto& roster = rosterOf(static_cast<int>(state.range(0)));
    const BenchDir dir(medium);
    const std::string path = dir.file("characters.txt");
    const SaveFile saveFile(path);
    for (auto _ : state) {
        // save returns an empty value on success; anything else is a failure and ends the run as
        // an error.
        if (saveFile.save(roster)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    setSizeCounters(state, path);
}

void BM_LoadRoster(benchmark::State& state, BenchDir::Medium medium) {
    const BenchDir dir(medium);
    const std::string path = dir.file("characters.txt");
    const SaveFile saveFile(path);
    // The file is written once before timing, so the loop measures loading alone.
    if (saveFile.save(rosterOf(static_cast<int>(state.range(0))))) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        LoadResult loaded = saveFile.load();
        if (!loaded.ok()) {
            state.SkipWithError(loaded.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(loaded.roster.data());
    }
    setSizeCounters(state, path);
}

void rosterSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("heroes")->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_SaveRoster, memory, BenchDir::Medium::Memory)->Apply(rosterSizes);
BENCHMARK_CAPTURE(BM_SaveRoster, file, BenchDir::Medium::Disk)->Apply(rosterSizes);
BENCHMARK_CAPTURE(BM_LoadRoster, memory, BenchDir::Medium::Memory)->Apply(rosterSizes);
BENCHMARK_CAPTURE(BM_LoadRoster, file, BenchDir::Medium::Disk)->Apply(rosterSizes);

// One carried item's record, as a save writes a hundred of them per hero.
void BM_ItemRecord(benchmark::State& state) {
    const auto& hero = rosterOf(1).front();
    // makeBenchRoster puts weapons in even slots and armour in odd ones, so slot 0 is a weapon and
    // slot 1 armour.
    const Item* weapon = hero.getItem(0);
    const Item* armor = hero.getItem(1);
    for (auto _ : state) {
        std::string weaponRecord = weapon->toSaveString();
        std::string armorRecord = armor->toSaveString();
        benchmark::DoNotOptimize(weaponRecord.data());
        benchmark::DoNotOptimize(armorRecord.data());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ItemRecord);

} // namespace
