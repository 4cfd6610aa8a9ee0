#include "platform/browser/browser_line_input.h"

#include <cstdlib>
#include <memory>

#include <emscripten.h>

// clang-format off
// Waits, without holding up the page, for the next line the player enters; the page
// keeps the save folder stored before it starts waiting. The line ends with "\n";
// null when the page has nothing more to give.
EM_ASYNC_JS(char*, angelseal_read_line, (), {
    const text = await Module.angelsealPage.readLine();
    if (text === null) {
        return 0;
    }
    const size = lengthBytesUTF8(text) + 1;
    const bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    return bytes;
});
// clang-format on

BrowserLineInput::int_type BrowserLineInput::underflow() {
    if (gptr() != nullptr && gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    const std::unique_ptr<char, decltype(&std::free)> typed(angelseal_read_line(), &std::free);
    if (!typed) {
        return traits_type::eof();
    }
    line = typed.get();
    lineTaken();
    if (line.empty()) {
        return traits_type::eof();
    }
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(*gptr());
}
