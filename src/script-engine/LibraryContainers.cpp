// The members of strings and lists, of maps, pairs and ranges.
#include "script-engine/Library.h"
#include "script-engine/Number.h"
#include "script-engine/Sequence.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

using namespace takes;

// Registers what a script can call on strings, lists, maps, pairs and ranges. Strings and lists
// share one set of members, which convert their arguments and pass the work to common sequence
// helpers, while maps, pairs and ranges are used directly through the object inside the value.
// Members that exist to change their first argument declare it as changed. Code that removes
// entries from a Map itself must call the heap's track afterwards. Storing is the variant that
// tells an insertion whether to copy the element or to keep the one it was given.
enum Storing { Copy, Itself };

/// A Vector stores a copy unless it is asked for a reference. A host's list of shared elements shares them.
Value insert(const Call& call, std::size_t index, const Value& element) {
    // Without the copy, a later change to the variable that was inserted would show in the Vector,
    // which is just what the _ref forms are for.
    const bool copies = kind(call[0]) == Kind::Vector && call.variant == Copy;
    insertAt(call.heap, call[0], index, copies ? call.heap.copy(element) : element);
    return {};
}

Value pushBack(const Call& call) {
    return insert(call, sizeOf(call[0]), call[1]);
}

Value insertAtIndex(const Call& call) {
    return insert(call, toSize(call[1]), call[2]);
}

Value erase(const Call& call, std::size_t index) {
    eraseAt(call.heap, call[0], index);
    return {};
}

Value resizeTo(const Call& call, std::size_t size) {
    resize(call.heap, call[0], size);
    return {};
}

Value resizeWithValue(const Call& call) {
    const std::size_t size = toSize(call[1]);
    // A list that shrinks or keeps its length has no use for the value, so it is neither copied
    // nor looked at.
    if (size <= sizeOf(call[0])) return resizeTo(call, size);
    // Asks once for the whole growth, before the first element is added: from 2 to 5 elements that
    // is room for 3.
    call.heap.makeRoom(call[0], size - sizeOf(call[0]));
    // The copy separates the new elements from the caller's variable.
    const Value filler = call.heap.copy(call[2]);
    while (sizeOf(call[0]) < size) append(call.heap, call[0], filler);
    return {};
}

void addSequenceMembers(Library& library) {
    library.add("size", {sequence}, [](const Call& call) { return box(sizeOf(call[0])); });
    library.add("empty", {sequence}, [](const Call& call) { return box(sizeOf(call[0]) == 0); });
    library.add("[]", {sequence, number}, [](const Call& call) { return elementAt(call[0], toSize(call[1])); });
    library.add("front", {sequence}, [](const Call& call) { return elementAt(call[0], 0); });
    // In an empty sequence the subtraction wraps round to the largest size, so the outcome rests
    // on how elementAt treats an index past the end. The same holds for pop_back and eraseAt.
    library.add("back", {sequence}, [](const Call& call) { return elementAt(call[0], sizeOf(call[0]) - 1); });
    library.add("push_back", {changed(sequence), any}, pushBack, Copy);
    library.add("push_back_ref", {changed(list), any}, pushBack, Itself);
    library.add("insert_at", {changed(sequence), number, any}, insertAtIndex, Copy);
    library.add("insert_ref_at", {changed(list), number, any}, insertAtIndex, Itself);
    library.add("pop_back", {changed(sequence)}, [](const Call& call) { return erase(call, sizeOf(call[0]) - 1); });
    library.add("erase_at", {changed(sequence), number}, [](const Call& call) { return erase(call, toSize(call[1])); });
    library.add("clear", {changed(sequence)}, [](const Call& call) { return resizeTo(call, 0); });
    library.add("resize", {changed(list), number}, [](const Call& call) { return resizeTo(call, toSize(call[1])); });
    library.add("resize", {changed(list), number, any}, resizeWithValue);
    // Reserving is a hint that a script cannot observe, so it is not worth memory.
    library.add("reserve", {changed(list), number}, [](const Call&) { return Value(); });
    // As reserve sets nothing aside, the size is the only capacity there is to report.
    library.add("capacity", {list}, [](const Call& call) { return box(sizeOf(call[0])); });
}

Value existingEntry(const Call& call) {
    const auto found = as<Map>(call[0]).find(call.text(1));
    // The message shows at most 80 characters of the key, so a very long key cannot swell it.
    if (found == as<Map>(call[0]).end()) fail("expected a key of the Map, found '", call.text(1).substr(0, 80), "'");
    return found->second;
}

