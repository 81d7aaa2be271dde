// What keeps a script from taking the process down. Passing a limit is an ordinary script error.
#pragma once

#include <cstddef>

namespace chaiscript::inline kelm_engine::detail {

/// The machine stack that one evaluation may use. Of Windows' 1 MB it leaves the rest to the caller, to native
/// functions and to unwinding. Bytes are counted, not levels, since frames differ tenfold between builds.
inline constexpr std::size_t maxStackBytes = 640 * 1024;

/// The estimated size of all strings, containers and evaluated texts that an engine's scripts hold at one time.
inline constexpr std::size_t maxHeapBytes = 256 * 1024 * 1024;

/// Bounds what one operation, or one native function given a string, allocates before the heap is checked.
inline constexpr std::size_t maxStringLength = 16 * 1024 * 1024;

/// For names and map keys, which the heap estimate counts at a flat rate.
inline constexpr std::size_t maxNameLength = 1024;

/// For the globals, and again for the other variables: `eval` in a loop can declare any number of them.
inline constexpr std::size_t maxVariables = 100'000;

/// Bounds the size of a script's syntax tree.
inline constexpr std::size_t maxTokens = 1'000'000;

}  // namespace chaiscript::inline kelm_engine::detail
