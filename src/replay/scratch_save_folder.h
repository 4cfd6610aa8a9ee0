#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/replay_platform.h"

// The replay's folder could not be made or used: why, in one line.
class ScratchFolderFailure : public std::runtime_error {
public:
    explicit ScratchFolderFailure(const std::string& why) : std::runtime_error(why) {}
};

// A fresh folder of its own for a replayed game's saves (and its save lock), made the
// current directory while it lives, so a replay never touches the player's save and the
// game says what it said when recorded. It holds the replay's starting save, if any,
// and is removed, and the current directory restored, when it goes. Its name starts
// with its owner's process id, so that the folder of a replay ended by a signal (Ctrl-C)
// is removed by the next replay.
class ScratchSaveFolder {
public:
    // Throws ScratchFolderFailure.
    ScratchSaveFolder(const std::optional<std::string>& startingSave,
                      const std::string& saveFileName, std::uint64_t owner);
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;

    // Puts the save as a recorded game read it in place of the one here (none: no save).
    // Throws ScratchFolderFailure.
    void holdSave(const std::optional<std::string>& save);
    const std::string& getSaveFileName() const { return saveFileName; }

    // Removes the scratch folders whose owners are gone.
    static void removeLeftovers(const std::function<bool(std::uint64_t)>& ownerMayBeAlive);

private:
    replay_platform::ScratchFolder folder;
    std::string saveFileName;
};
