/*
 * Checks that the fixture's name tables hold the six weapon and six armour names in the order the
 * item tests rely on for their name draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/name_tables.h"
#include "support/filled_name_tables.h"

namespace {

std::vector<std::string> contents(const DynArr<std::string>& table) {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        names.push_back(table[i]);
    }
    return names;
}

using NameTablesTest = FilledNameTables;

TEST_F(NameTablesTest, BuildersAppendSixNamesInOrder) {
    EXPECT_EQ(contents(weaponNames),
              (std::vector<std::string>{"Short Sword", "Long Sword", "Gladius Scythe", "Iron Axe",
                                        "Rhyender", "Calamity Edge"}));
    EXPECT_EQ(contents(armorNames),
              (std::vector<std::string>{"Iron Armor", "Steel Armor", "Ringdyngir Armor",
                                        "Elvin Armor", "Chaos Armor", "Zendyr Armor"}));
    // Six names fit without growth, so both tables keep a capacity of 10.
    EXPECT_EQ(weaponNames.getCapacity(), 10U);
    EXPECT_EQ(armorNames.getCapacity(), 10U);
}

} // namespace
