#pragma once

#include <memory>
#include <unordered_map>

#include "script-engine/Value.h"

namespace chaiscript::inline kelm_engine::detail {

/// The ledger of an engine's containers and long strings. Reference counts free them; the ledger holds their
/// estimated sum to maxHeapBytes, and finds those that only a cycle keeps alive when the engine goes.
class Heap {
public:
    Heap() = default;
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;
    ~Heap();

    /// Fails unless there is room for `count` more elements in `container`. Call it before a container grows.
    void makeRoom(const Value& container, std::size_t count);

    /// Notes a new object, or an object's new size. Fails if that is too much.
    void track(const Value& value);
    void track(const std::shared_ptr<void>& object, std::size_t bytes, Kind kind = Kind::HostObject);

    template <class T>
    Value make(T object) {
        Value value = box(std::move(object));
        track(value);
        return value;
    }

    /// A changeable value equal to `value`. The copy of a container shares its elements with the original.
    Value copy(const Value& value);

    /// A changeable value to be stored: `value` itself if nothing else reaches it, or else a copy.
    Value own(Value value);

private:
    struct Entry {
        std::weak_ptr<void> object;
        Kind kind = Kind::HostObject;
        std::size_t bytes = 0;
    };

    void require(std::size_t bytes);
    void forgetFreed();

    static constexpr std::size_t minSweepInterval = 256;

    std::unordered_map<const void*, Entry> entries;
    std::size_t totalBytes = 0;
    std::size_t nextSweep = minSweepInterval;
};

}  // namespace chaiscript::inline kelm_engine::detail
