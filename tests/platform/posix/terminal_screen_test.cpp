// The game as the player sees it on a terminal window: a screen model turns the bytes
// it sends into the window's rows, the keys go in one at a time, each once the game
// waits for it, and every test compares whole windows with the grid a player would see.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "support/hero_builder.h"
#include "support/player_screen.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

constexpr std::string_view kPause = "Press any key to continue . . . ";

constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kLeft = "\x1b[D";
constexpr std::string_view kHome = "\x1b[H";
constexpr std::string_view kEnd = "\x1b[F";
constexpr std::string_view kF1 = "\x1bOP";
constexpr std::string_view kF5 = "\x1b[15~";
constexpr std::string_view kEscape = "\x1b";
constexpr std::string_view kBackspace = "\x7f";

// A saved hero with stat points to spend, so every menu of the town has work to do.
const std::string kSavedHero = saveBlock({.statPoints = 3});

[[maybe_unused]] void startWithSavedHero(const TempDir& dir) {
    writeWholeFile(dir.file("characters.txt"), kSavedHero);
}

struct IntroCase {
    const char* what;
    unsigned short rows;
    unsigned short columns;
    // The window when the intro has ended: its words broken between words.
    std::string_view introEnd;
};

void PrintTo(const IntroCase& introCase, std::ostream* out) {
    *out << introCase.what;
}

const IntroCase kWindows[] = {
    {"Window80x24", 24, 80, R"(
~1~ The story begins in an unknown time when Humans & Mythical species
co-existed. But then the sealed demon race came from their realm and broke the
Angel Seal unearthing the greatest calamity to befall on mankind.

~2~ The Fairies, Giants, and Elves were all wiped out in the attack, only the
humans were left. ~3~ On the 6th day of the war, the Demon Lord Urizen came to
finally annihilate the remaining resistance only to get stop in his tracks by
the unexpected Celestials coming down to hold back the demon army.

~4~ On the 7th day, things were still very grim, even the Celestials were
dwindling in numbers, but something magical happened and a holy light came down
to bestowed upon a Human and a Celestial two Godly items ( The legendary sword [
Rhyender ] and the magnificent [ Zendyr Armor ] ) With both items in hand, the
chosen heroes fought back the demon army and in the last hours of the war, the
heroes sacrifice themselves to seal Urizen and the demon realm back where they
belong. ~5~ Now, 2000 years later. The Angel Seal has been broken again by a
cult of worshippers to the Demon Lord Urizen, unleashing once again unto to this
land the tremendous evil. Now more than ever, a chosen hero must step up and
take up the mantle of fighting the demon army and take down Urizen once and for
all..........

Press any key to continue . . .
)"},
    {"Window60x30", 30, 60, R"(
~1~ The story begins in an unknown time when Humans &
Mythical species co-existed. But then the sealed demon race
came from their realm and broke the Angel Seal unearthing
the greatest calamity to befall on mankind.

~2~ The Fairies, Giants, and Elves were all wiped out in the
attack, only the humans were left. ~3~ On the 6th day of the
war, the Demon Lord Urizen came to finally annihilate the
remaining resistance only to get stop in his tracks by the
unexpected Celestials coming down to hold back the demon
army.

~4~ On the 7th day, things were still very grim, even the
Celestials were dwindling in numbers, but something magical
happened and a holy light came down to bestowed upon a Human
and a Celestial two Godly items ( The legendary sword [
Rhyender ] and the magnificent [ Zendyr Armor ] ) With both
items in hand, the chosen heroes fought back the demon army
and in the last hours of the war, the heroes sacrifice
themselves to seal Urizen and the demon realm back where
they belong. ~5~ Now, 2000 years later. The Angel Seal has
been broken again by a cult of worshippers to the Demon Lord
Urizen, unleashing once again unto to this land the
tremendous evil. Now more than ever, a chosen hero must step
up and take up the mantle of fighting the demon army and
take down Urizen once and for all..........

Press any key to continue . . .
)"},
};

class FirstRun : public testing::TestWithParam<IntroCase> {};

// One key hurries the intro and takes the player past its pause to the name prompt;
// the name typed straight after it is the hero's whole name.
TEST_P(FirstRun, OneKeyFromTheIntroToTheName) {
    const IntroCase& window = GetParam();
    TempDir dir;
    PlayerScreen screen(dir.path(), window.rows, window.columns);
    ASSERT_TRUE(screen.game().expect("~1~ The story")) << screen.game().output();
    ASSERT_TRUE(screen.press({"q"}));
    EXPECT_TRUE(screen.showedAt(kPause, window.introEnd));
    EXPECT_TRUE(screen.shows(R"(
Enter a name for the Character:
)"));
    ASSERT_TRUE(screen.typeText("Bob\r"));
    EXPECT_TRUE(screen.shows(R"(
Enter a name for the Character: Bob

Game has been saved succesfully.
Press any key to continue . . .
)"));
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstRun, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<IntroCase>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
