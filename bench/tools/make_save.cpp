// Writes a save file of generated heroes for the whole-process benchmarks.
// Usage: bench_make_save HEROES ITEMS_PER_HERO PATH

#include <cstdlib>
#include <iostream>
#include <string>

#include "bench_roster.h"
#include "save/save_file.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bench_make_save HEROES ITEMS_PER_HERO PATH\n";
        return 2;
    }
    const int heroes = std::atoi(argv[1]);
    const int items = std::atoi(argv[2]);
    std::vector<Character> roster = makeBenchRoster(heroes, items);
    for (Character& hero : roster) {
        hero.rest();
    }
    if (const auto failure = SaveFile(argv[3]).save(roster)) {
        std::cerr << *failure << "\n";
        return 1;
    }
    return 0;
}