// A constant map must not gain an entry, so there a missing key is an error. In any other map
// entryOf supplies the entry, which is how a script adds a key by assigning to m["key"]. This is
// also why [] does not declare its map as changed: it has to accept constant maps as well.
Value anyEntry(const Call& call) {
    return isConst(call[0]) ? existingEntry(call) : entryOf(call.heap, call[0], call.text(1));
}

// A key that is present keeps its value: inserting a = 5 and b = 2 into a map with a = 1 leaves a
// at 1 and adds b. The new entry is bound to the value without heap.copy.
void insertMissing(const Call& call, const std::string& key, const Value& value) {
    if (!as<Map>(call[0]).contains(key)) rebind(entryOf(call.heap, call[0], key), value);
}

Value insertEntries(const Call& call) {
    // When a map is inserted into itself every key is found, so nothing is added to the map that
    // the loop is walking.
    for (const auto& [key, value] : as<Map>(call[1])) insertMissing(call, key, value);
    return {};
}

Value insertPair(const Call& call) {
    const Pair& entry = as<Pair>(call[1]);
    // A Pair can hold values of any kind, so the parameter list cannot ensure a string key and the
    // check has to come before the cast.
    if (kind(entry.first) != Kind::String) fail("expected a string as the key");
    insertMissing(call, as<std::string>(entry.first), entry.second);
    return {};
}

// Gives the number of entries removed, 0 or 1, so a missing key is not an error.
Value eraseEntry(const Call& call) {
    const std::size_t count = as<Map>(call[0]).erase(call.text(1));
    // The map was changed directly and not through a heap helper, so the heap is told here, after
    // the change.
    call.heap.track(call[0]);
    return box(count);
}

Value clearMap(const Call& call) {
    as<Map>(call[0]).clear();
    call.heap.track(call[0]);
    return {};
}

void addMapMembers(Library& library) {
    library.add("size", {map}, [](const Call& call) { return box(as<Map>(call[0]).size()); });
    library.add("empty", {map}, [](const Call& call) { return box(as<Map>(call[0]).empty()); });
    library.add("count", {map, string}, [](const Call& call) { return box(as<Map>(call[0]).count(call.text(1))); });
    library.add("[]", {map, string}, anyEntry);
    library.add("at", {map, string}, existingEntry);
    library.add("insert", {changed(map), map}, insertEntries);
    library.add("insert_ref", {changed(map), pair}, insertPair);
    library.add("erase", {changed(map), string}, eraseEntry);
    library.add("clear", {changed(map)}, clearMap);
    library.add("first", {pair}, [](const Call& call) { return as<Pair>(call[0]).first; });
    library.add("second", {pair}, [](const Call& call) { return as<Pair>(call[0]).second; });
}

// Every read or step of a range goes through this check first; on an empty one, stepping would
// carry begin past end. It gives a reference, so that pop_front and pop_back move the script's own
// range and not a copy.
Range& filledRange(const Call& call) {
    if (isEmpty(as<Range>(call[0]))) fail("expected a range that is not empty");
    return as<Range>(call[0]);
}

void addRangeMembers(Library& library) {
    // Makes a new Range value, so popping from it changes neither the container nor a Range it was
    // made from.
    library.add("range", {container}, [](const Call& call) { return call.heap.make(rangeOf(call.heap, call[0])); });
    library.add("empty", {range}, [](const Call& call) { return box(isEmpty(as<Range>(call[0]))); });
    library.add("front", {range}, [](const Call& call) {
        const Range& rest = filledRange(call);
        return elementAt(rest.sequence, rest.begin);
    });
    library.add("back", {range}, [](const Call& call) {
        const Range& rest = filledRange(call);
        // The end is one past the last element: with begin 0 and end 3 the last one is at 2.
        return elementAt(rest.sequence, rest.end - 1);
    });
    library.add("pop_front", {changed(range)}, [](const Call& call) {
        ++filledRange(call).begin;
        return Value();
    });
    library.add("pop_back", {changed(range)}, [](const Call& call) {
        --filledRange(call).end;
        return Value();
    });
}

}  // namespace

// Names such as size, empty and [] are added by more than one of these calls, and the parameter
// kinds keep the overloads apart.
void addContainerMembers(Library& library) {
    addSequenceMembers(library);
    addMapMembers(library);
    addRangeMembers(library);
}

}  // namespace chaiscript::inline kelm_engine::detail
