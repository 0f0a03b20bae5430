#pragma once
// The roles the player marked on the zoom map.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CMapMarkSet {
public:
    CMapMarkSet();
    ~CMapMarkSet();
    CMapMarkSet(const CMapMarkSet&) = delete;
    CMapMarkSet& operator=(const CMapMarkSet&) = delete;

    // Back to the state of a new connection.
    void Clear();
};
