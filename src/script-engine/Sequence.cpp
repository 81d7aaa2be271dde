/*
 * Works on strings, Vectors and host lists by switching on the kind of the value; host lists go
 * through the function table in their Type. Indexes are checked against the current size before an
 * element is touched. Operations that grow a container ask the heap for room first, and those that
 * change one call track afterwards. Loops get their elements through the ranges built here, and a
 * Map is turned into a Vector of pairs for that purpose.
 */
#include "script-engine/Sequence.h"

#include "script-engine/Error.h"
#include "script-engine/Limits.h"
#include "script-engine/Number.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

// Needs a HostList: typeOf leaves the table null for every other kind.
const ListOperations& operationsOf(const Value& list) {
    return *Cell::of(list).type->list;
}

void* addressOf(const Value& list) {
    return Cell::of(list).address();
}

Vector::iterator placeIn(const Value& vector, std::size_t index) {
    return as<Vector>(vector).begin() + static_cast<std::ptrdiff_t>(index);
}

void checkIndex(std::size_t index, std::size_t end) {
    if (index < end) return;
    // With `end` 0, `end - 1` would wrap around to a huge number, so an empty container gets its
    // own message.
    if (end == 0) fail("expected a container that is not empty");
    fail("expected an index from 0 to ", std::to_string(end - 1));
}

void insertInHostList(Heap& heap, const Value& list, std::size_t index, const Value& element) {
    try {
        // The list's insert unboxes the element, and unboxing to a pointer to a non-constant type
        // throws std::bad_cast for a constant. A copy is offered in its place.
        operationsOf(list).insert(addressOf(list), index, isConst(element) ? heap.copy(element) : element);
    } catch (const std::bad_cast&) {
        fail("expected an element of the list's own type");
    }
}

}  // namespace

std::size_t sizeOf(const Value& sequence) {
    switch (kind(sequence)) {
        case Kind::String: return as<std::string>(sequence).size();
        case Kind::Vector: return as<Vector>(sequence).size();
        default: return operationsOf(sequence).size(addressOf(sequence));
    }
}

Value elementAt(const Value& sequence, std::size_t index) {
    checkIndex(index, sizeOf(sequence));
    switch (kind(sequence)) {
        case Kind::String: {
            Value character(typeOf<char>(), Cell::of(sequence).object, isConst(sequence), true);
            // The cell shares the whole string, so the index must be set before use: without it,
            // address() would return the std::string as if it were a char.
            Cell::of(character).character = index;
            return character;
        }
        case Kind::Vector: return as<Vector>(sequence)[index];
        default: return operationsOf(sequence).at(addressOf(sequence), index, isConst(sequence));
    }
}

void insertAt(Heap& heap, const Value& sequence, std::size_t index, const Value& element) {
    // The end is one past the size because inserting at the size appends: with 3 elements, 0 to 3
    // pass and 4 fails.
    checkIndex(index, sizeOf(sequence) + 1);
    heap.makeRoom(sequence, 1);
    switch (kind(sequence)) {
        case Kind::String:
            if (!isNumber(element)) fail("expected a character as the element of a string");
            as<std::string>(sequence).insert(index, 1, static_cast<char>(Number::of(element).to(Kind::Char).bits));
            break;
        case Kind::Vector: as<Vector>(sequence).insert(placeIn(sequence, index), element); break;
        default: insertInHostList(heap, sequence, index, element);
    }
    heap.track(sequence);
}

void eraseAt(Heap& heap, const Value& sequence, std::size_t index) {
    checkIndex(index, sizeOf(sequence));
    switch (kind(sequence)) {
        case Kind::String: as<std::string>(sequence).erase(index, 1); break;
        case Kind::Vector: as<Vector>(sequence).erase(placeIn(sequence, index)); break;
        default: operationsOf(sequence).erase(addressOf(sequence), index);
    }
    heap.track(sequence);
}

void resize(Heap& heap, const Value& sequence, std::size_t size) {
    // The sizes are unsigned, so the difference is taken only when growing; from 5 to 2 it would
    // wrap around.
    if (size > sizeOf(sequence)) heap.makeRoom(sequence, size - sizeOf(sequence));
    switch (kind(sequence)) {
        case Kind::String: as<std::string>(sequence).resize(size); break;
        case Kind::Vector: as<Vector>(sequence).resize(size); break;
        default: operationsOf(sequence).resize(addressOf(sequence), size);
    }
    heap.track(sequence);
}

void append(Heap& heap, const Value& sequence, Value element) {
    insertAt(heap, sequence, sizeOf(sequence), heap.own(std::move(element)));
}

void appendText(Heap& heap, const Value& string, std::string_view text) {
    heap.makeRoom(string, text.size());
    as<std::string>(string) += text;
    heap.track(string);
}

Value makeSequenceLike(Heap& heap, const Value& container) {
    switch (kind(container)) {
        case Kind::String: return box(std::string());
        case Kind::HostList: return operationsOf(container).make();
        default: return heap.make(Vector());
    }
}

Range rangeOf(Heap& heap, const Value& container) {
    switch (kind(container)) {
        case Kind::String:
        case Kind::Vector:
        // Pinned, so that a loop goes on over the same object if the script rebinds the
        // container's variable. The end is fixed now, so elements appended later are not visited.
        case Kind::HostList: return {pin(container), 0, sizeOf(container)};
        case Kind::Range: return as<Range>(container);
        case Kind::Map: {
            const Value pairs = heap.make(Vector());
            for (const auto& [key, value] : as<Map>(container)) {
                // The key is a constant copy, but the value is the Map's own cell, so a change to
                // it through the pair shows in the Map.
                append(heap, pairs, heap.make(Pair{constant(key), value}));
            }
            return {pairs, 0, sizeOf(pairs)};
        }
        default: fail("expected a string, a list, a Map or a range");
    }
}

Value entryOf(Heap& heap, const Value& map, const std::string& key) {
    Map& entries = as<Map>(map);
    // An existing key returns before the length check and makeRoom, which concern only a new
    // entry.
    if (const auto found = entries.find(key); found != entries.end()) return found->second;
    if (key.size() > maxNameLength) fail("expected a key of at most ", std::to_string(maxNameLength), " characters");
    heap.makeRoom(map, 1);
    Value entry = entries[key];
    heap.track(map);
    return entry;
}

}  // namespace chaiscript::inline kelm_engine::detail
