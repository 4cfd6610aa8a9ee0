/*
 * Checks how item names are written into save records: a single plain word stays bare, and
 * anything else is quoted in the form std::quoted reads back, with quotes and backslashes escaped.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

#include "items/save_name.h"

namespace {

TEST(SaveName, WritesPlainWordsBareAndQuotesTheRest) {
    struct Case {
        std::string name;
        std::string written;
    };
    const Case cases[] = {
        {"Rhyender", "Rhyender"},
        {"Short Sword", "\"Short Sword\""},
        {"", "\"\""},
        {"tab\there", "\"tab\there\""},
        {"say\"hi\"", R"("say\"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saveName(c.name), c.written);
    }
}

TEST(SaveName, QuotedNamesReadBackWhole) {
    for (const std::string name : {"Short Sword", "", " two  blanks ", "a\\\"b"}) {
        // The trailing 7 shows the quoted name is read whole and reading stops exactly at its
        // closing quote.
        std::istringstream record(saveName(name) + " 7 ");
        std::string read;
        int next = 0;
        record >> std::quoted(read) >> next;
        EXPECT_EQ(read, name);
        EXPECT_EQ(next, 7);
    }
}

} // namespace
