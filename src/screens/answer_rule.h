#pragma once

#include <functional>

#include "screens/screen.h"

// What a question takes, the same in every presentation, so that a game, its saves and
// its replays are the same whichever one is shown: the numbers it names, the numbers it
// accepts (the main menu takes one past its entries, the stat question any number up to
// 4), and how a refusal comes (a menu's is a screen of its own with a key wait; a
// screen's own check says it on a line and asks again).
struct AnswerRule {
    int low;
    int high;
    std::function<bool(int)> accepts;
    bool refusalWaitsForAKey;
};

AnswerRule answerRule(const Question& question);
