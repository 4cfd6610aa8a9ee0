#include "replay/replay_reader.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <vector>

#include "core/visible_text.h"
#include "replay/replay_text.h"

namespace {

// The most of a damaged line that is quoted back in a damage message.
constexpr std::size_t kExcerptBytes = 40;

// The whole text must be the number, with nothing before or after it and no value past the type's
// range. In base 10 a leading zero is refused unless the number is 0, so "0" passes and "07" does
// not; a hex check keeps its leading zeros.
template <typename Number> std::optional<Number> parseNumber(std::string_view text, int base = 10) {
    Number value{};
    if (text.empty() || (base == 10 && text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Whole units, rounded down: 1,500 bytes read as "1 KiB".
std::string sizeInWords(std::size_t bytes) {
    return bytes >= 1024 * 1024 ? std::to_string(bytes / (1024 * 1024)) + " MiB"
                                : std::to_string(bytes / 1024) + " KiB";
}

// The file's lines one at a time, without their ends; a line end written as CR LF (a
// replay kept on Windows) reads the same, since a replay's own carriage returns are
// always escaped. Stops at a line or a file longer than any replay's.
class LineSource {
public:
    explicit LineSource(std::istream& file) : file(file), buffer(kReplayMaxLineBytes + 2, '\0') {}

    enum class Got { Line, End, TooLong, TooLarge, Unreadable };

    Got next(std::string_view& line) {
        if (!file.good()) {
            return file.bad() ? Got::Unreadable : Got::End;
        }
        // getline stores at most buffer.size() - 1 bytes. A longer line sets failbit with that
        // many counted, which is the first too-long case below.
        file.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(file.gcount());
        if (file.bad()) {
            return Got::Unreadable;
        }
        // gcount includes the line end it took, so read follows the file's bytes.
        read += got;
        if (file.fail() && got + 1 >= buffer.size()) {
            return Got::TooLong;
        }
        if (read > kReplayMaxBytes) {
            return Got::TooLarge;
        }
        // A file that ends with a line end leaves one empty read at its end, which is no line.
        if (got == 0 && file.eof()) {
            return Got::End;
        }
        endless = file.eof();
        // Without the line end, if it had one.
        const std::size_t size = endless ? got : got - 1;
        // The buffer holds two bytes past the limit, so a line one byte over the limit can arrive
        // whole with its end; it is refused here.
        if (size > kReplayMaxLineBytes) {
            return Got::TooLong;
        }
        ++number;
        line = std::string_view(buffer.data(), size);
        // A CR is dropped only before a line end: "k\r\n" reads as "k".
        if (!endless && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return Got::Line;
    }

    // The number of the line last read (1 is the first); the one being read after it.
    std::size_t lineNumber() const { return number; }
    // The last line read had no line end.
    bool lastLineEndless() const { return endless; }
    // The bytes read so far.
    std::size_t bytesRead() const { return read; }

private:
    std::istream& file;
    std::string buffer;
    std::size_t read = 0;
    std::size_t number = 0;
    bool endless = false;
};

class Reader {
public:
    explicit Reader(std::istream& file) : lines(file) {}

    // A Reader is used once, since the reading is moved out. fileBytes is the count of bytes read,
    // which by this point is the whole file.
    ReplayReading read() {
        Replay replay;
        if (readHeader(replay) && readSave(replay) && readEvents(replay) &&
            !reading.startingSaveAltered) {
            replay.fileBytes = lines.bytesRead();
            reading.replay = std::move(replay);
        }
        return std::move(reading);
    }

private:
    // Returns false so that callers can end with it; the damage and its line replace any said
    // before.
    bool damaged(std::size_t lineNumber, std::string why) {
        reading.damagedLine = static_cast<int>(lineNumber);
        reading.damage = std::move(why);
        return false;
    }

    // Takes the next line; false, with the damage said, when there is none to take.
    // Ending there is the file's end when endOk.
    bool take(std::string_view& line, bool& ended, const char* endsEarly) {
        ended = false;
        switch (lines.next(line)) {
        case LineSource::Got::Line:
            return true;
        case LineSource::Got::End:
            ended = true;
            // The damage is placed on the line that could not be read, one past the last one read.
            // With no endsEarly, the end is no damage: the result is false with ended set.
            return endsEarly == nullptr ? false : damaged(lines.lineNumber() + 1, endsEarly);
        case LineSource::Got::TooLong:
            return damaged(lines.lineNumber() + 1, "a line longer than " +
                                                       sizeInWords(kReplayMaxLineBytes) +
                                                       ", which no replay holds");
        case LineSource::Got::TooLarge:
            return damaged(lines.lineNumber() + 1, "the file goes on past " +
                                                       sizeInWords(kReplayMaxBytes) +
                                                       ", more than a replay may hold");
        case LineSource::Got::Unreadable:
            return damaged(lines.lineNumber() + 1, "the file could not be read on from here");
        }
        return false;
    }

    bool readHeader(Replay& replay) {
        std::string_view line;
        bool ended = false;
        if (!take(line, ended, "this is not a replay of Angel Seal")) {
            return false;
        }
        // The first line of some other file is told apart from a replay of another format, whose
        // magic starts the same way.
        if (!startsWith(line, "angelseal replay ")) {
            return damaged(1, "this is not a replay of Angel Seal");
        }
        if (line != replay_text::kMagic && line != replay_text::kFirstFormatMagic) {
            return damaged(1, "a replay in another format (" + quotedExcerpt(line) +
                                  "); this game reads \"" +
                                  std::string(replay_text::kFirstFormatMagic) + "\" and \"" +
                                  std::string(replay_text::kMagic) + "\"");
        }
        // Only the newer format keeps the reads of the save among its inputs.
        replay.recordsLoads = line == replay_text::kMagic;
        constexpr const char* kHeaderCut = "the replay ends before its header does";
        if (!take(line, ended, kHeaderCut)) {
            return false;
        }
        const auto version =
            startsWith(line, "game ") ? replay_text::unescape(line.substr(5)) : std::nullopt;
        if (!version || version->empty()) {
            return damaged(2, "expected the game's version (\"game 1.0.0\")");
        }
        replay.gameVersion = *version;
        if (!take(line, ended, kHeaderCut)) {
            return false;
        }
        // A seed past 4294967295, or one with a leading zero, is refused by parseNumber.
        const auto seed =
            startsWith(line, "seed ") ? parseNumber<std::uint32_t>(line.substr(5)) : std::nullopt;
        if (!seed) {
            return damaged(3, "expected the seed (\"seed\" and a number from 0 to 4294967295)");
        }
        replay.seed = *seed;
        return true;
    }

    // A save's size and check ("145 798461bd"), after its record's name.
    struct SaveHeader {
        std::size_t size = 0;
        std::uint32_t sum = 0;
    };
    // The size is decimal and the check is exactly eight hex digits: "145 0000abcd" gives size 145
    // and check 0xabcd.
    static std::optional<SaveHeader> parseSaveHeader(std::string_view sizeAndSum) {
        const std::size_t space = sizeAndSum.find(' ');
        if (space == std::string_view::npos) {
            return std::nullopt;
        }
        const auto size = parseNumber<std::size_t>(sizeAndSum.substr(0, space));
        const std::string_view sumText = sizeAndSum.substr(space + 1);
        const auto sum =
            sumText.size() == 8 ? parseNumber<std::uint32_t>(sumText, 16) : std::nullopt;
        if (!size || !sum) {
            return std::nullopt;
        }
        return SaveHeader{*size, *sum};
    }

    // A save's parts ("s" lines), up to the first line that is not one (kept as pending)
    // or the file's end: whether they are whole (false, with the damage said, when not),
    // and in save at most declared bytes of them; past that, overflowed.
    bool readParts(std::size_t declared, const char* brokenEscape, std::string& save,
                   bool& overflowed, bool& ended) {
        std::string_view line;
        // take is given no endsEarly, so the file's end stops the loop with ended set and the
        // parts count as whole; a take that failed on damage leaves ended false.
        while (take(line, ended, nullptr)) {
            if (!startsWith(line, "s ")) {
                pending = line;
                hasPending = true;
                return true;
            }
            const auto part = replay_text::unescape(line.substr(2));
            // An empty part is refused as well as a broken escape, so each s line carries at least
            // one byte.
            if (!part || part->empty()) {
                return damaged(lines.lineNumber(), brokenEscape);
            }
            // Parts past the declared size are dropped, but their lines are still read, so the
            // next record is still found and the save never grows past its declared size.
            if (save.size() + part->size() > declared) {
                // More than it says it holds: the check cannot hold either.
                overflowed = true;
            } else {
                save += *part;
            }
        }
        return ended;
    }

    bool readSave(Replay& replay) {
        std::string_view header;
        bool ended = false;
        if (!take(header, ended, "the replay ends before its header does")) {
            return false;
        }
        if (header == "save none") {
            return true;
        }
        const auto declared =
            startsWith(header, "save ") ? parseSaveHeader(header.substr(5)) : std::nullopt;
        if (!declared) {
            return damaged(4, "expected \"save none\" or the starting save's size and check");
        }
        std::string save;
        bool overflowed = false;
        if (!readParts(declared->size, "a line of the starting save with a broken escape", save,
                       overflowed, ended)) {
            return false;
        }
        // A save that fails its check does not stop the reading. The inputs are still checked, and
        // damage found among them replaces this message; read() gives no replay either way.
        if (overflowed || save.size() != declared->size ||
            replay_text::checksum(save) != declared->sum) {
            reading.startingSaveAltered = true;
            reading.damagedLine = 4;
            reading.damage = "the starting save is not the one this replay was recorded with";
        }
        replay.startingSave = std::move(save);
        return true;
    }

    // The save as the game read it during play: "load none", or its size and check
    // followed by its parts. A size past the largest replay is refused before any part is
    // read, and no more than the size is kept.
    bool readLoad(std::string_view header, ReplayEvent& event) {
        const auto number = static_cast<std::size_t>(event.fileLine);
        event.kind = ReplayEvent::Kind::Load;
        if (header == "load none") {
            event.saveMissing = true;
            return true;
        }
        // The caller has checked the "load " prefix, so the size and check start at byte 5.
        const auto declared = parseSaveHeader(header.substr(5));
        if (!declared) {
            return damaged(number, "expected \"load none\" or the read save's size and check");
        }
        if (declared->size > kReplayMaxBytes) {
            return damaged(number, "a save larger than a replay may hold");
        }
        bool overflowed = false;
        bool ended = false;
        if (!readParts(declared->size, "a line of a read save with a broken escape", event.text,
                       overflowed, ended)) {
            return false;
        }
        if (overflowed || event.text.size() != declared->size ||
            replay_text::checksum(event.text) != declared->sum) {
            return damaged(number, "the save read here is not the one this replay was "
                                   "recorded with");
        }
        const std::size_t last = hasPending ? lines.lineNumber() - 1 : lines.lineNumber();
        event.fileLines = static_cast<int>(last - number + 1);
        return true;
    }

    bool readEvents(Replay& replay) {
        // Only keys follow the input's end: a pause and a typed text still take theirs
        // when the game's input has ended (a pipe's last line without its line end).
        bool inputEnded = false;
        std::string_view line;
        bool ended = false;
        // The line left pending by a save's parts is the next record and is taken before any new
        // line. It points into LineSource's buffer, so it is used before the next read overwrites
        // it.
        while (hasPending || take(line, ended, nullptr)) {
            if (hasPending) {
                line = pending;
                hasPending = false;
            }
            const std::size_t number = lines.lineNumber();
            ReplayEvent event;
            event.fileLine = static_cast<int>(number);
            // In the first format a "load" line is no record, and readEvent refuses it.
            const bool read = replay.recordsLoads && startsWith(line, "load ")
                                  ? readLoad(line, event)
                                  : readEvent(line, event, replay.recordsLoads);
            if (!read) {
                return false;
            }
            const bool answer =
                event.kind == ReplayEvent::Kind::Line || event.kind == ReplayEvent::Kind::LastPart;
            if (answer && inputEnded) {
                return damaged(number, "an answer after the input's end");
            }
            inputEnded = inputEnded || event.kind == ReplayEvent::Kind::LastPart;
            replay.events.add(event);
        }
        // A take that failed on damage leaves ended false, and the damage is already said.
        if (!ended) {
            return false;
        }
        // Every line of a whole replay ends with a line end, the last one included.
        if (lines.lastLineEndless()) {
            return damaged(lines.lineNumber(),
                           "the last line has no line end (the file was cut short)");
        }
        return true;
    }

    bool readEvent(std::string_view line, ReplayEvent& event, bool recordsLoads) {
        const auto number = static_cast<std::size_t>(event.fileLine);
        if (line == "k") {
            event.kind = ReplayEvent::Kind::Key;
            return true;
        }
        // A bare "l" is an empty answer, and so is "l " with nothing after it.
        if (line == "l") {
            event.kind = ReplayEvent::Kind::Line;
            return true;
        }
        if (startsWith(line, "h ")) {
            const auto count = parseNumber<int>(line.substr(2));
            if (!count) {
                return damaged(number, "a hurried text without its count");
            }
            event.kind = ReplayEvent::Kind::Hurry;
            event.count = *count;
            return true;
        }
        if (startsWith(line, "l ") || startsWith(line, "e ")) {
            const auto answer = replay_text::unescape(line.substr(2));
            // The unescaped answer may not hold a line end, since a Line answer gets its own when
            // it is played. An "e" record must hold at least one byte.
            if (!answer || answer->find('\n') != std::string::npos ||
                (line[0] == 'e' && answer->empty())) {
                return damaged(number, "an answer with a broken escape");
            }
            event.kind = line[0] == 'l' ? ReplayEvent::Kind::Line : ReplayEvent::Kind::LastPart;
            event.text = *answer;
            return true;
        }
        return damaged(number, recordsLoads
                                   ? "not a record of a replay (\"l\", \"e\", \"k\", \"h\" or "
                                     "\"load\")"
                                   : "not a record of a replay (\"l\", \"e\", \"k\" or \"h\")");
    }

    LineSource lines;
    // A line read past a save's parts, which is the next input's.
    std::string_view pending;
    bool hasPending = false;
    ReplayReading reading;
};

} // namespace

ReplayReading readReplay(std::istream& file) {
    return Reader(file).read();
}

ReplayReading readReplay(std::string_view text) {
    std::istringstream file{std::string(text)};
    return readReplay(file);
}

std::string quotedExcerpt(std::string_view line) {
    std::string quoted(1, '"');
    // Only the first 40 bytes of the line are shown, made visible; a longer line gets "..." after
    // the closing quote.
    appendVisibleText(quoted, line.substr(0, kExcerptBytes));
    quoted += '"';
    if (line.size() > kExcerptBytes) {
        quoted += "...";
    }
    return quoted;
}
