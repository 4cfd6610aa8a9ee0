#pragma once

#include <variant>
#include <vector>

#include "items/armor.h"
#include "items/item.h"
#include "items/weapon.h"

// The owning container of a hero's or the store's items. It keeps its own copy of
// every item added, all of them side by side in one block, so that a large roster is
// a few big allocations rather than one per item; copies are deep. Starts with 5 slots,
// doubles when full and never shrinks; removal is unordered: the last item takes the
// removed one's place. A pointer from get() lasts until the inventory next changes.
class Inventory {
public:
    Inventory();
    Inventory(const Inventory& other);
    Inventory& operator=(const Inventory& other);
    // A moved-from inventory is empty with no slots; it grows again on the next add.
    Inventory(Inventory&& other) noexcept;
    Inventory& operator=(Inventory&& other) noexcept;
    ~Inventory() = default;

    // Keeps a copy of a weapon or an armour piece, whichever the item is. Throws
    // std::length_error when the inventory already holds as many items as an int can
    // count, and std::invalid_argument for an item of any other kind.
    void add(const Item& item);
    // Takes over a piece as it is, without copying its name: how a load fills the bags.
    void add(Weapon&& weapon);
    void add(Armor&& armor);
    // Makes room for count items in all in one step, no more, so that a loaded roster
    // takes only the memory its items need; the slots double from there. Never shrinks.
    void reserve(int count);
    // The item stays owned by the inventory. Throws std::out_of_range on a bad index.
    Item* get(int index);
    const Item* get(int index) const;
    // Throws std::out_of_range on a bad index and then changes nothing.
    void remove(int index);

    // Calls visit with every item in order, as the Weapon or Armor it is.
    template <typename Visit> void forEach(Visit visit) const {
        for (const Piece& piece : pieces) {
            std::visit(visit, piece);
        }
    }

    int size() const { return static_cast<int>(pieces.size()); }
    int getCapacity() const { return static_cast<int>(pieces.capacity()); }
    // The capacity after growing from capacity: doubled, but never past what an int
    // counts; throws std::length_error when it cannot grow at all.
    static int grownCapacity(int capacity);

private:
    using Piece = std::variant<Weapon, Armor>;

    template <typename Kind> void append(Kind&& piece);

    std::vector<Piece> pieces;
};
