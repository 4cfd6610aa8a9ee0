// The real terminal console end to end: the built game on a pseudo-terminal, with
// the player's keys typed in and the screen read back as the terminal receives it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/background_query.h"
#include "support/hero_builder.h"
#include "support/pty_session.h"
#include "support/run_binary.h"
#include "support/saved_hero.h"
#include "support/temp_dir.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The alternate screen has no scrollback: the game never goes there.
const std::string kAlternateScreen = "\x1b[?1049";
// The answered key prompt at the very end goes; the shell's prompt takes its line.
const std::string kEraseLineAbove = "\x1b[A\r\x1b[2K";
const std::string kClear = "\x1b[H\x1b[2J";
// Erases the terminal's scrollback, the player's own history: never sent.
const std::string kEraseScrollback = "\x1b[3J";
// The accents are painted on black; plain text is the terminal's own colours.
const std::string kCyan = "\x1b[0;96;40m";
const std::string kMagenta = "\x1b[0;95;40m";
const std::string kPlain = "\x1b[0m";
const std::string kReset = "\x1b[0m";
const std::string kPause = "Press any key to continue . . . ";
const std::string kNamePrompt = "Enter a name for the Character: ";
// The colour ends before each line end (a light terminal would keep black bands where
// the window scrolls) and goes on with the next text.
const std::string kIntroEnd = "once and for all.........." + kReset + "\r\n\r\n" + kCyan;
const std::string kMenuTitle = "~~~ Main Menu ~~~ ";
const std::string kChoice = " - Choice: ";
const std::string kSaved = "Game has been saved succesfully.\r\n";
// The same in the intro's colour, which ends before the line end.
const std::string kSavedInCyan = kCyan + "Game has been saved succesfully." + kReset + "\r\n";
const std::string kFarewell = "Thank you for playing the game\r\n\r\n";
// The three paragraphs hold 1317 characters; the terminal turns each of their
// three "\n\n" endings into "\r\n\r\n".
constexpr std::size_t kIntroOnScreen = 1317 + 3 * 4;

// The fields of the terminal's settings that the game may touch, as text, so that a
// mismatch shows which one differs.
std::string describe(const termios& settings) {
    std::ostringstream text;
    text << std::hex << "iflag " << settings.c_iflag << " oflag " << settings.c_oflag << " cflag "
         << settings.c_cflag << " lflag " << settings.c_lflag << " cc";
    for (const cc_t character : settings.c_cc) {
        text << ' ' << static_cast<unsigned>(character);
    }
    return text.str();
}

bool inKeyMode(const PtySession& game) {
    return (game.settings().c_lflag & (ICANON | ECHO)) == 0;
}

// The first run up to the name prompt; the key ('q', a letter the intro never uses)
// speeds the typing up and answers the pause after it.
void reachNamePrompt(PtySession& game) {
    ASSERT_TRUE(game.expect("~1~")) << game.output();
    game.type("q");
    // In colour or without (the colour ends before each line end).
    ASSERT_TRUE(game.expect("once and for all..........")) << game.output();
    ASSERT_TRUE(game.expect(kPause)) << game.output();
    ASSERT_TRUE(game.expect(kNamePrompt)) << game.output();
}

// A saved hero's game up to its first key prompt, under the loading message.
void reachSavedHerosPause(PtySession& game) {
    ASSERT_TRUE(game.expect("Character -Ann- loaded succesfully!\r\n")) << game.output();
    ASSERT_TRUE(game.expect(kPause)) << game.output();
}

// A saved hero's game at the main menu's prompt.
void reachMainMenu(PtySession& game) {
    ASSERT_NO_FATAL_FAILURE(reachSavedHerosPause(game));
    game.type("k");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
}

// The game gave the terminal back as it found it: its settings and the colour reset,
// with nothing of the game's escapes after that (but the erased key prompt), the game's
// last screen left where it was (never the alternate screen) and the scrollback never
// erased.
void expectTerminalRestored(const PtySession& game) {
    EXPECT_EQ(describe(game.settings()), describe(game.settingsAtStart()));
    const std::string& shown = game.output();
    EXPECT_EQ(shown.find(kEraseScrollback), std::string::npos) << shown;
    EXPECT_EQ(shown.find(kAlternateScreen), std::string::npos) << shown;
    const std::size_t reset = shown.rfind(kReset);
    ASSERT_NE(reset, std::string::npos) << shown;
    std::size_t after = reset + kReset.size();
    if (shown.compare(after, kEraseLineAbove.size(), kEraseLineAbove) == 0) {
        after += kEraseLineAbove.size();
    }
    EXPECT_EQ(shown.find('\x1b', after), std::string::npos) << shown;
}

