// The line editor's echo played on a console window that draws no escape sequences and
// goes to the next row as soon as its last column is written, whatever cells it gives
// each character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/graphemes.h"
#include "console/line_editor.h"
#include "platform/windows/console_echo.h"

namespace {

using Cell = ConsoleEcho::Cell;

// How a console counts the cells of a character: by Unicode's widths (two for wide ones,
// none for combining marks, joined to the character before), or one per UTF-16 unit, as
// wine's console does.
enum class Cells { Unicode, Utf16Units };

// A console's screen buffer: a grid of cells, one character each, the cursor moving on to
// the next row as soon as the last column is written and the buffer scrolling up from its
// last row. It notes every call the echo makes.
class FakeConsole final : public ConsoleEcho::Screen {
public:
    FakeConsole(int columns, int rows, Cells model)
        : columns(columns), model(model),
          grid(static_cast<std::size_t>(rows), std::vector<std::string>(columns)) {}

    Cell cursor() override { return at; }
    int width() override { return columns; }
    Cell write(std::string_view text) override {
        calls += "write(" + std::string(text) + ") ";
        put(text);
        return at;
    }
    void moveCursor(Cell to) override {
        calls += "move(" + std::to_string(to.column) + "," + std::to_string(to.row) + ") ";
        at = to;
    }
    void blank(Cell from, int lastRow) override {
        calls += "blank(" + std::to_string(from.column) + "," + std::to_string(from.row) + ".." +
                 std::to_string(lastRow) + ") ";
        for (int row = from.row; row <= lastRow; ++row) {
            for (int column = row == from.row ? from.column : 0; column < columns; ++column) {
                cellAt({column, row}).clear();
            }
        }
    }

    // Writes text as a program's output does: control characters are line ends.
    void put(std::string_view text) {
        while (!text.empty()) {
            const Graphemes::CodePoint point = Graphemes::first(text);
            putCharacter(text.substr(0, point.length), point.cells);
            text.remove_prefix(point.length);
        }
    }
    // The rows, each cell's character in turn, trailing blanks left out.
    std::vector<std::string> rows() const {
        std::vector<std::string> shown;
        for (const auto& row : grid) {
            std::string text;
            for (const auto& cell : row) {
                text += cell.empty() ? " " : cell;
            }
            text.erase(text.find_last_not_of(' ') + 1);
            shown.push_back(text);
        }
        while (!shown.empty() && shown.back().empty()) {
            shown.pop_back();
        }
        return shown;
    }
    std::string takeCalls() {
        std::string taken;
        taken.swap(calls);
        if (!taken.empty()) {
            taken.pop_back();
        }
        return taken;
    }

private:
    std::string& cellAt(Cell cell) {
        return grid[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)];
    }
    void putCharacter(std::string_view character, int unicodeCells) {
        if (character == "\n") {
            at.column = 0;
            nextRow();
            return;
        }
        if (character == "\r") {
            at.column = 0;
            return;
        }
        int taken = unicodeCells;
        if (model == Cells::Utf16Units) {
            taken = character.size() == 4 ? 2 : 1;
        } else if (taken == 0) {
            // A combining mark joins the character it follows.
            if (at.column > 0) {
                cellAt({at.column - 1, at.row}) += character;
            }
            return;
        }
        if (at.column + taken > columns) {
            at.column = 0;
            nextRow();
        }
        cellAt(at) = character;
        for (int extra = 1; extra < taken; ++extra) {
            cellAt({at.column + extra, at.row}) = "";
        }
        at.column += taken;
        if (at.column == columns) {
            at.column = 0;
            nextRow();
        }
    }
    void nextRow() {
        if (at.row + 1 < static_cast<int>(grid.size())) {
            ++at.row;
            return;
        }
        grid.erase(grid.begin());
        grid.emplace_back(columns);
    }

    int columns;
    Cells model;
    std::vector<std::vector<std::string>> grid;
    Cell at;
    std::string calls;
};

