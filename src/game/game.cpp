#include "game/game.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>

#include "adventure/event.h"
#include "console/graphemes.h"
#include "console/input.h"
#include "console/input_ended.h"
#include "console/menu_text.h"
#include "console/typewriter.h"
#include "core/visible_text.h"
#include "game/startup_failure.h"
#include "game/town.h"
#include "items/name_tables.h"
#include "music/music_files.h"

namespace {

struct Paragraph {
    const char* text;
    int totalMs;
};

const Paragraph kIntro[] = {
    {"~1~ The story begins in an unknown time when Humans & Mythical species co-existed. But "
     "then the sealed demon race came from their realm and broke the Angel Seal unearthing the "
     "greatest calamity to befall on mankind. ",
     20000},
    {"~2~ The Fairies, Giants, and Elves were all wiped out in the attack, only the humans were "
     "left. ~3~ On the 6th day of the war, the Demon Lord Urizen came to finally annihilate the "
     "remaining resistance only to get stop in his tracks by the unexpected Celestials coming "
     "down to hold back the demon army.",
     40000},
    {"~4~ On the 7th day, things were still very grim, even the Celestials were dwindling in "
     "numbers, but something magical happened and a holy light came down to bestowed upon a "
     "Human and a Celestial two Godly items ( The legendary sword [ Rhyender ] and the "
     "magnificent [ Zendyr Armor ] ) With both items in hand, the chosen heroes fought back the "
     "demon army and in the last hours of the war, the heroes sacrifice themselves to seal Urizen "
     "and the demon realm back where they belong. ~5~ Now, 2000 years later. The Angel Seal has "
     "been broken again by a cult of worshippers to the Demon Lord Urizen, unleashing once again "
     "unto to this land the tremendous evil. Now more than ever, a chosen hero must step up and "
     "take up the mantle of fighting the demon army and take down Urizen once and for "
     "all..........",
     60000},
};

const char* const kFarewell = "Thank you for playing the game\n\n";
const char* const kNamePrompt = "Enter a name for the Character: ";

// A name is one line of at most this many characters (UTF-8 sequences), so that what
// standard input holds never decides how much memory a name takes.
constexpr std::size_t kMaxNameCharacters = 100;
// Room for the longest characters, and for a carriage return before the line end.
constexpr std::size_t kMaxNameBytes = 4 * kMaxNameCharacters + 1;
const char* const kNameTooLong = "That name is too long: a name has at most 100 characters.\n";

std::size_t characterCount(const std::string& text) {
    // Every byte but a UTF-8 continuation byte starts a character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Reads one line into line, keeping at most limit bytes of it: false when the line was
// longer (the rest of it is read and dropped). A last line without its line end counts;
// throws InputEnded when input ends before the line starts.
bool readBoundedLine(std::istream& in, std::size_t limit, std::string& line) {
    std::optional<InputLine> read = readInputLine(in, limit);
    if (!read) {
        throw InputEnded();
    }
    line = std::move(read->text);
    const bool whole = read->whole;
    // A name typed into a file on Windows keeps its carriage return otherwise.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return whole;
}

} // namespace

Game::Game(Console& console, MusicPlayer& music, Generator& generator, std::string saveFileName)
    : saveFileName(std::move(saveFileName)), console(console), music(music), generator(generator) {}

void Game::initGame() {
    buildWeaponNames();
    buildArmorNames();
    const SaveFile saveFile(saveFileName);
    // Refused before the lock is taken: nothing is written through another user's link.
    if (const std::string refusal = saveFile.refusalAtStart(); !refusal.empty()) {
        throw StartupFailure(refusal);
    }
    const std::string busy = saveLock.take(saveFile.lockPath());
    if (!busy.empty()) {
        throw StartupFailure(busy);
    }
    if (saveHeld) {
        saveHeld();
    }
    if (saveFile.exists()) {
        LoadResult loaded = saveFile.load();
        if (!loaded.ok()) {
            saveLock.release();
            // Too many open files says nothing about the save: it was never read.
            const std::string remedy =
                loaded.tooManyOpenFiles
                    ? "; close other programs or raise the limit on open files, then start again."
                    : "; repair or move it, then start again.";
            throw StartupFailure(loaded.error + "\nThe game did not start and left \"" +
                                     saveFileName + "\" untouched" + remedy,
                                 loaded.outOfMemory);
        }
        takeRoster(std::move(loaded.roster));
        return;
    }
    introStory();
    createNewCharacter();
    activeCharacter().rest();
    saveCharacters();
    music.stop();
}

void Game::run() {
    initGame();
    while (isPlaying()) {
        mainMenu();
    }
}

void Game::introStory() {
    music.loop(music::PimIntro, MusicPlayer::IfPlaying::TakeOver);
    console.setColour(Console::BrightCyan);
    for (const auto& paragraph : kIntro) {
        typeText(console, paragraph.text, paragraph.totalMs);
        console.out() << "\n\n" << std::flush;
    }
    console.pause();
    console.clearScreen();
}

void Game::mainMenu() {
    console.pause();
    console.clearScreen();
    console.setColour(Console::BrightWhite);
    music.loop(music::Prelude, MusicPlayer::IfPlaying::Yield);
    if (!activeCharacter().isAlive()) {
        deathBranch();
        return;
    }
    menuChoice = readChoice(console, 9, composeMainMenu());
    dispatch(menuChoice);
}

std::string Game::composeMainMenu() const {
    struct Entry {
        unsigned number;
        std::string_view label;
    };
    static constexpr Entry kEntries[] = {
        {1, "Exploring"},
        {2, "Level Up"},
        {3, "Rest"},
        {4, "Character Menu"},
        {5, "Create New Characters"},
        {6, "Save Game"},
        {7, "Load Game"},
        {8, "Select Character"},
        {0, "Quit"},
    };
    const Character& hero = characters.at(static_cast<std::size_t>(activeIndex));
    // The menu is drawn on every turn: it grows in one string, with room for a long name.
    std::string menu;
    menu.reserve(320 + hero.getName().size());
    appendTitleLine(menu, "Main Menu");
    if (hero.getExp() >= hero.getExpNext()) {
        menu += "[[ A Level Up is avaible!!! ]]\n\n";
    }
    menu += "-- Current Character: ";
    appendVisibleText(menu, hero.getName());
    menu += " (Num): ";
    appendNumber(menu, activeIndex + 1);
    menu += " / ";
    appendNumber(menu, characters.size());
    menu += " --\n\n";
    appendSeparatorLine(menu, 30, '-');
    for (const Entry& entry : kEntries) {
        appendOptionLine(menu, entry.number, entry.label);
    }
    return menu;
}

void Game::dispatch(int choice) {
    switch (choice) {
    case 1:
        travel();
        break;
    case 2:
        levelUpMenu();
        break;
    case 3:
        visitInn();
        break;
    case 4:
        characterMenu();
        break;
    case 5:
        createNewCharacter();
        saveCharacters();
        break;
    case 6:
        saveCharacters();
        break;
    case 7:
        loadCharacters();
        break;
    case 8:
        selectCharacter();
        break;
    case 0:
        quit();
        break;
    default:
        console.out() << "It fucked up, or you fucked up.\n\n";
        console.pause();
        break;
    }
}

void Game::deathBranch() {
    console.out() << "You've died.....\n\n"
                  << "Do you wish to load from your previous game?\n"
                  << "(1) Yes | (2) No \n";
    menuChoice = readChoiceFromOne(console, 2, "");
    if (menuChoice == 1) {
        loadCharacters();
        music.stop();
    } else {
        quit();
    }
}

void Game::quit() {
    console.out() << kFarewell;
    console.pause();
    playing = false;
}

void Game::travel() {
    Character& hero = activeCharacter();
    hero.incrementDistance();
    Event event(console, music, generator);
    if (event.generateEvent(hero, enemyList, bossList) == TripOutcome::GameCompleted) {
        playing = false;
    }
}

void Game::levelUpMenu() {
    Town(console).levelUpMenu(activeCharacter());
}

void Game::visitInn() {
    Town(console).visitInn(activeCharacter());
}

void Game::characterMenu() {
    Town(console).characterMenu(activeCharacter());
}

std::string Game::readName() {
    while (true) {
        console.out() << kNamePrompt << std::flush;
        std::string name;
        if (readBoundedLine(console.in(), kMaxNameBytes, name) &&
            characterCount(name) <= kMaxNameCharacters) {
            return name;
        }
        console.out() << kNameTooLong;
    }
}

void Game::createNewCharacter() {
    std::string name = readName();
    // A name that shows as nothing would be a blank in every list.
    while (Graphemes::showNothing(name)) {
        console.out() << "You're not actually entering anything!\n";
        name = readName();
    }
    // Names that show the same are the same name, however their letters were typed; the
    // hero keeps the bytes typed.
    const auto taken = [this](const std::string& candidate) {
        const std::string shown = Graphemes::composed(candidate);
        for (const auto& hero : characters) {
            if (Graphemes::composed(hero.getName()) == shown) {
                return true;
            }
        }
        return false;
    };
    while (Graphemes::showNothing(name) || taken(name)) {
        console.out() << "A Character with that name already exists or you're entering a null!\n\n";
        name = readName();
    }
    characters.emplace_back();
    activeIndex = static_cast<int>(characters.size()) - 1;
    activeCharacter().initialize(name);
    activeCharacter().rest();
    console.out() << std::endl;
}

void Game::selectCharacter() {
    console.out() << "=== Select a Character ===\n\n";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        console.out() << i << ")  " << visibleText(characters[i].getName())
                      << " - Level: " << characters[i].getLevel() << " \n";
    }
    menuChoice = readChoice(console, static_cast<int>(characters.size()) - 1, "");
    activeIndex = menuChoice;
    console.out() << visibleText(activeCharacter().getName()) << " has been selected. "
                  << std::endl;
}

