#pragma once
// The fighters that fell in the running battle, split into the own side and
// the enemy side, in the order they fell: player roles by id, and Phantlings
// whose details the grave asks the server for and owns. The fallen-fighter
// choice window reads it by side and index.
// One belongs to the hero for its whole life; it is emptied at every battle
// begin and for every connection.
#include <cstdint>
#include <memory>
#include <vector>

class CPhantling;

constexpr int GRAVE_KIND_ROLE = 1;
constexpr int GRAVE_KIND_PHANTLING = 2;

class CBattleGrave {
public:
    // One entry as the readers see it: the role's or Phantling's id, and for
    // a Phantling its details (owned by the grave).
    struct SEntry {
        int nKind = 0;
        std::uint32_t id = 0;
        CPhantling* pPhantling = nullptr;
        int nValue = 0;
        bool operator==(const SEntry&) const = default;
    };

    CBattleGrave();
    virtual ~CBattleGrave();
    CBattleGrave(const CBattleGrave&) = delete;
    CBattleGrave& operator=(const CBattleGrave&) = delete;

    // Back to the state of a new connection.
    void Reset() { Clear(); }
    // Empties both sides, freeing the Phantlings' details.
    void Clear();

    // The server's grave list: every named Phantling is listed (twice when
    // named twice) and its details are asked for.
    void OnList(std::uint32_t idPhantling, std::uint32_t idOwner, bool bOwnSide);
    // A Phantling fell: listed on its side once, its details asked for from
    // its owner.
    void AddPhantling(std::uint32_t idPhantling, bool bOwnSide, int nValue, std::uint32_t idOwner);
    // A player role fell.
    void AddRole(std::uint32_t idRole, bool bOwnSide, int nValue);
    // Take the first entry of that id out, own side first; false when none.
    bool DelPhantling(std::uint32_t idPhantling);
    bool DelEntry(std::uint32_t idRole);

    CPhantling* FindPhantling(std::uint32_t idPhantling) const;
    bool IsListed(std::uint32_t idPhantling) const { return FindPhantling(idPhantling) != nullptr; }
    int GetLeftAmount() const { return static_cast<int>(m_vecLeft.size()); }
    int GetRightAmount() const { return static_cast<int>(m_vecRight.size()); }
    // The entry of the own (left) or enemy (right) side; a zeroed entry for
    // an index out of range.
    SEntry GetLeft(int nIndex) const { return Get(m_vecLeft, nIndex); }
    SEntry GetRight(int nIndex) const { return Get(m_vecRight, nIndex); }

private:
    struct SSlot {
        int nKind = 0;
        std::uint32_t id = 0;
        std::unique_ptr<CPhantling> pPhantling;
        int nValue = 0;
    };
    using Side = std::vector<SSlot>;

    static SEntry Get(const Side& side, int nIndex);
    static bool Lists(const Side& side, int nKind, std::uint32_t id);
    void ListPhantling(std::uint32_t idPhantling, std::uint32_t idOwner, bool bOwnSide, int nValue);
    bool Del(int nKind, std::uint32_t id);

    Side m_vecLeft;
    Side m_vecRight;
};
