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
    struct SPhantling {
        std::uint32_t idPhantling = 0;
        std::uint32_t idOwner = 0;
        bool bOwnSide = false;
        // What the server's answer to the observe request fills.
        std::shared_ptr<CPhantling> pDetail;
    };

    CBattleGrave();
    ~CBattleGrave();
    CBattleGrave(const CBattleGrave&) = delete;
    CBattleGrave& operator=(const CBattleGrave&) = delete;

    // Back to the state of a new connection.
    void Reset();
    // Keeps a fallen Phantling on its side and asks the server for its
    // details (observe request, action 3).
    void AddPhantling(std::uint32_t idPhantling, std::uint32_t idOwner, bool bOwnSide);
    const std::vector<SPhantling>& GetPhantlings() const { return m_vecPhantling; }
    // The details of a kept Phantling, for the server's answer to fill.
    CPhantling* FindPhantling(std::uint32_t id) const;

private:
    std::vector<SPhantling> m_vecPhantling;
};
