#include "game/game.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "adventure/event.h"
#include "console/graphemes.h"
#include "game/startup_failure.h"
#include "game/town.h"
#include "items/name_tables.h"
#include "music/music_files.h"
#include "screens/presenter_for.h"
#include "screens/standard_text.h"

namespace {

// A name is one line of at most this many characters (UTF-8 sequences), so that what
// standard input holds never decides how much memory a name takes.
constexpr std::size_t kMaxNameCharacters = 100;
// Room for the longest characters, and for a carriage return before the line end.
constexpr std::size_t kMaxNameBytes = 4 * kMaxNameCharacters + 1;

std::size_t characterCount(const std::string& text) {
    // Every byte but a UTF-8 continuation byte starts a character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

Game::Game(Console& console, MusicPlayer& music, Generator& generator, SaveStore& store)
    : ownPresenter(presenterFor(console)), presenter(*ownPresenter), music(music),
      generator(generator), store(store) {}

void Game::initGame() {
    buildWeaponNames();
    buildArmorNames();
    if (const std::string refusal = store.hold(); !refusal.empty()) {
        throw StartupFailure(refusal);
    }
    if (saveHeld) {
        saveHeld();
    }
    if (store.exists()) {
        LoadResult loaded = store.load();
        if (!loaded.ok()) {
            store.release();
            // Too many open files says nothing about the save: it was never read.
            const std::string remedy =
                loaded.tooManyOpenFiles
                    ? "; close other programs or raise the limit on open files, then start again."
                    : "; repair or move it, then start again.";
            throw StartupFailure(loaded.error + "\nThe game did not start and left \"" +
                                     store.name() + "\" untouched" + remedy,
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
    presenter.colour(TextColour::Story);
    presenter.show(IntroStory{});
    presenter.waitForKey();
    presenter.clear();
}

// The main menu, one entry a row: its lines, the numbers it takes and what each does.
struct Game::MenuEntry {
    int number;
    std::string_view label;
    // What a screen reader says: the whole menu must be heard in a few seconds.
    std::string_view spokenLabel;
    void (Game::*action)();
};

const Game::MenuEntry Game::kMainMenu[] = {
    {1, "Exploring", "Explore", &Game::travel},
    {2, "Level Up", "Level up", &Game::levelUpMenu},
    {3, "Rest", "Rest", &Game::visitInn},
    {4, "Character Menu", "Character", &Game::characterMenu},
    {5, "Create New Characters", "New hero", &Game::createAndSave},
    {6, "Save Game", "Save", &Game::saveCharacters},
    {7, "Load Game", "Load", &Game::loadAndGoOn},
    {8, "Select Character", "Select hero", &Game::selectCharacter},
    {0, "Quit", "Quit", &Game::quit},
};

void Game::mainMenu() {
    presenter.waitForKey();
    presenter.clear();
    presenter.colour(TextColour::Town);
    music.loop(music::Prelude, MusicPlayer::IfPlaying::Yield);
    if (!activeCharacter().isAlive()) {
        deathBranch();
        return;
    }
    menuChoice = presenter.ask(mainMenuScreen());
    dispatch(menuChoice);
}

MainMenu Game::mainMenuScreen() const {
    Menu menu{.title = "Main Menu", .options = {}, .low = 0, .high = 0, .cancel = std::nullopt};
    menu.options.reserve(std::size(kMainMenu));
    for (const MenuEntry& entry : kMainMenu) {
        menu.options.push_back({entry.number, entry.label, entry.spokenLabel});
        menu.high = std::max(menu.high, entry.number);
    }
    // One number past the entries is taken too, and names none of them.
    menu.high += 1;
    const Character& hero = characters.at(static_cast<std::size_t>(activeIndex));
    return MainMenu{std::move(menu), hero.getName(), activeIndex + 1,
                    static_cast<int>(characters.size()), hero.getExp() >= hero.getExpNext()};
}

std::string Game::composeMainMenu() const {
    return mainMenuText(mainMenuScreen());
}

void Game::dispatch(int choice) {
    for (const MenuEntry& entry : kMainMenu) {
        if (entry.number == choice) {
            (this->*entry.action)();
            return;
        }
    }
    presenter.show(UnknownChoice{});
    presenter.waitForKey();
}

void Game::createAndSave() {
    createNewCharacter();
    saveCharacters();
}

void Game::loadAndGoOn() {
    loadCharacters();
}

void Game::deathBranch() {
    menuChoice = presenter.ask(DeathQuestion{});
    if (menuChoice == 1) {
        loadCharacters();
        music.stop();
    } else {
        quit();
    }
}

void Game::quit() {
    presenter.show(Farewell{});
    presenter.waitForKey();
    playing = false;
}

void Game::travel() {
    Character& hero = activeCharacter();
    hero.incrementDistance();
    Event event(presenter, music, generator);
    if (event.generateEvent(hero, enemyList, bossList) == TripOutcome::GameCompleted) {
        playing = false;
    }
}

void Game::levelUpMenu() {
    Town(presenter).levelUpMenu(activeCharacter());
}

void Game::visitInn() {
    Town(presenter).visitInn(activeCharacter());
}

void Game::characterMenu() {
    Town(presenter).characterMenu(activeCharacter());
}

std::string Game::readName() {
    while (true) {
        NameLine line = presenter.askName(kMaxNameBytes);
        // A name typed into a file on Windows keeps its carriage return otherwise.
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
        }
        if (line.whole && characterCount(line.text) <= kMaxNameCharacters) {
            return std::move(line.text);
        }
        presenter.show(NameTooLong{});
    }
}

void Game::createNewCharacter() {
    std::string name = readName();
    // A name that shows as nothing would be a blank in every list.
    while (Graphemes::showNothing(name)) {
        presenter.show(NameShowsNothing{});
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
        presenter.show(NameTaken{});
        name = readName();
    }
    characters.emplace_back();
    activeIndex = static_cast<int>(characters.size()) - 1;
    activeCharacter().initialize(name);
    activeCharacter().rest();
    presenter.show(HeroCreated{});
}

void Game::selectCharacter() {
    RosterChoice roster;
    roster.heroes.reserve(characters.size());
    for (const Character& hero : characters) {
        roster.heroes.push_back({hero.getName(), hero.getLevel()});
    }
    menuChoice = presenter.ask(roster);
    activeIndex = menuChoice;
    presenter.show(HeroSelected{activeCharacter().getName()});
}

void Game::saveCharacters() {
    if (const auto failure = store.save(characters)) {
        presenter.show(SaveFailed{*failure, store.holdsASave()});
        return;
    }
    saved = true;
    presenter.show(Saved{});
}

bool Game::loadCharacters() {
    if (saveAboutToBeRead) {
        saveAboutToBeRead();
    }
    LoadResult loaded = store.load();
    if (!loaded.ok()) {
        presenter.show(LoadFailed{loaded.error});
        return false;
    }
    takeRoster(std::move(loaded.roster));
    return true;
}

void Game::takeRoster(std::vector<Character> loaded) {
    characters = std::move(loaded);
    for (const auto& hero : characters) {
        presenter.show(HeroLoaded{hero.getName()});
    }
    // A save file edited outside the game may hold fewer heroes than before.
    if (activeIndex >= static_cast<int>(characters.size())) {
        activeIndex = 0;
    }
}
