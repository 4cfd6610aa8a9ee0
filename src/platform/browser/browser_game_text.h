#pragma once

#include <streambuf>

// The game's own text as it wrote it, before it is broken to the terminal's width:
// the page keeps it as the game's transcript (the bytes the desktop game prints on a
// pipe), beside what its terminal draws.
class BrowserGameText final : public std::streambuf {
protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
};
