#pragma once

#include <memory>

#include "items/item.h"

// The owning container of a hero's or the store's items. It keeps its own clone of
// every item added; copies are deep. Starts with 5 slots, doubles when full and never
// shrinks; removal is unordered: the last item takes the removed one's place.
class Inventory {
public:
    Inventory();
    Inventory(const Inventory& other);
    Inventory& operator=(const Inventory& other);
    // A moved-from inventory is empty with no slots; it grows again on the next add.
    Inventory(Inventory&& other) noexcept;
    Inventory& operator=(Inventory&& other) noexcept;
    ~Inventory() = default;

    // Throws std::length_error when the inventory already holds as many items as an int
    // can count.
    void add(const Item& item);
    // Takes over an item that nobody else holds, without copying it; a null one is not added.
    void add(std::unique_ptr<Item> item);
    // The item stays owned by the inventory. Throws std::out_of_range on a bad index.
    Item* get(int index);
    const Item* get(int index) const;
    // Throws std::out_of_range on a bad index and then changes nothing.
    void remove(int index);

    int size() const { return count; }
    int getCapacity() const { return capacity; }
    // The capacity after growing from capacity: doubled, but never past what an int
    // counts; throws std::length_error when it cannot grow at all.
    static int grownCapacity(int capacity);

private:
    void swap(Inventory& other) noexcept;
    void expand();

    int capacity;
    int count = 0;
    std::unique_ptr<std::unique_ptr<Item>[]> items;
};
