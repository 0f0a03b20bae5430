#pragma once
// Bounded copy of a text into a fixed-size character array, used in place of
// strcpy throughout the program.
#include <cstddef>

// Copies `pszSrc` into `pszDest` of `nSize` bytes, always terminated. False for
// a null pointer, a size of 0 or a size that is negative as a 32-bit value;
// nothing is copied then. A text that does not fit is cut byte-wise to
// nSize - 1 bytes, logged, and still counts as copied (true).
bool VornStrCopy(char* pszDest, const char* pszSrc, std::size_t nSize);
