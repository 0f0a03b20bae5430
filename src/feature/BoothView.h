#pragma once
// A booth the hero looks at (another player's, or the long-term booth list).
// One belongs to the hero for its whole life.
#include "feature/Item.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPhantling;

// An entry of a booth: an item or a Phantling with its price.
struct SBoothEntry {
    std::uint32_t id = 0;
    int nKind = 0; // 0 item, 1 Phantling
    std::uint64_t u64Price = 0;
    std::uint8_t bSecondCurrency = 0;
    std::shared_ptr<CPhantling> pPhantling;
    // The goods record of an item, once the server sent it.
    std::shared_ptr<CItem> pItem;
};

class CBoothView {
public:
    CBoothView();
    ~CBoothView();
    CBoothView(const CBoothView&) = delete;
    CBoothView& operator=(const CBoothView&) = delete;

    // Starts looking at a booth; the flag is the caller's mode word.
    void Open(std::uint32_t idBooth, int nFlag);
    // Stops looking and forgets the booth's entries.
    void Clear();

    bool IsOpen() const { return m_idBooth != 0; }
    // The id of the role whose booth the view shows.
    std::uint32_t GetId() const { return m_idBooth; }
    // The booth's second id.
    void SetKey(std::uint32_t dwKey) { m_dwKey = dwKey; }
    std::uint32_t GetKey() const { return m_dwKey; }
    // The window's title: the booth's name and the booth text after it.
    void SetTitle(const char* pszName);
    const char* GetTitle() const { return m_strTitle.c_str(); }
    void SetShown(bool b) { m_bShown = b ? 1 : 0; }
    bool IsShown() const { return m_bShown != 0; }

    // An entry of the same id is replaced.
    void AddItem(std::uint32_t id);
    void AddPhantling(std::shared_ptr<CPhantling> pPhantling);
    bool DelItem(std::uint32_t id);
    bool DelPhantling(std::uint32_t id);
    bool SetItemPrice(std::uint32_t id, std::uint64_t u64Price, bool bSecondCurrency);
    bool SetPhantlingPrice(std::uint32_t id, std::uint64_t u64Price, bool bSecondCurrency);
    // A sold entry leaves the booth.
    void OnItemSold(std::uint32_t id, bool bBoughtByHero);
    void OnPhantlingSold(std::uint32_t id, bool bBoughtByHero);
    int GetEntryAmount() const { return static_cast<int>(m_vecEntry.size()); }
    const SBoothEntry* GetEntry(int nIndex) const;
    // The entry of that id and kind, or null.
    const SBoothEntry* Find(std::uint32_t id, int nKind) const;

    // The booth's goods: an item's record fills its entry (made when
    // missing).
    void AddItem(std::shared_ptr<CItem> pItem);
    CItem* FindItem(std::uint32_t idItem) const;
    std::size_t GetItemAmount() const;

private:
    SBoothEntry* FindEntry(std::uint32_t id, int nKind);
    bool DelEntry(std::uint32_t id, int nKind);

    std::uint32_t m_idBooth = 0;
    int m_nFlag = 0;
    std::uint32_t m_dwKey = 0;
    std::string m_strTitle;
    std::uint8_t m_bShown = 0;
    std::vector<SBoothEntry> m_vecEntry;
};
