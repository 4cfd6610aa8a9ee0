#pragma once

#include <streambuf>
#include <string>

// Standard input in the browser: the page hands over one typed line at a time (its
// own line discipline echoes and edits it), and the game waits for the next line
// without blocking the page.
class BrowserLineInput final : public std::streambuf {
protected:
    int_type underflow() override;

private:
    std::string line;
};
