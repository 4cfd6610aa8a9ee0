// The game as the player sees it on a terminal window: a screen model turns the bytes
// it sends into the window's rows, the keys go in one at a time, each once the game
// waits for it, and every test compares whole windows with the grid a player would see.

#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/hero_builder.h"
#include "support/player_screen.h"
#include "support/run_binary.h"
#include "support/saved_hero.h"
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
const HeroFigures kSavedHero{.statPoints = 3};

// The keys of plain text, one character each.
std::vector<std::string_view> keysOf(std::string_view text) {
    std::vector<std::string_view> keys;
    for (std::size_t at = 0; at < text.size(); ++at) {
        keys.push_back(text.substr(at, 1));
    }
    return keys;
}

bool press(PlayerScreen& screen, const std::vector<std::string_view>& keys) {
    for (const std::string_view key : keys) {
        if (!screen.press({key})) {
            return false;
        }
    }
    return true;
}

// What every menu shows for a refused answer, until a key is pressed.
constexpr std::string_view kRefused = R"(
Not a valid input.  Try again
Press any key to continue . . .
)";

// The main menu of the tests' saved hero, down to its prompt.
constexpr std::string_view kAnnsMainMenu = R"(~~~ Main Menu ~~~

-- Current Character: Ann (Num): 1 / 1 --

------------------------------

- (1) Exploring
- (2) Level Up
- (3) Rest
- (4) Character Menu
- (5) Create New Characters
- (6) Save Game
- (7) Load Game
- (8) Select Character
- (0) Quit
 - Choice:)";

// The end of the store's list at seed 1 on a window of 80 by 24, down to its prompt.
constexpr std::string_view kStoreListEnd = R"(
Zendyr Armor | Type: Legs | Lvl: 3 | Rarity: 1 | Def: 12
2:  = Buy Value: 1 =
Ringdyngir Armor | Type: Legs | Lvl: 1 | Rarity: 0 | Def: 5
3:  = Buy Value: 12 =
Long Sword | Lvl: 1 | Rarity: 1 | WepDam: 7 - 14
4:  = Buy Value: 34 =
Short Sword | Lvl: 1 | Rarity: 3 | WepDam: 26 - 53
5:  = Buy Value: 158 =
Rhyender | Lvl: 5 | Rarity: 3 | WepDam: 26 - 52
6:  = Buy Value: 45 =
Ringdyngir Armor | Type: Chest | Lvl: 4 | Rarity: 1 | Def: 10
7:  = Buy Value: 96 =
Ringdyngir Armor | Type: Legs | Lvl: 3 | Rarity: 3 | Def: 27
8:  = Buy Value: 12 =
Long Sword | Lvl: 1 | Rarity: 1 | WepDam: 6 - 12
9:  = Buy Value: 67 =
Chaos Armor | Type: Chest | Lvl: 6 | Rarity: 1 | Def: 16
10:  = Buy Value: 56 =
Elvin Armor | Type: Arms | Lvl: 5 | Rarity: 1 | Def: 13

Do you wish to buy an item?
1 (Yes) | 2 (No)

:
)";

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

// The main menu, after its refused answer and a key, and after it is answered with 6.
const std::string kMainMenuAgain = joined({"\n\n", kAnnsMainMenu, "\n"});
const std::string kMainMenuSaved = joined({"\n\n", kAnnsMainMenu, R"( 6
Game has been saved succesfully.
Press any key to continue . . .
)"});

struct RejectedCase {
    const char* what;
    // The game's seed (it decides what a trip meets).
    const char* seed;
    // From the first key prompt to the prompt under test, a key at a time.
    std::vector<std::string_view> toPrompt;
    std::vector<std::string_view> answer;
    // The window after the refused answer (the menus' own error screen by default).
    std::string_view refused;
    // The window after a key ('z'), and after the answer typed next.
    std::string_view askedAgain;
    std::vector<std::string_view> nextAnswer;
    std::string_view answered;
};

void PrintTo(const RejectedCase& rejectedCase, std::ostream* out) {
    *out << rejectedCase.what;
}

const RejectedCase kRejected[] = {
    {"MainMenuOutOfRange",
     "1",
     {"k"},
     keysOf("12\r"),
     kRefused,
     kMainMenuAgain,
     keysOf("6\r"),
     kMainMenuSaved},
    {"CharacterMenuLetters",
     "1",
     {"k", "4", "\r"},
     keysOf("ab\r"),
     kRefused,
     R"(

 - Choice:
)",
     keysOf("0\r"),
     R"(

 - Choice: 0
Press any key to continue . . .
)"},
    {"SelectionEscapeSequences",
     "1",
     {"k", "8", "\r"},
     {kUp, kF5, kEscape, "1", "\r"},
     kRefused,
     R"(

 - Choice:
)",
     keysOf("0\r"),
     R"(

 - Choice: 0
Ann has been selected.
Press any key to continue . . .
)"},
    {"LevelUpStatLetters",
     "1",
     {"k", "2", "\r"},
     keysOf("x\r"),
     R"(

- (1) Exploring
- (2) Level Up
- (3) Rest
- (4) Character Menu
- (5) Create New Characters
- (6) Save Game
- (7) Load Game
- (8) Select Character
- (0) Quit
 - Choice: 2
Not enough exp to level up.

You have statpoints you can allocate!

Pick a Stat to upgrade:
1) Strength
2) Vitality
3) Dexterity
4) Intelligence
x
Not a valid input.  Try again
Pick a Stat to upgrade:
)",
     "",
     keysOf("1\r"),
     R"(
