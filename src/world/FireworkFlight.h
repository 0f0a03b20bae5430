#pragma once
// What the sparks of a burst and of a text share: the flight from a start to
// a target, and how a firework keeps the sparks and dots it makes.
//
// User-interface thread only.
#include "gamemap/GamemapTypes.h"

#include <cstddef>
#include <deque>
#include <new>

class CFireworkFlight {
public:
    enum { STATE_IDLE = 0, STATE_FLYING = 1, STATE_FALLING = 2 };

    int GetState() const { return m_nState; }
    POINT GetTarget() const { return POINT{m_nX1, m_nY1}; }

protected:
    // Flies from the start to the target: false, with nothing changed, unless
    // the spark is idle.
    bool TakeOff(int x0, int y0, int x1, int y1) {
        if (m_nState != STATE_IDLE)
            return false;
        m_nState = STATE_FLYING;
        m_nX0 = x0;
        m_nY0 = y0;
        m_nX1 = x1;
        m_nY1 = y1;
        return true;
    }

    int m_nState = STATE_IDLE;
    int m_nX0 = 0, m_nY0 = 0;
    int m_nX1 = 0, m_nY1 = 0;
};

// Hands a new object (null when memory ran out) to the set that owns it;
// false, with the object deleted, when the set cannot take it.
template <class T> bool KeepOwned(std::deque<T*>& set, T* p) {
    if (!p)
        return false;
    try {
        set.push_back(p);
    } catch (...) {
        delete p;
        return false;
    }
    return true;
}

// Appends up to nAmount new sparks to the set; fewer when memory runs out.
template <class Spark> void AddSparks(std::deque<Spark*>& set, std::size_t nAmount) {
    for (std::size_t i = 0; i < nAmount; ++i)
        if (!KeepOwned(set, new (std::nothrow) Spark))
            return;
}
