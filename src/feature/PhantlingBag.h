#pragma once
// The own Phantlings' backpacks: per Phantling a level, a counter, whether
// its list has been loaded, and its entries (a kind and a value each, from
// the server's codes kind x 100 + value).
// One belongs to the hero for its whole life.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CPhantlingBag {
public:
    CPhantlingBag();
    ~CPhantlingBag();
    CPhantlingBag(const CPhantlingBag&) = delete;
    CPhantlingBag& operator=(const CPhantlingBag&) = delete;

    using SEntry = std::pair<std::uint32_t, std::uint32_t>;

    void AddEntry(std::uint32_t idPhantling, std::uint32_t dwCode);
    // Removes one entry of that code; nothing when there is none.
    void DelEntry(std::uint32_t idPhantling, std::uint32_t dwCode);
    void ClearEntries(std::uint32_t idPhantling);
    const std::vector<SEntry>* GetEntries(std::uint32_t idPhantling) const;
    void SetLevel(std::uint32_t idPhantling, int nLevel);
    // -1 for a Phantling the bags do not know.
    int GetLevel(std::uint32_t idPhantling) const;
    void SetCounter(std::uint32_t idPhantling, int nCounter);
    int GetCounter(std::uint32_t idPhantling) const;
    void SetLoaded(std::uint32_t idPhantling, bool bLoaded);
    bool IsLoaded(std::uint32_t idPhantling) const;
    void Reset() {
        m_mapBag.clear();
        m_idPending = 0;
    }

    // The Phantling whose list was asked for so that its upgrade can be
    // checked when the list arrives; 0 for none.
    void SetPending(std::uint32_t idPhantling) { m_idPending = idPhantling; }
    std::uint32_t GetPending() const { return m_idPending; }
    // Asks the server for the Phantling's backpack list.
    void Query(std::uint32_t idPhantling);
    // Whether a Phantling of that many stars may take its backpack's next
    // level: the level's record exists and asks no more stars.
    bool CanUpgrade(std::uint32_t idPhantling, std::uint32_t dwStars) const;

private:
    struct SBag {
        int nLevel = 0;
        int nCounter = 0;
        bool bLoaded = false;
        std::vector<SEntry> vecEntry;
    };
    std::map<std::uint32_t, SBag> m_mapBag;
    std::uint32_t m_idPending = 0;
};
