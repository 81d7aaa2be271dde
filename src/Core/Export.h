#pragma once

/// Marks what the shared library exports. Everything else is hidden.
#if !defined(_WIN32)
#define KELM_API __attribute__((visibility("default")))
#elif defined(KELM_BUILDING_LIBRARY)
#define KELM_API __declspec(dllexport)
#else
#define KELM_API __declspec(dllimport)
#endif
