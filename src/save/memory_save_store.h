#pragma once

#include <optional>
#include <string>
#include <vector>

#include "save/save_store.h"

// A save kept in memory, in the file's own text: what the tests, the fuzzers and a
// replay's check run play with. It is read and written through the same format as the
// file, so a roster saved here is the bytes the file would hold.
class MemorySaveStore final : public SaveStore {
public:
    // No save yet (a first run), or the text of one.
    explicit MemorySaveStore(std::optional<std::string> text = std::nullopt)
        : text(std::move(text)) {}

    std::string hold() override { return ""; }
    void release() override {}
    bool exists() const override { return text.has_value(); }
    LoadResult load() override;
    std::optional<std::string> save(const std::vector<Character>& roster) override;
    bool holdsASave() const override { return text.has_value(); }
    std::string name() const override { return "characters.txt"; }
    std::optional<std::string> bytes() const override { return text; }

    // Puts a save in place of the one here (none: no save), as an edit outside the game would.
    void put(std::optional<std::string> newText) { text = std::move(newText); }

private:
    std::optional<std::string> text;
};
