#include "items/inventory.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace {

constexpr int initialCapacity = 5;

} // namespace

Inventory::Inventory()
    : capacity(initialCapacity), items(std::make_unique<std::unique_ptr<Item>[]>(initialCapacity)) {
}

Inventory::Inventory(const Inventory& other)
    : capacity(other.capacity), count(other.count),
      items(std::make_unique<std::unique_ptr<Item>[]>(static_cast<std::size_t>(capacity))) {
    for (int i = 0; i < count; ++i) {
        items[i] = other.items[i]->clone();
    }
}

Inventory& Inventory::operator=(const Inventory& other) {
    // Copy first, then swap: assigning an inventory to itself copies before anything is freed.
    Inventory copy(other);
    swap(copy);
    return *this;
}

Inventory::Inventory(Inventory&& other) noexcept
    : capacity(std::exchange(other.capacity, 0)), count(std::exchange(other.count, 0)),
      items(std::move(other.items)) {}

Inventory& Inventory::operator=(Inventory&& other) noexcept {
    Inventory taken(std::move(other));
    swap(taken);
    return *this;
}

void Inventory::add(const Item& item) {
    add(item.clone());
}

void Inventory::add(std::unique_ptr<Item> item) {
    if (!item) {
        return;
    }
    if (count >= capacity) {
        expand();
    }
    items[count] = std::move(item);
    ++count;
}

Item* Inventory::get(int index) {
    if (index < 0 || index >= count) {
        throw std::out_of_range("Error with Index!");
    }
    return items[index].get();
}

const Item* Inventory::get(int index) const {
    if (index < 0 || index >= count) {
        throw std::out_of_range("Error with Index!");
    }
    return items[index].get();
}

void Inventory::remove(int index) {
    if (index < 0 || index >= count) {
        throw std::out_of_range("Out of bounds with removing the item from the inventory");
    }
    items[index] = std::move(items[count - 1]);
    --count;
    items[count].reset();
}

void Inventory::swap(Inventory& other) noexcept {
    std::swap(capacity, other.capacity);
    std::swap(count, other.count);
    std::swap(items, other.items);
}

int Inventory::grownCapacity(int capacity) {
    constexpr int most = std::numeric_limits<int>::max();
    if (capacity == most) {
        throw std::length_error("The inventory cannot hold any more items");
    }
    if (capacity <= 0) {
        return initialCapacity;
    }
    return capacity > most / 2 ? most : capacity * 2;
}

void Inventory::expand() {
    const int grown = grownCapacity(capacity);
    auto larger = std::make_unique<std::unique_ptr<Item>[]>(static_cast<std::size_t>(grown));
    for (int i = 0; i < count; ++i) {
        larger[i] = std::move(items[i]);
    }
    items = std::move(larger);
    capacity = grown;
}
