#pragma once

#include <optional>
#include <string_view>
#include <vector>

// One choice of a menu, as the player is told it.
struct MenuOption {
    int number;
    std::string_view label;
    // Fewer words for the ear, where the label is long; empty where it is the label.
    std::string_view spokenLabel = {};
};

// A menu as data: its options, the numbers its prompt takes (which may reach past the
// options listed) and the answer that goes back, if any. A presenter that shows choices
// its own way (words for the ear, buttons for a thumb) needs nothing else.
struct Menu {
    std::string_view title;
    std::vector<MenuOption> options;
    int low = 0;
    int high = 0;
    std::optional<int> cancel;
};
