#include "screens/answer_rule.h"

#include <algorithm>
#include <type_traits>

namespace {

// A menu prompt that takes every number from low to high, whatever it names.
AnswerRule menu(int namedLow, int namedHigh, int low, int high) {
    return {namedLow, namedHigh, [low, high](int value) { return value >= low && value <= high; },
            true};
}

// A screen's own check.
AnswerRule checked(int low, int high, std::function<bool(int)> accepts) {
    return {low, high, std::move(accepts), false};
}

AnswerRule yesOrNo() {
    return checked(1, 2, [](int value) { return value == 1 || value == 2; });
}

AnswerRule indexOrCancel(int carried) {
    return checked(-1, carried - 1,
                   [carried](int value) { return value >= -1 && value < carried; });
}

AnswerRule ruleOf(const BattleMenu&) {
    return menu(1, 2, 1, 2);
}
AnswerRule ruleOf(const FoeChoice& question) {
    const int last = static_cast<int>(question.foes.size()) - 1;
    return menu(0, last, 0, last);
}
// The store's menu and the character menu list 1 to 3 and also take 0, which does nothing.
AnswerRule ruleOf(const StoreChoice&) {
    return menu(1, 3, 0, 3);
}
AnswerRule ruleOf(const BuyQuestion&) {
    return yesOrNo();
}
AnswerRule ruleOf(const ItemToBuy& question) {
    return menu(-1, question.lastIndex, -1, question.lastIndex);
}
AnswerRule ruleOf(const ItemToSell& question) {
    return indexOrCancel(question.carried);
}
AnswerRule ruleOf(const RestQuestion&) {
    return yesOrNo();
}
// Only the top end is checked; a stat below 1 is refused by the hero, at no cost.
AnswerRule ruleOf(const StatQuestion&) {
    return checked(1, 4, [](int value) { return value <= 4; });
}
AnswerRule ruleOf(const CharacterMenuChoice&) {
    return menu(1, 3, 0, 3);
}
// Yes is 1 and no is 2; 0 is taken as a no.
AnswerRule ruleOf(const EquipQuestion&) {
    return menu(1, 2, 0, 2);
}
AnswerRule ruleOf(const ItemToEquip& question) {
    return indexOrCancel(static_cast<int>(question.carried.size()));
}
AnswerRule ruleOf(const MainMenu& question) {
    int lowest = question.menu.high;
    int highest = question.menu.low;
    for (const MenuOption& option : question.menu.options) {
        lowest = std::min(lowest, option.number);
        highest = std::max(highest, option.number);
    }
    return menu(lowest, highest, question.menu.low, question.menu.high);
}
AnswerRule ruleOf(const DeathQuestion&) {
    return menu(1, 2, 1, 2);
}
AnswerRule ruleOf(const RosterChoice& question) {
    const int last = static_cast<int>(question.heroes.size()) - 1;
    return menu(0, last, 0, last);
}

} // namespace

AnswerRule answerRule(const Question& question) {
    return std::visit([](const auto& asked) { return ruleOf(asked); }, question);
}