- (3) Rest
- (4) Character Menu
- (5) Create New Characters
- (6) Save Game
- (7) Load Game
- (8) Select Character
- (0) Quit
 - Choice: 2
Not enough exp to level up.

You have statpoints you can allocate!

Pick a Stat to upgrade:
1) Strength
2) Vitality
3) Dexterity
4) Intelligence
x
Not a valid input.  Try again
Pick a Stat to upgrade:
1

Strength Increased
Press any key to continue . . .
)"},
    {"StoreIndexOutOfRange",
     "1",
     {"k", "1", "\r", "k", "1", "\r", "1", "\r"},
     keysOf("99\r"),
     kRefused,
     R"(

 - Item Index:
)",
     keysOf("-1\r"),
     kStoreListEnd},
    {"FightTargetOutOfRange",
     "2",
     {"k", "1", "\r", "k", "1", "\r"},
     keysOf("9\r"),
     kRefused,
     R"(

---- Battle Menu ----

HP: 35 / 35

1) Attack
2) Escape

 ~~~ Select which enemy:

- (0)  ~Goblin | Level: 3 | Hp: 27 / 27 | Damage: 3 - 6 | Defence: 1 | Accuracy:
1

- (1)  ~Goblin | Level: 2 | Hp: 11 / 11 | Damage: 2 - 4 | Defence: 4 | Accuracy:
5

- (2)  ~Goblin | Level: 3 | Hp: 23 / 23 | Damage: 3 - 6 | Defence: 7 | Accuracy:
1

- (3)  ~Goblin | Level: 1 | Hp: 2 / 2 | Damage: 1 - 2 | Defence: 1 | Accuracy: 1

 - Choice:
)",
     keysOf("3\r"),
     R"(
 ~~~ Select which enemy:

- (0)  ~Goblin | Level: 3 | Hp: 27 / 27 | Damage: 3 - 6 | Defence: 1 | Accuracy:
1

- (1)  ~Goblin | Level: 2 | Hp: 11 / 11 | Damage: 2 - 4 | Defence: 4 | Accuracy:
5

- (2)  ~Goblin | Level: 3 | Hp: 23 / 23 | Damage: 3 - 6 | Defence: 7 | Accuracy:
1

- (3)  ~Goblin | Level: 1 | Hp: 2 / 2 | Damage: 1 - 2 | Defence: 1 | Accuracy: 1

 - Choice: 3
Yoshaaa!
You've succesfully hit the enemy!
Damage dealt: 6!

Enemy has been defeated!

Exp Gained: 100
Gold Gained: 1

Press any key to continue . . .
)"},
};

class RejectedAnswer : public testing::TestWithParam<RejectedCase> {};

// A refused answer: the error stays until the player presses a key, then the prompt is
// back, and the next answer typed after that key is the one the game takes.
TEST_P(RejectedAnswer, WaitsForAKeyAndLosesNothingAfterIt) {
    const RejectedCase& rejected = GetParam();
    TempDir dir;
    startWithSavedHero(dir, kSavedHero);
    PlayerScreen screen(dir.path(), 24, 80, {"--no-music", "--seed", rejected.seed});
    ASSERT_TRUE(screen.settle()) << screen.game().output();
    ASSERT_TRUE(press(screen, rejected.toPrompt)) << screen.game().output();
    ASSERT_TRUE(press(screen, rejected.answer)) << screen.game().output();
    EXPECT_TRUE(screen.shows(rejected.refused));
    if (!rejected.askedAgain.empty()) {
        ASSERT_TRUE(screen.press({"z"}));
        EXPECT_TRUE(screen.shows(rejected.askedAgain));
    }
    ASSERT_TRUE(press(screen, rejected.nextAnswer)) << screen.game().output();
    EXPECT_TRUE(screen.shows(rejected.answered));
}

INSTANTIATE_TEST_SUITE_P(Prompts, RejectedAnswer, testing::ValuesIn(kRejected),
                         [](const testing::TestParamInfo<RejectedCase>& info) {
                             return std::string(info.param.what);
                         });

struct IntroCase {
    const char* what;
    unsigned short rows;
    unsigned short columns;
    // The window when the intro has ended: its words broken between words.
    std::string_view introEnd;
    // Played with --record, which changes nothing on the screen.
    bool recorded = false;
};

void PrintTo(const IntroCase& introCase, std::ostream* out) {
    *out << introCase.what;
}

constexpr std::string_view kIntroAt60 = R"(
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
)";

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
    {"Window60x30", 30, 60, kIntroAt60},
    {"Window60x30Recorded", 30, 60, kIntroAt60, true},
};

class FirstRun : public testing::TestWithParam<IntroCase> {};

