/*
 * Turns the fight's events and menus into console text: each say writes one event, and each ask
 * writes a menu and reads the answer. The hero's hit, miss and escape lines come from one of two
 * FightWords tables, chosen by the screen's kind, as do the foe-turn, foe-hit and dodge lines.
 * Turn headers, loot, slain totals and the victory text are written around them. Both battle
 * questions start from the same menu text, and the target question appends the numbered foe lines
 * to it.
 */
#include <ostream>
#include <sstream>

#include "console/input.h"
#include "screens/standard_text.h"

namespace {

// What sets the two kinds of fight apart in words.
struct FightWords {
    // Printed just before the literal damage label, so each table's text must end in its own
    // newline to put the label on a fresh line.
    const char* hitCheer;  // the hero's hit, before the damage line
    // Follows the damage number; with 7 damage the enemy table gives "Damage dealt: 7!" and then
    // two line breaks.
    const char* damageEnd; // closes the hero's damage line
    const char* foeSlain;
    const char* missText;
    const char* escapeText;
    const char* foeTurnHeader;
    const char* foeHitText;
    const char* dodgeText;
};

const FightWords kEnemyWords{
    .hitCheer = "Yoshaaa! \nYou've succesfully hit the enemy!\n",
    .damageEnd = "!\n\n",
    .foeSlain = "Enemy has been defeated!\n\n",
    .missText = "Damn! You've missed completely!\n\n",
    .escapeText = "\nYou've escaped succesfully!",
    .foeTurnHeader = "---- Enemy Turn ----\n",
    .foeHitText = "Oh no\nThe enemy has landed a hit!!!\n",
    .dodgeText = "Hell yeah! you've dodged the enemy's attack! \n\n",
};

const FightWords kBossWords{
    .hitCheer = "Unbeliveable! \n\nYou've actually got a hit on Urizen!!!\n",
    .damageEnd = "!!!\n\n",
    .foeSlain = "You did it. You've actually beaten Urizen!!!\n\n",
    .missText = "Shit! Missing here is not an option!\n\n",
    .escapeText = "\n Classic Joestar bloodline manuever!",
    .foeTurnHeader = "==== Boss Turn ===\n",
    .foeHitText = "This is the true might of a Demon Lord!!!\n"
                  "A tremendous force just impacted your very soul!!!\n",
    .dodgeText = "Wow! You we're actually able to dodge his attacks! \n\n",
};

// Any kind other than Boss falls back to the ordinary enemy words.
const FightWords& wordsOf(FightKind kind) {
    return kind == FightKind::Boss ? kBossWords : kEnemyWords;
}

// Shared by both battle questions, so the target list always appears under the same HP line and
// options.
std::string battleMenuText(const BattleMenu& menu) {
    std::ostringstream text;
    text << "---- Battle Menu ---- \n\n"
         << "HP: " << menu.hp << " / " << menu.hpMax << "\n\n"
         << "1) Attack\n"
         << "2) Escape\n\n";
    return text.str();
}

} // namespace

// Each line already ends in a newline, and the target list adds one more, which leaves a blank
// line between foes.
std::string battleLine(const FoeRow& foe) {
    std::ostringstream text;
    text << " ~" << foe.name << " | Level: " << foe.level << " | Hp: " << foe.hp << " / "
         << foe.hpMax << " | Damage: " << foe.damageMin << " - " << foe.damageMax
         << " | Defence: " << foe.defence << " | Accuracy: " << foe.accuracy << "\n";
    return text.str();
}

void say(std::ostream& out, const PlayerTurnBegins&) {
    out << "---- Player Turn ----\n\n";
}

// Passes 2 as the top of the read, matching the two options the menu prints.
int ask(Console& console, const BattleMenu& question) {
    return readChoiceFromOne(console, 2, battleMenuText(question));
}

int ask(Console& console, const FoeChoice& question) {
    std::string text = battleMenuText(question.menu);
    text += " ~~~ Select which enemy: \n\n";
    for (std::size_t i = 0; i < question.foes.size(); ++i) {
        text += "- (" + std::to_string(i) + ") " + battleLine(question.foes[i]) + "\n";
    }
    // Foes are printed from 0, so the top accepted number is the list size less one; for three
    // foes that is 2.
    return readChoice(console, static_cast<int>(question.foes.size()) - 1, text);
}

void say(std::ostream& out, const HeroEscaped& screen) {
    // std::endl also flushes, so the escape line reaches the console at once.
    out << wordsOf(screen.kind).escapeText << std::endl;
}

void say(std::ostream& out, const HeroMissed& screen) {
    out << wordsOf(screen.kind).missText;
}

void say(std::ostream& out, const HeroHit& screen) {
    const FightWords& words = wordsOf(screen.kind);
    out << words.hitCheer << "Damage dealt: " << screen.damage << words.damageEnd;
}

void say(std::ostream& out, const FoeSlain& screen) {
    out << wordsOf(screen.kind).foeSlain << "Exp Gained: " << screen.exp << "\n"
        << "Gold Gained: " << screen.gold << "\n\n";
}

void say(std::ostream& out, const LootDropped& screen) {
    out << (screen.weapon ? "Weapon drop!\n" : "Armor drop!\n");
}

void say(std::ostream& out, const FoeTurnBegins& screen) {
    out << wordsOf(screen.kind).foeTurnHeader << "Enemy: " << screen.shownNumber << "\n\n";
}

void say(std::ostream& out, const HeroStruck& screen) {
    out << wordsOf(screen.kind).foeHitText << "Damage dealt: " << screen.damage << "!\n\n"
        << "HP: " << screen.hp << " / " << screen.hpMax << "\n\n";
    // The defeat line comes after the remaining HP and does not replace it.
    if (screen.defeated) {
        out << "You've been defeated!\n\n";
    }
}

void say(std::ostream& out, const HeroDodged& screen) {
    out << wordsOf(screen.kind).dodgeText;
}

void say(std::ostream& out, const FightWon&) {
    out << "----------------------\n\n"
        << "You've won!\n"
        << "*Queue bomb ass victory fanfare!!!\n"
        << std::endl;
}
