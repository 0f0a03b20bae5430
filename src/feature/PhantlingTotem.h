#pragma once
// The legion's Phantling totem data: the totem list and the totem's records
// the server sends, with their values.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct STotemListEntry {
    std::uint32_t dwValue[3] = {};
    std::uint16_t usValue = 0;
    std::string strName;
};

class CPhantlingTotem {
public:
    CPhantlingTotem();
    ~CPhantlingTotem();
    CPhantlingTotem(const CPhantlingTotem&) = delete;
    CPhantlingTotem& operator=(const CPhantlingTotem&) = delete;

    using SRecord = std::array<std::uint8_t, 16>;

    // Back to the state of a new connection.
    void Reset();

    void ClearList() { m_vecList.clear(); }
    void SetListValue(std::uint32_t dw) { m_dwListValue = dw; }
    std::uint32_t GetListValue() const { return m_dwListValue; }
    void SetList(const STotemListEntry& entry) { m_vecList.push_back(entry); }
    const std::vector<STotemListEntry>& GetList() const { return m_vecList; }

    void ClearRecords() { m_vecRecord.clear(); }
    void SetTotal(std::uint32_t dw) { m_dwTotal = dw; }
    std::uint32_t GetTotal() const { return m_dwTotal; }
    void SetRecordValue(std::uint32_t dw) { m_dwRecordValue = dw; }
    std::uint32_t GetRecordValue() const { return m_dwRecordValue; }
    // 0 to 999; others are not taken.
    void SetLevelValue(int nValue);
    int GetLevelValue() const { return m_nLevelValue; }
    void AddRecord(const SRecord& record) { m_vecRecord.push_back(record); }
    const std::vector<SRecord>& GetRecords() const { return m_vecRecord; }

private:
    std::vector<STotemListEntry> m_vecList;
    std::uint32_t m_dwListValue = 0;
    std::vector<SRecord> m_vecRecord;
    std::uint32_t m_dwTotal = 0;
    std::uint32_t m_dwRecordValue = 0;
    int m_nLevelValue = 0;
};
