#pragma once
// The C runtime's generator sequence the game relies on (login key, key mapping,
// shuffles): state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF.
// Every caller uses this pair so runs stay reproducible. The state is per thread,
// as the multithreaded runtime keeps it.
#include <cstdint>

constexpr int CRT_RAND_MAX = 0x7FFF;

void CrtSrand(std::uint32_t seed);
int CrtRand();
