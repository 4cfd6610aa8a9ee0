/*
 * Weapons and armour pieces are stored by value, each as a variant in one vector. The add
 * overloads route every piece to append, which grows the vector to grownCapacity before each
 * emplace. get visits the held variant to hand back its Item base, and remove fills a gap with the
 * last piece.
 */
#include "items/inventory.h"

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

constexpr int initialCapacity = 5;

void checkIndex(int index, int count, const char* message) {
    if (index < 0 || index >= count) {
        throw std::out_of_range(message);
    }
}

} // namespace

Inventory::Inventory() {
    pieces.reserve(initialCapacity);
}

Inventory::Inventory(const Inventory& other) {
    // The copy takes the source's capacity, not just its item count, so the next doubling starts
    // from the same slot count.
    pieces.reserve(other.pieces.capacity());
    pieces.insert(pieces.end(), other.pieces.begin(), other.pieces.end());
}

Inventory& Inventory::operator=(const Inventory& other) {
    // Copy first, then swap: assigning an inventory to itself copies before anything is freed.
    Inventory copy(other);
    pieces.swap(copy.pieces);
    return *this;
}

Inventory::Inventory(Inventory&& other) noexcept : pieces(std::exchange(other.pieces, {})) {}

Inventory& Inventory::operator=(Inventory&& other) noexcept {
    // Moving into a local first keeps a self-move harmless: taken takes this inventory's pieces,
    // and the swap hands them straight back.
    Inventory taken(std::move(other));
    pieces.swap(taken.pieces);
    return *this;
}

template <typename Kind> void Inventory::append(Kind&& piece) {
    // The slots grow by the game's own rule, not the library's.
    if (pieces.size() == pieces.capacity()) {
        // For example, full at 5 slots it reserves 10; after a move left 0 slots, it reserves 5.
        pieces.reserve(static_cast<std::size_t>(grownCapacity(getCapacity())));
    }
    pieces.emplace_back(std::forward<Kind>(piece));
}

void Inventory::add(const Item& item) {
    if (const auto* weapon = dynamic_cast<const Weapon*>(&item)) {
        append(*weapon);
    } else if (const auto* armor = dynamic_cast<const Armor*>(&item)) {
        append(*armor);
    } else {
        throw std::invalid_argument("An inventory holds only weapons and armour");
    }
}

void Inventory::add(Weapon&& weapon) {
    append(std::move(weapon));
}

void Inventory::add(Armor&& armor) {
    append(std::move(armor));
}

void Inventory::reserve(int count) {
    if (count > 0) {
        pieces.reserve(static_cast<std::size_t>(count));
    }
}

Item* Inventory::get(int index) {
    checkIndex(index, size(), "Error with Index!");
    // The visit yields the Item base of whichever alternative the slot holds.
    return std::visit([](Item& piece) { return &piece; }, pieces[static_cast<std::size_t>(index)]);
}

const Item* Inventory::get(int index) const {
    checkIndex(index, size(), "Error with Index!");
    return std::visit([](const Item& piece) { return &piece; },
                      pieces[static_cast<std::size_t>(index)]);
}

void Inventory::remove(int index) {
    checkIndex(index, size(), "Out of bounds with removing the item from the inventory");
    const auto slot = static_cast<std::size_t>(index);
    // When the last piece is the one removed, only the pop is needed; the piece is never moved
    // onto itself.
    if (slot + 1 != pieces.size()) {
        pieces[slot] = std::move(pieces.back());
    }
    pieces.pop_back();
}

int Inventory::grownCapacity(int capacity) {
    constexpr int most = std::numeric_limits<int>::max();
    if (capacity == most) {
        throw std::length_error("The inventory cannot hold any more items");
    }
    if (capacity <= 0) {
        return initialCapacity;
    }
    // Above 1073741823 (most / 2) the capacity goes straight to the largest int, and the next
    // growth then throws.
    return capacity > most / 2 ? most : capacity * 2;
}
