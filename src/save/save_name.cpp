#include "save/save_name.h"

#include <algorithm>
#include <array>
#include <charconv>

std::string saveName(std::string_view name) {
    std::string field;
    appendSaveName(field, name);
    field.pop_back();
    return field;
}

namespace {

// Two digits of a number below 100, written as one pair.
char* writeTwoDigits(char* at, unsigned value) {
    *at++ = static_cast<char>('0' + value / 10);
    *at++ = static_cast<char>('0' + value % 10);
    return at;
}

} // namespace

char* writeSaveNumber(char* at, int value) {
    // Nearly every figure of a save is below 10000: written without the general conversion.
    const auto small = static_cast<unsigned>(value);
    if (small < 10) {
        *at++ = static_cast<char>('0' + small);
    } else if (small < 100) {
        at = writeTwoDigits(at, small);
    } else if (small < 1000) {
        *at++ = static_cast<char>('0' + small / 100);
        at = writeTwoDigits(at, small % 100);
    } else if (small < 10000) {
        at = writeTwoDigits(writeTwoDigits(at, small / 100), small % 100);
    } else {
        at = std::to_chars(at, at + kSaveNumberRoom - 1, value).ptr;
    }
    *at++ = ' ';
    return at;
}

namespace {

// What a character asks of a name that holds it: quotes (a blank), or escapes too.
constexpr unsigned kBlank = 1;
constexpr unsigned kEscaped = 2;
constexpr std::array<unsigned char, 256> kCharacterKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
        kinds[static_cast<std::size_t>(c)] = isSaveBlank(static_cast<char>(c)) ? kBlank
                                             : c == '"' || c == '\\'           ? kEscaped
                                                                               : 0;
    }
    return kinds;
}();

} // namespace

// The most a name field can take: every character escaped, two quotes and a blank.
std::size_t saveNameRoom(std::string_view name) {
    return 2 * name.size() + 3;
}

// What std::quoted writes for a name that needs it: the name in quotes, with \" and
// \\ for its own; a plain word as it is.
char* writeSaveName(char* at, std::string_view name) {
    // The name is copied behind an opening quote while its characters are looked at;
    // the few names that need no quotes, or escapes, are then put right.
    char* const quote = at;
    char* end = at + 1;
    unsigned kinds = 0;
    for (const char c : name) {
        kinds |= kCharacterKinds[static_cast<unsigned char>(c)];
        *end++ = c;
    }
    if (!name.empty() && kinds == 0) {
        std::copy(quote + 1, end, quote);
        end[-1] = ' ';
        return end;
    }
    if ((kinds & kEscaped) != 0) {
        end = quote + 1;
        for (const char c : name) {
            if (c == '"' || c == '\\') {
                *end++ = '\\';
            }
            *end++ = c;
        }
    }
    *quote = '"';
    *end++ = '"';
    *end++ = ' ';
    return end;
}

namespace {

// Gives write room for at most room characters at the end of record, then keeps only
// what it wrote: one growth of the text per record instead of one per field.
template <typename Write> void appendInPlace(std::string& record, std::size_t room, Write write) {
    const std::size_t start = record.size();
    record.resize(start + room);
    char* const begin = record.data() + start;
    record.resize(start + static_cast<std::size_t>(write(begin) - begin));
}

// A quoted name with \" or \\ escapes in it, from its opening quote at the front of
// text, into unescaped; false when its closing quote never comes, and then unescaped is
// left as it was.
bool takeEscapedName(std::string_view& text, std::string& unescaped) {
    std::size_t close = 1;
    while (close < text.size() && text[close] != '"') {
        close += text[close] == '\\' ? 2 : 1;
    }
    if (close >= text.size()) {
        return false;
    }
    unescaped.clear();
    std::size_t from = 1;
    while (true) {
        std::size_t escape = from;
        while (escape < close && text[escape] != '\\') {
            ++escape;
        }
        unescaped.append(text.data() + from, escape - from);
        if (escape == close) {
            break;
        }
        unescaped += text[escape + 1];
        from = escape + 2;
    }
    text.remove_prefix(close + 1);
    return true;
}

} // namespace

void appendSaveName(std::string& record, std::string_view name) {
    appendInPlace(record, saveNameRoom(name), [&](char* at) { return writeSaveName(at, name); });
}

void appendSaveNumber(std::string& record, int value) {
    appendInPlace(record, kSaveNumberRoom, [&](char* at) { return writeSaveNumber(at, value); });
}

bool takeSaveName(std::string_view& text, std::string_view& name, std::string& unescaped) {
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
        name = text.substr(0, wordEnd);
        text.remove_prefix(wordEnd);
        return true;
    }
    // Most quoted names hold no backslash: their closing quote is the first one, found
    // in one search.
    const std::size_t quote = text.find('"', 1);
    if (quote != std::string_view::npos &&
        text.substr(1, quote - 1).find('\\') == std::string_view::npos) {
        name = text.substr(1, quote - 1);
        text.remove_prefix(quote + 1);
        return true;
    }
    if (!takeEscapedName(text, unescaped)) {
        return false;
    }
    name = unescaped;
    return true;
}

bool takeSaveName(std::string_view& text, std::string& name) {
    std::string_view taken;
    std::string unescaped;
    if (!takeSaveName(text, taken, unescaped)) {
        return false;
    }
    name.assign(taken);
    return true;
}
