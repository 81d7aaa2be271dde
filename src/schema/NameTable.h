#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace kelm::ifc::def {

/// A hash table of objects, which it does not own, by their member `name`. Every value that a converter sets costs
/// several lookups by name, so this hashes eight characters at a time and never allocates to search.
template <class T>
class NameTable {
public:
    /// False, and no change, when the table has exactly this name already.
    bool insert(const T& object) {
        if (find(object.name)) return false;
        if (++count * 2 > slots.size()) grow();
        place(object);
        return true;
    }

    const T* find(std::string_view name) const {
        return findIf(name, [](std::string_view a, std::string_view b) { return a == b; });
    }

    /// The same with another test of equality, which may disregard letter case.
    template <class Equal>
    const T* findIf(std::string_view name, Equal equal) const {
        for (std::size_t i = home(name); slots[i]; i = next(i)) {
            if (equal(slots[i]->name, name)) return slots[i];
        }
        return nullptr;
    }

private:
    std::size_t home(std::string_view name) const {
        constexpr std::uint64_t caseBits = 0x2020202020202020;
        std::uint64_t hash = name.size();
        const auto mix = [&hash](std::uint64_t word) {
            hash = (hash ^ (hash >> 32) ^ (word | caseBits)) * 0x9E3779B97F4A7C15;
        };
        const auto wordAt = [name](std::size_t position) {
            std::uint64_t word = 0;
            std::memcpy(&word, name.data() + position, sizeof word);
            return word;
        };
        if (name.size() < 8) {
            for (const char character : name) mix(static_cast<unsigned char>(character));
        } else {
            for (std::size_t i = 0; i + 8 < name.size(); i += 8) mix(wordAt(i));
            mix(wordAt(name.size() - 8));
        }
        return (hash >> 40) & (slots.size() - 1);
    }

    std::size_t next(std::size_t i) const { return (i + 1) & (slots.size() - 1); }

    void place(const T& object) {
        std::size_t i = home(object.name);
        while (slots[i]) i = next(i);
        slots[i] = &object;
    }

    void grow() {
        std::vector<const T*> earlier(slots.size() * 4);
        earlier.swap(slots);
        for (const T* object : earlier) {
            if (object) place(*object);
        }
    }

    std::vector<const T*> slots = std::vector<const T*>(16);  // a power of two, at most half full
    std::size_t count = 0;
};

}  // namespace kelm::ifc::def
