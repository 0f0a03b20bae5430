#pragma once
// An item list that lives on the server and that the client mirrors while a
// window shows it: an NPC warehouse, or an item box carried in the bag. The
// hero holds two for its whole life (the first serves the warehouse window
// and the magic-bag bar, the second the members' warehouse).
#include <cstdint>
#include <deque>
#include <memory>

class CItem;

// Package kinds: the warehouse of an NPC whose role kind is 3, of any other
// NPC, and an item box of the bag.
constexpr int PACKAGE_KIND_WAREHOUSE_NPC = 10;
constexpr int PACKAGE_KIND_OTHER_NPC = 20;
constexpr int PACKAGE_KIND_ITEM_BOX = 30;

class CPackage {
public:
    CPackage();
    virtual ~CPackage();
    CPackage(const CPackage&) = delete;
    CPackage& operator=(const CPackage&) = delete;

    void Clear();
    int GetAmount() const { return static_cast<int>(m_dequeItems.size()); }
    // Null outside 0 to amount - 1.
    CItem* GetItemByIndex(int nIndex) const;
    // Searched from the last to the first: of two items with one id the
    // later wins, as the server's continuation lists may repeat one.
    CItem* FindItem(std::uint32_t id) const;
    // Appends; null is ignored.
    void AddItem(std::shared_ptr<CItem> pItem);
    // Removes (and lets go) the last item with that id; false when none.
    bool DelItem(std::uint32_t id);

    std::uint32_t GetId() const { return m_id; }
    void SetId(std::uint32_t id) { m_id = id; }
    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }
    int GetCapacity() const { return m_nCapacity; }
    void SetCapacity(int nCapacity) { m_nCapacity = nCapacity; }
    // Empty, kind 0, id 0 and capacity 0, as at the start.
    void Reset();

private:
    std::deque<std::shared_ptr<CItem>> m_dequeItems;
    int m_nKind = 0;
    std::uint32_t m_id = 0;
    int m_nCapacity = 0;
};