// The game's bytes without its colours' escapes: the text as a colourless terminal has it.
std::string withoutColours(std::string_view bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes.substr(at, 2) == "\x1b[") {
            const std::size_t end = bytes.find_first_of("m", at);
            if (end != std::string_view::npos &&
                bytes.substr(at + 2, end - at - 2).find_first_not_of("0123456789;") ==
                    std::string_view::npos) {
                at = end;
                continue;
            }
        }
        text += bytes[at];
    }
    return text;
}

TEST(TerminalConsolePty, FirstRunAsThePlayerSeesIt) {
    TempDir dir;
    PtySession game(dir.path());
    ASSERT_TRUE(game.started());

    // The terminal is asked for its background first; this one keeps it to itself.
    const auto beforeQuestion = game.expect(BackgroundQuery::kQuestion);
    ASSERT_TRUE(beforeQuestion) << game.output();
    EXPECT_EQ(*beforeQuestion, "");
    // The intro is bright cyan and typed slowly: when its first words arrive, "Mythical",
    // some four seconds of typing further on, has not.
    const auto beforeIntro = game.expect("~");
    ASSERT_TRUE(beforeIntro) << game.output();
    EXPECT_EQ(*beforeIntro, kCyan);
    ASSERT_TRUE(game.expect("1~ The")) << game.output();
    EXPECT_THAT(game.output(), Not(HasSubstr("Mythical")));

    // One key and the rest of all three paragraphs follows at once, unechoed; the key
    // stays pending and answers the pause after the intro.
    game.type("q");
    ASSERT_TRUE(game.expect(kIntroEnd + kPause)) << game.output();
    const std::string text = withoutColours(game.output());
    const std::size_t introStart = text.find("~1~");
    const std::size_t introEnd = text.find("for all..........\r\n\r\n") + 21;
    EXPECT_EQ(introEnd - introStart, kIntroOnScreen);
    EXPECT_THAT(text, HasSubstr("mankind. \r\n\r\n~2~ The Fairies"));
    EXPECT_THAT(text, HasSubstr("demon army.\r\n\r\n~4~ On the 7th day"));
    EXPECT_THAT(game.output(), Not(HasSubstr("q")));

    const auto afterIntroPause = game.expect(kNamePrompt);
    ASSERT_TRUE(afterIntroPause) << game.output();
    EXPECT_EQ(*afterIntroPause, kReset + "\r\n" + kClear + kCyan);
    // What is typed after that key is the name, whole.
    game.type("Bob\r");
    ASSERT_TRUE(game.expect("Bob\r\n\r\n" + kSavedInCyan + kCyan + kPause)) << game.output();

    // Each main-menu pass: a key wait that takes exactly its key, a clear in the
    // terminal's own background (the intro's cyan is taken off for it), plain text.
    // A digit left over from the first pause would turn the answer into a bad number;
    // the second answer is typed ahead with the pause's key and must survive it (it shows
    // after the prompt that takes it).
    // The cyan key prompt ends its colour before the wait.
    const struct {
        const char* pauseKey;
        std::string answered;
        const char* answer;
        std::string shown;
    } passes[] = {
        {"5", kReset + "\r\n", "6\r", "6\r\n" + kSaved + kPause},
        {"70\r", "\r\n", "", "0\r\nThank you for playing the game\r\n\r\n" + kPause},
    };
    for (const auto& pass : passes) {
        game.type(pass.pauseKey);
        const auto afterPause = game.expect(kMenuTitle);
        ASSERT_TRUE(afterPause) << game.output();
        EXPECT_EQ(*afterPause, pass.answered + kClear + kPlain);
        ASSERT_TRUE(game.expect("-- Current Character: Bob (Num): 1 / 1 --")) << game.output();
        ASSERT_TRUE(game.expect(kChoice)) << game.output();
        game.type(pass.answer);
        const auto beforeAnswer = game.expect(pass.shown);
        ASSERT_TRUE(beforeAnswer) << game.output();
        EXPECT_EQ(*beforeAnswer, "");
    }

    // The farewell stays on the screen; the answered key prompt under it goes.
    EXPECT_TRUE(inKeyMode(game));
    game.type("x");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    EXPECT_EQ(game.unread(), "\r\n" + kReset + kEraseLineAbove);
    expectTerminalRestored(game);
}

