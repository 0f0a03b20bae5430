#pragma once
// Small helpers shared by the role base's source files.
#include "foundation/CrashGuard.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace rolebase {

// Outside objects may throw from their release; the role goes on without them.
template <class T> void GuardedRelease(T*& p, const char* name) {
    if (!p)
        return;
    T* obj = p;
    p = nullptr;
    CRASH_GUARD(name, [obj] { obj->Release(); });
}

// Deletes an owned object and forgets it; whatever its destructor throws
// must not stop the rest of the clean-up.
template <class T> void DeleteGuarded(T*& pObject) {
    T* p = std::exchange(pObject, nullptr);
    try {
        delete p;
    } catch (...) {
    }
}

inline int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace rolebase
