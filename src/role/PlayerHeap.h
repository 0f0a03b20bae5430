#pragma once
// The private heap of the player roles. Every CPlayer-sized object (other
// players, NPCs, monsters, companions, attendants, the look-preview role) is
// drawn from it, so creating and deleting many roles does not fragment the
// process heap and a stored role pointer can be checked before use.
//
// The heap is made by the first allocation and destroyed when its last block
// is freed (with its exit line to the debugger output); the next allocation
// makes a fresh one. It keeps the set of its live blocks: a pointer is a valid
// role exactly when it is the start of one of them.
//
// User-interface thread only: the block count is a plain counter.
#include <cstddef>

// A zero-filled block, or null when the heap cannot be made, for 0 bytes or
// when memory runs out (the count is unchanged then).
void* PlayerHeapAlloc(std::size_t nSize);
// Frees a block of the heap; true when it was one. Nothing happens without a
// heap or for a pointer the heap does not hold (the count is unchanged).
bool PlayerHeapFree(void* p);
// True when the heap exists and p is the start of one of its live blocks.
bool PlayerHeapIsValid(const void* p);
// Live blocks; 0 without a heap.
int PlayerHeapGetCount();
bool PlayerHeapExists();
