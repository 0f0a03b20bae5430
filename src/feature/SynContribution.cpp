/*
 * Collects the server's contribution lists from text lines. A Begin call empties a list and
 * records what it is for, and the Add calls that follow append to it, so adding without a new
 * Begin extends the old rows. Thresholds arrive in one line and are replaced together.
 */
#include "feature/SynContribution.h"

#include "feature/SynData.h"
#include "foundation/ListBound.h"

void CSynContribution::Reset() {
    m_dwRankKind = 0;
    m_usRankPage = 0;
    m_usRankPages = 0;
    m_vecRank.clear();
    m_dwRoseKind = 0;
    m_vecRose.clear();
    for (std::uint32_t& dw : m_dwThreshold)
        dw = 0;
}

bool CSynContribution::AddLine(std::vector<SSynContributionRow>& rows, const char* pszLine) {
    SSynContributionRow row;
    const synline::SField fields[] = {
        {'s', row.szName, sizeof row.szName}, {'u', &row.nRank, 0}, {'u', &row.dwValue, 0}};
    // Scan fills the local row, so a line that breaks off midway leaves the list untouched. Names
    // over 31 bytes are cut, not refused.
    if (pszLine == nullptr || synline::Scan(pszLine, fields, 3) < 3)
        return false;
    if (!ListHasRoom(rows.size(), "legion contribution rows"))
        return false;
    rows.push_back(row);
    return true;
}

void CSynContribution::BeginRankPage(std::uint32_t dwKind, std::uint16_t usPage,
                                     std::uint16_t usPages) {
    m_dwRankKind = dwKind;
    m_usRankPage = usPage;
    m_usRankPages = usPages;
    m_vecRank.clear();
}

bool CSynContribution::AddRankLine(const char* pszLine) {
    return AddLine(m_vecRank, pszLine);
}

void CSynContribution::BeginRoseList(std::uint32_t dwKind) {
    m_dwRoseKind = dwKind;
    m_vecRose.clear();
}

bool CSynContribution::AddRoseLine(const char* pszLine) {
    return AddLine(m_vecRose, pszLine);
}

void CSynContribution::SetThresholds(const char* pszLine) {
    std::uint32_t dw[THRESHOLD_AMOUNT] = {};
    synline::SField fields[THRESHOLD_AMOUNT];
    for (int i = 0; i < THRESHOLD_AMOUNT; ++i)
        fields[i] = synline::SField{'u', &dw[i], 0};
    // Scanning goes to a local array first, because Scan may fill some numbers before it fails.
    const bool bAll =
        pszLine != nullptr && synline::Scan(pszLine, fields, THRESHOLD_AMOUNT) == THRESHOLD_AMOUNT;
    for (int i = 0; i < THRESHOLD_AMOUNT; ++i)
        m_dwThreshold[i] = bAll ? dw[i] : 0;
}

std::uint32_t CSynContribution::GetThreshold(int n) const {
    // Numbers start at 1: n = 1 reads index 0 and n = 13 reads index 12.
    return n >= 1 && n <= THRESHOLD_AMOUNT ? m_dwThreshold[n - 1] : 0;
}
