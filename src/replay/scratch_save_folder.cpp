/*
 * Makes and uses a replay's scratch folder. The constructor names it from the prefix and the
 * owner's process id, writes any starting save and enters it, and throws ScratchFolderFailure at
 * the first step that fails. holdSave swaps the save inside it, and removeLeftovers removes older
 * folders whose owner the caller judges gone.
 */
#include "replay/scratch_save_folder.h"

#include <string_view>

namespace {

const std::string kPrefix = "angelseal-replay-";

// The owner's process id at the front of the rest of a scratch folder's name (after
// the prefix), or none when it is not one.
std::optional<std::uint64_t> ownerOf(const std::string& rest) {
    // The id must be 1 to 19 digits right before the first dash; 19 digits always fit in 64 bits,
    // so stoull cannot overflow. "1234-x" gives 1234, while "12a-x" and "-x" give none.
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 19 ||
        rest.find_first_not_of("0123456789") != dash) {
        return std::nullopt;
    }
    return std::stoull(rest.substr(0, dash));
}

} // namespace

void ScratchSaveFolder::removeLeftovers(const std::function<bool(std::uint64_t)>& ownerMayBeAlive) {
    replay_platform::ScratchFolder::removeLeftovers(kPrefix, [&](const std::string& rest) {
        const std::optional<std::uint64_t> owner = ownerOf(rest);
        // A folder whose owner cannot be read from its name is kept, never removed.
        return owner && !ownerMayBeAlive(*owner);
    });
}

ScratchSaveFolder::ScratchSaveFolder(const std::optional<std::string>& startingSave,
                                     const std::string& saveFileName, std::uint64_t owner)
    : saveFileName(saveFileName) {
    if (const auto failed =
            replay_platform::ScratchFolder::make(kPrefix + std::to_string(owner) + "-", folder)) {
        throw ScratchFolderFailure(*failed);
    }
    if (startingSave) {
        if (const auto failed = folder.writeFile(saveFileName, *startingSave)) {
            throw ScratchFolderFailure("the replay's starting save could not be written (" +
                                       *failed + ")");
        }
    }
    if (const auto failed = folder.enter()) {
        throw ScratchFolderFailure("the replay's folder could not be entered (" + *failed + ")");
    }
}

void ScratchSaveFolder::holdSave(const std::optional<std::string>& save) {
    // The old save goes first; with no save to put, the folder is left without a save file.
    auto failed = folder.removeFile(saveFileName);
    if (!failed && save) {
        failed = folder.writeFile(saveFileName, *save);
    }
    if (failed) {
        throw ScratchFolderFailure("the save the replay read could not be written (" + *failed +
                                   ")");
    }
}
