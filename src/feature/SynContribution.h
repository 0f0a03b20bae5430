#pragma once
// How the legion's members rank by what they did for it, as the server last
// told the hero: one page of the contribution ranking of a kind, the top of
// the rose ranking of a colour, and today's lowest contributions that the
// legion's positions ask for. The windows only read it; the legion message
// fills it.
//
// One belongs to the hero for its whole life; user-interface thread only.
#include <cstdint>
#include <vector>

struct SSynContributionRow {
    char szName[32] = {};
    std::uint32_t nRank = 0;
    std::uint32_t dwValue = 0;
};

class CSynContribution {
public:
    static constexpr int THRESHOLD_AMOUNT = 13;

    void Reset();

    // ---- The ranking page of one contribution kind. ----
    // Empties the rows and keeps what the answer is for.
    void BeginRankPage(std::uint32_t dwKind, std::uint16_t usPage, std::uint16_t usPages);
    // "name rank value"; false (nothing kept) for a line short of a field.
    bool AddRankLine(const char* pszLine);
    std::uint32_t GetRankKind() const { return m_dwRankKind; }
    int GetRankPage() const { return m_usRankPage; }
    int GetRankPageCount() const { return m_usRankPages; }
    const std::vector<SSynContributionRow>& GetRankRows() const { return m_vecRank; }

    // ---- The rose list of one colour. ----
    void BeginRoseList(std::uint32_t dwKind);
    bool AddRoseLine(const char* pszLine);
    std::uint32_t GetRoseKind() const { return m_dwRoseKind; }
    const std::vector<SSynContributionRow>& GetRoseRows() const { return m_vecRose; }

    // ---- Thresholds. ----
    // Thirteen numbers; a line short of one sets them all to 0.
    void SetThresholds(const char* pszLine);
    // T1 to T13 as the server numbers them; 0 outside.
    std::uint32_t GetThreshold(int n) const;

private:
    static bool AddLine(std::vector<SSynContributionRow>& rows, const char* pszLine);

    std::uint32_t m_dwRankKind = 0;
    std::uint16_t m_usRankPage = 0;
    std::uint16_t m_usRankPages = 0;
    std::vector<SSynContributionRow> m_vecRank;
    std::uint32_t m_dwRoseKind = 0;
    std::vector<SSynContributionRow> m_vecRose;
    std::uint32_t m_dwThreshold[THRESHOLD_AMOUNT] = {};
};
