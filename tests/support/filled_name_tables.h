#pragma once

#include <gtest/gtest.h>

#include "items/name_tables.h"

// Item generators pick names from the global tables, which start-up fills once. Each
// test starts from freshly built tables, whatever an earlier test left in them.
class FilledNameTables : public ::testing::Test {
protected:
    void SetUp() override {
        weaponNames.clear();
        armorNames.clear();
        buildWeaponNames();
        buildArmorNames();
    }
};
