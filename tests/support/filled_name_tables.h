#pragma once

#include <gtest/gtest.h>

#include "items/name_tables.h"

// Item generators pick names from the global tables, which start-up fills once. Each
// test starts from freshly built tables, whatever an earlier test (or game) left in them.
class FilledNameTables : public ::testing::Test {
protected:
    void SetUp() override {
        weaponNames = DynArr<std::string>(5);
        armorNames = DynArr<std::string>(5);
        buildWeaponNames();
        buildArmorNames();
    }
};
