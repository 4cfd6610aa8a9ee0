/*
 * Checks Inventory as a growable owner of item copies. It starts with room for 5, doubles when
 * full, and can reserve an exact capacity, and grownCapacity stops at the largest int. Removal
 * fills the hole with the last item. Added weapons and armour keep their dynamic type, and other
 * Item kinds are refused. Copies, assignment and moves are checked for independence, and bad
 * indices for their error texts.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "items/armor.h"
#include "items/inventory.h"
#include "items/weapon.h"

namespace {

// Only the name varies, so lists of names identify items in these tests.
Weapon named(const std::string& name) {
    return Weapon(1, 2, name, 1, 1, 0, 0);
}

// Reads back through get, so the order is the inventory's slot order.
std::vector<std::string> names(const Inventory& inventory) {
    std::vector<std::string> held;
    for (int i = 0; i < inventory.size(); ++i) {
        held.push_back(inventory.get(i)->getName());
    }
    return held;
}

Inventory holding(const std::vector<std::string>& itemNames) {
    Inventory inventory;
    for (const auto& name : itemNames) {
        inventory.add(named(name));
    }
    return inventory;
}

// Returns the text of an out_of_range thrown by action, or "no error" if nothing was thrown; other
// exceptions pass through.
template <typename Action> std::string errorText(Action action) {
    try {
        action();
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "no error";
}

TEST(Inventory, GrowsByDoublingAndRemovesUnordered) {
    struct Case {
        std::vector<std::string> added;
        std::optional<int> removed;
        std::vector<std::string> after;
        int capacity;
    };
    // Capacity starts at 5 and doubles when full: the sixth item gives 10, the eleventh 20. A
    // removal moves the last item into the freed slot, so removing slot 1 of A to K puts K there.
    const Case cases[] = {
        {{}, std::nullopt, {}, 5},
        {{"A", "B", "C", "D", "E"}, std::nullopt, {"A", "B", "C", "D", "E"}, 5},
        {{"A", "B", "C", "D", "E", "F"}, std::nullopt, {"A", "B", "C", "D", "E", "F"}, 10},
        {{"A", "B", "C"}, 0, {"C", "B"}, 5},
        {{"A", "B", "C"}, 2, {"A", "B"}, 5},
        {{"A"}, 0, {}, 5},
        {{"A", "B", "C", "D", "E", "F"}, 5, {"A", "B", "C", "D", "E"}, 10}, // never shrinks
        {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"},
         1,
         {"A", "K", "C", "D", "E", "F", "G", "H", "I", "J"},
         20},
    };
    for (const auto& c : cases) {
        Inventory inventory = holding(c.added);
        if (c.removed) {
            inventory.remove(*c.removed);
        }
        EXPECT_EQ(names(inventory), c.after);
        EXPECT_EQ(inventory.getCapacity(), c.capacity);
    }
}

TEST(Inventory, MakesRoomForAKnownCountInOneStepAndDoublesFromThere) {
    Inventory inventory = holding({"A", "B"});
    // Reserve sets the capacity exactly rather than doubling, so 7 lasts until the eighth item
    // doubles it to 14.
    inventory.reserve(7);
    EXPECT_EQ(inventory.getCapacity(), 7);
    const Item* const first = inventory.get(0);
    for (const char* name : {"C", "D", "E", "F", "G"}) {
        inventory.add(named(name));
    }
    EXPECT_EQ(inventory.get(0), first); // nothing moved while the room lasted
    inventory.add(named("H"));
    EXPECT_EQ(inventory.getCapacity(), 14);
    inventory.reserve(3); // never shrinks
    EXPECT_EQ(inventory.getCapacity(), 14);
    EXPECT_EQ(names(inventory), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
}

TEST(Inventory, GrowthStopsAtTheLargestInt) {
    constexpr int most = std::numeric_limits<int>::max();
    const std::pair<int, int> growth[] = {
        {0, 5}, {5, 10}, {20, 40}, {most / 2, most - 1}, {most / 2 + 1, most}, {most - 1, most}};
    for (const auto& [from, to] : growth) {
        EXPECT_EQ(Inventory::grownCapacity(from), to) << "from " << from;
    }
    EXPECT_THROW((void)Inventory::grownCapacity(most), std::length_error);
}

TEST(Inventory, KeepsItsOwnCopyOfWhatIsAdded) {
    Inventory inventory;
    {
        Weapon sword = named("Long Sword");
        inventory.add(sword);
        sword.setName("Bent Sword");
        EXPECT_NE(inventory.get(0), &sword);
    }
    EXPECT_EQ(inventory.get(0)->getName(), "Long Sword");
}

TEST(Inventory, TakesOverAPieceGivenToItWithoutCopyingIt) {
    Inventory inventory = holding({"Iron Axe"});
    // A name too long to live inside its string: the text itself changes hands.
    Weapon owned = named("Long Sword of the Forgotten King");
    // Comparing the address of the name's characters before and after the move shows the inventory
    // took over the string's storage rather than copying it.
    const char* const kept = owned.getName().data();
    inventory.add(std::move(owned));
    EXPECT_EQ(inventory.get(1)->getName().data(), kept);
    EXPECT_EQ(names(inventory),
              (std::vector<std::string>{"Iron Axe", "Long Sword of the Forgotten King"}));
}

TEST(Inventory, KeepsTheKindOfEveryPieceAndRefusesAnyOtherItem) {
    // Neither a Weapon nor an Armor, so add must refuse it and leave the size at 2.
    class Trinket : public Item {
    public:
        std::unique_ptr<Item> clone() const override { return std::make_unique<Trinket>(*this); }
        std::string toString() const override { return "Trinket"; }
        std::string toSaveString() const override { return "Trinket"; }
    };
    Inventory inventory;
    const Item& weapon = named("Rhyender");
    // The temporary lives as long as the reference. Passing both pieces as Item references checks
    // that add keeps each one's dynamic type.
    const Item& armor = Armor(2, 9, "Elvin Armor", 3, 65, 32, 2);
    inventory.add(weapon);
    inventory.add(armor);
    EXPECT_NE(dynamic_cast<const Weapon*>(inventory.get(0)), nullptr);
    EXPECT_NE(dynamic_cast<const Armor*>(inventory.get(1)), nullptr);
    EXPECT_THROW(inventory.add(Trinket()), std::invalid_argument);
    EXPECT_EQ(inventory.size(), 2);
}

TEST(Inventory, CopiesAreDeepAndIndependent) {
    const Armor helmet(0, 9, "Elvin Armor", 3, 65, 32, 2);
    std::optional<Inventory> original(std::in_place);
    original->add(named("Rhyender"));
    original->add(helmet);

    const Inventory copied(*original);
    Inventory assigned = holding({"Old", "Older"});
    assigned = *original;
    // Destroying the source before any check shows both copies own their items.
    original.reset();

    for (const Inventory* inventory : std::initializer_list<const Inventory*>{&copied, &assigned}) {
        ASSERT_EQ(inventory->size(), 2);
        EXPECT_NE(dynamic_cast<const Weapon*>(inventory->get(0)), nullptr);
        const auto* armor = dynamic_cast<const Armor*>(inventory->get(1));
        ASSERT_NE(armor, nullptr);
        EXPECT_EQ(armor->toString(), helmet.toString());
        EXPECT_EQ(armor->toSaveString(), helmet.toSaveString());
    }
    // The copy and the assigned inventory each hold their own armour, not one shared piece.
    EXPECT_NE(copied.get(1), assigned.get(1));
}

TEST(Inventory, SelfAssignmentAndMoveKeepItemsUsable) {
    Inventory inventory = holding({"A", "B"});
    const Inventory& alias = inventory;
    inventory = alias;
    EXPECT_EQ(names(inventory), (std::vector<std::string>{"A", "B"}));

    Inventory moved(std::move(inventory));
    EXPECT_EQ(names(moved), (std::vector<std::string>{"A", "B"}));
    inventory.add(named("C")); // a moved-from inventory starts over
    EXPECT_EQ(names(inventory), (std::vector<std::string>{"C"}));
    EXPECT_EQ(inventory.getCapacity(), 5);
}

TEST(Inventory, BadIndicesCarryTheirTexts) {
    Inventory inventory = holding({"A", "B"});
    // get and remove report the same bad indices with different texts, and a failed remove changes
    // nothing.
    EXPECT_EQ(errorText([&] { inventory.get(2); }), "Error with Index!");
    EXPECT_EQ(errorText([&] { inventory.get(-1); }), "Error with Index!");
    for (int bad : {-1, 2}) {
        EXPECT_EQ(errorText([&] { inventory.remove(bad); }),
                  "Out of bounds with removing the item from the inventory");
    }
    EXPECT_EQ(names(inventory), (std::vector<std::string>{"A", "B"}));
}

} // namespace