// One key hurries the intro and takes the player past its pause to the name prompt;
// the name typed straight after it is the hero's whole name.
TEST_P(FirstRun, OneKeyFromTheIntroToTheName) {
    const IntroCase& window = GetParam();
    TempDir dir;
    std::vector<std::string> arguments = {"--no-music"};
    if (window.recorded) {
        arguments.insert(arguments.end(), {"--record", dir.file("first.replay")});
    }
    PlayerScreen screen(dir.path(), window.rows, window.columns, arguments);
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

namespace {

enum class Waiting { ForAKey, ForALine, TypingText };

struct SuspendCase {
    const char* what;
    // Run by a parent in the game's own process group (as make or a script runs it),
    // or by the shell itself.
    bool underAParent;
    Waiting moment;
};

void PrintTo(const SuspendCase& suspendCase, std::ostream* out) {
    *out << suspendCase.what;
}

const SuspendCase kSuspensions[] = {
    {"DirectlyAtAKeyWait", false, Waiting::ForAKey},
    {"DirectlyAtALinePrompt", false, Waiting::ForALine},
    {"DirectlyWhileTyping", false, Waiting::TypingText},
    {"UnderAParentAtAKeyWait", true, Waiting::ForAKey},
    {"UnderAParentAtALinePrompt", true, Waiting::ForALine},
    {"UnderAParentWhileTyping", true, Waiting::TypingText},
};

// The processes of a process group (the job), with their state letter.
struct JobProcess {
    pid_t pid;
    char state;
};

std::vector<JobProcess> processesOf(pid_t group) {
    std::vector<JobProcess> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t nameEnd = line.rfind(')');
        if (nameEnd == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(nameEnd + 1));
        char state = 0;
        pid_t parent = 0;
        pid_t processGroup = 0;
        fields >> state >> parent >> processGroup;
        if (processGroup == group) {
            found.push_back({static_cast<pid_t>(std::stol(name)), state});
        }
    }
    return found;
}

// All processes of the job stopped (or the job gone).
bool allStopped(pid_t group) {
    const auto processes = processesOf(group);
    return std::all_of(processes.begin(), processes.end(),
                       [](const JobProcess& process) { return process.state == 'T'; });
}

// The system call a sleeping process is in, with its first and third arguments.
struct SystemCall {
    long number = -1;
    unsigned long long first = 0;
    unsigned long long third = 0;
};

SystemCall callOf(pid_t pid) {
    std::ifstream text("/proc/" + std::to_string(pid) + "/syscall");
    SystemCall call;
    unsigned long long second = 0;
    text >> call.number >> std::hex >> call.first >> second >> call.third;
    return text ? call : SystemCall{};
}

bool writesToTheTerminal(const SystemCall& call) {
    return call.number == SYS_write && call.first == STDOUT_FILENO;
}

// Sleeps until a key comes: a read of standard input, or a poll without a time limit.
bool waitsForAKey(const SystemCall& call) {
    const auto limit = static_cast<int>(static_cast<unsigned>(call.third & 0xFFFFFFFFU));
    return (call.number == SYS_read && call.first == STDIN_FILENO) ||
           (call.number == SYS_poll && limit == -1) ||
           (call.number == SYS_ppoll && call.third == 0);
}

// Waits until a process of the job sleeps in a call of that kind; false at the deadline.
template <typename Kind> bool awaitCall(pid_t group, Kind kind) {
    const auto until = PtySession::Clock::now() + PtySession::kDeadline;
    while (PtySession::Clock::now() < until) {
        for (const JobProcess& process : processesOf(group)) {
            if (process.state == 'S' && kind(callOf(process.pid))) {
                return true;
            }
        }
        ::usleep(1000);
    }
    return false;
}

// A signal sent to a process of the job and not yet taken by it.
bool pendingIn(pid_t group, int signalNumber) {
    for (const JobProcess& process : processesOf(group)) {
        if (PtySession::signalPending(process.pid, signalNumber)) {
            return true;
        }
    }
    return false;
}

void say(std::string_view text) {
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

// A shell's job control, done by hand so that it happens in the order that matters: the
// game runs as a job, in a process group of its own that has the terminal (alone, or
// under a parent that waits for it, as make does). The test gives the commands:
// 'z': the shell takes the terminal back, stops the job (as a shell does when make stops
//      at once and the game's own handler runs later) and puts its own settings back;
// 'f': fg: it gives the terminal to the job and wakes it;
// 'F': fg, with the shell setting its own settings after the job goes on, the moment the
//      game has just set its own (its screen, painted again, is held back until then);
// 'b': bg: it wakes the job and keeps the terminal;
// 'm': the shell sets its own settings while the job has the terminal;
// 'r': the window is resized (and the job has taken the signal that says so);
// 'n': the window narrows to 30 columns (a stopped job is not told: the shell is);
// 'w': it says "[waiting]" once the job waits for a key;
// 'e': it waits for the job's end.
int jobShell(int commands, bool underAParent, char* const words[]) {
    ::signal(SIGTTOU, SIG_IGN);
    struct termios shellSettings {};
    ::tcgetattr(STDIN_FILENO, &shellSettings);
    const pid_t job = ::fork();
    if (job == 0) {
        ::setpgid(0, 0);
        ::signal(SIGTTOU, SIG_DFL);
        ::close(commands);
        if (underAParent) {
            ::execl("/bin/sh", "sh", "-c", "\"$@\"; exit $?", "sh", words[0], words[1], nullptr);
        } else {
            ::execv(words[0], words);
        }
        ::_exit(127);
    }
    ::setpgid(job, job);
    ::tcsetpgrp(STDIN_FILENO, job);
    char command = 0;
    while (::read(commands, &command, 1) == 1 && command != 'e') {
        if (command == 'z') {
            ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
            ::kill(-job, SIGTSTP);
            const auto until = PtySession::Clock::now() + PtySession::kDeadline;
            while (!allStopped(job) && PtySession::Clock::now() < until) {
                ::usleep(1000);
            }
            ::tcsetattr(STDIN_FILENO, TCSANOW, &shellSettings);
            say("[stopped]\r\n");
        } else if (command == 'f') {
            ::tcsetpgrp(STDIN_FILENO, job);
            ::kill(-job, SIGCONT);
        } else if (command == 'F') {
            ::tcflow(STDIN_FILENO, TCOOFF);
            ::tcsetpgrp(STDIN_FILENO, job);
            ::kill(-job, SIGCONT);
            awaitCall(job, writesToTheTerminal);
            ::tcsetattr(STDIN_FILENO, TCSANOW, &shellSettings);
            ::tcflow(STDIN_FILENO, TCOON);
        } else if (command == 'b') {
            ::kill(-job, SIGCONT);
        } else if (command == 'm') {
            ::tcsetattr(STDIN_FILENO, TCSANOW, &shellSettings);
        } else if (command == 'r') {
            struct winsize window {};
            ::ioctl(STDIN_FILENO, TIOCGWINSZ, &window);
            window.ws_col = static_cast<unsigned short>(window.ws_col == 80 ? 100 : 80);
            ::ioctl(STDIN_FILENO, TIOCSWINSZ, &window);
            const auto until = PtySession::Clock::now() + PtySession::kDeadline;
            while (pendingIn(job, SIGWINCH) && PtySession::Clock::now() < until) {
                ::usleep(1000);
            }
        } else if (command == 'n') {
            struct winsize window {};
            ::ioctl(STDIN_FILENO, TIOCGWINSZ, &window);
            window.ws_col = 30;
            ::ioctl(STDIN_FILENO, TIOCSWINSZ, &window);
        } else if (command == 'w') {
            say(awaitCall(job, waitsForAKey) ? "[waiting]\r\n" : "[not waiting]\r\n");
        }
    }
    int status = 0;
    ::waitpid(job, &status, 0);
    say("[ended " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "]\r\n");
    return 0;
}

// The game under the test's own shell, and the shell's command line.
class JobUnderShell {
public:
    JobUnderShell(const TempDir& dir, bool underAParent) {
        if (::pipe(commands) != 0) {
            return;
        }
        PtyStart start{24,
                       80,
                       {},
                       [this, underAParent](char* const words[]) {
                           ::close(commands[1]);
                           return jobShell(commands[0], underAParent, words);
                       },
                       {}};
        session.emplace(dir.path(), std::vector<std::string>{"--no-music"},
                        PtySession::playerTerminal(), start);
        ::close(commands[0]);
        commands[0] = -1;
    }
    ~JobUnderShell() {
        for (const int end : commands) {
            if (end >= 0) {
                ::close(end);
            }
        }
    }
    JobUnderShell(const JobUnderShell&) = delete;
    JobUnderShell& operator=(const JobUnderShell&) = delete;

    PtySession& game() { return *session; }
    void shell(std::string_view commandKeys) {
        (void)!::write(commands[1], commandKeys.data(), commandKeys.size());
    }
    // Ends the game from the main menu's prompt; the shell's word on the job's status.
    testing::AssertionResult quitFromTheMenu() {
        game().type("0\r");
        if (!game().expect("Thank you for playing the game")) {
            return testing::AssertionFailure() << "no farewell:\n" << game().output();
        }
        game().type("k");
        shell("e");
        if (!game().expect("[ended 0]") || game().waitForExit() != 0) {
            return testing::AssertionFailure() << "no end:\n" << game().output();
        }
        return testing::AssertionSuccess();
    }

private:
    int commands[2] = {-1, -1};
    std::optional<PtySession> session;
};

bool inKeyMode(const termios& settings) {
    return (settings.c_lflag & (ICANON | ECHO)) == 0;
}

class Suspended : public testing::TestWithParam<SuspendCase> {};

// Ctrl-Z, then fg: the game goes on where it was and takes the player's keys.
TEST_P(Suspended, GoesOnAfterFg) {
    const SuspendCase& suspension = GetParam();
    TempDir dir;
    if (suspension.moment != Waiting::TypingText) {
        startWithSavedHero(dir, kSavedHero);
    }
    JobUnderShell job(dir, suspension.underAParent);
    PtySession& game = job.game();
    ASSERT_TRUE(game.started());
    const std::string choice = " - Choice: ";
    switch (suspension.moment) {
    case Waiting::ForAKey:
        ASSERT_TRUE(game.expect(std::string(kPause))) << game.output();
        break;
    case Waiting::ForALine:
        ASSERT_TRUE(game.expect(std::string(kPause))) << game.output();
        game.type("k");
        ASSERT_TRUE(game.expect(choice)) << game.output();
        break;
    case Waiting::TypingText:
        ASSERT_TRUE(game.expect("~1~ The")) << game.output();
        break;
    }
    job.shell("z");
    ASSERT_TRUE(game.expect("[stopped]")) << game.output();
    // fg: the game paints its screen again.
    job.shell("f");
    ASSERT_TRUE(game.expect("\x1b[H\x1b[2J")) << game.output();
    switch (suspension.moment) {
    case Waiting::ForAKey:
        game.type("k");
        ASSERT_TRUE(game.expect(choice)) << game.output();
        break;
    case Waiting::ForALine:
        break;
    case Waiting::TypingText:
        game.type("q");
        ASSERT_TRUE(game.expect("Enter a name for the Character: ")) << game.output();
        game.type("Bob\r");
        ASSERT_TRUE(game.expect(std::string(kPause))) << game.output();
        game.type("k");
        ASSERT_TRUE(game.expect(choice)) << game.output();
        break;
    }
    EXPECT_TRUE(job.quitFromTheMenu());
}

INSTANTIATE_TEST_SUITE_P(Ways, Suspended, testing::ValuesIn(kSuspensions),
                         [](const testing::TestParamInfo<SuspendCase>& info) {
                             return std::string(info.param.what);
                         });

constexpr std::string_view kChoice = " - Choice: ";
constexpr std::string_view kSaved = "Game has been saved succesfully.\r\n";
constexpr std::string_view kClear = "\x1b[H\x1b[2J";

class SuspendedTwentyTimes : public testing::TestWithParam<Waiting> {};

// Twenty rounds of Ctrl-Z and fg, the shell setting its own settings just after the game
// goes on: every time, the game waits in its own (no line mode, no echo), one key passes
// the wait, and a digit typed before the stop is its answer, neither lost nor doubled.
TEST_P(SuspendedTwentyTimes, WaitsInTheGamesOwnSettings) {
    const bool atALine = GetParam() == Waiting::ForALine;
    TempDir dir;
    startWithSavedHero(dir, kSavedHero);
    JobUnderShell job(dir, false);
    PtySession& game = job.game();
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.expect(kPause)) << game.output();
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (atALine) {
            game.type("k");
            ASSERT_TRUE(game.expect(kChoice)) << game.output();
            game.type("6");
            ASSERT_TRUE(game.expect("6")) << game.output();
        }
        job.shell("z");
        ASSERT_TRUE(game.expect("[stopped]")) << game.output();
        job.shell("F");
        ASSERT_TRUE(game.expect(kClear)) << game.output();
        ASSERT_TRUE(game.expect(atALine ? std::string(kChoice) + "6" : std::string(kPause)))
            << game.output();
        job.shell("w");
        const auto between = game.expect("[waiting]");
        ASSERT_TRUE(between) << game.output();
        EXPECT_EQ(*between, "");
        ASSERT_TRUE(inKeyMode(game.settings())) << std::hex << game.settings().c_lflag;
        if (atALine) {
            game.type("\r");
            ASSERT_TRUE(game.expect(std::string(kSaved) + std::string(kPause))) << game.output();
        } else {
            game.type("k");
            ASSERT_TRUE(game.expect(kChoice)) << game.output();
            game.type("6\r");
            ASSERT_TRUE(game.expect(std::string(kSaved) + std::string(kPause))) << game.output();
        }
    }
    game.type("k");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    EXPECT_TRUE(job.quitFromTheMenu());
}

