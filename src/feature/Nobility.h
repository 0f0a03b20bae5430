#pragma once
// The nobility data: the hero's own rank and donation, the donation summary,
// the ranking page, the rank threshold, the titled players and the ranks of
// other players. One belongs to the hero for its whole life; the hero empties
// it for every connection. The server's nobility answers fill it.
#include <cstdint>
#include <map>
#include <vector>

// The hero's own nobility record.
struct SNobilityInfo {
    std::uint64_t u64Donation = 0;
    std::uint32_t dwValue = 0;
    int nRank = 0; // 0 none, 1 to 6 the ranks
};

// One line of the ranking page.
struct SNobilityRankRecord {
    char szName[32] = {};
    std::uint64_t u64Merit = 0;
    std::uint32_t dwValue = 0;
    std::uint32_t dwFirst = 0;
    std::uint32_t dwSecond = 0;
    std::uint32_t dwThird = 0;
    // The look code (last field): its thousands digit is the sex.
    std::int32_t nLook = 0;
};

// The sum of all donations, the top donation and how many donated.
struct SNobilitySummary {
    std::uint64_t u64A = 0;
    std::uint64_t u64B = 0;
    std::uint32_t dwCount = 0;
};

// What a rank costs, as the rank's page asked it.
struct SNobilityThreshold {
    std::uint8_t ucRank = 0;
    std::uint8_t ucRank2 = 0;
    std::uint64_t u64Amount = 0;
};

// A titled player of the second list.
struct SNobilityNameRecord {
    std::uint8_t ucFirst = 0;
    std::uint8_t ucSecond = 0;
    char szName[32] = {};
};

class CNobility {
public:
    // The rank a role is being asked for.
    static constexpr int RANK_ASKED = 255;

    CNobility();
    ~CNobility();
    CNobility(const CNobility&) = delete;
    CNobility& operator=(const CNobility&) = delete;

    // Back to the state of a new connection. The titled players stay until
    // the next list replaces them.
    void Reset();

    // ---- The hero's own rank. ----
    // Asks for the hero's record (nobility record action 3 with the hero's
    // id). Throttled, a request within NOBILITY_QUERY_MS of the last one is
    // not sent.
    static constexpr std::uint32_t NOBILITY_QUERY_MS = 5000;
    void Query(std::uint32_t idHero, bool bThrottle);
    const SNobilityInfo& GetHeroInfo() const { return m_infoHero; }
    int GetHeroRank() const { return m_infoHero.nRank; }
    void SetHeroRank(int nRank) { m_infoHero.nRank = nRank; }
    // "%u %I64u %u %u": the donation total, the rank, the value; a line
    // that is short of a field leaves the record empty.
    void SetHeroInfo(const char* pszLine);

    // ---- Requests of the nobility windows. ----
    // A donation (action 1, not yet confirmed), then the short list and the
    // hero's line asked again; nothing for 0.
    void Donate(std::uint64_t u64Amount, std::uint32_t idHero);
    // The donation the player confirmed (kind 153): the pending amount,
    // confirmed; nothing when none is pending.
    void DonateConfirmed(std::uint32_t idHero);
    void SetPendingDonation(std::uint64_t u64Amount) { m_u64Pending = u64Amount; }
    std::uint64_t GetPendingDonation() const { return m_u64Pending; }
    // The merit ranking's page (action 2), the short list of titled players
    // (5), the reward (6).
    void QueryPage(int nPage);
    void QueryList();
    void ClaimReward();
    // What a rank needs (action 4) by the rank button's key: 'X' 1, 'Z' 2,
    // 'B' 3, 'H' 4, 'G' 5, 'W' 6; other keys send nothing.
    void QueryRankThreshold(int nKey);
    static int RankOfKey(int nKey);

    // ---- The donation summary. ----
    // "%u %u %I64u %I64u %u": the last three are kept; a short line empties
    // the summary.
    void SetSummary(const char* pszLine);
    const SNobilitySummary& GetSummary() const { return m_summary; }
    // One red line on the second hint pane for the summary.
    void ShowDonationNotice() const;

