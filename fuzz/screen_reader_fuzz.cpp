// Arbitrary bytes in the screen-reader mode: as a hero's or an item's name in every
// screen that says one, and as a game's writes, clears, waits and prompts through the
// screen-reader console. What is said grows with the name no more than linearly, and in
// one pass (a slow one shows as a timeout).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/null_console.h"
#include "console/screen_reader_console.h"
#include "screens/screen_reader_presenter.h"
#include "screens/spoken_words.h"

namespace {

// Every screen that says a name the player typed or a save holds, with `text` for it.
void sayAsAName(const std::string& text) {
    NullConsole platform;
    ScreenReaderPresenter presenter(platform);
    SpokenMemory memory;
    std::size_t said = 0;
    const auto count = [&said](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            said += line.size();
        }
    };
    count(spokenLines(HeroSelected{text}, memory));
    count(spokenLines(HeroLoaded{text}, memory));
    count(spokenLines(Bought{text, 1}, memory));
    CharacterSheet sheet{};
    sheet.name = text;
    sheet.weaponName = text;
    count(spokenLines(sheet, memory));
    const SpokenQuestion roster = spokenQuestion(RosterChoice{{RosterRow{text, 1}}}, memory);
    count(roster.options);
    MainMenu menu{Menu{"Main Menu", {{1, "Exploring"}}, 0, 2, std::nullopt}, text, 1, 1, false};
    const SpokenQuestion main = spokenQuestion(menu, memory);
    said += main.question.size();
    presenter.show(HeroSelected{text});
    if (said > 8 * text.size() + 4096 || platform.written() > 2 * text.size() + 256) {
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
    sayAsAName(std::string(text));
    playThroughTheConsole(text);
    return 0;
}
