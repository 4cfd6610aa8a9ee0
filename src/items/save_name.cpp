#include "items/save_name.h"

#include <algorithm>
#include <array>
#include <charconv>

std::string saveName(const std::string& name) {
    std::string field;
    appendSaveName(field, name);
    field.pop_back();
    return field;
}

void appendSaveName(std::string& record, const std::string& name) {
    // One look at the name says whether it needs quotes, and whether escapes too.
    bool quoted = name.empty();
    bool escaped = false;
    for (const char c : name) {
        quoted = quoted || isSaveBlank(c);
        escaped = escaped || c == '"' || c == '\\';
    }
    if (!quoted && !escaped) {
        record += name;
        record += ' ';
        return;
    }
    // What std::quoted writes: the name in quotes, with \" and \\ for its own. The runs
    // between those two are copied whole.
    record += '"';
    auto from = name.begin();
    while (escaped) {
        const auto special =
            std::find_if(from, name.end(), [](char c) { return c == '"' || c == '\\'; });
        if (special == name.end()) {
            break;
        }
        record.append(from, special);
        record += '\\';
        record += *special;
        from = special + 1;
    }
    record.append(from, name.end());
    record += "\" ";
}

namespace {

// Room for "-2147483648 ".
constexpr std::size_t kNumberRoom = 12;
// The longest name appendSaveFields writes itself; a longer one goes the plain way.
constexpr std::size_t kNameRoom = 128;

char* writeSaveNumber(char* at, int value) {
    // Most figures of a save are below 100: written without the general conversion.
    if (static_cast<unsigned>(value) < 100) {
        if (value >= 10) {
            *at++ = static_cast<char>('0' + value / 10);
        }
        *at++ = static_cast<char>('0' + value % 10);
        *at++ = ' ';
        return at;
    }
    char* const end = std::to_chars(at, at + kNumberRoom - 1, value).ptr;
    *end = ' ';
    return end + 1;
}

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

// The fields of one record, gathered in a buffer of their own and handed to the record
// whenever it fills and at the end: one append in place of one per field.
class FieldBuffer {
public:
    explicit FieldBuffer(std::string& record) : record(record) {}
    ~FieldBuffer() { flush(); }
    FieldBuffer(const FieldBuffer&) = delete;
    FieldBuffer& operator=(const FieldBuffer&) = delete;

    void numbers(std::initializer_list<int> values) {
        for (const int value : values) {
            if (room() < kNumberRoom) {
                flush();
            }
            at = writeSaveNumber(at, value);
        }
    }

    void name(const std::string& name) {
        unsigned kinds = 0;
        for (const char c : name) {
            kinds |= kCharacterKinds[static_cast<unsigned char>(c)];
        }
        const bool quoted = name.empty() || (kinds & kBlank) != 0;
        const bool escaped = (kinds & kEscaped) != 0;
        if (escaped || name.size() > kNameRoom) {
            flush();
            appendSaveName(record, name);
            return;
        }
        if (room() < name.size() + 3) {
            flush();
        }
        if (quoted) {
            *at++ = '"';
        }
        at = std::copy(name.begin(), name.end(), at);
        if (quoted) {
            *at++ = '"';
        }
        *at++ = ' ';
    }

private:
    std::size_t room() const { return static_cast<std::size_t>(buffer + sizeof buffer - at); }

    void flush() {
        record.append(buffer, at);
        at = buffer;
    }

    std::string& record;
    char buffer[12 * kNumberRoom + kNameRoom + 3];
    char* at = buffer;
};

} // namespace

void appendSaveNumber(std::string& record, int value) {
    char digits[kNumberRoom];
    record.append(digits, writeSaveNumber(digits, value));
}

void appendSaveFields(std::string& record, std::initializer_list<int> before,
                      const std::string& name, std::initializer_list<int> after) {
    FieldBuffer fields(record);
    fields.numbers(before);
    fields.name(name);
    fields.numbers(after);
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
    bool escaped = false;
    while (close < text.size() && text[close] != '"') {
        escaped = escaped || text[close] == '\\';
        close += text[close] == '\\' ? 2 : 1;
    }
    if (close >= text.size()) {
        return false;
    }
    if (!escaped) {
        name.assign(text.data() + 1, close - 1);
        text.remove_prefix(close + 1);
        return true;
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
