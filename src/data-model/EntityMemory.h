// Where entities, their parts and the large tables over them live.
//
// A large library is millions of small objects, and taking their memory from the system a page at a time costs more
// than all the rest of a conversion. On Linux they are therefore cut, one after the other, from chunks that the kernel
// may back with huge pages. A chunk is returned when the last object in it is gone; until then its gaps stay unused.
// Any thread may allocate, and any may release what another allocated.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Core/Export.h"

namespace kelm::fc {

/// Aligned as `operator new` aligns. Throws `std::bad_alloc`.
KELM_API void* allocateEntityMemory(std::size_t size);
KELM_API void releaseEntityMemory(void* memory, std::size_t size) noexcept;

template <class T>
struct EntityAllocator {
    using value_type = T;

    EntityAllocator() = default;
    template <class Other>
    EntityAllocator(const EntityAllocator<Other>&) {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(allocateEntityMemory(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) { releaseEntityMemory(memory, count * sizeof(T)); }

    friend bool operator==(EntityAllocator, EntityAllocator) { return true; }
};

template <class T>
using EntityVector = std::vector<T, EntityAllocator<T>>;

/// `std::make_shared` in that memory: one allocation holds the entity and its reference counts. Entities made either
/// way mix freely.
template <class T, class... Arguments>
std::shared_ptr<T> makeEntity(const Arguments&... arguments) {
    return std::allocate_shared<T>(EntityAllocator<T>(), arguments...);
}

}  // namespace kelm::fc
