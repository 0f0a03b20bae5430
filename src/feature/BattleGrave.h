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

    // The fighters that fell in the running battle, as their souls go to
    // the grave: a Phantling or a player, its side and the flag its fall
    // came with.
    struct SEntry {
        std::uint32_t id = 0;
        bool bPhantling = false;
        bool bOwnSide = false;
        int nFlag = 0;
        bool operator==(const SEntry&) const = default;
    };
    void AddPhantling(std::uint32_t id, bool bOwnSide, int nFlag) {
        m_vecEntry.push_back(SEntry{id, true, bOwnSide, nFlag});
    }
    void AddRole(std::uint32_t id, bool bOwnSide, int nFlag) {
        m_vecEntry.push_back(SEntry{id, false, bOwnSide, nFlag});
    }
    // Takes the Phantling's entries out; false when it had none.
    bool DelPhantling(std::uint32_t id);
    // Takes the entries of that key (the fighter's id) out, whatever kind;
    // false when none had it.
    bool DelEntry(std::uint32_t nKey);
    const std::vector<SEntry>& GetEntries() const { return m_vecEntry; }
    // True when a Phantling entry of either side has that id.
    bool HasPhantling(std::uint32_t id) const {
        for (const SEntry& e : m_vecEntry)
            if (e.bPhantling && e.id == id)
                return true;
        return false;
    }

private:
    std::vector<SPhantling> m_vecPhantling;
    std::vector<SEntry> m_vecEntry;
};
