#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The folder a game keeps its save in, when the player names one (--save-dir) or the
// desktop menu starts the game (--save-dir-xdg): it becomes the working folder before the
// save's lock is taken, so the save, its lock and the music lookup all work there as
// they do in the folder a game is started in.
class SaveFolder {
public:
    // The folder of the game's data where the desktop keeps it: $XDG_DATA_HOME/angelseal,
    // or, when XDG_DATA_HOME is unset, empty or not absolute (as the XDG base directory
    // rules say), the platform's application data folder's angelseal (%APPDATA% on
    // Windows) or else ~/.local/share/angelseal. Nothing when none can be worked out: a
    // relative HOME is no more used than a relative XDG_DATA_HOME.
    static std::optional<std::filesystem::path>
    inDataHome(const char* xdgDataHome, const char* home,
               const std::optional<std::filesystem::path>& applicationData = std::nullopt);

    // Makes the folder the working folder, creating it and any missing folder above it
    // for the player alone (mode 700). Never through a link or a folder another user may
    // change, nor into a folder others may write in. Returns the one line that says why
    // the folder cannot be used, or nothing.
    static std::optional<std::string> enter(const std::filesystem::path& folder);
};
