/*
 * Checks the save format's text writers and its name reader together: saveName writes a name,
 * appendSaveNumber writes a number with its trailing blank, and takeSaveName reads a written name
 * back from the front of a field, leaving the field just past it. Bad input makes the reader fail
 * without touching its output string.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include "save/save_name.h"

namespace {

TEST(SaveName, WritesPlainWordsBareAndQuotesTheRest) {
    struct Case {
        std::string name;
        std::string written;
    };
    // A word with no blanks goes bare. Blanks, tabs and the empty name are quoted, and inside the
    // quotes only a quote or a backslash gets a backslash before it, so the tab stays a raw tab.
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

TEST(SaveName, NumbersAreWrittenInDecimalWithTheirBlank) {
    const std::pair<int, const char*> cases[] = {{0, "0 "},
                                                 {7, "7 "},
                                                 {9, "9 "},
                                                 {10, "10 "},
                                                 {99, "99 "},
                                                 {100, "100 "},
                                                 {305, "305 "},
                                                 {999, "999 "},
                                                 {1000, "1000 "},
                                                 {4007, "4007 "},
                                                 {9999, "9999 "},
                                                 {10000, "10000 "},
                                                 {-1, "-1 "},
                                                 {-250, "-250 "},
                                                 {1000000, "1000000 "},
                                                 {INT_MAX, "2147483647 "},
                                                 {INT_MIN, "-2147483648 "}};
    // All numbers go into one record after a prefix, so each must add just its digits and one
    // blank to what is there. INT_MIN checks the most negative value, which has no positive
    // counterpart.
    std::string record = "x ";
    std::string expected = "x ";
    for (const auto& [number, written] : cases) {
        appendSaveNumber(record, number);
        expected += written;
    }
    EXPECT_EQ(record, expected);
}

TEST(SaveName, EveryNameReadsBackWhole) {
    for (const std::string name :
         {"Rhyender", "Short Sword", "", "   ", " lead", "trail ", "two  blanks", "say\"hi\"",
          "back\\slash", "end\\", "\"", "tab\there"}) {
        const std::string line = saveName(name) + " 7 ";
        std::string_view field = line;
        std::string taken;
        EXPECT_TRUE(takeSaveName(field, taken)) << name;
        EXPECT_EQ(taken, name);
        EXPECT_EQ(field, " 7 ") << name;
    }
}

TEST(SaveName, ReaderFailsOnAMissingOrUnclosedName) {
    // An unclosed quote, or one whose text ends in a lone backslash, fails just like empty or
    // blank text. The field named taken keeps its old value.
    for (const std::string text : {"", "   ", "\"Short Sword", "\"ends in escape\\"}) {
        std::string_view field = text;
        std::string taken = "unchanged";
        EXPECT_FALSE(takeSaveName(field, taken)) << text;
        EXPECT_EQ(taken, "unchanged") << text;
    }
}

} // namespace
