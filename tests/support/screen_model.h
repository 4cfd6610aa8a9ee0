#pragma once

#include <vterm.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// A terminal's screen as the player sees it, built by libvterm from the bytes the game
// sent: the visible rows of the window and the lines that scrolled off its top into the
// scrollback. Rows are text without their trailing blanks.
class ScreenModel {
public:
    ScreenModel(int rows, int columns) : height(rows), width(columns) {
        terminal = vterm_new(rows, columns);
        vterm_set_utf8(terminal, 1);
        screen = vterm_obtain_screen(terminal);
        callbacks.sb_pushline = &ScreenModel::pushLine;
        vterm_screen_set_callbacks(screen, &callbacks, this);
        vterm_screen_reset(screen, 1);
    }
    ~ScreenModel() { vterm_free(terminal); }
    ScreenModel(const ScreenModel&) = delete;
    ScreenModel& operator=(const ScreenModel&) = delete;

    void feed(std::string_view bytes) { vterm_input_write(terminal, bytes.data(), bytes.size()); }
    // A new window size; rows keep their text, cut at the new width (as xterm does).
    void resize(int rows, int columns) {
        height = rows;
        width = columns;
        vterm_set_size(terminal, rows, columns);
    }

    std::vector<std::string> visible() const {
        std::vector<std::string> rows;
        for (int row = 0; row < height; ++row) {
            std::string text;
            for (int column = 0; column < width; ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
                appendCell(text, cell.chars);
            }
            rows.push_back(trimmed(text));
        }
        return rows;
    }
    const std::vector<std::string>& scrollback() const { return scrolledOff; }

    // A visible cell that shows a character, with the colours it is drawn in.
    struct ShownCell {
        int row;
        int column;
        std::string text;
        VTermColor foreground;
        VTermColor background;
        bool reverse;
    };
    // Every visible cell that holds a character other than a blank.
    std::vector<ShownCell> shownCells() const {
        std::vector<ShownCell> cells;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
                if (cell.chars[0] == 0 || cell.chars[0] == ' ') {
                    continue;
                }
                std::string text;
                appendCell(text, cell.chars);
                cells.push_back({row, column, text, cell.fg, cell.bg, cell.attrs.reverse != 0});
            }
        }
        return cells;
    }
    // The visible cells no text was written to that are drawn in a background of the
    // game's, as "row:column" words: a colour left on where the terminal erases or
    // scrolls paints bands on a light terminal. The cursor's cell counts too, even where
    // a character is under it.
    std::string paintedBeyondText() const {
        std::string found;
        const VTermPos at = cursor();
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
                const bool underCursor = row == at.row && column == at.col;
                if ((cell.chars[0] == 0 || underCursor) && !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) {
                    found += std::to_string(row) + ":" + std::to_string(column) + " ";
                }
            }
        }
        return found;
    }
    // The visible rows and the cursor's place, as text with the cursor marked.
    VTermPos cursor() const {
        VTermPos position{};
        vterm_state_get_cursorpos(vterm_obtain_state(terminal), &position);
        return position;
    }

private:
    static std::string trimmed(std::string text) {
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    static void appendCell(std::string& text, const uint32_t* chars) {
        // The right half of a wide character: the character is in the cell before.
        if (chars[0] == static_cast<uint32_t>(-1)) {
            return;
        }
        if (chars[0] == 0) {
            text += ' ';
            return;
        }
        for (int at = 0; at < VTERM_MAX_CHARS_PER_CELL && chars[at] != 0; ++at) {
            appendUtf8(text, chars[at]);
        }
    }
    static void appendUtf8(std::string& text, uint32_t code) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    static int pushLine(int columns, const VTermScreenCell* cells, void* user) {
        auto* self = static_cast<ScreenModel*>(user);
        std::string text;
        for (int column = 0; column < columns; ++column) {
            appendCell(text, cells[column].chars);
        }
        self->scrolledOff.push_back(trimmed(text));
        return 1;
    }

    int height;
    int width;
    VTerm* terminal = nullptr;
    VTermScreen* screen = nullptr;
    VTermScreenCallbacks callbacks{};
    std::vector<std::string> scrolledOff;
};

// The rows of a grid written as text in a test: one row a line, the first line break
// after the opening quote ignored, and rows after the last written one blank.
inline std::vector<std::string> gridRows(std::string_view grid, std::size_t height) {
    if (!grid.empty() && grid.front() == '\n') {
        grid.remove_prefix(1);
    }
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < grid.size()) {
        const std::size_t end = std::min(grid.find('\n', start), grid.size());
        std::string row(grid.substr(start, end - start));
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
        start = end + 1;
    }
    if (height != 0) {
        rows.resize(std::max(rows.size(), height));
    }
    return rows;
}

// The grid seen beside the grid wanted, row by row, with the rows that differ marked.
inline testing::AssertionResult sameGrid(const std::vector<std::string>& seen,
                                         const std::vector<std::string>& wanted,
                                         std::string_view what) {
    if (seen == wanted) {
        return testing::AssertionSuccess();
    }
    std::size_t seenWidth = 4;
    for (const auto& row : seen) {
        seenWidth = std::max(seenWidth, row.size());
    }
    std::ostringstream text;
    text << what << " differs (seen | wanted, '!' marks a row that differs):\n";
    const std::size_t rows = std::max(seen.size(), wanted.size());
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string left = row < seen.size() ? seen[row] : "~";
        const std::string right = row < wanted.size() ? wanted[row] : "~";
        text << (left == right ? ' ' : '!') << ' ' << left
             << std::string(seenWidth - left.size(), ' ') << " | " << right << '\n';
    }
    return testing::AssertionFailure() << text.str();
}
