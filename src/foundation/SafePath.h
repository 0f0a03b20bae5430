#pragma once
// Every file or folder path that the program builds from a name (an account,
// character or server name, a typed file name, a name received from the
// server) takes the name through SafePathComponent first, so the name stays
// one component of the path inside the folder it was meant for.
#include <cstddef>
#include <string>

constexpr std::size_t SAFE_PATH_COMPONENT_MAX = 255; // bytes, as file systems allow

// Reduces a game text (double-byte code page) to one safe path component:
// single-byte '/' and '\\' and control characters become '_', no ".." remains
// (the second dot of each pair becomes '_'), a name of a single "." becomes
// "_", a dangling lead byte at the end is dropped, and the result is cut to
// SAFE_PATH_COMPONENT_MAX bytes without splitting a character. A null or
// empty name (or one that reduces to nothing) gives "_". The bytes of a
// double-byte character are kept as they are, even when the second byte has
// the value of '\\'.
std::string SafePathComponent(const char* name);
