#pragma once

#include <optional>
#include <string>
#include <vector>

#include "save/save_file.h"
#include "save/save_lock.h"
#include "save/save_store.h"

// The player's save: a file and, beside it, the lock that keeps a second game away.
class FileSaveStore final : public SaveStore {
public:
    explicit FileSaveStore(std::string path,
                           SaveDurability durability = SaveDurability::PowerCutSafe);

    std::string hold() override;
    void release() override { lock.release(); }
    bool exists() const override { return file.exists(); }
    // A game that lost its lock takes it back before it reads, and may save again once it
    // has read the save whole.
    LoadResult load() override;
    // Written only while this game holds the lock: never over another game's save.
    std::optional<std::string> save(const std::vector<Character>& roster) override;
    bool holdsASave() const override { return file.holdsASave(); }
    std::string name() const override { return path; }
    std::optional<std::string> bytes() const override;

private:
    std::string path;
    SaveFile file;
    SaveLock lock;
};
