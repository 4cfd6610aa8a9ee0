/*
 * Finds the folder the game keeps its data in and makes it the working directory. inDataHome takes
 * the first usable source, in order: an absolute XDG data home, an absolute application-data path,
 * then home's .local/share, and puts the game's own folder under it. enter creates whatever part
 * of that path is missing and then changes into it, returning the error's message when either step
 * fails.
 */
#include "game/save_folder.h"

#include <system_error>

namespace {

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Creates each missing folder of the path, the player's alone, outermost first. The walk
// starts at the root whole ("C:\" on Windows, where "C:" alone names no folder that can
// be looked at).
std::error_code createForThePlayer(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path reached = folder.root_path();
    for (const std::filesystem::path& part : folder.relative_path()) {
        reached /= part;
        // When exists cannot tell, it returns false with error set, so the test below stops the
        // walk instead of trying to create the folder.
        if (std::filesystem::exists(reached, error)) {
            continue;
        }
        if (error) {
            return error;
        }
        // Permissions are replaced with owner read, write and search only when this call made the
        // folder; a folder that was already there keeps its own.
        if (std::filesystem::create_directory(reached, error)) {
            std::filesystem::permissions(reached, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
        }
        if (error) {
            return error;
        }
    }
    return {};
}

} // namespace

std::optional<std::filesystem::path>
SaveFolder::inDataHome(const char* xdgDataHome, const char* home,
                       const std::optional<std::filesystem::path>& applicationData) {
    // A relative XDG value is passed over, so "/data" gives "/data/angelseal" but "data" falls
    // through to the next source.
    if (isSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "angelseal";
    }
    if (applicationData && applicationData->is_absolute()) {
        return *applicationData / "angelseal";
    }
    if (isSet(home)) {
        return std::filesystem::path(home) / ".local" / "share" / "angelseal";
    }
    return std::nullopt;
}

std::optional<std::string> SaveFolder::enter(const std::filesystem::path& folder) {
    std::error_code error = createForThePlayer(folder);
    if (!error) {
        std::filesystem::current_path(folder, error);
    }
    if (error) {
        return error.message();
    }
    return std::nullopt;
}
