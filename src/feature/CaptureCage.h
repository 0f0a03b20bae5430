#pragma once
// The hero's capture cage: the entries of the page the server listed last,
// the pending entry, and a Phantling described for an entry.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <memory>
#include <vector>

class CPhantling;

struct SCageEntry {
    std::uint32_t id = 0;
    std::uint32_t dwValue = 0;
    std::uint32_t dwValue2 = 0;
    std::shared_ptr<CPhantling> pObject;
};

class CCaptureCage {
public:
    CCaptureCage();
    ~CCaptureCage();
    CCaptureCage(const CCaptureCage&) = delete;
    CCaptureCage& operator=(const CCaptureCage&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // The state the attribute updates send (code 70).
    std::uint16_t GetState() const { return m_usState; }
    void SetState(std::uint16_t usState) { m_usState = usState; }
    // Refuses id 0, the pending entry's id and ids already listed.
    bool AddEntry(std::uint32_t id, std::uint32_t dwValue, std::uint32_t dwValue2);
    void RemoveEntry(std::uint32_t id);
    void ClearEntries() { m_vecEntry.clear(); }
    const std::vector<SCageEntry>& GetEntries() const { return m_vecEntry; }
    // Gives the entry of that id its Phantling; false when none is listed.
    bool SetEntryObject(std::uint32_t id, std::shared_ptr<CPhantling> pObject);
    void SetPending(const SCageEntry& entry) { m_pending = entry; }
    const SCageEntry& GetPending() const { return m_pending; }
    // Moves the pending catch into the listed entries and asks for the
    // current page again; false (nothing done) while the pending entry has
    // no id or no value. pCommitted receives the entry that was pending.
    bool CommitPending(SCageEntry* pCommitted = nullptr);
    void SetPage(int nPage) { m_nPage = nPage; }
    int GetPage() const { return m_nPage; }
    // Asks the server for a page and keeps its number.
    void QueryPage(int nPage);

private:
    std::uint16_t m_usState = 0;
    std::vector<SCageEntry> m_vecEntry;
    SCageEntry m_pending;
    int m_nPage = 0;
};
