#pragma once
// Caches of other players' records the hero was shown: their items and their
// Phantlings, each keyed by the record's id in id order. The hero builds the
// records in place as the messages arrive and empties both caches for every
// connection.
#include "foundation/ListBound.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One cache of records keyed by id; the item and Phantling caches differ only
// in what their records hold.
class CRecordCache {
public:
    CRecordCache() = default;
    ~CRecordCache() = default;
    CRecordCache(const CRecordCache&) = delete;
    CRecordCache& operator=(const CRecordCache&) = delete;

    // The record of that id, made empty when it is new. A cache that holds
    // SERVER_LIST_CAP records starts afresh before it takes a new one: what
    // it held can be asked for again.
    std::vector<std::uint8_t>& GetRecord(std::uint32_t id);
    const std::vector<std::uint8_t>* FindRecord(std::uint32_t id) const;
    int GetAmount() const { return static_cast<int>(m_mapRecord.size()); }
    void Clear();

private:
    std::map<std::uint32_t, std::vector<std::uint8_t>> m_mapRecord;
};

// Entries of other players' things kept with the time their description
// arrived. The server decides how many ids it shows, so a full store starts
// afresh before it takes a new id: what it held can be asked for again.
template <class Ptr> class CTimedEntries {
public:
    using Element = typename Ptr::element_type;

    explicit CTimedEntries(const char* pszList) : m_pszList(pszList) {}

    Element* Find(std::uint32_t id) const {
        auto it = m_map.find(id);
        return it == m_map.end() ? nullptr : it->second.p.get();
    }
    // 0 for an id the store does not hold.
    std::uint32_t GetTime(std::uint32_t id) const {
        auto it = m_map.find(id);
        return it == m_map.end() ? 0 : it->second.dwTime;
    }
    // The entry described at dwTime or later; an older one is dropped.
    Element* FindCurrent(std::uint32_t id, std::uint32_t dwTime) {
        auto it = m_map.find(id);
        if (it == m_map.end())
            return nullptr;
        if (it->second.dwTime >= dwTime)
            return it->second.p.get();
        m_map.erase(it);
        return nullptr;
    }
    // An entry of that id with a later time stays and p is dropped (false).
    bool Offer(std::uint32_t id, Ptr p, std::uint32_t dwTime) {
        auto it = m_map.find(id);
        if (it != m_map.end() && it->second.dwTime > dwTime)
            return false;
        Put(id, std::move(p), dwTime);
        return true;
    }
    Element* Put(std::uint32_t id, Ptr p, std::uint32_t dwTime) {
        if (m_map.count(id) == 0 && !ListHasRoom(m_map.size(), m_pszList))
            m_map.clear();
        SEntry& entry = m_map[id];
        entry.p = std::move(p);
        entry.dwTime = dwTime;
        return entry.p.get();
    }
    int GetAmount() const { return static_cast<int>(m_map.size()); }
    // The ids held, in id order.
    std::vector<std::uint32_t> GetIds() const {
        std::vector<std::uint32_t> ids;
        ids.reserve(m_map.size());
        for (const auto& [id, entry] : m_map)
            ids.push_back(id);
        return ids;
    }
    void Clear() { m_map.clear(); }

private:
    struct SEntry {
        Ptr p;
        std::uint32_t dwTime = 0;
    };
    const char* m_pszList;
    std::map<std::uint32_t, SEntry> m_map;
};

class CItem;

// Other players' items: the record cache, and the items the item records
// describe in full, each with the time it arrived. Before an item leaves
// (a newer one takes its place, or the cache is cleared) the main dialog is
// told at once (UI 1706, the pair {TIPRECORD_ITEM_DROPPED, id}), so a window
// showing it lets it go.
class COtherItem : public CRecordCache {
public:
    // Keeps an arrived item under its id with the time it came. An entry of
    // that id with a later time stays, and the offered item is dropped;
    // otherwise the older entry gives way. Null is ignored. The id counts as
    // held by the record cache too.
    void AddItem(std::shared_ptr<CItem> pItem, std::uint32_t dwTime);
    // The item of that id for information of the given time: the stored one
    // when it is not older; else the entry starts afresh, as a copy of the
    // hero's own item of that id (pOwn) or, without one, as an item of the
    // id alone while the server is asked for it (1165 kind 2). Null only
    // for id 0.
    CItem* GetItem(std::uint32_t id, std::uint32_t dwTime, const CItem* pOwn);
    // The item of that id, or null.
    CItem* GetItem(std::uint32_t id) const { return m_items.Find(id); }
    std::uint32_t GetItemTime(std::uint32_t id) const { return m_items.GetTime(id); }
    int GetItemAmount() const { return m_items.GetAmount(); }
    void Clear();

private:
    static void AnnounceDrop(std::uint32_t id);

    CTimedEntries<std::shared_ptr<CItem>> m_items{"other items"};
};

class CPhantling;

// Other players' Phantlings the hero was shown, each kept whole with the time
// its description arrived. The cache owns them.
class COtherPet {
public:
    COtherPet();
    ~COtherPet();
    COtherPet(const COtherPet&) = delete;
    COtherPet& operator=(const COtherPet&) = delete;

    // The Phantling of that id as described at dwTime or later (0 takes any
    // entry). An older entry gives way to a new one: a copy of the hero's
    // own Phantling of that id (pOwn), or, without one, an empty Phantling
    // of the id while the server is asked for it (1165 kind 3). Null only
    // for id 0.
    CPhantling* GetPhantling(std::uint32_t id, std::uint32_t dwTime, const CPhantling* pOwn);
    // The entry of that id, whatever its time; null when there is none.
    CPhantling* FindPhantling(std::uint32_t id) const;
    // Keeps an arrived Phantling under its id with the time it came. An
    // entry of that id with a later time stays and the offered Phantling is
    // destroyed (false); otherwise the older entry gives way. Null is
    // refused.
    bool AddPhantling(std::unique_ptr<CPhantling> pPet, std::uint32_t dwTime);
    // 0 for an id the cache does not hold.
    std::uint32_t GetTime(std::uint32_t id) const { return m_pets.GetTime(id); }
    int GetAmount() const { return m_pets.GetAmount(); }
    void Clear();

private:
    CTimedEntries<std::unique_ptr<CPhantling>>
        m_pets; // named in the constructor, where CPhantling is whole
};
