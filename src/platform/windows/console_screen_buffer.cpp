/*
 * Serves the echo's screen operations through the console API for one output handle, reading the
 * cursor and width back from the buffer info each time.
 */
#include "platform/windows/console_screen_buffer.h"

CONSOLE_SCREEN_BUFFER_INFO ConsoleScreenBuffer::info() const {
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    ::GetConsoleScreenBufferInfo(output, &screen);
    return screen;
}

ConsoleEcho::Cell ConsoleScreenBuffer::cursor() {
    const COORD at = info().dwCursorPosition;
    return {at.X, at.Y};
}

int ConsoleScreenBuffer::width() {
    return info().dwSize.X;
}

ConsoleEcho::Cell ConsoleScreenBuffer::write(std::string_view shown) {
    // Text goes through ConsoleText, so a split character waits for its remaining bytes; the
    // cursor is then read back from the console.
    text.write(shown);
    return cursor();
}

void ConsoleScreenBuffer::moveCursor(Cell to) {
    ::SetConsoleCursorPosition(output,
                               COORD{static_cast<SHORT>(to.column), static_cast<SHORT>(to.row)});
}

void ConsoleScreenBuffer::blank(Cell from, int lastRow) {
    const CONSOLE_SCREEN_BUFFER_INFO screen = info();
    // Example: from (10, 5) to the end of row 6 in an 80-column buffer blanks 2 × 80 − 10 = 150
    // cells.
    const int cellCount = (lastRow - from.row + 1) * screen.dwSize.X - from.column;
    if (cellCount <= 0) {
        return;
    }
    DWORD written = 0;
    ::FillConsoleOutputCharacterW(
        output, L' ', static_cast<DWORD>(cellCount),
        COORD{static_cast<SHORT>(from.column), static_cast<SHORT>(from.row)}, &written);
}
