#include "console/spoken_text.h"

#include <cstddef>

// Each rule is one pass along the line, left to right: where it matches, the match is
// replaced and the pass goes on after it, as a find-and-replace does. Every pass reads a
// character a bounded number of times and calls nothing in proportion to the line's
// length, for a line may hold a name of any length from a save or a replay.

namespace {

// The white space of the C locale, the game's own: blank, \t \n \v \f \r.
bool isBlank(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

// The characters rules and frames are drawn with.
bool isRuleMark(char character) {
    return character == '=' || character == '~' || character == '*' || character == '_' ||
           character == '-';
}

bool isDot(char character) {
    return character == '.';
}

// Where the run of characters that `belongs` starting at `from` ends.
template <typename Belongs>
std::size_t runEnd(std::string_view text, std::size_t from, Belongs belongs) {
    while (from < text.size() && belongs(text[from])) {
        ++from;
    }
    return from;
}

bool holdsAt(std::string_view text, std::size_t at, char character) {
    return at < text.size() && text[at] == character;
}

bool isBlankOrStar(char character) {
    return isBlank(character) || character == '*';
}

bool isTilde(char character) {
    return character == '~';
}

bool isDecoration(char character) {
    return isRuleMark(character) || character == '[' || character == ']';
}

// A rule's match at a place: it puts the replacement in `replacement` and returns where
// the match ends, or returns `at` itself when nothing matches there.
using Match = std::size_t (*)(std::string_view text, std::size_t at, std::string& replacement);

struct Rule {
    // The characters a match can start at; the text between them is copied whole.
    bool (*mayStart)(char character);
    Match match;
};

std::string replaceEach(std::string_view text, Rule rule) {
    std::string spoken;
    spoken.reserve(text.size());
    std::string replacement;
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!rule.mayStart(text[at])) {
            ++at;
            continue;
        }
        replacement.clear();
        const std::size_t end = rule.match(text, at, replacement);
        if (end == at) {
            ++at;
            continue;
        }
        spoken.append(text.substr(copied, at - copied));
        spoken += replacement;
        copied = end;
        at = end;
    }
    spoken.append(text.substr(copied));
    return spoken;
}

// "continue . . . ": two or more blank-and-dot pairs end the sentence once.
std::size_t spacedDots(std::string_view text, std::size_t at, std::string& replacement) {
    std::size_t end = at;
    int pairs = 0;
    while (end < text.size() && isBlank(text[end]) && holdsAt(text, end + 1, '.')) {
        end += 2;
        ++pairs;
    }
    if (pairs < 2) {
        return at;
    }
    replacement += '.';
    return end;
}

// The intro's numbered parts: "~1~" reads "1.".
std::size_t numberedPart(std::string_view text, std::size_t at, std::string& replacement) {
    if (text[at] != '~') {
        return at;
    }
    const std::size_t digitsEnd = runEnd(text, at + 1, isDigit);
    if (digitsEnd == at + 1 || !holdsAt(text, digitsEnd, '~')) {
        return at;
    }
    replacement.append(text.substr(at + 1, digitsEnd - at - 1));
    replacement += '.';
    return digitsEnd + 1;
}

// "2 - 4" reads "2 to 4", "0 - -1" "0 to -1": a digit on either side of a spaced dash.
std::size_t numberRange(std::string_view text, std::size_t at, std::string& replacement) {
    if (!isDigit(text[at])) {
        return at;
    }
    const std::size_t dash = runEnd(text, at + 1, isBlank);
    if (dash == at + 1 || !holdsAt(text, dash, '-')) {
        return at;
    }
    const std::size_t second = runEnd(text, dash + 1, isBlank);
    if (second == dash + 1) {
        return at;
    }
    const std::size_t digit = holdsAt(text, second, '-') ? second + 1 : second;
    if (digit >= text.size() || !isDigit(text[digit])) {
        return at;
    }
    replacement += text[at];
    replacement += " to ";
    replacement.append(text.substr(second, digit + 1 - second));
    return digit + 1;
}

