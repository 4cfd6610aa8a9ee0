#include "items/save_name.h"

#include <algorithm>
#include <charconv>

namespace {

// The white space of the C locale, which the game never leaves: blank, \t \n \v \f \r.
constexpr bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool needsQuotes(char c) {
    return isBlank(c) || c == '"' || c == '\\';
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
    std::string field;
    appendSaveName(field, name);
    field.pop_back();
    return field;
}

void appendSaveName(std::string& record, const std::string& name) {
    const bool plain = !name.empty() && std::none_of(name.begin(), name.end(), needsQuotes);
    if (plain) {
        record += name;
    } else {
        // What std::quoted writes: the name in quotes, with \" and \\ for its own.
        record += '"';
        for (const char c : name) {
            if (c == '"' || c == '\\') {
                record += '\\';
            }
            record += c;
        }
        record += '"';
    }
    record += ' ';
}

void appendSaveNumber(std::string& record, int value) {
    // Room for "-2147483648 ", written in place.
    const std::size_t start = record.size();
    record.resize(start + 12);
    char* const first = record.data() + start;
    char* const end = std::to_chars(first, first + 11, value).ptr;
    *end = ' ';
    record.resize(start + static_cast<std::size_t>(end - first) + 1);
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
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first])) {
        ++first;
    }
    if (first == text.size()) {
        return false;
    }
    text.remove_prefix(first);
    if (text.front() != '"') {
        std::size_t wordEnd = 1;
        while (wordEnd < text.size() && !isBlank(text[wordEnd])) {
            ++wordEnd;
        }
        name.assign(text.data(), wordEnd);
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
