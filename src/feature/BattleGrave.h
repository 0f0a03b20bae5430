#pragma once
// The Phantlings out of the battle on either side.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CBattleGrave {
public:
    CBattleGrave();
    ~CBattleGrave();
    CBattleGrave(const CBattleGrave&) = delete;
    CBattleGrave& operator=(const CBattleGrave&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