TEST(TerminalConsolePty, CtrlDAtTheNamePromptEndsTheGame) {
    TempDir dir;
    PtySession game(dir.path());
    ASSERT_TRUE(game.started());
    ASSERT_NO_FATAL_FAILURE(reachNamePrompt(game));
    game.type("\x04");
    EXPECT_EQ(game.waitForExit(), 1) << game.output();
    // The message stands under the prompt, a blank line between.
    // The prompt's colour ended before the wait, and the game's end resets it again.
    EXPECT_THAT(game.output(), EndsWith(kNamePrompt + kReset + kReset +
                                        "\r\n\r\nInput ended; the game stopped "
                                        "without saving.\r\n"));
    expectTerminalRestored(game);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "characters.txt"));
}

// A level-20 hero one trip short of the gate, strong enough to fell Urizen in one blow.
const std::string kReadyForTheGate = saveBlock({.distanceTravelled = 29,
                                                .gold = 0,
                                                .level = 20,
                                                .strength = 2000,
                                                .vitality = 1000,
                                                .intelligence = 500,
                                                .hp = 2400});

// Seed 11 makes the first trip the open gate, gives the hero the first move and a hit.
const std::vector<std::string> kGateSeed = {"--no-music", "--seed", "11"};

// The fight at the gate, won, up to the key prompt under the victory: the boss's colour is
// on there. Needs kReadyForTheGate and kGateSeed.
void reachBeatenBoss(PtySession& game) {
    ASSERT_NO_FATAL_FAILURE(reachSavedHerosPause(game));
    game.type("k");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    game.type("1\r");
    ASSERT_TRUE(game.expect("*It's time to take him down!!!\r\n" + kPause)) << game.output();
    game.type("k");
    const auto beforeFight = game.expect("---- Player Turn ----");
    ASSERT_TRUE(beforeFight) << game.output();
    EXPECT_THAT(*beforeFight, HasSubstr(kMagenta));
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    game.type("1\r");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    game.type("0\r");
    ASSERT_TRUE(game.expect("You did it. You've actually beaten Urizen!!!")) << game.output();
    ASSERT_TRUE(game.expect(kPause)) << game.output();
}

TEST(TerminalConsolePty, TheEndingHandsTheTerminalBack) {
    TempDir dir;
    writeWholeFile(dir.file("characters.txt"), kReadyForTheGate);
    PtySession game(dir.path(), kGateSeed);
    ASSERT_TRUE(game.started());
    ASSERT_NO_FATAL_FAILURE(reachBeatenBoss(game));
    game.type("k");

    // The typed ending, sped up by one key, which also answers the closing pause.
    ASSERT_TRUE(game.expect("CONG")) << game.output();
    game.type("q");
    ASSERT_TRUE(
        game.expect("NOW GO AND REST OUR HEROES ! " + kReset + "\r\n\r\n" + kMagenta + kPause))
        << game.output();
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    expectTerminalRestored(game);
    // The ending stays on the screen; only the answered key prompt under it goes.
    EXPECT_EQ(game.unread(), kReset + "\r\n" + kReset + kEraseLineAbove);

    EXPECT_EQ(readWholeFile(dir.file("characters.txt")), kReadyForTheGate);
}

// The pause is one in the boss fight's colour, the name prompt one of a new hero made
// from the main menu.
enum class Moment { TypingIntro, ColouredPause, NamePrompt };

struct Interruption {
    const char* name;
    Moment moment;
    // Typed on the terminal (its interrupt and quit keys) or, when empty, the signal is sent.
    std::string_view keys;
    int signalNumber;
};

