// What every fuzz target checks with: a broken property ends the run at once,
// saying which, so that libFuzzer keeps the input as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tolvan::fuzz {

inline void Require(bool condition, const char* property) {
    if (condition) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

}  // namespace tolvan::fuzz
