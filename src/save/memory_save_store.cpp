/*
 * Serves the in-memory text through the same roster reader and writer as the file, so loads and
 * saves match the file's text and messages.
 */
#include "save/memory_save_store.h"

#include <algorithm>
#include <cstring>

#include "save/roster_format.h"

LoadResult MemorySaveStore::load() {
    std::string shownName = "\"";
    shownName.append(name()).append("\"");
    if (!text) {
        std::string error = "The save file ";
        error.append(shownName).append(" could not be opened (No such file or directory).");
        return {{}, error};
    }
    std::size_t from = 0;
    SaveLines lines([this, &from](char* buffer, std::size_t size, std::size_t& got) {
        // Gives at most size bytes from where the last read stopped; at the end it gives 0, which
        // ends the reading.
        got = std::min(size, text->size() - from);
        std::memcpy(buffer, text->data() + from, got);
        from += got;
        return std::optional<std::string>();
    });
    return readRoster(lines, shownName);
}

std::optional<std::string> MemorySaveStore::save(const std::vector<Character>& roster) {
    std::string written;
    for (const Character& hero : roster) {
        appendHeroBlock(written, hero);
    }
    text = std::move(written);
    return std::nullopt;
}
