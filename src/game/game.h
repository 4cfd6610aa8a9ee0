#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/boss.h"
#include "characters/character.h"
#include "characters/enemy.h"
#include "console/console.h"
#include "core/dyn_arr.h"
#include "core/generator.h"
#include "music/music_player.h"
#include "save/save_store.h"
#include "screens/presenter.h"

// The owner of everything that lasts: the roster and its active hero, the foes of the
// current fights. It keeps the roster in the save store it is handed. The main loop
// calls mainMenu once per turn while isPlaying.
class Game {
public:
    Game(Console& console, MusicPlayer& music, Generator& generator, SaveStore& store);
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Resumes from the save file, or plays the first run. Throws StartupFailure when
    // the save file exists but cannot be used, or another game is playing with it.
    void initGame();
    // The whole game: start-up, then one main-menu turn after another until the
    // player quits or the ending has played. Throws InputEnded when input ends.
    void run();
    // Runs once the game holds its save's lock, before it reads the save: from there on
    // no other game changes the save, so a recording of this game starts there.
    void whenSaveHeld(std::function<void()> step) { saveHeld = std::move(step); }
    // Runs each time the game is about to read its save again during play (Load Game, a
    // reload after a death): the file may have changed since the start (another
    // program, an upload on the page), so a recording keeps it as it is then, and a
    // replay puts it back.
    void beforeSaveRead(std::function<void()> step) { saveAboutToBeRead = std::move(step); }
    bool isPlaying() const { return playing; }
    // True once a save of this run has succeeded.
    bool hasSaved() const { return saved; }
    void mainMenu();
    void introStory();

    void travel();
    void levelUpMenu();
    void visitInn();
    void characterMenu();
    void createNewCharacter();
    void selectCharacter();
    void saveCharacters();
    // Replaces the roster with the save file's; on failure says why and keeps it.
    bool loadCharacters();

    const std::vector<Character>& getCharacters() const { return characters; }
    int getActiveIndex() const { return activeIndex; }
    Character& activeCharacter() { return characters.at(static_cast<std::size_t>(activeIndex)); }

    // The main menu's text for the active hero, as a turn shows it.
    std::string composeMainMenu() const;
    // The main menu for the active hero, as a turn asks it.
    MainMenu mainMenuScreen() const;

private:
    struct MenuEntry;
    static const MenuEntry kMainMenu[];

    void dispatch(int choice);
    void createAndSave();
    void loadAndGoOn();
    void deathBranch();
    // Puts a roster read from the save file in place of the current one.
    void takeRoster(std::vector<Character> loaded);
    void quit();
    std::string readName();

    int menuChoice = 0;
    bool playing = true;
    bool saved = false;
    int activeIndex = 0;
    std::vector<Character> characters;
    DynArr<Enemy> enemyList{5};
    DynArr<Boss> bossList{5};
    std::unique_ptr<Presenter> ownPresenter;
    Presenter& presenter;
    MusicPlayer& music;
    Generator& generator;
    SaveStore& store;
    std::function<void()> saveHeld;
    std::function<void()> saveAboutToBeRead;
};
