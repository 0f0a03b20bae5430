/*
 * Sends nobility requests, stores the answers and maps ranks to pictures, effects and title texts.
 * Requests and answers are separate: Query, Donate and the other senders return at once, and the
 * data changes when SetHeroInfo, AddRankRecord, SetRoleRanks and similar setters are called. Text
 * lines are scanned into locals first, so a short line never leaves a half-filled record. The
 * static picture getters share RankName and differ only in their name tables.
 */
#include "feature/Nobility.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/RoleSex.h"
#include "feature/SynData.h"
#include "foundation/GlobalFunc.h"
#include "foundation/ListBound.h"
#include "foundation/SafeFormat.h"
#include "foundation/gametext/DataSetText.h"
#include "network/msg/MsgNobility.h"
#include "time/TimeSource.h"

#include <cinttypes>
#include <cstdio>
#include <iterator>

namespace {

constexpr std::uint32_t TEXT_DONATION_FEW = 200702;
constexpr std::uint32_t TEXT_DONATION_MANY = 200703;
constexpr std::uint32_t TEXT_DONATION_MOST = 200704;
// Both limits are inclusive: a count of 49 still takes the first text, 50 to 59 the second, and 60
// or more the third.
constexpr std::uint32_t DONATION_FEW_MAX = 49;
constexpr std::uint32_t DONATION_MANY_MAX = 59;
// Also sizes apszRank, which holds the ranks below the top; the top rank has separate names
// because it depends on the sex.
constexpr int RANK_TOP = 6;

// A picture set named by rank: one name each for the ranks below the top,
// the top rank's by sex, and the name for no rank.
struct SRankNames {
    const char* apszRank[RANK_TOP - 1];
    const char* pszTopMale;
    const char* pszTopFemale;
    const char* pszTopOther;
    const char* pszNone;
};

// Ranks count from 1 and the array from 0, so rank 3 reads apszRank[2]. Values outside 1 to 6,
// including 0 and RANK_ASKED, give pszNone. The sex matters only for the top rank.
const char* RankName(const SRankNames& names, int nRank, int nSex) {
    if (nRank >= 1 && nRank < RANK_TOP)
        return names.apszRank[nRank - 1];
    if (nRank != RANK_TOP)
        return names.pszNone;
    return nSex == SEX_MALE     ? names.pszTopMale
           : nSex == SEX_FEMALE ? names.pszTopFemale
                                : names.pszTopOther;
}

// The order matters: GetRankMark picks entries by position, the five lower ranks first, then king
// at 5 and queen at 6. GetRankMarks hands out the same table, so the mark put on and the marks to
// take off cannot drift apart.
constexpr const char* kRankMarks[] = {"baron_S", "vicomte_S", "comte_S", "marquis_S",
                                      "duke_S",  "king_S",    "queen_S"};

} // namespace

CNobility::CNobility() = default;

CNobility::~CNobility() = default;

// Clearing m_bQueried lets the first throttled query of the new connection go out at once.
// Emptying the role map makes GetRoleRank ask again for every role.
void CNobility::Reset() {
    m_infoHero = SNobilityInfo{};
    m_summary = SNobilitySummary{};
    m_dwListTotal[0] = m_dwListTotal[1] = 0;
    m_vecRank.clear();
    m_threshold = SNobilityThreshold{};
    m_mapRoleRank.clear();
    m_bQueried = false;
    m_dwQueryTime = 0;
    m_u64Pending = 0;
}

namespace {

void SendNobility(int nAction, std::uint32_t dwValue) {
    CMsgNobility msg;
    if (msg.Create(nAction, dwValue))
        msg.Send();
}

// The message takes the amount as two 32-bit halves, low half first: 5000000000 is sent as
// 705032704 and 1. nConfirmed is 0 for a first request and 1 once the player has agreed.
void SendDonation(std::uint64_t u64Amount, int nConfirmed) {
    CMsgNobility msg;
    if (msg.Create(NOBILITYACT_DONATE, static_cast<std::uint32_t>(u64Amount),
                   static_cast<std::uint32_t>(u64Amount >> 32), nConfirmed))
        msg.Send();
}

} // namespace

// Nothing is added to the stored donation here; the follow-up requests fetch the new figures. They
// go out after the donation, and the hero query is unthrottled so that a recent status query
// cannot suppress it.
void CNobility::Donate(std::uint64_t u64Amount, std::uint32_t idHero) {
    if (u64Amount == 0)
        return;
    SendDonation(u64Amount, 0);
    QueryList();
    Query(idHero, false);
}

