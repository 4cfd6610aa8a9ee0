#include "game/save_file.h"

#include <fstream>

SaveFile::SaveFile(std::string path) : path(std::move(path)) {}

bool SaveFile::exists() const {
    return std::ifstream(path).is_open();
}

std::optional<std::string> SaveFile::save(const std::vector<Character>& roster) const {
    std::ofstream file(path, std::ios::trunc);
    if (!file) {
        return "the file could not be opened for writing";
    }
    for (const auto& hero : roster) {
        file << hero.toSaveString() << "\n" << hero.inventoryToSaveString() << "\n";
    }
    return std::nullopt;
}

LoadResult SaveFile::load() const {
    return {{}, "Error in the system! No characters were loaded or the file is empty!"};
}
