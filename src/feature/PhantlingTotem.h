#pragma once
// The legion's Phantling totem data: the totem list and the totem's records
// the server sends, with their values.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include "foundation/ListBound.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct STotemListEntry {
    std::uint32_t dwValue[3] = {};
    std::uint16_t usValue = 0;
    std::string strName;
};

// One of the hero's Phantlings registered with the legion's totems, as the
// server lists them: star level (hundredths dropped), contribution, id.
struct STotemDetail {
    char szName[32] = {};
    std::uint32_t dwStars = 0;
    std::uint32_t dwContribution = 0;
    std::uint32_t idPhantling = 0;
};

// The hero's own registration: a Phantling and two values.
struct STotemRegistration {
    std::uint32_t idPhantling = 0;
    std::uint32_t dwValue[2] = {};
};

class CPhantlingTotem {
public:
    CPhantlingTotem();
    ~CPhantlingTotem();
    CPhantlingTotem(const CPhantlingTotem&) = delete;
    CPhantlingTotem& operator=(const CPhantlingTotem&) = delete;

    // Key (bytes 0-3), two values, the opened flag (byte 12), three bytes.
    // The key is the species, the values its registered count and its
    // growth in hundredths (100 levels make the top).
    using SRecord = std::array<std::uint8_t, 16>;
    static constexpr std::size_t RECORD_FLAG = 12;
    static std::uint32_t RecordSpecies(const SRecord& record);
    static std::uint32_t RecordCount(const SRecord& record);
    static std::uint32_t RecordGrowth(const SRecord& record);
    static bool RecordOpened(const SRecord& record) { return record[RECORD_FLAG] != 0; }

    // Back to the state of a new connection.
    void Reset();

    void ClearList() { m_vecList.clear(); }
    void SetListValue(std::uint32_t dw) { m_dwListValue = dw; }
    std::uint32_t GetListValue() const { return m_dwListValue; }
    void SetList(const STotemListEntry& entry) { m_vecList.push_back(entry); }
    const std::vector<STotemListEntry>& GetList() const { return m_vecList; }
    int GetListAmount() const { return static_cast<int>(m_vecList.size()); }
    // Null for a negative index or one past the end.
    const STotemListEntry* GetListEntry(int nIndex) const;

    // The total belongs to the records it counts, so it goes with them.
    void ClearRecords() {
        m_vecRecord.clear();
        m_dwTotal = 0;
    }
    void SetTotal(std::uint32_t dw) { m_dwTotal = dw; }
    std::uint32_t GetTotal() const { return m_dwTotal; }
    void SetRecordValue(std::uint32_t dw) { m_dwRecordValue = dw; }
    std::uint32_t GetRecordValue() const { return m_dwRecordValue; }
    // 0 to 999; others are not taken.
    void SetLevelValue(int nValue);
    int GetLevelValue() const { return m_nLevelValue; }
    void AddRecord(const SRecord& record) {
        if (ListHasRoom(m_vecRecord.size(), "totem records"))
            m_vecRecord.push_back(record);
    }
    const std::vector<SRecord>& GetRecords() const { return m_vecRecord; }
    int GetRecordAmount() const { return static_cast<int>(m_vecRecord.size()); }
    // Null for a negative index or one past the end.
    const SRecord* GetRecord(int nIndex) const;
    // The first record with that key, null for none.
    const SRecord* FindRecord(std::uint32_t dwKey) const;
    // Sets the opened flag of the record with that key; false for none.
    bool MarkRecord(std::uint32_t dwKey);

    // Kept only for a Phantling id that is not 0.
    void SetRegistration(std::uint32_t idPhantling, std::uint32_t dwA, std::uint32_t dwB);
    const STotemRegistration& GetRegistration() const { return m_registration; }
    // An empty or null text is not taken.
    void SetText(const char* pszText);
    const char* GetText() const { return m_strText.c_str(); }

    // The hero's registered Phantlings (the server's whole answer) with the
    // answer's 64-bit value (its id as the low half, its value as the high).
    void ClearDetails() {
        m_vecDetail.clear();
        m_u64DetailValue = 0;
    }
    void SetDetailValue(std::uint32_t dwLow, std::uint32_t dwHigh) {
        m_u64DetailValue = static_cast<std::uint64_t>(dwHigh) << 32 | dwLow;
    }
    std::uint64_t GetDetailValue() const { return m_u64DetailValue; }
    // Reads "name stars contribution id"; false (nothing kept) for a line
    // short of a field. The name is cut to its field.
    bool AddDetailLine(const char* pszLine);
    int GetDetailAmount() const { return static_cast<int>(m_vecDetail.size()); }
    // Null for a negative index or one past the end.
    const STotemDetail* GetDetail(int nIndex) const;

    // Requests, sent as legion actions.
    // Empties the records and asks for the totem list of a page.
    void QueryList(std::uint16_t usPage);
    // Empties the entries and asks for a page of registered Phantlings.
    void QueryPage(std::uint32_t dwA, std::uint16_t usB);
    void Register(std::uint32_t idPhantling);
    void CancelRegister(std::uint32_t idPhantling);
    void QueryDetail(std::uint32_t dwKey);

private:
    std::vector<STotemListEntry> m_vecList;
    std::uint32_t m_dwListValue = 0;
    std::vector<SRecord> m_vecRecord;
    std::uint32_t m_dwTotal = 0;
    std::uint32_t m_dwRecordValue = 0;
    int m_nLevelValue = 0;
    STotemRegistration m_registration;
    std::string m_strText;
    std::vector<STotemDetail> m_vecDetail;
    std::uint64_t m_u64DetailValue = 0;
};
