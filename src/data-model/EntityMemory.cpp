#include "data-model/EntityMemory.h"

#include <new>

// AddressSanitizer has to see every object on its own. GCC and Clang announce it differently.
#ifdef __has_feature
#if __has_feature(address_sanitizer)
#define KELM_ADDRESS_SANITIZER
#endif
#endif

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(KELM_ADDRESS_SANITIZER)

#include <sys/mman.h>

#include <atomic>
#include <cstdint>

namespace kelm::fc {
namespace {

constexpr std::size_t chunkSize = std::size_t{2} << 20;  // one huge page, and aligned like one
constexpr std::size_t largestObjectInChunk = 4096;
constexpr std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

/// The start of a chunk. Every byte counts as held until it is released: the objects' one by one, this header's and
/// the unused rest's when the allocating thread moves on. So allocating need not touch the counter.
struct alignas(alignment) Chunk {
    static Chunk& around(void* memory) {
        auto* bytes = static_cast<std::byte*>(memory);
        return *reinterpret_cast<Chunk*>(bytes - reinterpret_cast<std::uintptr_t>(bytes) % chunkSize);
    }

    void release(std::size_t size) {
        if (heldBytes.fetch_sub(size, std::memory_order_acq_rel) == size) {
            ::operator delete(this, std::align_val_t(chunkSize));
        }
    }

    std::atomic<std::size_t> heldBytes = chunkSize;
};

/// A thread's place in its current chunk. It has no destructor, so it stays usable while the thread ends.
struct Cursor {
    void leaveChunk() {
        if (chunk) chunk->release(sizeof(Chunk) + room);
        *this = {};
    }

    Chunk* chunk = nullptr;
    std::size_t room = 0;
};

constinit thread_local Cursor cursor;

void* allocateHugePages(std::size_t size) {
    void* memory = ::operator new(size, std::align_val_t(chunkSize));
    ::madvise(memory, size, MADV_HUGEPAGE);  // only advice, so it may fail
    return memory;
}

void startChunk() {
    struct AtThreadExit {
        ~AtThreadExit() { cursor.leaveChunk(); }
    };
    thread_local const AtThreadExit atThreadExit;

    // A small model touches only a few pages of its first chunk, and should not pay for a huge one.
    void* memory = cursor.chunk ? allocateHugePages(chunkSize) : ::operator new(chunkSize, std::align_val_t(chunkSize));
    cursor.leaveChunk();
    cursor = {new (memory) Chunk, chunkSize - sizeof(Chunk)};
}

constexpr std::size_t aligned(std::size_t size) {
    return (size + alignment - 1) / alignment * alignment;
}

constexpr bool belongsInChunk(std::size_t size) {
    return size > 0 && size <= largestObjectInChunk;
}

}  // namespace

void* allocateEntityMemory(std::size_t size) {
    if (size >= chunkSize) return allocateHugePages(size);
    if (!belongsInChunk(size)) return ::operator new(size);
    if (cursor.room < aligned(size)) startChunk();
    void* memory = reinterpret_cast<std::byte*>(cursor.chunk) + (chunkSize - cursor.room);
    cursor.room -= aligned(size);
    return memory;
}

void releaseEntityMemory(void* memory, std::size_t size) noexcept {
    if (size >= chunkSize) return ::operator delete(memory, std::align_val_t(chunkSize));
    if (!belongsInChunk(size)) return ::operator delete(memory);
    Chunk::around(memory).release(aligned(size));
}

}  // namespace kelm::fc

#else

namespace kelm::fc {

void* allocateEntityMemory(std::size_t size) {
    return ::operator new(size);
}

void releaseEntityMemory(void* memory, std::size_t /*size*/) noexcept {
    ::operator delete(memory);
}

}  // namespace kelm::fc

#endif
