#pragma once
// What every part of the hero shares. CHero (role/Hero.h) derives from one
// part per feature the windows ask about; a part holds that feature's state
// and questions, is made only as part of the one hero, and reaches the rest
// of the hero through Self().
//
// User-interface thread only.
#include <cstdint>

using OBJID = std::uint32_t;
using DWORD = std::uint32_t;

class CHero;

template <class TPart> class CHeroPart {
protected:
    CHeroPart() = default;
    ~CHeroPart() = default;
    CHeroPart(const CHeroPart&) = delete;
    CHeroPart& operator=(const CHeroPart&) = delete;

    // The hero this part belongs to (defined with CHero).
    CHero& Self();
    const CHero& Self() const;
};
