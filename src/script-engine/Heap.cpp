/*
 * Estimates the memory that a script's containers and longer strings hold, and fails the script
 * when the sum passes maxHeapBytes. track() records an object's size under its address, and
 * require() compares the total with the limit, sweeping out freed objects first if it seems too
 * high. The ledger has only weak pointers and keeps nothing alive, so its total may include freed
 * objects until the next sweep.
 */
#include "script-engine/Heap.h"

#include <cstring>

#include "script-engine/Error.h"
#include "script-engine/Limits.h"
#include "script-engine/Number.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

/// An element's handle, its cell and a number or a short string, with the allocator's overhead.
constexpr std::size_t elementBytes = 192;
constexpr std::size_t mapEntryBytes = 512;
/// Strings up to this capacity are covered by elementBytes.
constexpr std::size_t shortString = 64;

std::size_t bytesPerElement(Kind kind) {
    if (kind == Kind::String) return 1;
    return kind == Kind::Map ? mapEntryBytes : elementBytes;
}

std::size_t countElements(const Value& value) {
    switch (kind(value)) {
        case Kind::String: return as<std::string>(value).capacity();
        case Kind::Vector: return as<Vector>(value).size();
        case Kind::Map: return as<Map>(value).size();
        case Kind::Function: return as<Function>(value).captures.size();
        // Given in units of elementBytes, as track() multiplies by that again: a message of 400
        // characters counts as 2 elements, or 384 bytes.
        case Kind::Exception: return std::strlen(as<std::runtime_error>(value).what()) / elementBytes;
        case Kind::HostList: return Cell::of(value).type->list->size(Cell::of(value).address());
        default: return 2;
    }
}

[[noreturn]] void failForMemory() {
    fail("the script needs more than ", std::to_string(maxHeapBytes >> 20), " MB of memory");
}

}  // namespace

Heap::~Heap() {
    // Emptying the surviving objects breaks the cycles between them. What they held is freed after
    // the loop, when `parts` goes.
    Vector parts;
    for (const auto& [address, entry] : entries) {
        if (const std::shared_ptr<void> object = entry.object.lock()) takeParts(entry.kind, object.get(), parts);
    }
}

void Heap::makeRoom(const Value& container, std::size_t count) {
    // Dividing the limit keeps a huge `count` from overflowing the product below, and this check
    // also bounds the sum in the next one.
    if (count > maxHeapBytes / bytesPerElement(kind(container))) failForMemory();
    if (kind(container) == Kind::String && as<std::string>(container).size() + count > maxStringLength) {
        fail("expected a string of at most ", std::to_string(maxStringLength >> 20), " MB");
    }
    require(count * bytesPerElement(kind(container)));
}

void Heap::track(const Value& value) {
    const Kind held = kind(value);
    if (held < Kind::String || held > Kind::HostList || Cell::of(value).object.use_count() == 0) return;
    const std::size_t count = countElements(value);
    if (held == Kind::String && count <= shortString) return;
    track(Cell::of(value).object, elementBytes + count * bytesPerElement(held), held);
}

void Heap::track(const std::shared_ptr<void>& object, std::size_t bytes, Kind kind) {
    if (entries.size() >= nextSweep) forgetFreed();
    Entry& entry = entries[object.get()];
    // Zero for a new entry. If a new object reuses the address of a freed one, the old size is
    // subtracted here and the entry overwritten.
    const std::size_t before = entry.bytes;
    entry = {object, kind, bytes};
    totalBytes = totalBytes - before + bytes;
    if (bytes > before) require(0);
}

void Heap::require(std::size_t bytes) {
    if (totalBytes + bytes <= maxHeapBytes) return;
    forgetFreed();
    if (totalBytes + bytes > maxHeapBytes) failForMemory();
}

void Heap::forgetFreed() {
    totalBytes = 0;
    std::erase_if(entries, [](const auto& entry) { return entry.second.object.expired(); });
    for (const auto& [address, entry] : entries) totalBytes += entry.bytes;
    // With 1000 live entries the next sweep waits for 2256, so the cost of sweeping stays small
    // per tracked object.
    nextSweep = 2 * entries.size() + minSweepInterval;
}

Value Heap::copy(const Value& value) {
    if (isNumber(value)) return Number::of(value).toValue();
    const Cell& cell = Cell::of(value);
    switch (kind(value)) {
        case Kind::Undefined: return {};
        case Kind::Bool: return box(as<bool>(value));
        case Kind::String: return make(as<std::string>(value));
        case Kind::Vector: return make(as<Vector>(value));
        case Kind::Map: return make(as<Map>(value));
        case Kind::Pair: return make(as<Pair>(value));
        case Kind::Range: return make(as<Range>(value));
        case Kind::HostList: {
            Value list = cell.type->list->make();
            cell.type->list->assign(Cell::of(list).address(), cell.address());
            track(list);
            return list;
        }
        case Kind::HostObject: return pin(value);   // The engine knows no way to copy one.
        default: return {*cell.type, cell.object};  // Functions and exceptions never change.
    }
}

Value Heap::own(Value value) {
    if (!isTemporary(value) || Cell::of(value).isReference) return copy(value);
    // A literal such as `[1, 2]` is built constant, but a variable that stores it must be able to
    // change it.
    Cell::of(value).isConst = false;
    return value;
}

}  // namespace chaiscript::inline kelm_engine::detail
