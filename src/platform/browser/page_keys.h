#pragma once

#include <cstddef>
#include <string>

#include "console/key_source.h"

// The keys typed on the page: the bytes its terminal gives for them (xterm's data: UTF-8
// text, escape sequences for the other keys), waited for without holding up the page.
class PageKeys final : public KeySource {
public:
    Read read(std::string& typed, std::size_t most) override;
    // The page's terminal hands over each key whole, so no key is ever cut: nothing more
    // of one is waited for.
    bool readableWithin(int milliseconds) override;
    // A page's input goes on as long as the page is open.
    bool inputCanEnd() const override { return false; }

private:
    // What the page gave beyond the bytes asked for.
    std::string ready;
    std::size_t readyAt = 0;
};
