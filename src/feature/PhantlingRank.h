#pragma once
// A Phantling ranking: the page the ranking window shows and the hero's own
// line in the ranking the rank query window asked for.
// One belongs to the hero for its whole life.
#include <cstdint>
#include <vector>

// A line "%u %u %I64d %u %s %s %u %u".
struct SPhantlingRankRecord {
    std::uint32_t dwPlace = 0;
    std::uint32_t dwValue = 0; // the ranked item, compared with the asked one
    std::int64_t i64Score = 0;
    std::uint32_t dwValue2 = 0;
    // 1 to 32 characters, always terminated; a longer text leaves it empty.
    char szName[33] = {};
    char szOwner[33] = {};
    std::uint32_t dwValue3 = 0;
    std::uint32_t dwValue4 = 0;
};

class CPhantlingRank {
public:
    CPhantlingRank();
    ~CPhantlingRank();
    CPhantlingRank(const CPhantlingRank&) = delete;
    CPhantlingRank& operator=(const CPhantlingRank&) = delete;

    // An id from 10,000,000 to 19,999,999 names a Phantling ranking.
    static bool IsPhantlingRanking(std::uint32_t idRanking);
    // A line with all eight fields; false (nothing kept) otherwise.
    static bool ReadLine(const char* pszLine, SPhantlingRankRecord& out);

    // The page emptied, the header and the ranking id cleared.
    void Reset();
    void SetHeader(std::uint16_t usA, std::uint16_t usB);
    std::uint16_t GetHeader(int nIndex) const { return m_usHeader[nIndex & 1]; }
    // The last list reply's page count and page.
    int GetPageCount() const { return m_usHeader[0]; }
    int GetPage() const { return m_usHeader[1]; }
    // The text that names the ranking held: 180060 + the id's last two
    // digits for 0 to 14, else 0 (no text).
    std::uint32_t GetTitleText() const;
    void SetRankingId(std::uint32_t id) { m_idRanking = id; }
    std::uint32_t GetRankingId() const { return m_idRanking; }
    // What the rank query window asked for.
    void SetQueried(std::uint32_t id) { m_idQueried = id; }
    std::uint32_t GetQueried() const { return m_idQueried; }
    bool AddRecord(const char* pszLine);
    void SetHeroRecord(const SPhantlingRankRecord& record) { m_heroRecord = record; }
    const SPhantlingRankRecord& GetHeroRecord() const { return m_heroRecord; }
    const std::vector<SPhantlingRankRecord>& GetRecords() const { return m_vecRecord; }

private:
    std::vector<SPhantlingRankRecord> m_vecRecord;
    SPhantlingRankRecord m_heroRecord;
    std::uint16_t m_usHeader[2] = {};
    std::uint32_t m_idRanking = 0;
    std::uint32_t m_idQueried = 0;
};
