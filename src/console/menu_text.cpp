/*
 * Builds menu lines by appending to a caller's string; each returning form starts from an empty
 * string and fills it through its append form, so both forms give the same text.
 */
#include "console/menu_text.h"

void appendTitleLine(std::string& screen, std::string_view text) {
    screen.append("~~~ ").append(text).append(" ~~~ \n\n");
}

void appendSeparatorLine(std::string& screen, int count, char character) {
    // A zero or negative count writes no characters, only the two line ends, since casting a
    // negative int to size_t would give a huge length.
    screen.append(count > 0 ? static_cast<std::size_t>(count) : 0, character).append("\n\n");
}

void appendOptionLine(std::string& screen, unsigned number, std::string_view text) {
    screen.append("- (");
    appendNumber(screen, number);
    screen.append(") ").append(text).push_back('\n');
}

std::string titleLine(std::string_view text) {
    std::string line;
    appendTitleLine(line, text);
    return line;
}

std::string separatorLine(int count, char character) {
    std::string line;
    appendSeparatorLine(line, count, character);
    return line;
}

std::string optionLine(unsigned number, std::string_view text) {
    std::string line;
    appendOptionLine(line, number, text);
    return line;
}