    // ---- The ranking page. ----
    void ClearRankRecords() { m_vecRank.clear(); }
    void SetListTotal(std::uint32_t dwA, std::uint32_t dwB) {
        m_dwListTotal[0] = dwA;
        m_dwListTotal[1] = dwB;
    }
    std::uint32_t GetListTotal(int nIndex) const { return m_dwListTotal[nIndex != 0 ? 1 : 0]; }
    // "%u %u %u %s %I64u %u %d", all seven read; false (nothing added)
    // otherwise.
    bool AddRankRecord(const char* pszLine);
    const std::vector<SNobilityRankRecord>& GetRankRecords() const { return m_vecRank; }

    // ---- The rank threshold and the titled players. ----
    void SetPageState(std::uint8_t ucRank, std::uint8_t ucRank2, std::uint64_t u64Amount) {
        m_threshold = SNobilityThreshold{ucRank, ucRank2, u64Amount};
    }
    const SNobilityThreshold& GetThreshold() const { return m_threshold; }
    void ClearNameRecords() { m_vecName.clear(); }
    // "%u %u %s", all three read; false (nothing added) otherwise.
    bool AddNameRecord(const char* pszLine);
    const std::vector<SNobilityNameRecord>& GetNameRecords() const { return m_vecName; }

    // ---- Other roles' ranks. ----
    void SetRoleRanks(std::uint32_t idRole, int nRank) { m_mapRoleRank[idRole] = nRank; }
    // The stored rank, or RANK_ASKED for a role not held.
    int FindRoleRank(std::uint32_t idRole) const;

    // The rank of a role: the hero's own (idHero), or one the data holds.
    // Another role's rank is asked of the server once (again on bRefresh);
    // until it arrives the answer is false with RANK_ASKED. Role 0 has none.
    bool GetRoleRank(std::uint32_t idRole, int& nRank, std::uint32_t idHero, bool bRefresh = false);
    // The rank's badge picture (bSmall: its small form), rank 6 by the sex
    // (1, 2; none for another); a commoner's large picture, no small one.
    static const char* GetRankImage(int nRank, int nSex, bool bSmall);
    // The rank's title text id (0 for a rank without a title); rank 6 by
    // the sex the look code's thousands digit gives (nHeroSex for the hero,
    // role id 0): 1 the king's, 2 the queen's, none for another digit.
    static std::uint32_t GetRankTitleId(int nRank, std::uint32_t idRole, std::uint32_t dwLook,
                                        int nHeroSex);
    // The rank's icon on the hero sheet; rank 6 by the sex (1 the king's,
    // 2 the queen's, none for another); empty for no rank.
    static const char* GetRankIcon(int nRank, int nSex);
    // The hero's own rank picture on the status bar's title icon, rank 6 by
    // the hero's sex; a commoner's for no rank.
    static const char* GetHeroRankIcon(int nRank, int nSex);
    // The rank's picture in the windows' lists; rank 6 by the sex (1, 2,
    // any other the king's); empty for no rank.
    static const char* GetRankPicture(int nRank, int nSex);
    // The sex a look code gives: 2 for a thousands digit 2, else 1.
    static int SexOfLook(std::uint32_t dwLook) { return dwLook / 1000 % 10 == 2 ? 2 : 1; }

    // The effect a role plays on reaching the rank ("baron" ... "king" or
    // "queen" by the sex, 1 or 2); empty for no rank.
    static const char* GetRankEffect(int nRank, int nSex);
    // The lasting mark of the rank on a role ("baron_S" ...); empty for no
    // rank. Every mark a role may carry, for taking the old one off.
    static const char* GetRankMark(int nRank, int nSex);
    static const char* const* GetRankMarks(int& nAmount);

private:
    SNobilityInfo m_infoHero;
    SNobilitySummary m_summary;
    std::uint32_t m_dwListTotal[2] = {};
    std::vector<SNobilityRankRecord> m_vecRank;
    SNobilityThreshold m_threshold;
    std::vector<SNobilityNameRecord> m_vecName;
    // Other roles' ranks; RANK_ASKED for a role asked and not yet answered.
    std::map<std::uint32_t, int> m_mapRoleRank;
    // The donation waiting for the player's confirmation.
    std::uint64_t m_u64Pending = 0;
    bool m_bQueried = false;
    std::uint32_t m_dwQueryTime = 0;
};
