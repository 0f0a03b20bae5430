#pragma once
// The one clock of the program. Game timing reads a millisecond tick that wraps
// as an unsigned 32-bit value; tests switch it to manual and advance it by hand.
// Wall-clock time (dates, local time) goes through a replaceable source as well.
#include <cstdint>
#include <ctime>

using DWORD = std::uint32_t;

DWORD timeGetTime();
DWORD GetTickCount();

namespace plat::clock {

// Manual mode freezes the tick at a value that only Set/Advance change.
void SetManual(bool manual);
bool IsManual();
void Set(DWORD ms);
void Advance(DWORD ms);

// Wall clock: seconds since the epoch. A fixed value replaces the system time
// until ClearWallTime is called.
std::time_t WallTime();
void SetWallTime(std::time_t t);
void ClearWallTime();

// Local broken-down time of WallTime().
std::tm LocalTime();

// Restores the real tick and the real wall clock.
void Reset();

} // namespace plat::clock
