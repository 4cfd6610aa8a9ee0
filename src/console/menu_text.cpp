#include "console/menu_text.h"

#include <sstream>

std::string titleLine(const std::string& text) {
    std::stringstream line;
    line << "~~~ " << text << " ~~~ \n\n";
    return line.str();
}

std::string separatorLine(int count, char character) {
    std::stringstream line;
    line << std::string(count > 0 ? static_cast<std::size_t>(count) : 0, character) << "\n\n";
    return line.str();
}

std::string optionLine(unsigned number, const std::string& text) {
    std::stringstream line;
    line << "- (" << number << ") " << text << "\n";
    return line.str();
}
