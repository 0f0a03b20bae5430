#pragma once
// The map picture with the hero, marks and markers, and the conversions
// between cells, world points and picture points. The hero keeps the one the
// map windows draw; the world scene holds a second one that it only creates
// and destroys.
//
// The pictures, marks and conversions come later; the object is empty so far.
//
// User-interface thread only.

class CMiniMap {
public:
    CMiniMap() = default;
    virtual ~CMiniMap() = default;
    CMiniMap(const CMiniMap&) = delete;
    CMiniMap& operator=(const CMiniMap&) = delete;
};
