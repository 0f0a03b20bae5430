/*
 * Answers questions about legion ranks by matching the rank number against fixed tables and cases,
 * and turns packed date-hour numbers into texts. Titles come from CPlayer, while treatment texts
 * are found in the table below. The sub-leader test rests on the aide position lookup, so the two
 * cannot disagree. The date functions take the packed number apart by division, and the hour test
 * packs the local time in the same way to compare.
 */
#include "ui/social/SynRank.h"

#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"

#include <ctime>

namespace {

struct SSynTreatment {
    std::uint32_t nRank;
    std::uint32_t idText;
};
constexpr SSynTreatment kSynTreatments[] = {
    {1000, 200140}, {920, 200141}, {980, 200141}, {990, 200141}, {880, 200142}, {890, 200142},
    {840, 200143},  {850, 200143}, {610, 200144}, {611, 200144}, {620, 200144}, {680, 200144},
    {690, 200144},  {510, 200145}, {511, 200145}, {520, 200145}, {521, 200145}, {590, 200145},
    {420, 200146},  {490, 200146}, {200, 200147}, {210, 200731},
};
constexpr std::uint32_t kSynTextDate = 200487;
constexpr std::uint32_t kSynTextMonthDay = 200613;

} // namespace

std::string GetSynRankTitle(std::uint32_t nRank) {
    return CPlayer::SyndicateRankText(nRank);
}

std::string GetSynTreatmentText(std::uint32_t nRank) {
    for (const SSynTreatment& t : kSynTreatments)
        if (t.nRank == nRank)
            return uibase::Str(t.idText);
    return {};
}

// Narrower than the sub-leader group: 850, 890, 920 and 990 confer an aide position but do not
// count here.
bool IsSynOfficerRank(std::uint32_t nRank) {
    return nRank == 680 || nRank == 840 || nRank == 880 || nRank == 980;
}

bool IsSynAideRank(std::uint32_t nRank) {
    return nRank == 510 || nRank == 511 || nRank == 610 || nRank == 611;
}

bool IsSynSubLeaderRank(std::uint32_t nRank) {
    return GetSynAidePosition(nRank) != 0;
}

// The four results are exactly the ranks IsSynAideRank accepts. IsSynSubLeaderRank reads 0 as no
// aide, so a new case must return a nonzero position.
int GetSynAidePosition(std::uint32_t nRank) {
    switch (nRank) {
    case 840:
    case 850:
        return 511;
    case 880:
    case 890:
        return 510;
    case 920:
        return 610;
    case 980:
    case 990:
        return 611;
    default:
        return 0;
    }
}

std::string FormatSynDateText(std::uint32_t dw) {
    if (dw == 0)
        return {};
    char sz[128];
    // 2024031507 gives 2024, then 31507 / 10000 = 3, then 1507 / 100 = 15; the hour 07 is dropped.
    SafeFormat(sz, uibase::Str(kSynTextDate), dw / 1000000, dw % 1000000 / 10000, dw % 10000 / 100);
    return sz;
}

std::string FormatSynMonthDayText(std::uint32_t dw) {
    if (dw == 0)
        return {};
    char sz[128];
    SafeFormat(sz, uibase::Str(kSynTextMonthDay), dw % 1000000 / 10000, dw % 10000 / 100);
    return sz;
}

bool IsDateHourAhead(std::uint32_t dw) {
    const std::tm now = plat::clock::LocalTime();
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions. With the year in the
    // highest digits, a plain number comparison is also a comparison in time.
    const auto packed = static_cast<std::uint32_t>(now.tm_year + 1900) * 1000000u +
                        static_cast<std::uint32_t>(now.tm_mon + 1) * 10000u +
                        static_cast<std::uint32_t>(now.tm_mday) * 100u +
                        static_cast<std::uint32_t>(now.tm_hour);
    // Strictly before: within the very hour the value names, the answer is already false.
    return packed < dw;
}

bool IsHeroLegionLeader() {
    return g_objHero.GetSyndicateId() != 0 && g_objHero.IsSyndicateLeader();
}
