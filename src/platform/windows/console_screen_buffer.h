#pragma once

#include <string_view>

#include <windows.h>

#include "platform/windows/console_echo.h"
#include "platform/windows/console_text.h"

// A console's screen buffer as the line editor's echo uses it, through the console API.
class ConsoleScreenBuffer final : public ConsoleEcho::Screen {
public:
    explicit ConsoleScreenBuffer(HANDLE output) : output(output), text(ConsoleText::of(output)) {}

    using Cell = ConsoleEcho::Cell;

    Cell cursor() override;
    int width() override;
    Cell write(std::string_view text) override;
    void moveCursor(Cell to) override;
    void blank(Cell from, int lastRow) override;

private:
    CONSOLE_SCREEN_BUFFER_INFO info() const;

    HANDLE output;
    ConsoleText text;
};
