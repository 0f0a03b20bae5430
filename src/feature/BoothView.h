#pragma once
// A booth the hero looks at (another player's, or the long-term booth list).
// One belongs to the hero for its whole life.
#include "feature/Item.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CBoothView {
public:
    CBoothView();
    ~CBoothView();
    CBoothView(const CBoothView&) = delete;
    CBoothView& operator=(const CBoothView&) = delete;

    // Starts looking at a booth; the flag is the caller's mode word.
    void Open(std::uint32_t idBooth, int nFlag);
    // Stops looking.
    void Clear();

    bool IsOpen() const { return m_idBooth != 0; }
    // The id of the role whose booth the view shows.
    std::uint32_t GetId() const { return m_idBooth; }

    // The booth's goods: an item replaces the entry of the same id.
    void AddItem(std::shared_ptr<CItem> pItem);
    void DelItem(std::uint32_t idItem);
    CItem* FindItem(std::uint32_t idItem) const;
    std::size_t GetItemAmount() const { return m_vecItems.size(); }

private:
    std::uint32_t m_idBooth = 0;
    int m_nFlag = 0;
    std::vector<std::shared_ptr<CItem>> m_vecItems;
};
