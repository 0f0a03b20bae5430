#pragma once
// The Phantlings out of the battle on either side.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

#include <cstdint>
#include <memory>
#include <vector>

class CPhantling;

class CBattleGrave {
public:
    CBattleGrave();
    ~CBattleGrave();
    CBattleGrave(const CBattleGrave&) = delete;
    CBattleGrave& operator=(const CBattleGrave&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // The Phantlings of the grave's entries on either side; the grave owns
    // them.
    void AddPhantling(std::unique_ptr<CPhantling> pPhantling);
    CPhantling* FindPhantling(std::uint32_t id) const;

private:
    std::vector<std::unique_ptr<CPhantling>> m_vecPhantling;
};
