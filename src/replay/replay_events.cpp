/*
 * Packs a replay's inputs into one byte string and walks them back out with a cursor. add appends
 * each input as its kind letter and fields, and records the file line of the first input. Cursor
 * unpacks one input at a time into its own ReplayEvent, finding each input's file line by adding
 * the line counts of the inputs before it. Only a read save stores a line count; every other input
 * counts as one line.
 */
#include "replay/replay.h"

namespace {

// Each input is its kind's letter, then for an answer its size and bytes, for a hurried
// text its count, for a read save the lines it takes and its size plus one (0 when
// there was none) and bytes; the numbers take seven bits a byte, the last byte's high
// bit clear.
constexpr char kLine = 'l';
constexpr char kLastPart = 'e';
constexpr char kKey = 'k';
constexpr char kHurry = 'h';
constexpr char kLoad = 'f';

// Writes the low seven bits first and flags every byte but the last: 300 becomes 0xAC, then 0x02.
void appendNumber(std::string& bytes, std::size_t number) {
    while (number >= 0x80) {
        bytes += static_cast<char>((number & 0x7f) | 0x80);
        number >>= 7;
    }
    bytes += static_cast<char>(number);
}

// Reads back what appendNumber wrote and moves position past it: 0xAC, 0x02 gives 44 + (2 << 7) =
// 300.
std::size_t takeNumber(const std::string& bytes, std::size_t& position) {
    std::size_t number = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[position++]);
        number |= static_cast<std::size_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            return number;
        }
    }
}

char letterOf(ReplayEvent::Kind kind) {
    switch (kind) {
    case ReplayEvent::Kind::Line:
        return kLine;
    case ReplayEvent::Kind::LastPart:
        return kLastPart;
    case ReplayEvent::Kind::Key:
        return kKey;
    case ReplayEvent::Kind::Hurry:
        return kHurry;
    case ReplayEvent::Kind::Load:
        return kLoad;
    }
    // Reached only by a value that names none of the kinds, which is then packed as a key.
    return kKey;
}

} // namespace

void ReplayEvents::add(const ReplayEvent& event) {
    if (count == 0) {
        firstLine = event.fileLine;
    }
    bytes += letterOf(event.kind);
    if (event.kind == ReplayEvent::Kind::Line || event.kind == ReplayEvent::Kind::LastPart) {
        appendNumber(bytes, event.text.size());
        bytes += event.text;
    } else if (event.kind == ReplayEvent::Kind::Hurry) {
        appendNumber(bytes, static_cast<std::size_t>(event.count < 0 ? 0 : event.count));
    } else if (event.kind == ReplayEvent::Kind::Load) {
        appendNumber(bytes, static_cast<std::size_t>(event.fileLines < 1 ? 1 : event.fileLines));
        // The size is stored plus one, so an empty save (1) stays apart from a missing one (0).
        appendNumber(bytes, event.saveMissing ? 0 : event.text.size() + 1);
        if (!event.saveMissing) {
            bytes += event.text;
        }
    }
    ++count;
}

std::vector<ReplayEvent> ReplayEvents::unpacked() const {
    std::vector<ReplayEvent> all;
    for (Cursor cursor(*this); !cursor.atEnd(); cursor.advance()) {
        all.push_back(cursor.current());
    }
    return all;
}

ReplayEvents::Cursor::Cursor(const ReplayEvents& events) : events(&events), line(events.firstLine) {
    unpack();
}

void ReplayEvents::Cursor::advance() {
    position = following;
    line += event.fileLines;
    unpack();
}

// A key stores only its letter, so any letter not matched below unpacks as a key. The event is
// reset first, so the previous input's text or line count does not carry over.
void ReplayEvents::Cursor::unpack() {
    if (atEnd()) {
        return;
    }
    const std::string& bytes = events->bytes;
    std::size_t at = position;
    const char letter = bytes[at++];
    event = ReplayEvent{};
    event.fileLine = line;
    if (letter == kLine || letter == kLastPart) {
        event.kind = letter == kLine ? ReplayEvent::Kind::Line : ReplayEvent::Kind::LastPart;
        const std::size_t size = takeNumber(bytes, at);
        event.text = bytes.substr(at, size);
        at += size;
    } else if (letter == kHurry) {
        event.kind = ReplayEvent::Kind::Hurry;
        event.count = static_cast<int>(takeNumber(bytes, at));
    } else if (letter == kLoad) {
        event.kind = ReplayEvent::Kind::Load;
        event.fileLines = static_cast<int>(takeNumber(bytes, at));
        const std::size_t sizeAndOne = takeNumber(bytes, at);
        event.saveMissing = sizeAndOne == 0;
        if (!event.saveMissing) {
            event.text = bytes.substr(at, sizeAndOne - 1);
            at += sizeAndOne - 1;
        }
    } else {
        event.kind = ReplayEvent::Kind::Key;
    }
    following = at;
}
