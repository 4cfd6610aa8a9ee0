// Arbitrary bytes as the game's text in the screen-reader mode: as one line and as a
// number prompt through the text rules, and as a game's writes, clears, waits and
// prompts through the screen-reader console. A short line must be said exactly as the
// first, regex-made rules said it; any line in one pass (a slow one shows as a timeout).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "console/null_console.h"
#include "console/screen_reader_console.h"
#include "console/spoken_text.h"
#include "support/regex_spoken_line.h"

namespace {

// Longer lines are left to the linear rules alone: the regex ones slow with the square.
constexpr std::size_t kComparedLength = 96;

bool isBlank(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

void checkLine(std::string_view text) {
    const std::string spoken = spokenLine(text);
    if (text.size() <= kComparedLength && spoken != regexSpokenLine(text)) {
        std::abort();
    }
    if (!spoken.empty() && (isBlank(spoken.front()) || spoken.back() == ' ')) {
        std::abort();
    }
}

void checkPrompt(std::string_view text, int low, int high) {
    const std::string prompt = spokenNumberPrompt(text, low, high);
    const std::string end = ", " + std::to_string(low) + " to " + std::to_string(high) + ": ";
    if (prompt.size() <= end.size() ||
        prompt.compare(prompt.size() - end.size(), end.size(), end) != 0) {
        std::abort();
    }
}

// The bytes as a game's doings: a few control bytes stand for the console's services,
// every other byte is text.
void playThroughTheConsole(std::string_view text) {
    auto platform = std::make_unique<NullConsole>();
    const NullConsole& shown = *platform;
    std::size_t services = 0;
    ScreenReaderConsole reader(std::move(platform));
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        const char byte = at < text.size() ? text[at] : '\0';
        if (at < text.size() && (byte < '\x01' || byte > '\x06')) {
            continue;
        }
        reader.out() << text.substr(start, at - start);
        start = at + 1;
        ++services;
        switch (byte) {
        case '\x01':
            reader.clearScreen();
            break;
        case '\x02':
            reader.pause();
            break;
        case '\x03':
            reader.setColour(static_cast<int>(at % 16));
            break;
        case '\x04':
            reader.askingNumber(-1, static_cast<int>(at));
            break;
        case '\x05':
            reader.showTypedAnswer("1\n");
            break;
        case '\x06':
            reader.in().get();
            reader.in().clear();
            break;
        default:
            reader.finish(false);
            break;
        }
    }
    // Every byte is said at most a few times over: a rule that multiplied text would
    // show here before it showed on a player's screen.
    if (shown.written() > 4 * text.size() + 96 * services) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkLine(text);
    const int low = size > 0 ? static_cast<int>(data[0]) - 128 : 0;
    checkPrompt(text, low, low + static_cast<int>(size));
    playThroughTheConsole(text);
    return 0;
}
