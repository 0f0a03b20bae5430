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
    void Reset() { m_mapBag.clear(); }

private:
    struct SBag {
        int nLevel = 0;
        int nCounter = 0;
        bool bLoaded = false;
        std::vector<SEntry> vecEntry;
    };
    std::map<std::uint32_t, SBag> m_mapBag;
};
