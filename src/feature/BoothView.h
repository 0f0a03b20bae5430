#pragma once
// A booth the hero looks at: another player's (the ordinary view) or the
// long-term booth browsed by number. The hero holds one of each for its whole
// life; each view owns the goods it shows.
#include "feature/Booth.h"

#include <cstdint>
#include <string>
#include <vector>

class CItem;
class CPhantling;

class CBoothView {
public:
    CBoothView();
    ~CBoothView();
    CBoothView(const CBoothView&) = delete;
    CBoothView& operator=(const CBoothView&) = delete;

    // Clears, keeps the booth; an ordinary booth (number 0) whose role is in
    // view is asked for its goods and titled with the role's name.
    int Open(std::uint32_t idBooth, std::uint32_t nNumber);
    // Forgets the booth and deletes its goods.
    void Clear();

    bool IsOpen() const { return m_idBooth != 0 || m_nNumber != 0; }
    // The id of the booth role whose goods the view shows.
    std::uint32_t GetId() const { return m_idBooth; }
    // The booth number the server gave (0 for an ordinary booth until named).
    void SetKey(std::uint32_t nNumber) { m_nNumber = nNumber; }
    std::uint32_t GetKey() const { return m_nNumber; }
    // A long-term booth's view: its buy requests say so.
    void SetLongTerm(bool b) { m_bLongTerm = b ? 1 : 0; }
    bool IsLongTerm() const { return m_bLongTerm != 0; }
    // The role's name followed by the booth text.
    void SetTitle(const char* pszName);
    const char* GetTitle() const { return m_strTitle.c_str(); }

    int GetEntryAmount() const { return static_cast<int>(m_vecEntry.size()); }
    const BoothEntry* GetEntry(int nIndex) const;
    // The first entry of that id and kind, or null.
    const BoothEntry* Find(std::uint32_t id, std::uint32_t kind) const;
    CItem* FindItem(std::uint32_t idItem) const;

    // A good's record: an earlier entry of the same id gives way, the new one
    // goes to the end unpriced until the server prices it.
    void AddItem(std::unique_ptr<CItem> pItem);
    void AddPhantling(std::unique_ptr<CPhantling> pPhantling);
    // The last entry of that id goes.
    void DelItem(std::uint32_t idItem);
    void DelPhantling(std::uint32_t idPhantling);
    // Every entry of that id takes the price.
    void SetItemPrice(std::uint32_t idItem, std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh,
                      bool bEmoney);
    void SetPhantlingPrice(std::uint32_t idPhantling, std::uint32_t dwPriceLow,
                           std::uint32_t dwPriceHigh, bool bEmoney);
    // The last entry of that id was sold; the hero bought it when bMine.
    void OnItemSold(std::uint32_t idItem, bool bMine);
    void OnPhantlingSold(std::uint32_t idPhantling, bool bMine);

    // Asks to buy, unless the bag is full (items), the good is gone or the
    // purse does not cover the entry's price; each refusal says why.
    void BuyItem(std::uint32_t idItem, int nKind, std::uint32_t dwPriceLow,
                 std::uint32_t dwPriceHigh);
    void BuyPhantling(std::uint32_t idPhantling, int nKind, std::uint32_t dwPriceLow,
                      std::uint32_t dwPriceHigh);

private:
    int FindFirst(std::uint32_t id, std::uint32_t kind) const;
    int FindLast(std::uint32_t id, std::uint32_t kind) const;
    void Append(BoothEntry entry);
    void DelLast(std::uint32_t id, std::uint32_t kind);
    void SetPrice(std::uint32_t id, std::uint32_t kind, std::uint64_t price, bool bEmoney);
    void OnSold(std::uint32_t id, std::uint32_t kind, bool bMine);
    void Buy(std::uint32_t id, std::uint32_t kind, int nKind, std::uint32_t dwPriceLow,
             std::uint32_t dwPriceHigh);
    void PostChanged() const;

    std::uint32_t m_idBooth = 0;
    std::uint32_t m_nNumber = 0;
    std::uint8_t m_bLongTerm = 0;
    std::vector<BoothEntry> m_vecEntry;
    std::string m_strTitle;
};