void Game::saveCharacters() {
    const SaveFile saveFile(saveFileName, saveDurability);
    // Written only while this game holds the lock: never over another game's save.
    const std::string lockLost = saveLock.confirm();
    const auto failure =
        lockLost.empty() ? saveFile.save(characters) : std::optional<std::string>(lockLost);
    if (failure) {
        console.out() << "The game was NOT saved: " << *failure << "."
                      << (saveFile.holdsASave() ? " Your previous save is unchanged." : "")
                      << std::endl;
        return;
    }
    saved = true;
    console.out() << "Game has been saved succesfully." << std::endl;
}

bool Game::loadCharacters() {
    saveLock.takeBackToRead();
    if (saveAboutToBeRead) {
        saveAboutToBeRead();
    }
    LoadResult loaded = SaveFile(saveFileName).load();
    if (!loaded.ok()) {
        console.out() << loaded.error << "\n"
                      << "Nothing was loaded; the game goes on as it was." << std::endl;
        return false;
    }
    saveLock.noteSaveRead();
    takeRoster(std::move(loaded.roster));
    return true;
}

void Game::takeRoster(std::vector<Character> loaded) {
    characters = std::move(loaded);
    for (const auto& hero : characters) {
        console.out() << "Character -" << visibleText(hero.getName()) << "- loaded succesfully!\n";
    }
    // A save file edited outside the game may hold fewer heroes than before.
    if (activeIndex >= static_cast<int>(characters.size())) {
        activeIndex = 0;
    }
}
