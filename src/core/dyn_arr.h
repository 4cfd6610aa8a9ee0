#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

// The game's growable array of owned elements (the foes of a fight, the item name
// tables). Starts with the capacity it is given, doubles when full, never shrinks;
// removal is unordered: the last element takes the removed one's place.
template <typename T> class DynArr {
public:
    explicit DynArr(std::uint32_t initialCapacity = 5)
        : capacity(initialCapacity > 0 ? initialCapacity : 1),
          items(std::make_unique<std::unique_ptr<T>[]>(capacity)) {}

    // The game never copies a list of foes or names.
    DynArr(const DynArr&) = delete;
    DynArr& operator=(const DynArr&) = delete;
    // Moving swaps: the source is left a valid array (empty when moved from by construction).
    DynArr(DynArr&& other) : DynArr(1) { swap(other); }
    DynArr& operator=(DynArr&& other) {
        swap(other);
        return *this;
    }

    void add(const T& value) {
        if (count >= capacity) {
            expand();
        }
        items[count] = std::make_unique<T>(value);
        ++count;
    }

    T& operator[](std::uint32_t index) {
        if (index >= count) {
            throw std::out_of_range("Out of Bounds Indexing Operator.\n");
        }
        return *items[index];
    }

    const T& operator[](std::uint32_t index) const {
        if (index >= count) {
            throw std::out_of_range("Out of Bounds Indexing Operator.\n");
        }
        return *items[index];
    }

    void remove(std::uint32_t index) {
        if (index >= count) {
            throw std::out_of_range("Out of Bounds. Remove.\n");
        }
        items[index] = std::move(items[count - 1]);
        --count;
        items[count].reset();
    }

    std::uint32_t size() const { return count; }
    std::uint32_t getCapacity() const { return capacity; }

    void clear() {
        for (std::uint32_t i = 0; i < count; ++i) {
            items[i].reset();
        }
        count = 0;
    }

private:
    void swap(DynArr& other) {
        std::swap(capacity, other.capacity);
        std::swap(count, other.count);
        std::swap(items, other.items);
    }

    void expand() {
        const std::uint32_t grown = capacity * 2;
        auto larger = std::make_unique<std::unique_ptr<T>[]>(grown);
        for (std::uint32_t i = 0; i < count; ++i) {
            larger[i] = std::move(items[i]);
        }
        items = std::move(larger);
        capacity = grown;
    }

    std::uint32_t capacity;
    std::uint32_t count = 0;
    std::unique_ptr<std::unique_ptr<T>[]> items;
};
