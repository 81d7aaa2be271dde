// Strings, Vectors and the host's lists under one set of checked operations. The caller has checked the kind of the
// sequence, and its constness before a change.
#pragma once

#include <string_view>

#include "script-engine/Heap.h"
#include "script-engine/Value.h"

namespace chaiscript::inline kelm_engine::detail {

std::size_t sizeOf(const Value& sequence);

/// The element itself: a change to it shows in the sequence.
Value elementAt(const Value& sequence, std::size_t index);

/// Stores `element` itself, not a copy, as far as the sequence's type allows.
void insertAt(Heap& heap, const Value& sequence, std::size_t index, const Value& element);

void eraseAt(Heap& heap, const Value& sequence, std::size_t index);

/// New elements hold nothing.
void resize(Heap& heap, const Value& sequence, std::size_t size);

/// Adds `element` at the end, or a copy of it if something else reaches it.
void append(Heap& heap, const Value& sequence, Value element);

void appendText(Heap& heap, const Value& string, std::string_view text);

/// An empty sequence of the type of `container`; a Vector for a Map or a Range.
Value makeSequenceLike(Heap& heap, const Value& container);

/// All of a sequence, the pairs that a Map has now, or what is left of a Range. Fails for any other value.
Range rangeOf(Heap& heap, const Value& container);

inline bool isEmpty(const Range& range) {
    return range.begin == range.end;
}

/// Takes the first element off a range that is not empty. Fails if the sequence has shrunk and lacks it.
inline Value takeFront(Range& range) {
    return elementAt(range.sequence, range.begin++);
}

/// The entry for `key`, added if it is missing.
Value entryOf(Heap& heap, const Value& map, const std::string& key);

}  // namespace chaiscript::inline kelm_engine::detail
