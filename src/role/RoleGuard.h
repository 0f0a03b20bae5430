#pragma once
// Small helpers shared by the role base's source files.
#include "foundation/CrashGuard.h"

#include <algorithm>
#include <climits>

namespace rolebase {

// Outside objects may throw from their release; the role goes on without them.
template <class T> void GuardedRelease(T*& p, const char* name) {
    if (!p)
        return;
    T* obj = p;
    p = nullptr;
    CRASH_GUARD(name, [obj] { obj->Release(); });
}

inline int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace rolebase
