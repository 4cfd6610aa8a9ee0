/*
 * Opens the replay file named by --record and starts the replay writer with the game version, seed
 * and save bytes. A path that is the save file or its lock file is refused. Buffer writes its
 * pending bytes to the file on sync or overflow. The first write failure is kept in writeFailure,
 * every later sync fails, and failure() turns it into a message.
 */
#include "replay/record_file.h"

#include <utility>

#include "core/visible_text.h"
#include "replay/replay_session.h"

RecordFile::RecordFile(std::string path, replay_platform::StartingFolder from)
    : path(std::move(path)), from(std::move(from)) {}

void RecordFile::refuseTheSave(const std::string& saveFileName, const std::string& lockPath) const {
    const std::string named = "angelseal: --record \"" + visibleText(path) + "\": ";
    // There are two checks: one by name from the starting folder, and one by file identity once
    // the file is open, which can catch the same file reached by another name. Before opening,
    // only the name check can apply.
    if (replay_platform::samePlace(from, path, saveFileName) ||
        (file.isOpen() && replay_platform::isSameFile(file, saveFileName))) {
        throw RecordRefused(named + "that is the save file; a replay goes to a file of its own");
    }
    if (replay_platform::samePlace(from, path, lockPath) ||
        (file.isOpen() && replay_platform::isSameFile(file, lockPath))) {
        throw RecordRefused(named +
                            "that is the save's lock file; a replay goes to a file of its own");
    }
}

void RecordFile::start(const std::string& saveFileName, const std::string& lockPath,
                       std::string_view gameVersion, unsigned seed) {
    refuseTheSave(saveFileName, lockPath);
    const auto notWritten = [this](const std::string& why) {
        return RecordRefused("angelseal: the replay \"" + visibleText(path) +
                             "\" could not be written (" + why + ")");
    };
    if (const auto failed = replay_platform::openForRecording(from, path, file)) {
        // Resets to a closed file so no half-opened handle is kept.
        file = replay_platform::OpenFile();
        throw notWritten(*failed);
    }
    // Checked again now that the file is open, so the identity test can run before emptyIfRegular
    // empties it.
    refuseTheSave(saveFileName, lockPath);
    if (const auto failed = replay_platform::emptyIfRegular(file)) {
        throw notWritten(*failed);
    }
    replayWriter.start(gameVersion, seed, saveFileBytes(saveFileName));
}

void RecordFile::saveRead(const std::string& saveFileName) {
    replayWriter.load(saveFileBytes(saveFileName));
}

std::string RecordFile::failure() const {
    // An empty writeFailure means every write so far succeeded.
    if (writeFailure.empty()) {
        return "";
    }
    return "angelseal: writing the replay \"" + visibleText(path) + "\" failed (" + writeFailure +
           "); it holds the game only up to there";
}

RecordFile::Buffer::int_type RecordFile::Buffer::overflow(int_type character) {
    // Writes out the full area first; returning eof on failure puts the stream in a bad state.
    if (sync() != 0) {
        return traits_type::eof();
    }
    // An eof argument only flushes; any other character goes into the area just emptied.
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

int RecordFile::Buffer::sync() {
    // The pending bytes are taken and the area reset before the failure check, so bytes written
    // after a failure are dropped and never accumulate.
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    resetArea();
    // A failure is final: the file keeps only what was written before it, as the message from
    // failure() says.
    if (!owner.writeFailure.empty()) {
        return -1;
    }
    if (const auto failed = save_platform::writeAll(owner.file, pending)) {
        owner.writeFailure = *failed;
        return -1;
    }
    return 0;
}
