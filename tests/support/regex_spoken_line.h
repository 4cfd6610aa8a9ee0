#pragma once

#include <regex>
#include <string>
#include <string_view>
#include <vector>

// The screen reader's text rules as they were first written, with std::regex: kept only
// to check the game's own rules against, on lines short enough for it (std::regex
// recurses once a character and slows with the square of a line's length).
inline std::string regexSpokenLine(std::string_view line) {
    struct Rewrite {
        std::regex pattern;
        const char* replacement;
    };
    static const std::vector<Rewrite> inOrder = {
        {std::regex(R"((\s\.){2,})"), "."},
        {std::regex(R"(~(\d+)~)"), "$1."},
        {std::regex(R"((\d)\s+-\s+(-?\d))"), "$1 to $2"},
        {std::regex(R"((\d)\s*/\s*(\d))"), "$1 of $2"},
        {std::regex(R"(\.{2,})"), "."},
        {std::regex(R"([=~*_-]{2,}|\[\[|\]\]|~)"), " "},
        {std::regex(R"(^\s*-\s)"), ""},
        {std::regex(R"((^|\s)\*(\S))"), "$1$2"},
        {std::regex(R"(\s+\|\s+)"), ", "},
        {std::regex(R"(\s{2,})"), " "},
        {std::regex(R"(^\s+)"), ""},
    };
    std::string text(line);
    for (const Rewrite& rewrite : inOrder) {
        text = std::regex_replace(text, rewrite.pattern, rewrite.replacement);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
