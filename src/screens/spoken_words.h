#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screens/screen.h"

// The screens as a screen reader says them: whole sentences of words, the question
// first, foes and items as their named fields, no decoration, and nothing said again
// that has not changed since it was last said.

// What has been said that need not be said again.
struct SpokenMemory {
    // The hero's hit points as last said.
    std::optional<std::pair<int, int>> hp;
    // Each foe as last said, by its number in the list.
    std::vector<FoeRow> foes;
};

// A question as it is said: the question itself (with the numbers it takes), its
// options a line each, and the prompt the answer is typed after.
struct SpokenQuestion {
    std::string question;
    std::vector<std::string> options;
    std::string prompt;
};

// The lines said for a screen; none when it has nothing to say.
std::vector<std::string> spokenLines(const Screen& screen, SpokenMemory& memory);
SpokenQuestion spokenQuestion(const Question& question, SpokenMemory& memory);
// A refused answer, with the numbers the question takes.
std::string spokenRefusal(int low, int high);
