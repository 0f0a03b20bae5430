#pragma once
// The own Phantlings' backpacks. The server keeps them; each own Phantling
// holds its copy (its entries, level, loaded flag and upgrade mark), and
// this feature sends the backpack requests and applies the server's answers
// to the Phantling they name. An entry is a kind and an amount, from the
// server's codes kind x 100 + amount.
// One belongs to the hero for its whole life.
#include <cstdint>
#include <utility>
#include <vector>

class CPhantling;
class CRoleRecord;

class CPhantlingBag {
public:
    CPhantlingBag();
    ~CPhantlingBag();
    CPhantlingBag(const CPhantlingBag&) = delete;
    CPhantlingBag& operator=(const CPhantlingBag&) = delete;

    using SEntry = std::pair<std::uint32_t, std::uint32_t>;
    // What one backpack holds at most.
    static constexpr std::size_t ENTRY_LIMIT = 20;
    // The capacity of a Phantling whose stars the role data does not list.
    static constexpr std::uint32_t DEFAULT_CAPACITY = 20;

    // ---- The server's answers (nothing for an id that is not the hero's) ----
    // Kept only once the full list arrived, below the limit, and with a kind.
    void AddEntry(std::uint32_t idPhantling, std::uint32_t dwCode);
    // Removes the last entry of that code; nothing when there is none.
    void DelEntry(std::uint32_t idPhantling, std::uint32_t dwCode);
    void ClearEntries(std::uint32_t idPhantling);
    // Null for a Phantling that is not the hero's.
    const std::vector<SEntry>* GetEntries(std::uint32_t idPhantling) const;
    void SetLevel(std::uint32_t idPhantling, int nLevel);
    // -1 for a Phantling that is not the hero's or whose list never came.
    int GetLevel(std::uint32_t idPhantling) const;
    // While the mark is set the gathering window does not ask for an upgrade.
    void SetUpgradeMark(std::uint32_t idPhantling, int nMark);
    int GetUpgradeMark(std::uint32_t idPhantling) const;
    void SetLoaded(std::uint32_t idPhantling, bool bLoaded);
    bool IsLoaded(std::uint32_t idPhantling) const;

    // ---- Capacity (role data) ----
    // The record of a backpack level: the stars it needs at 0, its cells at 4.
    const CRoleRecord* GetLevelInfo(int nLevel) const;
    std::uint32_t GetCapacityByStars(std::uint32_t dwStars) const;
    // 0 for a Phantling that is not the hero's.
    std::uint32_t GetCapacity(std::uint32_t idPhantling) const;
    // Whether a Phantling of that many stars may take its backpack's next
    // level: the level's record exists and asks no more stars.
    bool CanUpgrade(std::uint32_t idPhantling, std::uint32_t dwStars) const;

    // ---- Requests (each refuses zero ids; a code needs an amount) ----
    void Query(std::uint32_t idPhantling);
    void TakeOutToBag(std::uint32_t dwCode, std::uint32_t idPhantling, std::uint32_t idHero);
    void PutInFromBag(std::uint32_t idItem, std::uint32_t idPhantling, std::uint32_t idHero);
    void MoveEntry(std::uint32_t dwCode, std::uint32_t idFrom, std::uint32_t idTo);
    // Asks for the backpack's next level.
    void Upgrade(std::uint32_t idPhantling);

    // The Phantling whose list was asked for so that its upgrade can be
    // checked when the list arrives; 0 for none.
    void SetPendingNotice(std::uint32_t idPhantling) { m_idPendingNotice = idPhantling; }
    std::uint32_t GetPendingNotice() const { return m_idPendingNotice; }
    void Reset() { m_idPendingNotice = 0; }

private:
    std::uint32_t m_idPendingNotice = 0;
};