INSTANTIATE_TEST_SUITE_P(Waits, SuspendedTwentyTimes,
                         testing::Values(Waiting::ForAKey, Waiting::ForALine),
                         [](const testing::TestParamInfo<Waiting>& info) {
                             return std::string(info.param == Waiting::ForAKey ? "AtAKeyWait"
                                                                               : "AtALinePrompt");
                         });

// A window narrowed while the game was stopped: the screen painted again on fg fits it.
TEST(SuspendedAndNarrowed, PaintsItsScreenAgainAtTheNewWidth) {
    TempDir dir;
    startWithSavedHero(dir);
    JobUnderShell job(dir, false);
    PtySession& game = job.game();
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.expect(kPause)) << game.output();
    game.type("k");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    job.shell("z");
    ASSERT_TRUE(game.expect("[stopped]")) << game.output();
    job.shell("nf");
    ASSERT_TRUE(game.expect(kClear)) << game.output();
    const auto painted = game.expect(kChoice);
    ASSERT_TRUE(painted) << game.output();
    EXPECT_NE(painted->find("Main Menu"), std::string::npos) << *painted;
    std::string_view lines = *painted;
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find("\r\n"), lines.size());
        EXPECT_LE(end, 30U) << lines.substr(0, end);
        lines.remove_prefix(std::min(end + 2, lines.size()));
    }
    EXPECT_TRUE(job.quitFromTheMenu());
}

