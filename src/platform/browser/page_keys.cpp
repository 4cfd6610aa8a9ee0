#include "platform/browser/page_keys.h"

#include <cstdlib>
#include <memory>

#include <emscripten.h>

// clang-format off
// Waits, without holding up the page, for what the player types next; the page keeps
// the save folder stored before it starts waiting. Null when the page has nothing
// more to give.
EM_ASYNC_JS(char*, angelseal_read_keys, (), {
    const keys = await Module.angelsealPage.readKeys();
    if (keys === null) {
        return 0;
    }
    const size = lengthBytesUTF8(keys) + 1;
    const bytes = _malloc(size);
    stringToUTF8(keys, bytes, size);
    return bytes;
});

EM_JS(int, angelseal_keys_typed, (), { return Module.angelsealPage.keyPending() ? 1 : 0; });
// clang-format on

KeySource::Read PageKeys::read(std::string& typed, std::size_t most) {
    if (ready.empty()) {
        const std::unique_ptr<char, decltype(&std::free)> keys(angelseal_read_keys(), &std::free);
        if (!keys) {
            return Read::Ended;
        }
        ready = keys.get();
        if (ready.empty()) {
            return Read::Woken;
        }
    }
    return handOver(ready, readyAt, typed, most);
}

bool PageKeys::readableWithin(int milliseconds) {
    (void)milliseconds;
    return !ready.empty() || angelseal_keys_typed() != 0;
}
