#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A fresh folder of its own for a replayed game's saves (and its save lock), made the
// current directory while it lives, so a replay never touches the player's save and the
// game says what it said when recorded. It holds the replay's starting save, if any,
// and is removed, and the current directory restored, when it goes.
class ScratchSaveFolder {
public:
    ScratchSaveFolder(const std::optional<std::string>& startingSave,
                      const std::string& saveFileName);
    ~ScratchSaveFolder();
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};
