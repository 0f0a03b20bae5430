#pragma once
// Every benchmark program links a global operator new that counts its calls,
// so a benchmark can report allocations per unit of work.

// Allocations made by the whole process so far.
long long AllocationCount();
