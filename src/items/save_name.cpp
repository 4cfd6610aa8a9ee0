#include "items/save_name.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <sstream>

namespace {

bool needsQuotes(unsigned char c) {
    return std::isspace(c) != 0 || c == '"' || c == '\\';
}

// The body of a quoted name, after its opening quote, undoing the escapes std::quoted
// writes. Reaching the end before the closing quote means the field was cut short.
std::istream& readQuotedBody(std::istream& in, std::string& name) {
    std::string read;
    char c = 0;
    while (in.get(c)) {
        if (c == '"') {
            name = std::move(read);
            return in;
        }
        if (c == '\\' && !in.get(c)) {
            break;
        }
        read += c;
    }
    in.setstate(std::ios::failbit);
    return in;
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

std::istream& readSaveName(std::istream& in, std::string& name) {
    in >> std::ws;
    if (in.peek() == '"') {
        in.get();
        return readQuotedBody(in, name);
    }
    return in >> name;
}

bool takeSaveName(std::string_view& text, std::string& name) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(first);
    if (text.front() != '"') {
        const std::size_t wordEnd = std::min(text.find_first_of(kSpace), text.size());
        name.assign(text.substr(0, wordEnd));
        text.remove_prefix(wordEnd);
        return true;
    }
    std::string read;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"') {
            name = std::move(read);
            text.remove_prefix(i + 1);
            return true;
        }
        if (text[i] == '\\' && ++i == text.size()) {
            break;
        }
        read += text[i];
    }
    return false;
}