// Each echo from a prompt that left the cursor at column 2 of row 1, on a console ten
// columns wide, and the calls it makes.
TEST(ConsoleEchoTest, PlaysEachEchoWithTheConsolesCalls) {
    struct Case {
        const char* what;
        std::vector<std::string> echoes;
        const char* calls;
    };
    const Case cases[] = {
        {"text", {"abc"}, "write(abc)"},
        {"text past the edge", {"abcdefghij"}, "write(abcdefghij)"},
        {"a character at a time past the edge", {"abcdefgh", "i"}, "write(i)"},
        {"back to the start", {"abcdefghij", "\x1b[1A\r\x1b[2C"}, "move(2,1)"},
        {"down to the next row",
         {"abcdefghij", "\x1b[1A\r\x1b[2C", "\x1b[1B\r\x1b[1C"},
         "move(1,2)"},
        {"the last character rubbed out", {"abc", "\b \b"}, "move(4,1) write( ) move(4,1)"},
        {"drawn again from the start",
         {"abcdefghij", "\x1b[1A\r\x1b[2CXabcdefghij\x1b[J\x1b[1A\r\x1b[3C"},
         "move(2,1) write(Xabcdefghij) blank(3,2..2) move(3,1)"},
        {"a line that fills its last row, drawn again",
         {"abcdefg", "\r\x1b[2CXabcdefg\r\n\x1b[J\x1b[1A\r\x1b[3C"},
         "move(2,1) write(Xabcdefg) blank(0,2..2) move(3,1)"},
        {"the line's end", {"abc", "\n"}, "write(\r\n)"},
        {"the line's end from within it", {"abc", "\b\b", "\x1b[2C\n"}, "move(5,1) write(\r\n)"},
        {"the line's end after the last column", {"abcdefgh", "\n"}, ""},
        {"wide characters", {"\xe6\x97\xa5\xe6\x9c\xac", "\b\b"}, "move(4,1)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        FakeConsole console(10, 4, Cells::Unicode);
        console.put("\r\n> ");
        ConsoleEcho echo(console);
        echo.startLine();
        for (const std::string& shown : test.echoes) {
            console.takeCalls();
            echo.play(shown);
        }
        EXPECT_EQ(console.takeCalls(), test.calls);
    }
}

// Keys typed at a prompt, through the game's line editor and the echo: the console shows
// just what writing the prompt and the answer would show, by its own cells, and the
// cursor ends at the start of the row after them.
TEST(ConsoleEchoTest, TheConsoleShowsTheAnswerTheGameGets) {
    const std::string left = "\x1b[D";
    const std::string right = "\x1b[C";
    const std::string home = "\x1b[H";
    const std::string end = "\x1b[F";
    const std::string erase = "\x7f";
    const std::string del = "\x1b[3~";
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"letters past the edge, Home, X",
         {letters.substr(0, 15), home, "X"},
         "X" + letters.substr(0, 15)},
        {"back over the edge and a letter taken out",
         {letters.substr(0, 12), left, left, left, left, erase},
         "abcdefgijkl"},
        {"Delete at the row's start",
         {letters.substr(0, 12), home, right, right, right, right, right, right, right, right, del},
         "abcdefghjkl"},
        {"the row filled exactly, then more",
         {letters.substr(0, 8), home, "X", end, "Y"},
         "X" + letters.substr(0, 8) + "Y"},
        {"back to the previous row with Backspace",
         {letters.substr(0, 10), erase, erase, erase},
         letters.substr(0, 7)},
        {"Zo\xc3\xab\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e, Left Left Backspace",
         {"Z", "o", "\xc3\xab", "\xe6\x97\xa5", "\xe6\x9c\xac", "\xe8\xaa\x9e", left, left, erase},
         "Zo\xc3\xab\xe6\x9c\xac\xe8\xaa\x9e"},
        {"a combining mark, wide characters past the edge, Home",
         {"Z", "o", "e", "\xcc\x88", "\xe6\x97\xa5", "\xe6\x9c\xac", "\xe8\xaa\x9e", "\xe6\x97\xa5",
          home, "X", end, erase},
         "XZoe\xcc\x88\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},
        {"emoji",
         {"a", "\xf0\x9f\x98\x80", "b", left, left, "c"},
         "ac\xf0\x9f\x98\x80"
         "b"},
        {"a long line up the window", {letters + letters, home, "X"}, "X" + letters + letters},
    };
    for (const Cells model : {Cells::Unicode, Cells::Utf16Units}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.what) +
                         (model == Cells::Unicode ? " (Unicode's cells)" : " (UTF-16 units)"));
            FakeConsole console(10, 5, model);
            console.put("\r\n\r\n\r\n\r\n> ");
            ConsoleEcho echo(console);
            LineEditor editor(echo.startLine());
            for (const std::string& key : test.keys) {
                std::string shown;
                editor.take(key, shown);
                echo.play(shown);
            }
            std::string shown;
            ASSERT_EQ(editor.take("\r", shown), LineEditor::Outcome::Done);
            echo.play(shown);
            ASSERT_EQ(editor.text(), test.answer);

            FakeConsole written(10, 5, model);
            written.put("\r\n\r\n\r\n\r\n> " + test.answer + "\r\n");
            EXPECT_EQ(console.rows(), written.rows());
            EXPECT_EQ(console.cursor(), written.cursor());
        }
    }
}

} // namespace
