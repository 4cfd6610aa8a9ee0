#include "console/spoken_text.h"

#include <regex>
#include <vector>

namespace {

struct Rewrite {
    std::regex pattern;
    const char* replacement;
};

// Compiled when the first line is spoken, so that a game in the standard mode never
// pays for them as it starts.
const std::vector<Rewrite>& rewrites() {
    static const std::vector<Rewrite> inOrder = {
        // "continue . . . " and the like.
        {std::regex(R"((\s\.){2,})"), "."},
        // The intro's numbered parts, "~1~".
        {std::regex(R"(~(\d+)~)"), "$1."},
        {std::regex(R"((\d)\s+-\s+(-?\d))"), "$1 to $2"},
        {std::regex(R"((\d)\s*/\s*(\d))"), "$1 of $2"},
        {std::regex(R"(\.{2,})"), "."},
        {std::regex(R"([=~*_-]{2,}|\[\[|\]\]|~)"), " "},
        {std::regex(R"(^\s*-\s)"), ""},
        // "*Gregor laughs": the star that marks an action.
        {std::regex(R"((^|\s)\*(\S))"), "$1$2"},
        {std::regex(R"(\s+\|\s+)"), ", "},
        {std::regex(R"(\s{2,})"), " "},
        {std::regex(R"(^\s+)"), ""},
    };
    return inOrder;
}

} // namespace

std::string spokenLine(std::string_view line) {
    std::string text(line);
    for (const Rewrite& rewrite : rewrites()) {
        text = std::regex_replace(text, rewrite.pattern, rewrite.replacement);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string spokenNumberPrompt(std::string_view prompt, int low, int high) {
    std::string words = spokenLine(prompt);
    const auto end = words.find_last_not_of(" :-");
    words.erase(end == std::string::npos ? 0 : end + 1);
    if (words.empty()) {
        words = "Choice";
    }
    return words + ", " + std::to_string(low) + " to " + std::to_string(high) + ": ";
}
