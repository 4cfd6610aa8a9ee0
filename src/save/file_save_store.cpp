/*
 * Joins the save file to its lock: hold refuses a foreign link before taking the lock, load takes
 * the lock back and notes a whole read, and save writes only while the lock holds.
 */
#include "save/file_save_store.h"

#include <utility>

#include "platform/save_platform.h"

// path is declared before file, so it is copied before the move empties the parameter.
FileSaveStore::FileSaveStore(std::string path, SaveDurability durability)
    : path(path), file(std::move(path), durability) {}

std::string FileSaveStore::hold() {
    // Refused before the lock is taken: nothing is written through another user's link.
    if (std::string refusal = file.refusalAtStart(); !refusal.empty()) {
        return refusal;
    }
    return lock.take(file.lockPath());
}

LoadResult FileSaveStore::load() {
    lock.takeBackToRead();
    LoadResult loaded = file.load();
    if (loaded.ok()) {
        lock.noteSaveRead();
    }
    return loaded;
}

std::optional<std::string> FileSaveStore::save(const std::vector<Character>& roster) {
    if (std::string lockLost = lock.confirm(); !lockLost.empty()) {
        return lockLost;
    }
    return file.save(roster);
}

std::optional<std::string> FileSaveStore::bytes() const {
    save_platform::SaveSpot spot;
    save_platform::OpenFile opened;
    if (save_platform::reachSave(path, spot) || save_platform::openForReading(spot, opened)) {
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    std::size_t got = 0;
    do {
        if (save_platform::readSome(opened, buffer, sizeof buffer, got)) {
            return std::nullopt;
        }
        text.append(buffer, got);
    } while (got > 0);
    return text;
}
