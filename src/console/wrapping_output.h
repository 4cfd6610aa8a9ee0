#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/word_wrap.h"

// The game's text stream on its way to a console's own output: broken between words
// at the console's width (see WordWrap), asked afresh for every piece of text, so the
// text follows the window as it is resized. A flush shows what is held back and
// flushes the console's output. At width 0 the bytes pass through as they are, but for
// those that are no UTF-8 and the C1 controls, which show as in a name (see
// appendValidText): whatever text the game was handed, what it shows is UTF-8. A
// character written a byte at a time is held until it is whole, or the console shows
// what it holds.
class WrappingOutput : public std::streambuf {
public:
    using Width = std::function<int()>;
    // `target` is only written to once text arrives, so it may be built after this.
    WrappingOutput(std::ostream& target, Width width) : target(target), width(std::move(width)) {}

    // Writes what is held back (the console is about to wait, or to show text of its own).
    void release();
    // Text the console showed beside the game's (a prompt, the echo of a typed line).
    void noteShown(std::string_view text);
    // The column the cursor is at, by everything shown so far.
    int column() const { return wrap.column(); }
    // The console cleared the screen: the cursor is at the start of a line.
    void lineStarts() { wrap.lineStarts(); }
    // The word after the blanks written next (see WordWrap::wordAhead).
    void wordAhead(std::string_view word) { wrap.wordAhead(word); }
    // Every byte of the game's text goes to `copy` too, as the game wrote it (the page
    // keeps the game's own transcript beside what its terminal draws).
    void copyTo(std::streambuf* copy) { gameText = copy; }
    // True once text was lost because memory ran out on its way (the stream it was
    // written to only goes bad, and cannot say why).
    bool ranOutOfMemory() const { return memoryRanOut; }

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streamsize pass(const char* text, std::streamsize count);
    void take(std::string_view text);
    void send();

    std::ostream& target;
    Width width;
    WordWrap wrap;
    std::string shown;
    std::streambuf* gameText = nullptr;
    // The start of a character whose other bytes have not come yet.
    std::string unfinished;
    bool memoryRanOut = false;
};
