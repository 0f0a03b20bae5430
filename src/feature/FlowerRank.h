#pragma once
// The flower rankings: a page of one of the four rankings, the hero's place
// in each, and who gave the hero how many flowers of each kind.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <vector>

// One receiver of flowers with the counts of the four kinds.
struct SFlowerReceiver {
    std::uint32_t id = 0;
    char szName[32] = {}; // GBK, terminated
    int nCount[4] = {0, 0, 0, 0};
};

// One line of a ranking page.
struct SFlowerRankRecord {
    char szName[32] = {};
    std::uint32_t dwValue = 0;
    std::uint32_t dwAmount = 0;
};

class CFlowerRank {
public:
    CFlowerRank();
    ~CFlowerRank();
    CFlowerRank(const CFlowerRank&) = delete;
    CFlowerRank& operator=(const CFlowerRank&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // Adds the four counts to the record of that name, or appends a record;
    // then the list is ordered by the total, the most first (equal totals
    // keep their order). Nothing for a null or empty name; a longer name is
    // cut to 31 bytes.
    void AddReceiver(std::uint32_t id, const char* pszName, int nKind0, int nKind1, int nKind2,
                     int nKind3);
    int GetReceiverAmount() const { return static_cast<int>(m_vecReceiver.size()); }
    // Null outside the list.
    const SFlowerReceiver* GetReceiver(int nIndex) const;

    // The four rankings, numbered 0 to 3.
    static constexpr int RANKING_AMOUNT = 4;
    static std::uint32_t RankingId(int nRanking);
    // The ranking of an id, -1 for an id that is no flower ranking.
    static int RankingOf(std::uint32_t idRanking);

    // Requests (ranking records): a page of the red-rose, white-rose,
    // perfume-lily or tulip ranking, which becomes the current one; the
    // hero's place in all four (each asked until its answer).
    void QueryRank0(int nPage) { QueryRank(0, nPage); }
    void QueryRank1(int nPage) { QueryRank(1, nPage); }
    void QueryRank2(int nPage) { QueryRank(2, nPage); }
    void QueryRank3(int nPage) { QueryRank(3, nPage); }
    void QueryAll();
    // 0xFF while a place is still asked, 0 when the hero is in none, else 1.
    int GetState() const;
    // The same for one ranking: 0xFF asked, 0 not ranked, 1 ranked.
    int GetState0() const { return StateOf(0); }
    int GetState1() const { return StateOf(1); }
    int GetState2() const { return StateOf(2); }
    int GetState3() const { return StateOf(3); }
    // -1 while asked, -2 not ranked, else the place.
    int GetPlace(int nRanking) const;
    // The own line "%u %u %I64d %u %s %s %u": its first number is the place;
    // a line without all seven fields gives -2.
    void SetPlace(int nRanking, const char* pszLine);

    void ClearList();
    void SetPageInfo(std::uint32_t dwA, std::uint32_t dwB);
    std::uint32_t GetPageInfo(int nIndex) const { return m_dwPage[nIndex & 1]; }
    // A page line "%u %u %I64d %u %s %s %u" (the first ranking; the others
    // read the same); a line without all seven fields adds nothing.
    bool AddRecord(const char* pszLine);
    bool AddOtherRecord(const char* pszLine) { return AddRecord(pszLine); }
    const std::vector<SFlowerRankRecord>& GetRecords() const { return m_vecRecord; }
    // 1-4 for the ranking last asked for a page, 0 before the first.
    int GetCurrentRanking() const { return m_nCurrent; }

private:
    void QueryRank(int nRanking, int nPage);
    int StateOf(int nRanking) const;

    std::vector<SFlowerReceiver> m_vecReceiver;
    std::vector<SFlowerRankRecord> m_vecRecord;
    int m_nPlace[RANKING_AMOUNT] = {-1, -1, -1, -1};
    std::uint32_t m_dwPage[2] = {};
    int m_nCurrent = 0;
};
