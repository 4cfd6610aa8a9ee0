#include "replay/replay_reader.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "replay/replay_text.h"

namespace {

// A file's lines without their ends; a line end written as CR LF (a replay kept on
// Windows) reads the same, since a replay's own carriage returns are always escaped.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    return lines;
}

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

class Reader {
public:
    explicit Reader(std::string_view text) : text(text), lines(splitLines(text)) {}

    ReplayReading read() {
        Replay replay;
        if (readHeader(replay) && readSave(replay) && readEvents(replay) &&
            !reading.startingSaveAltered) {
            reading.replay = std::move(replay);
        }
        return std::move(reading);
    }

private:
    bool damaged(std::size_t index, std::string why) {
        reading.damagedLine = static_cast<int>(index) + 1;
        reading.damage = std::move(why);
        return false;
    }

    bool readHeader(Replay& replay) {
        if (lines.empty() || !startsWith(lines[0], "angelseal replay ")) {
            return damaged(0, "this is not a replay of Angel Seal");
        }
        if (lines[0] != replay_text::kMagic) {
            return damaged(0, "a replay in another format (\"" + std::string(lines[0]) +
                                  "\"); this game reads \"" + std::string(replay_text::kMagic) +
                                  "\"");
        }
        if (lines.size() < 4) {
            return damaged(lines.size(), "the replay ends before its header does");
        }
        const auto version = startsWith(lines[1], "game ")
                                 ? replay_text::unescape(lines[1].substr(5))
                                 : std::nullopt;
        if (!version || version->empty()) {
            return damaged(1, "expected the game's version (\"game 1.0.0\")");
        }
        replay.gameVersion = *version;
        const auto seed = startsWith(lines[2], "seed ")
                              ? parseNumber<std::uint32_t>(lines[2].substr(5))
                              : std::nullopt;
        if (!seed) {
            return damaged(2, "expected the seed (\"seed\" and a number from 0 to 4294967295)");
        }
        replay.seed = *seed;
        return true;
    }

    bool readSave(Replay& replay) {
        next = 4;
        if (lines[3] == "save none") {
            return true;
        }
        const std::string_view header = lines[3];
        const std::size_t space = header.find(' ', 5);
        const auto size = startsWith(header, "save ") && space != std::string_view::npos
                              ? parseNumber<std::size_t>(header.substr(5, space - 5))
                              : std::nullopt;
        const std::string_view sumText =
            space == std::string_view::npos ? std::string_view() : header.substr(space + 1);
        const auto sum =
            sumText.size() == 8 ? parseNumber<std::uint32_t>(sumText, 16) : std::nullopt;
        if (!size || !sum) {
            return damaged(3, "expected \"save none\" or the starting save's size and check");
        }
        std::string save;
        for (; next < lines.size() && startsWith(lines[next], "s "); ++next) {
            const auto part = replay_text::unescape(lines[next].substr(2));
            if (!part || part->empty()) {
                return damaged(next, "a line of the starting save with a broken escape");
            }
            save += *part;
        }
        if (save.size() != *size || replay_text::checksum(save) != *sum) {
            reading.startingSaveAltered = true;
            reading.damagedLine = 4;
            reading.damage = "the starting save is not the one this replay was recorded with";
        }
        replay.startingSave = std::move(save);
        return true;
    }

    bool readEvents(Replay& replay) {
        for (; next < lines.size(); ++next) {
            if (!replay.events.empty() &&
                replay.events.back().kind == ReplayEvent::Kind::LastPart) {
                return damaged(next, "a record after the input's end");
            }
            ReplayEvent event;
            event.fileLine = static_cast<int>(next) + 1;
            if (!readEvent(lines[next], event)) {
                return false;
            }
            replay.events.push_back(std::move(event));
        }
        if (!text.empty() && text.back() != '\n') {
            return damaged(lines.size() - 1,
                           "the last line has no line end (the file was cut short)");
        }
        return true;
    }

    bool readEvent(std::string_view line, ReplayEvent& event) {
        const std::size_t index = static_cast<std::size_t>(event.fileLine) - 1;
        if (line == "k") {
            event.kind = ReplayEvent::Kind::Key;
            return true;
        }
        if (line == "l") {
            event.kind = ReplayEvent::Kind::Line;
            return true;
        }
        if (startsWith(line, "h ")) {
            const auto count = parseNumber<int>(line.substr(2));
            if (!count) {
                return damaged(index, "a hurried text without its count");
            }
            event.kind = ReplayEvent::Kind::Hurry;
            event.count = *count;
            return true;
        }
        if (startsWith(line, "l ") || startsWith(line, "e ")) {
            const auto answer = replay_text::unescape(line.substr(2));
            if (!answer || answer->find('\n') != std::string::npos ||
                (line[0] == 'e' && answer->empty())) {
                return damaged(index, "an answer with a broken escape");
            }
            event.kind = line[0] == 'l' ? ReplayEvent::Kind::Line : ReplayEvent::Kind::LastPart;
            event.text = *answer;
            return true;
        }
        return damaged(index, "not a record of a replay (\"l\", \"e\", \"k\" or \"h\")");
    }

    std::string_view text;
    std::vector<std::string_view> lines;
    std::size_t next = 0;
    ReplayReading reading;
};

} // namespace

ReplayReading readReplay(std::string_view text) {
    return Reader(text).read();
}
