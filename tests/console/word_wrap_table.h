#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/word_wrap.h"

// The word wrap's shared table of cases (word_wrap_cases.txt), read and played the same
// way by every platform's tests: the Linux and Windows suites and, compiled for the
// page, the browser's.
namespace word_wrap_table {

// One line of the table.
struct Case {
    int line = 0;
    int width = 0;
    std::string written;
    std::string expected;
};

// The table's escapes: \n, \r, \b, \t, \e and \\ become their bytes; the written text's
// own marks (\w, \<, \>, \=) stay as they are for the case to play.
inline std::string unescaped(const std::string& text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            bytes += text[at];
            continue;
        }
        switch (text[++at]) {
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'b':
            bytes += '\b';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'e':
            bytes += '\x1b';
            break;
        case '\\':
            bytes += '\\';
            break;
        default:
            bytes += '\\';
            bytes += text[at];
        }
    }
    return bytes;
}

inline std::vector<Case> read(const std::string& path) {
    std::ifstream file(path);
    std::vector<Case> cases;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        if (text.empty() || text[0] == '#') {
            continue;
        }
        std::istringstream fields(text);
        Case one;
        one.line = line;
        std::string width;
        std::getline(fields, width, '\t');
        std::getline(fields, one.written, '\t');
        std::getline(fields, one.expected, '\t');
        one.width = std::stoi(width);
        one.written = unescaped(one.written);
        one.expected = unescaped(one.expected);
        cases.push_back(one);
    }
    return cases;
}

// Plays a case's written text through a wrap and returns what the screen got.
inline std::string played(const Case& one) {
    WordWrap wrap;
    int width = one.width;
    std::string shown;
    const std::string& text = one.written;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, 2, "\\w") == 0) {
            wrap.release(width, shown);
            at += 2;
        } else if (text.compare(at, 2, "\\<") == 0) {
            const std::size_t end = text.find("\\>", at);
            wrap.release(width, shown);
            wrap.noteShown(text.substr(at + 2, end - at - 2), width);
            at = end + 2;
        } else if (text.compare(at, 2, "\\?") == 0) {
            const std::size_t end = text.find(';', at);
            wrap.wordAhead(text.substr(at + 2, end - at - 2));
            at = end + 1;
        } else if (text.compare(at, 2, "\\=") == 0) {
            const std::size_t end = text.find(';', at);
            width = std::stoi(text.substr(at + 2, end - at - 2));
            at = end + 1;
        } else {
            const std::size_t end = text.find('\\', at);
            wrap.write(text.substr(at, end == std::string::npos ? end : end - at), width, shown);
            at = end == std::string::npos ? text.size() : end;
        }
    }
    wrap.release(width, shown);
    return shown;
}

} // namespace word_wrap_table