// "35 / 35" reads "35 of 35": a digit on either side of a slash, blanks or not.
std::size_t numberOfNumber(std::string_view text, std::size_t at, std::string& replacement) {
    if (!isDigit(text[at])) {
        return at;
    }
    const std::size_t slash = runEnd(text, at + 1, isBlank);
    if (!holdsAt(text, slash, '/')) {
        return at;
    }
    const std::size_t digit = runEnd(text, slash + 1, isBlank);
    if (digit >= text.size() || !isDigit(text[digit])) {
        return at;
    }
    replacement += text[at];
    replacement += " of ";
    replacement += text[digit];
    return digit + 1;
}

// "You've died.....": a run of dots is one.
std::size_t dotRun(std::string_view text, std::size_t at, std::string& replacement) {
    const std::size_t end = runEnd(text, at, isDot);
    if (end - at < 2) {
        return at;
    }
    replacement += '.';
    return end;
}

// Rules and frames (runs of = ~ * _ -), the "[[ ]]" around a notice, and a lone "~"
// before a name are a blank.
std::size_t decoration(std::string_view text, std::size_t at, std::string& replacement) {
    const std::size_t end = runEnd(text, at, isRuleMark);
    if (end - at >= 2) {
        replacement += ' ';
        return end;
    }
    const std::string_view pair = text.substr(at, 2);
    if (pair == "[[" || pair == "]]") {
        replacement += ' ';
        return at + 2;
    }
    if (text[at] == '~') {
        replacement += ' ';
        return at + 1;
    }
    return at;
}

// "*Gregor laughs": the star that marks an action, at the line's start or after a blank.
std::size_t actionStar(std::string_view text, std::size_t at, std::string& replacement) {
    if (at == 0 && holdsAt(text, 0, '*') && text.size() > 1 && !isBlank(text[1])) {
        replacement += text[1];
        return 2;
    }
    if (isBlank(text[at]) && holdsAt(text, at + 1, '*') && at + 2 < text.size() &&
        !isBlank(text[at + 2])) {
        replacement += text[at];
        replacement += text[at + 2];
        return at + 3;
    }
    return at;
}

// "Hp: 35 | Damage": the bar between fields, blanks on both sides, reads as a comma.
std::size_t fieldBar(std::string_view text, std::size_t at, std::string& replacement) {
    // A bar after a run of blanks is found from the run's first blank; from any later one
    // it is the same search, and it would make a long run cost its length squared.
    if (!isBlank(text[at]) || (at > 0 && isBlank(text[at - 1]))) {
        return at;
    }
    const std::size_t bar = runEnd(text, at, isBlank);
    if (!holdsAt(text, bar, '|')) {
        return at;
    }
    const std::size_t end = runEnd(text, bar + 1, isBlank);
    if (end == bar + 1) {
        return at;
    }
    replacement += ", ";
    return end;
}

// Blanks are single.
std::size_t blankRun(std::string_view text, std::size_t at, std::string& replacement) {
    const std::size_t end = runEnd(text, at, isBlank);
    if (end - at < 2) {
        return at;
    }
    replacement += ' ';
    return end;
}

// "- (1) Exploring": the dash of a list item, with its blank.
std::string withoutListDash(std::string_view text) {
    const std::size_t dash = runEnd(text, 0, isBlank);
    if (holdsAt(text, dash, '-') && dash + 1 < text.size() && isBlank(text[dash + 1])) {
        return std::string(text.substr(dash + 2));
    }
    return std::string(text);
}

std::string withoutLeadingBlanks(std::string_view text) {
    return std::string(text.substr(runEnd(text, 0, isBlank)));
}

} // namespace

std::string spokenLine(std::string_view line) {
    std::string text = replaceEach(line, {isBlank, spacedDots});
    for (const Rule rule :
         {Rule{isTilde, numberedPart}, Rule{isDigit, numberRange}, Rule{isDigit, numberOfNumber},
          Rule{isDot, dotRun}, Rule{isDecoration, decoration}}) {
        text = replaceEach(text, rule);
    }
    text = withoutListDash(text);
    for (const Rule rule :
         {Rule{isBlankOrStar, actionStar}, Rule{isBlank, fieldBar}, Rule{isBlank, blankRun}}) {
        text = replaceEach(text, rule);
    }
    text = withoutLeadingBlanks(text);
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
