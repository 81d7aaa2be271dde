#pragma once

/// Marks what the shared library exports. Everything else is hidden.
#if !defined(_WIN32)
#define KELM_API __attribute__((visibility("default")))
#elif defined(KELM_BUILDING_LIBRARY)
#define KELM_API __declspec(dllexport)
#else
#define KELM_API __declspec(dllimport)
#endif

/// Marks a nested class or a private function of an exported class as internal. A DLL has no such choice: it never
/// exports the first and always the second.
#if defined(_WIN32)
#define KELM_INTERNAL
#else
#define KELM_INTERNAL __attribute__((visibility("hidden")))
#endif
