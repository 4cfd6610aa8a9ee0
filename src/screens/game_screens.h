#pragma once

#include <string>
#include <vector>

#include "screens/menu.h"

// What the main game shows: the story, the main menu, the roster and its save.

struct IntroStory {};

// The main menu for the active hero: its entries come from the game's table.
struct MainMenu {
    Menu menu;
    std::string heroName;
    int heroNumber;
    int heroCount;
    bool levelUpAvailable;
};

// A main-menu number that the prompt takes but that names no entry.
struct UnknownChoice {};

struct DeathQuestion {};
struct Farewell {};

struct NameTooLong {};
struct NameShowsNothing {};
struct NameTaken {};
struct HeroCreated {};

// One hero of the roster as the selection lists it.
struct RosterRow {
    std::string name;
    int level;
};
struct RosterChoice {
    std::vector<RosterRow> heroes;
};
struct HeroSelected {
    std::string name;
};

struct SaveFailed {
    std::string reason;
    bool previousSaveKept;
};
struct Saved {};

struct LoadFailed {
    std::string reason;
};
struct HeroLoaded {
    std::string name;
};
