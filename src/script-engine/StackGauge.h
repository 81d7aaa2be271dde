#pragma once

#include <cstdint>

#ifdef _MSC_VER
#include <intrin.h>
#endif

#include "script-engine/Limits.h"

namespace chaiscript::inline kelm_engine::detail {

/// Measures the machine stack used since its construction. Every recursion in the engine consults one.
class StackGauge {
public:
    bool isExhausted() const {
        const std::uintptr_t now = here();
        return (now < start ? start - now : now - start) > maxStackBytes;
    }

private:
    /// The address of a local variable will not do: AddressSanitizer may move those off the stack.
    static std::uintptr_t here() {
#ifdef _MSC_VER
        return reinterpret_cast<std::uintptr_t>(_AddressOfReturnAddress());
#else
        return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#endif
    }

    std::uintptr_t start = here();
};

}  // namespace chaiscript::inline kelm_engine::detail
