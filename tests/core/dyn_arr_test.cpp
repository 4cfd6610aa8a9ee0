/*
 * Tests DynArr over strings: its capacity, which starts at the given size and doubles when full,
 * and clear, which keeps the grown capacity. It also covers a move, which takes the source's
 * capacity and leaves the source empty but usable, and remove, which fills the gap with the last
 * element. Out-of-range removal and indexing throw std::out_of_range with fixed texts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/dyn_arr.h"

namespace {

// Copies the elements through size and operator[] so whole arrays can be compared with EXPECT_EQ.
std::vector<std::string> contents(const DynArr<std::string>& array) {
    std::vector<std::string> values;
    for (std::uint32_t i = 0; i < array.size(); ++i) {
        values.push_back(array[i]);
    }
    return values;
}

TEST(DynArr, GrowsByDoublingAndKeepsOrder) {
    DynArr<std::string> names(5);
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        names.add(name);
    }
    EXPECT_EQ(names.getCapacity(), 5U);
    names.add("f");
    // The sixth add into a capacity of 5 doubles it to 10.
    EXPECT_EQ(names.getCapacity(), 10U);
    EXPECT_EQ(contents(names), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    names.clear();
    EXPECT_EQ(names.size(), 0U);
    names.add("g");
    // clear empties the array but keeps the capacity it had grown to.
    EXPECT_EQ(names.getCapacity(), 10U);
    EXPECT_EQ(contents(names), (std::vector<std::string>{"g"}));
}

// A fresh array in place of a grown one starts over at its own capacity; the old one,
// moved out, stays usable.
TEST(DynArr, MovingInAFreshArrayStartsOver) {
    DynArr<std::string> names(5);
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        names.add(name);
    }
    DynArr<std::string> fresh(5);
    fresh.add("x");
    names = std::move(fresh);
    EXPECT_EQ(names.getCapacity(), 5U);
    EXPECT_EQ(contents(names), (std::vector<std::string>{"x"}));
    DynArr<std::string> taken(std::move(names));
    EXPECT_EQ(contents(taken), (std::vector<std::string>{"x"}));
    // The array moved from has no elements left, and the next add works on it.
    EXPECT_EQ(names.size(), 0U);
    names.add("y");
    EXPECT_EQ(contents(names), (std::vector<std::string>{"y"}));
}

TEST(DynArr, RemovesUnordered) {
    struct Case {
        std::vector<std::string> before;
        std::uint32_t index;
        std::vector<std::string> after;
    };
    // Removing index 0 of A, B, C moves C into its place, giving C, B; removing the last element
    // only drops it; removing the only one leaves the array empty.
    const Case cases[] = {
        {{"A", "B", "C"}, 1, {"A", "C"}},
        {{"A", "B", "C"}, 0, {"C", "B"}},
        {{"A", "B", "C"}, 2, {"A", "B"}},
        {{"A"}, 0, {}},
    };
    for (const auto& c : cases) {
        DynArr<std::string> array(5);
        for (const auto& value : c.before) {
            array.add(value);
        }
        array.remove(c.index);
        EXPECT_EQ(contents(array), c.after);
    }
}

TEST(DynArr, OutOfRangeCarriesItsText) {
    DynArr<std::string> array(5);
    array.add("A");
    array.add("B");
    try {
        // Index 2 equals the size, the first index out of range.
        array.remove(2);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Out of Bounds. Remove.\n");
    }
    try {
        (void)array[2];
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Out of Bounds Indexing Operator.\n");
    }
}

} // namespace
