#include "items/save_name.h"

#include <algorithm>
#include <charconv>

namespace {

bool needsQuotes(char c) {
    return isSaveBlank(c) || c == '"' || c == '\\';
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
        // What std::quoted writes: the name in quotes, with \" and \\ for its own. The
        // runs between those two are copied whole.
        record += '"';
        auto from = name.begin();
        while (true) {
            const auto special =
                std::find_if(from, name.end(), [](char c) { return c == '"' || c == '\\'; });
            record.append(from, special);
            if (special == name.end()) {
                break;
            }
            record += '\\';
            record += *special;
            from = special + 1;
        }
        record += '"';
    }
    record += ' ';
}

void appendSaveNumber(std::string& record, int value) {
    // Room for "-2147483648 ".
    char digits[12];
    char* const end = std::to_chars(digits, digits + 11, value).ptr;
    *end = ' ';
    record.append(digits, end + 1);
}

bool takeSaveName(std::string_view& text, std::string& name) {
    std::size_t first = 0;
    while (first < text.size() && isSaveBlank(text[first])) {
        ++first;
    }
    if (first == text.size()) {
        return false;
    }
    text.remove_prefix(first);
    if (text.front() != '"') {
        std::size_t wordEnd = 1;
        while (wordEnd < text.size() && !isSaveBlank(text[wordEnd])) {
            ++wordEnd;
        }
        name.assign(text.data(), wordEnd);
        text.remove_prefix(wordEnd);
        return true;
    }
    // Where the closing quote is, so that a quote never closed leaves name untouched.
    std::size_t close = 1;
    while (close < text.size() && text[close] != '"') {
        close += text[close] == '\\' ? 2 : 1;
    }
    if (close >= text.size()) {
        return false;
    }
    name.clear();
    std::size_t from = 1;
    while (true) {
        std::size_t escape = from;
        while (escape < close && text[escape] != '\\') {
            ++escape;
        }
        name.append(text.data() + from, escape - from);
        if (escape == close) {
            break;
        }
        name += text[escape + 1];
        from = escape + 2;
    }
    text.remove_prefix(close + 1);
    return true;
}
