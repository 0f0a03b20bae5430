#pragma once
// A fixed piece of work that no change of the program's code or data moves:
// every byte of 64 KB XORed once, in place, 64 bytes a step. A benchmark runs
// it in the same iterations as what it measures and reports the ratio of the
// two, which a busy or slower machine changes far less than either time.
#include <cstddef>

// The bytes the pass runs over.
constexpr std::size_t kReferenceBytes = 65536;

// One pass; written so that the compiler makes its fastest form of it (a
// slower reference would flatter the ratio).
void ReferencePass();

// The time of one pass over bytes already in the cache, in seconds.
double TimeReferencePass();