// Continued in the background (bg), the game leaves the terminal as the shell has it
// and takes its own settings only once it is brought back.
TEST(SuspendedThenBackground, LeavesTheTerminalToTheShellUntilFg) {
    TempDir dir;
    startWithSavedHero(dir, kSavedHero);
    JobUnderShell job(dir, true);
    PtySession& game = job.game();
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.expect(kPause)) << game.output();
    job.shell("z");
    ASSERT_TRUE(game.expect("[stopped]")) << game.output();
    job.shell("bw");
    ASSERT_TRUE(game.expect("[waiting]")) << game.output();
    EXPECT_FALSE(inKeyMode(game.settings()));
    job.shell("Fw");
    ASSERT_TRUE(game.expect("[waiting]")) << game.output();
    EXPECT_TRUE(inKeyMode(game.settings()));
    game.type("k");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    EXPECT_TRUE(job.quitFromTheMenu());
}

// Settings changed under a waiting game are its own again once its window is resized.
TEST(Resized, WaitsInTheGamesOwnSettingsAgain) {
    TempDir dir;
    startWithSavedHero(dir, kSavedHero);
    JobUnderShell job(dir, false);
    PtySession& game = job.game();
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.expect(kPause)) << game.output();
    job.shell("w");
    ASSERT_TRUE(game.expect("[waiting]")) << game.output();
    job.shell("m");
    job.shell("rw");
    ASSERT_TRUE(game.expect("[waiting]")) << game.output();
    EXPECT_TRUE(inKeyMode(game.settings()));
    game.type("k");
    ASSERT_TRUE(game.expect(kChoice)) << game.output();
    EXPECT_TRUE(job.quitFromTheMenu());
}

} // namespace

