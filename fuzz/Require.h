#pragma once

#include <cstdio>
#include <cstdlib>

/// Makes a broken expectation a finding.
inline void require(bool condition, const char* expectation) {
    if (condition) return;
    std::fprintf(stderr, "Expected: %s\n", expectation);
    std::abort();
}
