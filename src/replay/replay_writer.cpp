#include "replay/replay_writer.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "replay/replay_text.h"

namespace {

// A save's line is written in parts of at most this many bytes: escaped, a part stays
// far below the longest line a replay may have, however long a save's line grows.
constexpr std::size_t kSavePartBytes = 4096;

// Line by line, so that each record of the save reads as the save's own line; named as
// the starting save ("save") or one read during play ("load").
void writeSave(std::ostream& out, std::string_view name, const std::optional<std::string>& save) {
    if (!save) {
        out << name << " none\n";
        return;
    }
    std::ostringstream sum;
    sum << std::hex << std::setw(8) << std::setfill('0') << replay_text::checksum(*save);
    out << name << ' ' << save->size() << ' ' << sum.str() << '\n';
    const std::string_view bytes = *save;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        const std::size_t next =
            std::min(end == std::string::npos ? bytes.size() : end + 1, start + kSavePartBytes);
        out << "s " << replay_text::escape(bytes.substr(start, next - start)) << '\n';
        start = next;
    }
}

} // namespace

ReplayWriter::ReplayWriter(std::ostream& file, std::string_view gameVersion, unsigned seed,
                           const std::optional<std::string>& startingSave)
    : file(file) {
    start(gameVersion, seed, startingSave);
}

void ReplayWriter::start(std::string_view gameVersion, unsigned seed,
                         const std::optional<std::string>& startingSave) {
    started = true;
    file << replay_text::kMagic << '\n'
         << "game " << replay_text::escape(gameVersion) << '\n'
         << "seed " << seed << '\n';
    writeSave(file, "save", startingSave);
    flushed();
}

void ReplayWriter::flushed() {
    file.flush();
    writeFailed = writeFailed || !file;
}

void ReplayWriter::line(std::string_view answer) {
    record(answer.empty() ? std::string("l") : "l " + replay_text::escape(answer));
}

void ReplayWriter::lastPart(std::string_view text) {
    record("e " + replay_text::escape(text));
}

void ReplayWriter::key() {
    record("k");
}

void ReplayWriter::hurry(int keyChecksBefore) {
    record("h " + std::to_string(keyChecksBefore));
}

void ReplayWriter::load(const std::optional<std::string>& save) {
    if (!started || writeFailed) {
        return;
    }
    writeSave(file, "load", save);
    flushed();
}

void ReplayWriter::record(std::string_view text) {
    if (!started || writeFailed) {
        return;
    }
    file << text << '\n';
    flushed();
}
