#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <utility>

// Standard input in the browser: the page hands over one typed line at a time (its
// own line discipline echoes and edits it), and the game waits for the next line
// without blocking the page.
class BrowserLineInput final : public std::streambuf {
public:
    // `lineTaken` hears of every line handed over: the page's echo of it has ended
    // with a line end.
    explicit BrowserLineInput(std::function<void()> lineTaken) : lineTaken(std::move(lineTaken)) {}

protected:
    int_type underflow() override;

private:
    std::function<void()> lineTaken;
    std::string line;
};
