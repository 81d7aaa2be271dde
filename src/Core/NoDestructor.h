#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace kelm {

/// Holds a `T` that is never destroyed. It is for function-local statics: a client's global object may be older than
/// they are, and still use the library in its destructor.
template <class T>
class NoDestructor {
public:
    template <class... Arguments>
    explicit NoDestructor(Arguments&&... arguments) {
        ::new (static_cast<void*>(storage)) T(std::forward<Arguments>(arguments)...);
    }
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    T& operator*() { return *std::launder(reinterpret_cast<T*>(storage)); }
    T* operator->() { return &**this; }

private:
    alignas(T) std::byte storage[sizeof(T)];
};

}  // namespace kelm
