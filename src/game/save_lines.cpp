#include "game/save_lines.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line as the file's text: its "\r" before the line end dropped, and the first
// line without a byte-order mark.
void trim(std::string& line, bool& firstLine) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (firstLine && line.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        line.erase(0, kByteOrderMark.size());
    }
    firstLine = false;
}

} // namespace

SaveLines::SaveLines(const save_platform::OpenFile& file) : file(file), buffer(kChunk) {}

bool SaveLines::refill() {
    if (atEnd) {
        return false;
    }
    std::size_t got = 0;
    if (const auto why = save_platform::readSome(file, buffer.data(), buffer.size(), got)) {
        error = *why;
        atEnd = true;
        return false;
    }
    start = 0;
    end = got;
    atEnd = got == 0;
    return got > 0;
}

bool SaveLines::next(std::string& line) {
    line.clear();
    while (true) {
        if (start == end && !refill()) {
            break;
        }
        const char* from = buffer.data() + start;
        const char* stop = buffer.data() + end;
        const char* lineEnd = std::find(from, stop, '\n');
        line.append(from, lineEnd);
        start = static_cast<std::size_t>(lineEnd - buffer.data());
        if (lineEnd != stop) {
            ++start;
            trim(line, firstLine);
            return true;
        }
    }
    // The end of the file: what is left is a last line without its line end.
    if (!error.empty() || line.empty()) {
        return false;
    }
    trim(line, firstLine);
    return true;
}
