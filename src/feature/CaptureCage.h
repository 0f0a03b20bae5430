#pragma once
// The hero's capture cage: the caged Phantlings of the page the server
// listed last (with their details once asked for), the Phantlings caged
// since the last battle, the catch that waits to be committed, and the
// cage's capacity (5 for the small cage, 10 for the large one).
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <memory>
#include <vector>

class CPhantling;

// A caged Phantling as the cage record names it.
struct SCageRecord {
    std::uint32_t id = 0;
    std::uint32_t dwValue = 0;
    std::uint32_t dwValue2 = 0;
};

// A listed Phantling; the entry owns its details.
struct SCageEntry {
    std::uint32_t id = 0;
    std::uint32_t dwValue = 0;
    std::uint32_t dwValue2 = 0;
    std::unique_ptr<CPhantling> pObject;
};

constexpr std::uint16_t CAGE_CAPACITY_SMALL = 5;
constexpr std::uint16_t CAGE_CAPACITY_LARGE = 10;

class CCaptureCage {
public:
    CCaptureCage();
    virtual ~CCaptureCage();
    CCaptureCage(const CCaptureCage&) = delete;
    CCaptureCage& operator=(const CCaptureCage&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // ---- Requests. ----
    // Asks for a page; the page is kept once the request went out.
    void QueryPage(int nPage);
    // Asks for a caged Phantling's details (ignored for 0).
    void QueryEntry(std::uint32_t id);
    // Releases a caged Phantling (ignored for 0).
    void SendEntryAction4(std::uint32_t id);

    // ---- The page's entries. ----
    void ClearEntries();
    // Refuses id 0, the pending entry's id and ids already listed.
    bool AddEntry(std::uint32_t id, std::uint32_t dwValue, std::uint32_t dwValue2);
    const std::vector<SCageEntry>& GetEntries() const { return m_vecEntry; }
    // The entry's details; without them they are asked for once per id in a
    // row, and null is returned.
    CPhantling* GetEntryObject(std::uint32_t id);
    // Gives the entry of that id its details (replacing older ones); details
    // of an id no entry has are dropped.
    void SetEntryObject(std::uint32_t id, std::unique_ptr<CPhantling> pObject);
    std::uint32_t GetEntryValue(std::uint32_t id) const;
    bool GetEntryValues(std::uint32_t id, std::uint32_t& dwValue, std::uint32_t& dwValue2) const;
    // Takes the entry and the record of that id out; bNotify tells the
    // player on the chat's hint channel.
    void RemoveEntry(std::uint32_t id, bool bNotify);

    // ---- Phantlings caged since the last battle began. ----
    void ClearRecords() { m_vecRecord.clear(); }
    void AddRecord(std::uint32_t id, std::uint32_t dwValue, std::uint32_t dwValue2);
    bool HasRecord(std::uint32_t id) const;
    const std::vector<SCageRecord>& GetRecords() const { return m_vecRecord; }
    // The catch the line-up window's transform buttons turn a Phantling
    // into (0: none).
    void SetCurrentRecordId(std::uint32_t id) { m_idCurrentRecord = id; }
    std::uint32_t GetCurrentRecordId() const { return m_idCurrentRecord; }

    // ---- The pending catch. ----
    void SetPending(std::uint32_t id, std::uint32_t dwValue, std::uint32_t dwValue2);
    // Copies the pending catch out; false while it has no id or no value.
    bool GetPending(SCageRecord& out) const;
    void ClearPending();
    // Moves the pending catch into the entries and records, applies a
    // capacity upgrade that waited for it, and asks for the current page
    // again; false (nothing done) while there is no pending catch.
    bool CommitPending();

    // ---- Capacity and count. ----
    // The attribute update's capacity: the upgrade of the small cage waits
    // for the next commit.
    void SetCapacity(std::uint16_t usCapacity);
    std::uint16_t GetCapacity() const { return m_usCapacity; }
    bool IsUpgradePending() const { return m_bUpgradePending != 0; }
    void SetCount(std::uint16_t usCount) { m_usCount = usCount; }
    std::uint16_t GetCount() const { return m_usCount; }
    bool IsTwoThirdsFull() const;
    int GetShownAmount() const;
    void SetPage(int nPage) { m_ucPage = static_cast<std::uint8_t>(nPage); }
    int GetPage() const { return m_ucPage; }

private:
    std::vector<SCageEntry> m_vecEntry;
    std::vector<SCageRecord> m_vecRecord;
    std::uint32_t m_idCurrentRecord = 0;
    SCageEntry m_Pending;
    std::uint32_t m_idLastQueried = 0;
    std::uint16_t m_usCapacity = 0;
    std::uint16_t m_usCount = 0;
    std::uint8_t m_ucPage = 0;
    std::uint32_t m_bUpgradePending = 0;
};