namespace {

// A screen taller than the window: its top has scrolled into the terminal's scrollback,
// where the player can scroll back to it (nothing since the clear is out of reach).
TEST(TallScreens, TheCharacterSheetsTopIsInTheScrollback) {
    TempDir dir;
    startWithSavedHero(dir, kSavedHero);
    PlayerScreen screen(dir.path(), 24, 80);
    ASSERT_TRUE(screen.settle()) << screen.game().output();
    ASSERT_TRUE(press(screen, {"k", "4", "\r", "k", "1", "\r"})) << screen.game().output();
    EXPECT_TRUE(screen.scrolledOff(R"(
= Character Sheet =
- Name: Ann
- Level: 1
- Current Exp: 0
- Exp til the next level: 100
)"));
    EXPECT_TRUE(screen.shows(R"(
- Stat Points: 3

- Strength: 5
- Vitality: 10
- Dexterity: 6
- Intelligence: 5

- HP: 35/35
- Stamina: 14/14
= Damage: 6( +0 ) - 8( +0 )
- Defence: 13 ( +0 )
- Accuracy: 8
- Luck: 5

- Distance: 0
- Gold: 100

- Weapon: Empty - Lvl: 0 = Dam: 0 - 0
- Head Armor: Empty - Lvl: 0 - Def: 0
- Chest Armor: Empty - Lvl: 0 - Def: 0
- Arms Armor: Empty - Lvl: 0 - Def: 0
- Legs Armor: Empty - Lvl: 0 - Def: 0

Press any key to continue . . .
)"));
}

TEST(TallScreens, TheStoreListsTopIsInTheScrollback) {
    TempDir dir;
    startWithSavedHero(dir, kSavedHero);
    PlayerScreen screen(dir.path(), 24, 80, {"--no-music", "--seed", "1"});
    ASSERT_TRUE(screen.settle()) << screen.game().output();
    ASSERT_TRUE(press(screen, {"k", "1", "\r", "k", "1", "\r"})) << screen.game().output();
    EXPECT_TRUE(screen.scrolledOff(R"(
---- Gregor's Store ----

Gold: 100

1) Buy an Item
2) Sell an Item
3) Leave

 - Choice: 1
---- Gregor's Store ----

Gold: 100

0:  = Buy Value: 65 =
Short Sword | Lvl: 2 | Rarity: 3 | WepDam: 24 - 48
1:  = Buy Value: 34 =
)"));
    EXPECT_TRUE(screen.shows(kStoreListEnd));
}

} // namespace