// Each ends the game by the signal itself (a shell sees 128 + its number, 130 for
// Ctrl-C), so a loop around the game stops too.
const Interruption kInterruptions[] = {
    {"CtrlCWhileTyping", Moment::TypingIntro, "\x03", SIGINT},
    {"CtrlBackslashWhileTyping", Moment::TypingIntro, "\x1c", SIGQUIT},
    {"TermWhileTyping", Moment::TypingIntro, "", SIGTERM},
    {"HangupWhileTyping", Moment::TypingIntro, "", SIGHUP},
    {"User1WhileTyping", Moment::TypingIntro, "", SIGUSR1},
    {"AlarmWhileTyping", Moment::TypingIntro, "", SIGALRM},
    {"SegfaultWhileTyping", Moment::TypingIntro, "", SIGSEGV},
    {"CtrlCAtPause", Moment::ColouredPause, "\x03", SIGINT},
    {"HangupAtPause", Moment::ColouredPause, "", SIGHUP},
    {"BrokenPipeSentAtPause", Moment::ColouredPause, "", SIGPIPE},
    {"User2AtPause", Moment::ColouredPause, "", SIGUSR2},
    {"AbortAtPause", Moment::ColouredPause, "", SIGABRT},
    {"BusErrorAtPause", Moment::ColouredPause, "", SIGBUS},
    {"TermAtNamePrompt", Moment::NamePrompt, "", SIGTERM},
    {"FloatingPointAtNamePrompt", Moment::NamePrompt, "", SIGFPE},
    {"IllegalInstructionAtNamePrompt", Moment::NamePrompt, "", SIGILL},
};

void PrintTo(const Interruption& interruption, std::ostream* out) {
    *out << interruption.name;
}

class TerminalConsoleInterrupted : public testing::TestWithParam<Interruption> {};

TEST_P(TerminalConsoleInterrupted, RestoresTheTerminal) {
    const Interruption& interruption = GetParam();
    TempDir dir;
    std::vector<std::string> arguments = {"--no-music"};
    if (interruption.moment == Moment::ColouredPause) {
        writeWholeFile(dir.file("characters.txt"), kReadyForTheGate);
        arguments = kGateSeed;
    } else if (interruption.moment == Moment::NamePrompt) {
        startWithSavedHero(dir);
    }
    PtySession game(dir.path(), arguments);
    ASSERT_TRUE(game.started());
    switch (interruption.moment) {
    case Moment::TypingIntro:
        ASSERT_TRUE(game.expect("~1~")) << game.output();
        break;
    case Moment::ColouredPause:
        ASSERT_NO_FATAL_FAILURE(reachBeatenBoss(game));
        break;
    case Moment::NamePrompt:
        ASSERT_NO_FATAL_FAILURE(reachMainMenu(game));
        game.type("5\r");
        ASSERT_TRUE(game.expect(kNamePrompt)) << game.output();
        break;
    }
    // The game edits its lines itself: key mode at every moment.
    EXPECT_TRUE(inKeyMode(game));

    if (interruption.keys.empty()) {
        game.signal(interruption.signalNumber);
    } else {
        game.type(interruption.keys);
    }
    EXPECT_EQ(game.waitForExit(), -interruption.signalNumber) << game.output();
    expectTerminalRestored(game);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalConsoleInterrupted, testing::ValuesIn(kInterruptions),
                         [](const testing::TestParamInfo<Interruption>& info) {
                             return std::string(info.param.name);
                         });

enum class Stop { CtrlS, FlowControl };

struct StoppedOutput {
    const char* name;
    Stop stop;
    int signalNumber;
};

// Output stopped by the player's Ctrl-S, or by the terminal's flow control itself.
const StoppedOutput kStoppedOutputs[] = {
    {"TermAfterCtrlS", Stop::CtrlS, SIGTERM},
    {"HangupAfterCtrlS", Stop::CtrlS, SIGHUP},
    {"InterruptAfterCtrlS", Stop::CtrlS, SIGINT},
    {"TermWhileStopped", Stop::FlowControl, SIGTERM},
    {"HangupWhileStopped", Stop::FlowControl, SIGHUP},
    {"InterruptWhileStopped", Stop::FlowControl, SIGINT},
};

void PrintTo(const StoppedOutput& stopped, std::ostream* out) {
    *out << stopped.name;
}

class TerminalConsoleOutputStopped : public testing::TestWithParam<StoppedOutput> {};

