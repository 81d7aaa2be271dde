#pragma once

#include <typeinfo>

namespace kelm {

/// The object as a `T` if that is its most derived class; null for any other class, a subclass of `T` included.
template <class T, class Base>
const T* exactCast(const Base* object) {
    return object && typeid(*object) == typeid(T) ? static_cast<const T*>(object) : nullptr;
}

}  // namespace kelm
