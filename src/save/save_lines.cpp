#include "save/save_lines.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

SaveLines::SaveLines(ReadSome readSome) : readSome(std::move(readSome)), buffer(kChunk) {}

bool SaveLines::refill() {
    if (atEnd) {
        return false;
    }
    std::size_t got = 0;
    if (const auto why = readSome(buffer.data(), buffer.size(), got)) {
        error = *why;
        atEnd = true;
        return false;
    }
    start = 0;
    end = got;
    atEnd = got == 0;
    return got > 0;
}

// The line as the file's text: its "\r" before the line end dropped, and the first
// line without a byte-order mark.
std::string_view SaveLines::trimmed(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (firstLine && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        line.remove_prefix(kByteOrderMark.size());
    }
    firstLine = false;
    return line;
}

bool SaveLines::next(std::string_view& line) {
    // Most lines lie whole in the buffer and are handed out where they are; one that
    // runs past its end is gathered in longLine.
    longLine.clear();
    while (true) {
        if (start == end && !refill()) {
            break;
        }
        const char* from = buffer.data() + start;
        const char* stop = buffer.data() + end;
        const auto* found = static_cast<const char*>(
            std::memchr(from, '\n', static_cast<std::size_t>(stop - from)));
        const char* lineEnd = found != nullptr ? found : stop;
        start = static_cast<std::size_t>(lineEnd - buffer.data());
        if (lineEnd == stop) {
            longLine.append(from, lineEnd);
            continue;
        }
        ++start;
        if (longLine.empty()) {
            line = trimmed(std::string_view(from, static_cast<std::size_t>(lineEnd - from)));
        } else {
            longLine.append(from, lineEnd);
            line = trimmed(longLine);
        }
        return true;
    }
    // The end of the file: what is left is a last line without its line end.
    if (!error.empty() || longLine.empty()) {
        return false;
    }
    line = trimmed(longLine);
    return true;
}