// A signal ends the game and lets its save go even while the terminal takes no output:
// nothing the game does on its way out waits for the player to start it again.
TEST_P(TerminalConsoleOutputStopped, SignalStillEndsTheGame) {
    const StoppedOutput& stopped = GetParam();
    TempDir dir;
    PtySession game(dir.path());
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.expect("~1~")) << game.output();
    if (stopped.stop == Stop::CtrlS) {
        game.type("\x13");
    } else {
        game.stopOutput();
    }
    // The typed intro goes on until its next character cannot be written.
    ASSERT_TRUE(game.awaitWriteBlocked()) << game.output();
    ASSERT_TRUE(std::filesystem::exists(dir.file("characters.txt.lock")));

    game.signal(stopped.signalNumber);
    EXPECT_EQ(game.waitForExit(), -stopped.signalNumber) << game.output();
    EXPECT_FALSE(std::filesystem::exists(dir.file("characters.txt.lock")));
    EXPECT_EQ(describe(game.settings()), describe(game.settingsAtStart()));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalConsoleOutputStopped, testing::ValuesIn(kStoppedOutputs),
                         [](const testing::TestParamInfo<StoppedOutput>& info) {
                             return std::string(info.param.name);
                         });

// A key wait takes a whole key, whatever its bytes: nothing of it reaches the prompt
// after it. The intro is hurried with an arrow too, which answers the pause after it; an
// arrow at the name prompt is not part of the name.
TEST(TerminalConsolePty, WholeKeysAnswerThePauses) {
    TempDir dir;
    PtySession game(dir.path());
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.expect("~1~")) << game.output();
    game.type("\x1b[B");
    ASSERT_TRUE(game.expect(kIntroEnd + kPause)) << game.output();
    ASSERT_TRUE(game.expect(kNamePrompt)) << game.output();
    game.type("\x1b[A");
    game.type("Bob\r");
    ASSERT_TRUE(game.expect("Bob\r\n\r\n" + kSavedInCyan + kCyan + kPause)) << game.output();

    for (const std::string_view key : {"\x1b[1;5C", "\x1b[24~", "\xc3\xa9", "\x1bOP"}) {
        game.type(key);
        ASSERT_TRUE(game.expect(kChoice)) << game.output();
        game.type("6\r");
        const auto answered = game.expect(kSaved + kPause);
        ASSERT_TRUE(answered) << game.output();
        EXPECT_EQ(*answered, "6\r\n");
    }
    game.type("\x1b");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    game.type("0\r");
    ASSERT_TRUE(game.expect(kFarewell + kPause)) << game.output();
    game.type("\x1b[D");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    EXPECT_THAT(game.output(), Not(HasSubstr("Not a valid input")));
    expectTerminalRestored(game);
}

