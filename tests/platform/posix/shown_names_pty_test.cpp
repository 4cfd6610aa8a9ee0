// Names from a save file that hold what a terminal would obey, or bytes that are no
// UTF-8, shown by the built game on a pseudo-terminal: whatever the names hold, the game
// sends the terminal UTF-8 with no control of anyone's but its own.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/background_query.h"
#include "support/hero_builder.h"
#include "support/player_screen.h"
#include "support/run_binary.h"
#include "support/shown_text.h"
#include "support/temp_dir.h"

namespace {

struct ShownName {
    std::string name;
    // As the roster shows it, "?" standing for U+FFFD.
    std::string shown;
};

// The 8-bit CSI, OSC and ST; an overlong form; a surrogate; characters cut short; a byte
// no UTF-8 has; the C1 controls and ESC written as UTF-8.
const std::vector<ShownName> kNames = {
    {"Csi\x9b"
     "2J",
     "Csi?2J"},
    {"Osc\x9d"
     "0;pwned\x9c",
     "Osc?0;pwned?"},
    {"Over\xc0\xaf", "Over??"},
    {"Sur\xed\xa0\x80", "Sur???"},
    {"Cut\xe2\x9c", "Cut??"},
    {"Emo\xf0\x9f\x98", "Emo???"},
    {"Ff\xff", "Ff?"},
    {"Cone\xc2\x9b"
     "31m",
     "ConeM-^[31m"},
    {"Esc\x1b[2J", "Esc^[[2J"},
};

std::string withReplacementCharacters(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        shown += c == '?' ? std::string("\xef\xbf\xbd") : std::string(1, c);
    }
    return shown;
}

std::string rosterOf(const std::vector<ShownName>& names) {
    std::string save;
    for (const auto& hero : names) {
        save += saveBlock({.name = hero.name});
    }
    return save;
}

struct Mode {
    const char* name;
    std::vector<std::string> arguments;
    // The screen-reader mode says the names without their symbols ("^[[" as "^ ").
    bool namesShownWhole;
};

void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

// The roster's screen as the window shows it, with the prompt under it.
std::string listedRoster(const std::vector<ShownName>& names) {
    std::string grid = "=== Select a Character ===\n\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        grid +=
            std::to_string(i) + ")  " + withReplacementCharacters(names[i].shown) + " - Level: 1\n";
    }
    return grid + " - Choice:";
}

class ShownNames : public testing::TestWithParam<Mode> {};

// The whole roster is listed (Select Character), one hero selected, and the game left.
TEST_P(ShownNames, ReachTheTerminalAsUtf8WithoutControls) {
    TempDir dir;
    const std::string save = rosterOf(kNames);
    writeWholeFile(dir.file("characters.txt"), save);
    PlayerScreen screen(dir.path(), 24, 80, GetParam().arguments);
    ASSERT_TRUE(screen.game().started());
    ASSERT_TRUE(screen.settle()) << screen.game().output();
    ASSERT_TRUE(screen.press({"k", "8", "\r"})) << screen.game().output();
    if (GetParam().namesShownWhole) {
        EXPECT_TRUE(screen.endsWith(listedRoster(kNames)));
    }
    ASSERT_TRUE(screen.press({"1", "\r", "k", "0", "\r"})) << screen.game().output();
    screen.game().type("k");
    EXPECT_EQ(screen.game().waitForExit(), 0) << screen.game().output();

    std::string_view output = screen.game().output();
    EXPECT_TRUE(isValidUtf8(output)) << output;
    // The game's own question to the terminal, before anything is shown.
    if (output.starts_with(BackgroundQuery::kQuestion)) {
        output.remove_prefix(BackgroundQuery::kQuestion.size());
    }
    const std::size_t control = firstControl(output, true);
    EXPECT_EQ(control, std::string::npos)
        << output.substr(control == std::string::npos ? 0 : control);
    EXPECT_EQ(readWholeFile(dir.file("characters.txt")), save);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ShownNames,
    testing::Values(Mode{"Standard", {"--no-music"}, true},
                    Mode{"ScreenReader", {"--no-music", "--screen-reader"}, false}),
    [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

} // namespace
