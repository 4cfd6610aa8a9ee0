#include "items/save_name.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <sstream>

namespace {

bool needsQuotes(unsigned char c) {
    return std::isspace(c) != 0 || c == '"' || c == '\\';
}

} // namespace

std::string saveName(const std::string& name) {
    const bool plain = !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return needsQuotes(static_cast<unsigned char>(c));
    });
    if (plain) {
        return name;
    }
    std::ostringstream quoted;
    quoted << std::quoted(name);
    return quoted.str();
}
