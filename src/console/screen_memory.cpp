/*
 * Keeps the screen's text in one string, trimming its start past a bound and shifting lineStart by
 * the bytes trimmed.
 */
#include "console/screen_memory.h"

#include <algorithm>

#include "console/graphemes.h"

namespace {

// A screen longer than this keeps only its end for a repaint (a terminal shows less).
constexpr std::size_t kScreenMemory = 64 * 1024;

} // namespace

void ScreenMemory::append(std::string_view text) {
    screen.append(text);
    // If the trim takes more than lineStart, lineStart becomes 0 rather than wrapping around.
    lineStart -= std::min(lineStart, keepEnd(screen));
}

void ScreenMemory::forgetLine() {
    screen.resize(std::min(lineStart, screen.size()));
}

int ScreenMemory::column(int width) const {
    const std::size_t lineEnd = screen.rfind('\n');
    const std::string_view lastLine =
        std::string_view(screen).substr(lineEnd == std::string::npos ? 0 : lineEnd + 1);
    return Graphemes::placeAfter(lastLine, {}, width).column;
}

std::size_t ScreenMemory::keepEnd(std::string& text) {
    if (text.size() <= kScreenMemory) {
        return 0;
    }
    // For a 70,000-byte text the search starts at byte 37,232 and the kept end begins after the
    // first line end found, so it is under 32 KiB; with no line end there, exactly the last 32 KiB
    // stay.
    const std::size_t lineStart = text.find('\n', text.size() - kScreenMemory / 2);
    const std::size_t taken =
        lineStart == std::string::npos ? text.size() - kScreenMemory / 2 : lineStart + 1;
    text.erase(0, taken);
    return taken;
}
