#include "save/save_file.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/visible_text.h"
#include "platform/save_platform.h"
#include "save/roster_format.h"
#include "save/save_lines.h"
#include "save/save_name.h"
#include "save/save_temporary.h"

namespace {

// A path may come from a link's target, and so hold bytes a terminal would obey.
std::string inQuotes(const std::string& path) {
    std::string quoted = "\"";
    appendVisibleText(quoted, path);
    quoted += '"';
    return quoted;
}

// What a failed step was asked to do to which file, and why it failed, as in
// could not write "characters.txt.42-9f3a.tmp" (No space left on device).
std::string failureOf(const char* action, const std::string& file, const std::string& why) {
    return std::string(action) + " " + inQuotes(file) + " (" + why + ")";
}

// Writes the roster into the temporary file a few heroes at a time, so that the whole
// text never stands in memory next to the roster; three lines per hero.
std::optional<std::string> writeRoster(const save_platform::OpenFile& file,
                                       const std::vector<Character>& roster) {
    constexpr std::size_t kChunk = 64 * 1024;
    std::string text;
    text.reserve(kChunk * 2);
    for (std::size_t i = 0; i < roster.size(); ++i) {
        appendHeroBlock(text, roster[i]);
        if (text.size() >= kChunk || i + 1 == roster.size()) {
            if (auto why = save_platform::writeAll(file, text)) {
                return why;
            }
            text.clear();
        }
    }
    return std::nullopt;
}

// Fills the temporary file, gives it the permissions of the save it replaces and, for a
// save that must last, gets it onto the disk; closes it whatever happens. Returns the
// reason of a failure.
std::optional<std::string> fillAndClose(save_platform::OpenFile& file,
                                        const std::vector<Character>& roster,
                                        const save_platform::SaveSpot& spot,
                                        const std::string& temporary, SaveDurability durability) {
    std::optional<std::string> failure;
    if (const auto why = save_platform::matchPermissions(file, spot)) {
        failure = failureOf("could not set the permissions of", temporary, *why);
    } else if (const auto why = writeRoster(file, roster)) {
        failure = failureOf("could not write", temporary, *why);
    } else if (durability == SaveDurability::PowerCutSafe) {
        if (const auto why = save_platform::flushToDisk(file)) {
            failure = failureOf("could not flush", temporary, *why);
        }
    }
    const auto closed = file.close();
    if (closed && !failure) {
        failure = failureOf("could not close", temporary, *closed);
    }
    return failure;
}

} // namespace

SaveFile::SaveFile(std::string path, SaveDurability durability)
    : path(std::move(path)), durability(durability) {}

bool SaveFile::exists() const {
    // A way that cannot be followed is something standing there; a link to nothing yet
    // is where the first save goes.
    save_platform::SaveSpot spot;
    return save_platform::reachSave(path, spot).has_value() ||
           save_platform::inspect(spot).kind != save_platform::PathKind::Missing;
}

bool SaveFile::holdsASave() const {
    save_platform::SaveSpot spot;
    return !save_platform::reachSave(path, spot) &&
           save_platform::inspect(spot).kind == save_platform::PathKind::Regular;
}

std::string SaveFile::lockPath() const {
    save_platform::SaveSpot spot;
    if (save_platform::reachSave(path, spot)) {
        return path + ".lock";
    }
    return spot.path() + ".lock";
}

std::string SaveFile::refusalAtStart() const {
    save_platform::SaveSpot spot;
    if (!save_platform::reachSave(path, spot) || spot.foreignLink.empty()) {
        return "";
    }
    return "Not started: " + inQuotes(spot.foreignLink) +
           " is a symbolic link of another user, which the game never follows; have it " +
           "removed or play in another folder (the game changed nothing).";
}

std::optional<std::string> SaveFile::save(const std::vector<Character>& roster) const {
    save_platform::letWritesFailInsteadOfSignalling();
    // A link keeps pointing at the save: the file it leads to is what gets replaced.
    save_platform::SaveSpot spot;
    if (const auto why = save_platform::reachSave(path, spot)) {
        return failureOf("could not follow the link", path, *why);
    }
    const std::string target = spot.path();
    const save_platform::PathInfo info = save_platform::inspect(spot);
    if (info.kind == save_platform::PathKind::Regular && info.readOnly) {
        return target + " is read-only";
    }
    if (info.kind == save_platform::PathKind::Directory) {
        return inQuotes(target) + " is a directory";
    }
    if (info.kind == save_platform::PathKind::Other) {
        return info.error.empty() ? inQuotes(target) + " is not a regular file"
                                  : failureOf("could not reach", target, info.error);
    }
    save_platform::OpenFile file;
    std::string temporary;
    if (const auto why = createSaveTemporary(spot, file, temporary)) {
        return failureOf("could not create", spot.pathOf(temporary), *why);
    }
    std::optional<std::string> failure =
        fillAndClose(file, roster, spot, spot.pathOf(temporary), durability);
    if (!failure) {
        if (const auto why = save_platform::replaceAtomically(spot, temporary)) {
            failure = failureOf("could not replace", target, *why);
        }
    }
    if (failure) {
        save_platform::removeFile(spot, temporary);
        return failure;
    }
    if (durability == SaveDurability::PowerCutSafe) {
        save_platform::syncFolder(spot);
    }
    removeLeftoverTemporaries(spot);
    return std::nullopt;
}

LoadResult SaveFile::load() const {
    save_platform::prepareAllocatorForRoster();
    save_platform::SaveSpot spot;
    save_platform::OpenFile file;
    if (const auto why = save_platform::reachSave(path, spot)) {
        return {.roster = {},
                .error = "The save file " + inQuotes(path) + " could not be opened (" + *why + ").",
                .tooManyOpenFiles = save_platform::saysTooManyOpenFiles(*why)};
    }
    if (const auto why = save_platform::openForReading(spot, file)) {
        return {.roster = {},
                .error = "The save file " + inQuotes(path) + " " + *why + ".",
                .tooManyOpenFiles = save_platform::saysTooManyOpenFiles(*why)};
    }
    SaveLines lines([&file](char* buffer, std::size_t size, std::size_t& got) {
        return save_platform::readSome(file, buffer, size, got);
    });
    return readRoster(lines, inQuotes(path));
}