// The amount comes from SetPendingDonation, not from the caller, so the confirmation sends exactly
// what was stored.
void CNobility::DonateConfirmed(std::uint32_t idHero) {
    if (m_u64Pending == 0)
        return;
    SendDonation(m_u64Pending, 1);
    QueryList();
    Query(idHero, false);
}

void CNobility::QueryPage(int nPage) {
    SendNobility(NOBILITYACT_PAGE, static_cast<std::uint32_t>(nPage));
}

void CNobility::QueryList() {
    SendNobility(NOBILITYACT_NAMES, 0);
}

void CNobility::ClaimReward() {
    SendNobility(NOBILITYACT_REWARD, 0);
}

// Only the upper-case letters match; 'x' gives 0 like any unknown key. 0 is no rank, which lets
// QueryRankThreshold use it as the sign to send nothing.
int CNobility::RankOfKey(int nKey) {
    switch (nKey) {
    case 'X':
        return 1;
    case 'Z':
        return 2;
    case 'B':
        return 3;
    case 'H':
        return 4;
    case 'G':
        return 5;
    case 'W':
        return 6;
    default:
        return 0;
    }
}

void CNobility::QueryRankThreshold(int nKey) {
    const int nRank = RankOfKey(nKey);
    if (nRank == 0)
        return;
    CMsgNobility msg;
    if (msg.CreatePage(NOBILITYACT_THRESHOLD, nRank))
        msg.Send();
}

// Unlike the other tables, this one has a picture for a top rank of unknown sex, so rank 6 always
// shows something.
const char* CNobility::GetRankPicture(int nRank, int nSex) {
    static constexpr SRankNames kPictures{{"TitleContri_BaronPic", "TitleContri_ViscountPic",
                                           "TitleContri_EarlPic", "TitleContri_MarquessPic",
                                           "TitleContri_DukePic"},
                                          "TitleContri_InfantePic",
                                          "TitleContri_InfantaPic",
                                          "TitleContri_KingPic",
                                          ""};
    return RankName(kPictures, nRank, nSex);
}

void CNobility::Query(std::uint32_t idHero, bool bThrottle) {
    const std::uint32_t now = timeGetTime();
    // Unsigned subtraction stays right when the millisecond clock wraps. After a query at 1000,
    // one at 5999 is dropped and one at 6000 is sent. m_bQueried is needed because a time of 0
    // could also be a real clock value.
    if (bThrottle && m_bQueried && now - m_dwQueryTime < NOBILITY_QUERY_MS)
        return;
    CMsgNobility msg;
    if (!msg.Create(NOBILITYACT_RANK, idHero))
        return;
    msg.Send();
    // Only a throttled query starts the next wait: one the windows or a
    // donation ask for at once leaves the status hint's throttle alone.
    if (bThrottle) {
        m_bQueried = true;
        m_dwQueryTime = now;
    }
}

// The first field is scanned only to reach the ones behind it. The line carries the rank before
// the value, the reverse of their order in SNobilityInfo. A null line counts as empty, so it also
// resets the record.
void CNobility::SetHeroInfo(const char* pszLine) {
    std::uint32_t dwFirst = 0, dwRank = 0, dwValue = 0;
    std::uint64_t u64Donation = 0;
    // Each type letter must match its target: 'u' a 32-bit unsigned, 'L' a 64-bit one, 'd' a
    // signed one, and 's' a character buffer whose size is the third member. The order of the
    // entries is the order of the fields in the line.
    const synline::SField fields[] = {
        {'u', &dwFirst, 0}, {'L', &u64Donation, 0}, {'u', &dwRank, 0}, {'u', &dwValue, 0}};
    if (synline::Scan(pszLine ? pszLine : "", fields, 4) < 4) {
        m_infoHero = SNobilityInfo{};
        return;
    }
    m_infoHero.u64Donation = u64Donation;
    m_infoHero.nRank = static_cast<int>(dwRank);
    m_infoHero.dwValue = dwValue;
}