// A paste of any length is taken key by key: after 100,000 Escapes the answer typed
// behind them still answers the prompt.
TEST(TerminalConsolePty, AnswersAfterAFloodOfEscapes) {
    TempDir dir;
    startWithSavedHero(dir);
    PtySession game(dir.path());
    ASSERT_TRUE(game.started());
    ASSERT_NO_FATAL_FAILURE(reachMainMenu(game));
    game.type(std::string(100'000, '\x1b') + "6\r");
    const auto answered = game.expect(kSaved + kPause);
    ASSERT_TRUE(answered) << game.unread();
    EXPECT_EQ(*answered, "6\r\n");
    game.type("k");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    game.type("0\r");
    ASSERT_TRUE(game.expect(kFarewell + kPause)) << game.output();
    game.type("k");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

// Ctrl-Z gives the shell its settings and a fresh line; on resuming, the game's screen
// is painted again with its prompt. (A game on its own session is not really stopped by it, so the
// test sees the whole way out and back.) A plain SIGCONT paints the screen again too.
TEST(TerminalConsolePty, SuspendedAndResumedShowsThePromptAgain) {
    TempDir dir;
    startWithSavedHero(dir);
    PtySession game(dir.path());
    ASSERT_TRUE(game.started());
    ASSERT_NO_FATAL_FAILURE(reachMainMenu(game));

    game.signal(SIGTSTP);
    ASSERT_TRUE(game.expect(kReset + "\r\n")) << game.output();
    const auto repainted = game.expect(kChoice);
    ASSERT_TRUE(repainted) << game.output();
    EXPECT_THAT(*repainted, StartsWith(kClear + kMenuTitle));
    game.signal(SIGCONT);
    const auto again = game.expect(kChoice);
    ASSERT_TRUE(again) << game.output();
    EXPECT_THAT(*again, StartsWith(kClear + kMenuTitle));

    // The prompt still takes its answer.
    game.type("6\r");
    ASSERT_TRUE(game.expect(kSaved + kPause)) << game.output();
    game.signal(SIGTSTP);
    ASSERT_TRUE(game.expect(kReset + "\r\n" + kClear)) << game.output();
    ASSERT_TRUE(game.expect(kSaved + kPause)) << game.output();
    EXPECT_TRUE(inKeyMode(game));
    game.type("k");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    game.type("0\r");
    ASSERT_TRUE(game.expect(kPause)) << game.output();
    game.type("k");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    expectTerminalRestored(game);
}

// NO_COLOR keeps the colours off and everything else as it is.
TEST(TerminalConsolePty, NoColorSendsNoColour) {
    TempDir dir;
    startWithSavedHero(dir);
    PtySession game(dir.path(), {"--no-music"}, {"TERM=xterm-256color", "NO_COLOR=1"});
    ASSERT_TRUE(game.started());
    ASSERT_NO_FATAL_FAILURE(reachSavedHerosPause(game));
    game.type("k");
    const auto menu = game.expect(kMenuTitle);
    ASSERT_TRUE(menu) << game.output();
    EXPECT_EQ(*menu, "\r\n" + kClear);
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    game.type("0\r");
    ASSERT_TRUE(game.expect(kPause)) << game.output();
    game.type("k");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    EXPECT_EQ(describe(game.settings()), describe(game.settingsAtStart()));
    EXPECT_EQ(game.unread(), "\r\n" + kEraseLineAbove);
    EXPECT_THAT(game.output(), Not(HasSubstr("\x1b[0")));
}

// A terminal that knows no escapes (TERM=dumb, or no TERM at all) gets none: a clear is
// a blank line; key waits still take single keys.
class TerminalConsoleWithoutEscapes : public testing::TestWithParam<const char*> {};

TEST_P(TerminalConsoleWithoutEscapes, SendsNoEscapeByte) {
    TempDir dir;
    startWithSavedHero(dir);
    PtySession game(dir.path(), {"--no-music"}, {GetParam(), "NO_COLOR"});
    ASSERT_TRUE(game.started());
    ASSERT_NO_FATAL_FAILURE(reachSavedHerosPause(game));
    game.type("\x1b[A");
    const auto menu = game.expect(kMenuTitle);
    ASSERT_TRUE(menu) << game.output();
    EXPECT_EQ(*menu, "\r\n\r\n");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    game.type("0\r");
    ASSERT_TRUE(game.expect(kFarewell + kPause)) << game.output();
    game.type("k");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    EXPECT_EQ(game.unread(), "\r\n");
    EXPECT_EQ(describe(game.settings()), describe(game.settingsAtStart()));
    EXPECT_EQ(game.output().find('\x1b'), std::string::npos) << game.output();
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalConsoleWithoutEscapes,
                         testing::Values("TERM=dumb", "TERM"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Dumb" : "NoTerm");
                         });

struct PipedRun {
    int status = -1;
    std::string output;
};

// The game with both ends on pipes and no terminal anywhere; everything it wrote.
PipedRun runOnPipes(const TempDir& dir, const std::string& input) {
    PipedRun run;
    int toGame[2];
    int fromGame[2];
    if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) {
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(toGame[0], STDIN_FILENO);
        ::dup2(fromGame[1], STDOUT_FILENO);
        ::dup2(fromGame[1], STDERR_FILENO);
        for (const int end : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) {
            ::close(end);
        }
        if (::chdir(dir.path().c_str()) == 0) {
            ::execl(ANGELSEAL_BINARY, ANGELSEAL_BINARY, "--no-music", nullptr);
        }
        ::_exit(127);
    }
    ::close(toGame[0]);
    ::close(fromGame[1]);
    (void)!::write(toGame[1], input.data(), input.size());
    ::close(toGame[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(fromGame[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fromGame[0]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(TerminalConsolePipes, NoEscapeReachesAPipe) {
    TempDir dir;
    startWithSavedHero(dir);
    const PipedRun run = runOnPipes(dir, "0\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr(kPause));
    EXPECT_THAT(run.output, HasSubstr("Thank you for playing the game"));
    EXPECT_THAT(run.output, Not(HasSubstr("\x1b")));
}

} // namespace
