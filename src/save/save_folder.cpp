/*
 * Works out and enters the folder a game saves in. inDataHome takes the first absolute base among
 * XDG_DATA_HOME, the application data folder and HOME. enter hands a named folder to the
 * platform's enterFolder and turns any refusal into one line for the player. A foreign link, a
 * foreign folder or a folder others may write in gives a line beginning "Not started"; any other
 * refusal names the folder and the platform's error.
 */
#include "save/save_folder.h"

#include "core/visible_text.h"
#include "platform/save_platform.h"

namespace {

bool isSet(const char* value) {
    // A null pointer and an empty value both count as unset, so an empty variable falls through to
    // the next choice.
    return value != nullptr && *value != '\0';
}

bool isAbsolute(const char* value) {
    return isSet(value) && std::filesystem::path(value).is_absolute();
}

std::string inQuotes(const std::string& path) {
    std::string quoted = "\"";
    appendVisibleText(quoted, path);
    return quoted + "\"";
}

std::string refusalOf(const save_platform::FolderRefusal& refused,
                      const std::filesystem::path& folder) {
    using Kind = save_platform::FolderRefusal::Kind;
    const std::string unchanged = " (the game changed nothing).";
    switch (refused.kind) {
    case Kind::ForeignLink:
        return "Not started: " + inQuotes(refused.path) +
               " is a symbolic link of another user, which the game never follows; have it "
               "removed or keep the save in another folder" +
               unchanged;
    case Kind::ForeignFolder:
        return "Not started: the folder " + inQuotes(refused.path) +
               " is another user's, who could move or replace what it holds; keep the save in "
               "a folder of your own" +
               unchanged;
    case Kind::OthersMayWrite:
        return "Not started: other users may write in the folder " + inQuotes(refused.path) +
               ", and remove or replace what it holds; keep the save in a folder only you may "
               "write in" +
               unchanged;
    case Kind::Failed:
    // None never arrives here from enter, which returns before calling this; Failed carries its
    // reason in refused.error.
    case Kind::None:
        break;
    }
    return "angelseal: the save folder " + inQuotes(folder.string()) + " cannot be used (" +
           refused.error + ")";
}

} // namespace

std::optional<std::filesystem::path>
SaveFolder::inDataHome(const char* xdgDataHome, const char* home,
                       const std::optional<std::filesystem::path>& applicationData) {
    if (isAbsolute(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / "angelseal";
    }
    if (applicationData && applicationData->is_absolute()) {
        return *applicationData / "angelseal";
    }
    // HOME=/home/p gives /home/p/.local/share/angelseal; a relative HOME gives none.
    if (isAbsolute(home)) {
        return std::filesystem::path(home) / ".local" / "share" / "angelseal";
    }
    return std::nullopt;
}

std::optional<std::string> SaveFolder::enter(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return "angelseal: the save folder has no name; name one, or leave --save-dir out to "
               "play in this folder";
    }
    const save_platform::FolderRefusal refused = save_platform::enterFolder(folder);
    if (refused.kind == save_platform::FolderRefusal::Kind::None) {
        return std::nullopt;
    }
    return refusalOf(refused, folder);
}