namespace {

// At the name prompt only text becomes part of the name: arrows, Escape, function keys
// and Tab do not, and Left, Home, End and Backspace edit it.
TEST(NamePrompt, OnlyTextEntersTheName) {
    TempDir dir;
    PlayerScreen screen(dir.path(), 24, 80);
    ASSERT_TRUE(screen.game().expect("~1~ The story")) << screen.game().output();
    ASSERT_TRUE(screen.press({"q"}));
    ASSERT_TRUE(press(
        screen, {"A", kLeft, "B", kEscape, kF1, kUp, kF5, "\t", kHome, "C", kEnd, "D", kBackspace}))
        << screen.game().output();
    EXPECT_TRUE(screen.shows(R"(
Enter a name for the Character: CBA
)"));
    ASSERT_TRUE(screen.press({"\r"}));
    EXPECT_TRUE(screen.shows(R"(
Enter a name for the Character: CBA

Game has been saved succesfully.
Press any key to continue . . .
)"));
    EXPECT_EQ(readWholeFile(dir.file("characters.txt")).substr(0, 4), "CBA ");
}

} // namespace

namespace {

// Enter alone at a menu's prompt is no answer: the prompt stays where it is, and the
// answer typed after it is taken as it is.
TEST(EmptyEnter, LeavesTheMenusPromptWhereItIs) {
    TempDir dir;
    startWithSavedHero(dir, kSavedHero);
    PlayerScreen screen(dir.path(), 24, 80);
    ASSERT_TRUE(screen.settle()) << screen.game().output();
    ASSERT_TRUE(screen.press({"k"})) << screen.game().output();
    const std::string kMenu = joined({"\n", kAnnsMainMenu, "\n"});
    ASSERT_TRUE(screen.shows(kMenu));
    ASSERT_TRUE(screen.press({"\r", "\r", "\r"})) << screen.game().output();
    EXPECT_TRUE(screen.shows(kMenu));
    ASSERT_TRUE(screen.typeText("6\r")) << screen.game().output();
    EXPECT_TRUE(screen.endsWith(R"(
- (0) Quit
 - Choice: 6

Game has been saved succesfully.
Press any key to continue . . .
)"));
}

// An empty Enter, then the game resumed (fg): the screen painted again keeps the prompt
// where it was, and the answer typed next shows after it.
TEST(EmptyEnter, ThePromptStaysWhereItIsWhenTheGameResumes) {
    TempDir dir;
    startWithSavedHero(dir, kSavedHero);
    PlayerScreen screen(dir.path(), 24, 80);
    ASSERT_TRUE(screen.settle()) << screen.game().output();
    ASSERT_TRUE(screen.press({"k", "\r"})) << screen.game().output();
    screen.game().deliver(SIGCONT);
    ASSERT_TRUE(screen.settle()) << screen.game().output();
    ASSERT_TRUE(screen.typeText("6")) << screen.game().output();
    EXPECT_TRUE(screen.endsWith(R"(
- (0) Quit
 - Choice: 6
)"));
}

// Where the game answers an empty line, its answer starts on a line of its own.
TEST(EmptyEnter, TheNamePromptsAnswerHasALineOfItsOwn) {
    TempDir dir;
    PlayerScreen screen(dir.path(), 24, 80);
    ASSERT_TRUE(screen.game().expect("~1~ The story")) << screen.game().output();
    ASSERT_TRUE(screen.press({"q", "\r"})) << screen.game().output();
    EXPECT_TRUE(screen.shows(R"(
Enter a name for the Character:
You're not actually entering anything!
Enter a name for the Character:
)"));
}

} // namespace

namespace {

struct NameEditCase {
    const char* what;
    unsigned short columns;
    std::vector<std::string_view> keys;
    // The end of the window before Enter, and the name saved after it.
    std::string_view shown;
    std::string_view saved;
};

void PrintTo(const NameEditCase& nameCase, std::ostream* out) {
    *out << nameCase.what;
}

const NameEditCase kNameEdits[] = {
    {"WideAndCombiningCharacters",
     80,
     {"Z", "o", "e", "\xcc\x88", "日", "本", "語", kLeft, kLeft, kBackspace},
     "Enter a name for the Character: Zoe\xcc\x88本語",
     "Zoe\xcc\x88本語"},
    {"WideCharactersBackspacedFromTheEnd",
     80,
     {"Z", "o", "e", "\xcc\x88", "日", "本", "語", kBackspace, kBackspace},
     "Enter a name for the Character: Zoe\xcc\x88日",
     "Zoe\xcc\x88日"},
    {"PastTheWindowsEdge",
     40,
     {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",   "k",
      "l", "m", "n", "o", "p", "q", "r", "s", "t", kHome, "X"},
     R"(
Enter a name for the Character: Xabcdefg
hijklmnopqrst
)",
     "Xabcdefghijklmnopqrst"},
};

class NameEditing : public testing::TestWithParam<NameEditCase> {};

// A first game on a window `columns` wide, past its intro, at the name prompt.
class AtTheNamePrompt {
public:
    explicit AtTheNamePrompt(unsigned short columns) : screen(dir.path(), 24, columns) {}
    testing::AssertionResult reached() {
        if (!screen.game().expect("~1~ The story") || !screen.press({"q"})) {
            return testing::AssertionFailure() << screen.game().output();
        }
        return testing::AssertionSuccess();
    }
    // Enter, and the saved name.
    testing::AssertionResult saves(std::string_view name) {
        if (!screen.press({"\r"})) {
            return testing::AssertionFailure() << screen.game().output();
        }
        const std::string save = readWholeFile(dir.file("characters.txt"));
        if (save.substr(0, name.size() + 1) != std::string(name) + " ") {
            return testing::AssertionFailure() << "the save begins " << save.substr(0, 40);
        }
        return testing::AssertionSuccess();
    }

    TempDir dir;
    PlayerScreen screen;
};

// What the name prompt shows while a name is edited is the name that is saved.
TEST_P(NameEditing, ShowsTheNameThatIsSaved) {
    const NameEditCase& edit = GetParam();
    AtTheNamePrompt game(edit.columns);
    ASSERT_TRUE(game.reached());
    ASSERT_TRUE(press(game.screen, edit.keys)) << game.screen.game().output();
    EXPECT_TRUE(game.screen.endsWith(edit.shown));
    EXPECT_TRUE(game.saves(edit.saved));
}

INSTANTIATE_TEST_SUITE_P(Names, NameEditing, testing::ValuesIn(kNameEdits),
                         [](const testing::TestParamInfo<NameEditCase>& info) {
                             return std::string(info.param.what);
                         });

// After a resize the screen painted again breaks between words at the new width, as a
// first drawing at that width does (a window xterm narrowed, with "1" typed at the main
// menu).
TEST(TerminalScreen, ARepaintAfterAResizeBreaksWordsAsAFirstDrawingWould) {
    for (const unsigned short columns : {21, 31, 41}) {
        SCOPED_TRACE(columns);
        TempDir firstDir;
        startWithSavedHero(firstDir, kSavedHero);
        PlayerScreen first(firstDir.path(), 24, columns);
        ASSERT_TRUE(first.settle());
        ASSERT_TRUE(first.press({"k", "1"})) << first.game().output();

        TempDir resizedDir;
        startWithSavedHero(resizedDir, kSavedHero);
        PlayerScreen resized(resizedDir.path(), 24, 80);
        ASSERT_TRUE(resized.settle());
        ASSERT_TRUE(resized.press({"k", "1"})) << resized.game().output();
        ASSERT_TRUE(resized.resize(columns)) << resized.game().output();
        EXPECT_EQ(resized.rows(), first.rows());
    }
}

struct ResizeCase {
    const char* what;
    unsigned short columnsBefore;
    unsigned short columnsAfter;
    // The window's end after the resize, and after Home and X.
    std::string_view resized;
    std::string_view edited;
};

void PrintTo(const ResizeCase& resizeCase, std::ostream* out) {
    *out << resizeCase.what;
}

const ResizeCase kResizes[] = {
    {"Wider", 40, 60, "Enter a name for the Character: abcdefghijklmnopqrst",
     "Enter a name for the Character: Xabcdefghijklmnopqrst"},
    {"Narrower", 60, 30, R"(
Enter a name for the
Character: abcdefghijklmnopqrs
t
)",
     R"(
Enter a name for the
Character: Xabcdefghijklmnopqr
st
)"},
};

class NameEditedWhileResized : public testing::TestWithParam<ResizeCase> {};

// A name being typed when the window's width changes is drawn again after its prompt at
// the new width, and edits go on from there.
TEST_P(NameEditedWhileResized, ShowsTheNameThatIsSaved) {
    const ResizeCase& resize = GetParam();
    AtTheNamePrompt game(resize.columnsBefore);
    ASSERT_TRUE(game.reached());
    PlayerScreen& screen = game.screen;
    ASSERT_TRUE(screen.typeText("abcdefghijklmnopqrst")) << screen.game().output();
    ASSERT_TRUE(screen.resize(resize.columnsAfter)) << screen.game().output();
    EXPECT_TRUE(screen.endsWith(resize.resized));
    ASSERT_TRUE(screen.press({kHome, "X"}));
    EXPECT_TRUE(screen.endsWith(resize.edited));
    EXPECT_TRUE(game.saves("Xabcdefghijklmnopqrst"));
}

INSTANTIATE_TEST_SUITE_P(Widths, NameEditedWhileResized, testing::ValuesIn(kResizes),
                         [](const testing::TestParamInfo<ResizeCase>& info) {
                             return std::string(info.param.what);
                         });

} // namespace

namespace {

// Every text breaks between words at the window's edge, typed or not: the store's
// greeting at 80 columns keeps "exquisitions" whole.
TEST(WholeWords, TheStoresGreetingBreaksBetweenWords) {
    TempDir dir;
    startWithSavedHero(dir, kSavedHero);
    PlayerScreen screen(dir.path(), 24, 80, {"--no-music", "--seed", "1"});
    ASSERT_TRUE(screen.settle()) << screen.game().output();
    ASSERT_TRUE(press(screen, {"k", "1", "\r"})) << screen.game().output();
    EXPECT_TRUE(screen.shows(R"(
How curious.........
You found a store front in the outskirts on your way to the Demon layer.


Oi there fellow traveller, the name's Gregor.
This here be me shope of various Artifacts and Weapons I've found on my
exquisitions

So, what brings you here? Come from the capital to slay monsters, ya be willing
to bring into my little establishment-
-some of your well earned dimemarunes?

Or ye more willing to shave off some of that overhaul ye got back there!
*Gregor then proceeds to have a hearty laugh, almost gnome like

Press any key to continue . . .
)"));
}

} // namespace

namespace {

// The program's own last words on standard error break between words too: a save it
// cannot load names its file whole.
TEST(WholeWords, AStartRefusedForItsSaveIsSaidInWholeWords) {
    TempDir dir;
    writeWholeFile(dir.file("characters.txt"), "not a save\n");
    PlayerScreen screen(dir.path(), 24, 80);
    ASSERT_TRUE(screen.game().expect("then start again.")) << screen.game().output();
    EXPECT_TRUE(screen.shows(R"(

The save file "characters.txt" is damaged at line 1: expected the hero's
distance travelled (a whole number).
The game did not start and left "characters.txt" untouched; repair or move it,
then start again.
)"));
}

// The words of a text, whatever lines and blanks are between them.
std::vector<std::string> wordsOf(std::string_view text) {
    std::istringstream stream{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// --help on a narrow window breaks between words, its lines none wider than the window,
// and says the same words as on a pipe.
TEST(TerminalScreen, HelpBreaksBetweenWordsAtTheWindowsWidth) {
    TempDir dir;
    const BinaryRun piped = runGame(dir, "", "--help");
    ASSERT_EQ(piped.status, 0);
    for (const unsigned short columns : {30, 40, 80}) {
        SCOPED_TRACE(columns);
        PtySession session(dir.path(), {"--help"}, PtySession::playerTerminal(),
                           PtySession::Start{24, columns, {}, {}, {}});
        ASSERT_EQ(session.waitForExit(), 0);
        // Tall enough that no row scrolls away.
        ScreenModel screen(200, columns);
        screen.feed(session.output());
        std::string rows;
        for (const std::string& row : screen.visible()) {
            rows += row + "\n";
        }
        EXPECT_EQ(wordsOf(rows), wordsOf(piped.out)) << rows;
    }
}

} // namespace