// The two leading numbers are read and dropped. Replacing the whole summary in one step keeps the
// amounts and the count from the same line.
void CNobility::SetSummary(const char* pszLine) {
    std::uint32_t dwFirst = 0, dwSecond = 0, dwCount = 0;
    std::uint64_t u64A = 0, u64B = 0;
    const synline::SField fields[] = {{'u', &dwFirst, 0},
                                      {'u', &dwSecond, 0},
                                      {'L', &u64A, 0},
                                      {'L', &u64B, 0},
                                      {'u', &dwCount, 0}};
    if (synline::Scan(pszLine ? pszLine : "", fields, 5) < 5) {
        m_summary = SNobilitySummary{};
        return;
    }
    m_summary = SNobilitySummary{u64A, u64B, dwCount};
}

void CNobility::ShowDonationNotice() const {
    const std::string strA = GroupedNumber(m_summary.u64A);
    const std::string strB = GroupedNumber(m_summary.u64B);
    char szLine[512];
    // Only the first text takes a third argument, the count plus one: a count of 12 prints 13. The
    // texts must have placeholders that fit these arguments.
    if (m_summary.dwCount <= DONATION_FEW_MAX)
        SafeFormat(szLine, DataSetText(TEXT_DONATION_FEW), strA, strB, m_summary.dwCount + 1);
    else if (m_summary.dwCount <= DONATION_MANY_MAX)
        SafeFormat(szLine, DataSetText(TEXT_DONATION_MANY), strA, strB);
    else
        SafeFormat(szLine, DataSetText(TEXT_DONATION_MOST), strA, strB);
    g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

bool CNobility::AddRankRecord(const char* pszLine) {
    SNobilityRankRecord record;
    std::int32_t nLast = 0;
    const synline::SField fields[] = {{'u', &record.dwFirst, 0},
                                      {'u', &record.dwSecond, 0},
                                      {'u', &record.dwThird, 0},
                                      {'s', record.szName, sizeof record.szName},
                                      {'L', &record.u64Merit, 0},
                                      {'u', &record.dwValue, 0},
                                      {'d', &nLast, 0}};
    // The line is scanned before room is checked, so a bad line is turned away without consulting
    // the list limit. The record is a local copy until push_back, which leaves the list untouched
    // on either failure.
    if (synline::Scan(pszLine ? pszLine : "", fields, 7) < 7 ||
        !ListHasRoom(m_vecRank.size(), "nobility ranking"))
        return false;
    record.nLook = nLast;
    m_vecRank.push_back(record);
    return true;
}

bool CNobility::AddNameRecord(const char* pszLine) {
    std::uint32_t dwFirst = 0, dwSecond = 0;
    SNobilityNameRecord record;
    const synline::SField fields[] = {
        {'u', &dwFirst, 0}, {'u', &dwSecond, 0}, {'s', record.szName, sizeof record.szName}};
    if (synline::Scan(pszLine ? pszLine : "", fields, 3) < 3)
        return false;
    // The scanner writes 32-bit values, so the two numbers go through locals and are narrowed
    // here; only the low eight bits remain, and 258 would become 2.
    record.ucFirst = static_cast<std::uint8_t>(dwFirst);
    record.ucSecond = static_cast<std::uint8_t>(dwSecond);
    if (!ListHasRoom(m_vecName.size(), "nobility names"))
        return false;
    m_vecName.push_back(record);
    return true;
}

// Only looks: unlike GetRoleRank it neither sends a request nor enters the role. RANK_ASKED
// therefore covers both a role never asked and one still waiting.
int CNobility::FindRoleRank(std::uint32_t idRole) const {
    auto it = m_mapRoleRank.find(idRole);
    return it == m_mapRoleRank.end() ? RANK_ASKED : it->second;
}

// The first call for a role enters RANK_ASKED, sends the request and returns false. Once
// SetRoleRanks stores 3, the next call gives 3 and true without sending. The hero is answered from
// m_infoHero and never enters the map.
bool CNobility::GetRoleRank(std::uint32_t idRole, int& nRank, std::uint32_t idHero, bool bRefresh) {
    nRank = RANK_ASKED;
    if (idRole == 0)
        return false;
    if (idRole == idHero) {
        nRank = GetHeroRank();
        return true;
    }
    // A role not held is entered as asked, so it is asked once; a held one
    // is asked again only on a refresh.
    const auto [it, bNew] = m_mapRoleRank.try_emplace(idRole, RANK_ASKED);
    // On a refresh the caller still gets the rank held so far, and true if it is a real one; the
    // new value shows up in a later call.
    nRank = it->second;
    if (bNew || bRefresh) {
        CMsgNobility msg;
        if (msg.Create(NOBILITYACT_RANK, idRole))
            msg.Send();
    }
    return nRank != RANK_ASKED;
}

const char* CNobility::GetRankImage(int nRank, int nSex, bool bSmall) {
    // The baron's pictures are named apart from the other ranks'; a commoner
    // has a large picture only.
    static constexpr SRankNames kLarge{{"TitleContribute_Baron", "TitleContribute_Viscount",
                                        "TitleContribute_Earl", "TitleContribute_Marquess",
                                        "TitleContribute_Duke"},
                                       "TitleContri_Infante",
                                       "TitleContri_Infanta",
                                       "",
                                       "TitleContribute_Plebeian"};
    static constexpr SRankNames kSmall{{"TitleContri_BaronSml", "TitleContribute_ViscountSml",
                                        "TitleContribute_EarlSml", "TitleContribute_MarquessSml",
                                        "TitleContribute_DukeSml"},
                                       "TitleContri_InfanteSml",
                                       "TitleContri_InfantaSml",
                                       "",
                                       ""};
    return RankName(bSmall ? kSmall : kLarge, nRank, nSex);
}

// An empty string, never null, stands for no icon, so callers can test the first character. The
// same holds for the other picture getters.
const char* CNobility::GetRankIcon(int nRank, int nSex) {
    static constexpr SRankNames kIcons{{"HeroAttribute_BaronIcon", "HeroAttribute_ViscountIcon",
                                        "HeroAttribute_EarlIcon", "HeroAttribute_MarquessIcon",
                                        "HeroAttribute_DukeIcon"},
                                       "HeroAttribute_KingIcon",
                                       "HeroAttribute_QueenIcon",
                                       "",
                                       ""};
    return RankName(kIcons, nRank, nSex);
}

const char* CNobility::GetHeroRankIcon(int nRank, int nSex) {
    static constexpr SRankNames kIcons{{"TitleContri_Baron_Ico", "TitleContri_Viscount_Ico",
                                        "TitleContri_Earl_Ico", "TitleContri_Marquess_Ico",
                                        "TitleContri_Duke_Ico"},
                                       "TitleContri_Infante_Ico",
                                       "TitleContri_Infanta_Ico",
                                       "",
                                       "TitleContri_Plebeian_Ico"};
    return RankName(kIcons, nRank, nSex);
}

// The lower titles have consecutive text ids: rank 1 gives 200710 and rank 5 gives 200714.
// Renumbering those texts would break the sum.
std::uint32_t CNobility::GetRankTitleId(int nRank, std::uint32_t idRole, std::uint32_t dwLook,
                                        int nHeroSex) {
    constexpr std::uint32_t TEXT_RANK_FIRST = 200710;
    constexpr std::uint32_t TEXT_RANK_TOP_MALE = 200715;
    constexpr std::uint32_t TEXT_RANK_TOP_FEMALE = 200716;
    if (nRank >= 1 && nRank < RANK_TOP)
        return TEXT_RANK_FIRST + static_cast<std::uint32_t>(nRank - 1);
    if (nRank != RANK_TOP)
        return 0;
    // The look code's thousands digit is the sex as it stands: a digit that
    // is no sex gives no title.
    const int nSex = idRole == 0 ? nHeroSex : static_cast<int>(dwLook / 1000 % 10);
    return nSex == SEX_MALE ? TEXT_RANK_TOP_MALE : nSex == SEX_FEMALE ? TEXT_RANK_TOP_FEMALE : 0;
}

const char* CNobility::GetRankEffect(int nRank, int nSex) {
    static constexpr SRankNames kEffects{
        {"baron", "vicomte", "comte", "marquis", "duke"}, "king", "queen", "", ""};
    return RankName(kEffects, nRank, nSex);
}

// These names must stay among those GetRankMarks returns, or an old mark could not be found for
// removal; hence the entries come from kRankMarks instead of being spelled again.
const char* CNobility::GetRankMark(int nRank, int nSex) {
    static constexpr SRankNames kMarks{
        {kRankMarks[0], kRankMarks[1], kRankMarks[2], kRankMarks[3], kRankMarks[4]},
        kRankMarks[5],
        kRankMarks[6],
        "",
        ""};
    return RankName(kMarks, nRank, nSex);
}

// Sets nAmount from the table itself, so an added mark is counted automatically. The table is
// static and must not be freed.
const char* const* CNobility::GetRankMarks(int& nAmount) {
    nAmount = static_cast<int>(std::size(kRankMarks));
    return kRankMarks;
}
