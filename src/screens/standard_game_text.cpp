/*
 * Writes the game's general screens: the typed intro, the main menu, death and farewell, naming
 * errors, the roster, and save and load results. Names the player chose pass through visibleText
 * or appendVisibleText before they reach the console.
 */
#include <ostream>

#include "console/input.h"
#include "console/menu_text.h"
#include "console/typewriter.h"
#include "core/visible_text.h"
#include "screens/standard_text.h"
#include "screens/story_text.h"

void type(Console& console, const IntroStory&) {
    for (const StoryParagraph& paragraph : kIntroParagraphs) {
        // Each paragraph is typed over its own totalMs; the flush pushes out the blank lines
        // before the next paragraph starts typing.
        typeText(console, typedParagraph(paragraph), paragraph.totalMs);
        console.out() << "\n\n" << std::flush;
    }
}

std::string mainMenuText(const MainMenu& screen) {
    // The menu is drawn on every turn: it grows in one string, with room for a long name.
    std::string menu;
    menu.reserve(320 + screen.heroName.size());
    appendTitleLine(menu, screen.menu.title);
    if (screen.levelUpAvailable) {
        menu += "[[ A Level Up is avaible!!! ]]\n\n";
    }
    menu += "-- Current Character: ";
    // The hero's name goes through the visible-text helper, as every name on these screens does,
    // not in its raw form.
    appendVisibleText(menu, screen.heroName);
    menu += " (Num): ";
    appendNumber(menu, screen.heroNumber);
    menu += " / ";
    appendNumber(menu, screen.heroCount);
    menu += " --\n\n";
    appendSeparatorLine(menu, 30, '-');
    for (const MenuOption& option : screen.menu.options) {
        // Each option is printed with its own number, so the numbering comes from the menu data
        // and not from the option's place in the list.
        appendOptionLine(menu, static_cast<unsigned>(option.number), option.label);
    }
    return menu;
}

int ask(Console& console, const MainMenu& question) {
    // The top accepted answer is the menu's own high, not its option count.
    return readChoice(console, question.menu.high, mainMenuText(question));
}

void say(std::ostream& out, const UnknownChoice&) {
    out << "It fucked up, or you fucked up.\n\n";
}

int ask(Console& console, const DeathQuestion&) {
    console.out() << "You've died.....\n\n"
                  << "Do you wish to load from your previous game?\n"
                  << "(1) Yes | (2) No \n";
    // The question and its two options are written just above, so the read itself is given empty
    // text.
    return readChoiceFromOne(console, 2, "");
}

void say(std::ostream& out, const Farewell&) {
    out << "Thank you for playing the game\n\n";
}

void say(std::ostream& out, const NameTooLong&) {
    out << "That name is too long: a name has at most 100 characters.\n";
}

void say(std::ostream& out, const NameShowsNothing&) {
    out << "You're not actually entering anything!\n";
}

void say(std::ostream& out, const NameTaken&) {
    out << "A Character with that name already exists or you're entering a null!\n\n";
}

void say(std::ostream& out, const HeroCreated&) {
    out << std::endl;
}

int ask(Console& console, const RosterChoice& question) {
    console.out() << "=== Select a Character ===\n\n";
    for (std::size_t i = 0; i < question.heroes.size(); ++i) {
        console.out() << i << ")  " << visibleText(question.heroes[i].name)
                      << " - Level: " << question.heroes[i].level << " \n";
    }
    // Heroes are listed from 0, so the top accepted number is the roster size less one.
    return readChoice(console, static_cast<int>(question.heroes.size()) - 1, "");
}

void say(std::ostream& out, const HeroSelected& screen) {
    out << visibleText(screen.name) << " has been selected. " << std::endl;
}

void say(std::ostream& out, const SaveFailed& screen) {
    out << "The game was NOT saved: " << screen.reason << "."
        << (screen.previousSaveKept ? " Your previous save is unchanged." : "") << std::endl;
}

void say(std::ostream& out, const Saved&) {
    out << "Game has been saved succesfully." << std::endl;
}

void say(std::ostream& out, const LoadFailed& screen) {
    // The reason is printed as given, with no prefix, ahead of the note that nothing changed.
    out << screen.reason << "\n"
        << "Nothing was loaded; the game goes on as it was." << std::endl;
}

void say(std::ostream& out, const HeroLoaded& screen) {
    out << "Character -" << visibleText(screen.name) << "- loaded succesfully!\n";
}
