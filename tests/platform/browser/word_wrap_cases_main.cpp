// The word wrap's shared table, played by the wrap as compiled for the page (the
// Linux and Windows suites play the same table in their unit tests). Run with node:
// the table's path is the one argument; the status is the number of failed cases.

#include <cstdio>
#include <string>
#include <vector>

#include "console/word_wrap_table.h"

namespace {

// The bytes with their controls written out, so a failure shows where lines break.
std::string shownPlainly(const std::string& text) {
    std::string plain;
    for (const char byte : text) {
        if (byte == '\n') {
            plain += "\\n";
        } else if (byte == '\x1b') {
            plain += "\\e";
        } else if (byte == '\r') {
            plain += "\\r";
        } else if (byte == '\b') {
            plain += "\\b";
        } else {
            plain += byte;
        }
    }
    return plain;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: word_wrap_cases <word_wrap_cases.txt>\n");
        return 2;
    }
    const std::vector<word_wrap_table::Case> cases = word_wrap_table::read(argv[1]);
    if (cases.empty()) {
        std::fprintf(stderr, "no cases read from %s\n", argv[1]);
        return 2;
    }
    int failed = 0;
    for (const word_wrap_table::Case& one : cases) {
        const std::string got = word_wrap_table::played(one);
        if (got != one.expected) {
            ++failed;
            std::printf("line %d: wanted \"%s\", got \"%s\"\n", one.line,
                        shownPlainly(one.expected).c_str(), shownPlainly(got).c_str());
        }
    }
    std::printf("%zu word wrap cases, %d failed\n", cases.size(), failed);
    return failed;
}
