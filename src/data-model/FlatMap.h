#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kelm::fc {

/// A hash map that only grows, in one array: for walks over a whole model, where `std::unordered_map` would spend
/// an allocation and several cache misses on each entity. `Key{}` marks a free slot and cannot be stored.
template <class Key, class Value, class Hash = std::hash<Key>>
class FlatMap {
public:
    explicit FlatMap(std::size_t expectedSize)
        : slots(std::bit_ceil(std::max<std::size_t>(expectedSize * 5 / 4, 16))) {}

    /// Null when the key is absent; valid until the next insertion.
    const Value* find(const Key& key) const {
        const Slot& slot = slots[position(key)];
        return slot.first == key ? &slot.second : nullptr;
    }

    /// False, and no change, when the key is present.
    bool insert(const Key& key, const Value& value = {}) {
        Slot& slot = slots[position(key)];
        if (slot.first == key) return false;
        slot = {key, value};
        if (++count * 5 > slots.size() * 4) grow();
        return true;
    }

private:
    using Slot = std::pair<Key, Value>;

    std::size_t position(const Key& key) const {
        const std::size_t mask = slots.size() - 1;
        std::size_t i = (std::uint64_t{Hash{}(key)} * 0x9E3779B97F4A7C15 >> 32) & mask;
        while (slots[i].first != Key{} && slots[i].first != key) i = (i + 1) & mask;
        return i;
    }

    void grow() {
        for (const Slot& slot : std::exchange(slots, std::vector<Slot>(slots.size() * 2))) {
            if (slot.first != Key{}) slots[position(slot.first)] = slot;
        }
    }

    std::vector<Slot> slots;
    std::size_t count = 0;
};

}  // namespace kelm::fc
