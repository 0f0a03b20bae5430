/*
 * Works out which Phantlings may hold a post, who holds it now, and what the post yields as
 * numbers, texts or pictures. A position code gives a type, the type picks a role data table, and
 * the table entry decides whether the hero's level and profession group open the post. Effects and
 * ranks are then looked up by post, Phantling type and whole stars. Lists taken from messages are
 * merged with the hero's own Phantlings, so QueryHolders must go out before foreign holders can be
 * found, and the offers are kept for one shown position at a time. The hero and the two lookup
 * callbacks may be unset, and the answers then shrink to nothing found.
 */
#include "feature/PhantlingAppoint.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgPhantlingAppoint.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Splits on commas and skips empty pieces, so "5,,7" gives {5, 7} and an empty text gives an empty
// list. A piece that does not start with a number still counts as a value, 0, which matters to
// callers that check how many values came back.
std::vector<int> ParseIntList(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    // The bound includes text.size() so that an empty tail is handled like any other piece. The
    // last piece sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (!piece.empty())
            out.push_back(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
        start = end + 1;
    }
    return out;
}

CPhantlingAppoint::CPhantlingAppoint() = default;

CPhantlingAppoint::~CPhantlingAppoint() = default;

// Setting the shown position back to 0 makes the next GetCivilCandidates call for a real post ask
// for its list again instead of trusting the cleared one.
void CPhantlingAppoint::Reset() {
    m_vecHolder.clear();
    m_vecText.clear();
    m_nShownPosition = 0;
}

// The old list goes before the request does, so until it is filled again GetPositionHolder finds
// only the hero's own Phantlings.
void CPhantlingAppoint::QueryHolders() {
    m_vecHolder.clear();
    CMsgPhantlingAppoint msg;
    if (msg.CreatePage(APPOINTACT_HOLDERS, 0))
        msg.Send();
}

constexpr int APPOINTACT_APPOINT = 3;

// Turns a list entry of a message into the same record that OwnRecord builds, so holders and
// candidates from both sources can be compared and sorted together. The score stays in hundredths
// of a star.
SAppointRecord CPhantlingAppoint::ToRecord(const SListEntry& entry) {
    SAppointRecord r;
    r.idPhantling = entry.dwValue20;
    r.idType = entry.dwValue24;
    r.usPosition = entry.usValue28;
    r.dwScore = entry.dwValue32;
    r.usState = entry.usValue36;
    r.nLevel = entry.usValue38;
    r.strName = entry.strName;
    return r;
}

SAppointRecord CPhantlingAppoint::OwnRecord(const CPhantling& phantling) {
    SAppointRecord r;
    r.usPosition = phantling.GetAppointedPosition();
    r.idPhantling = phantling.GetID();
    r.idType = phantling.m_idType;
    r.nLevel = phantling.GetLevel();
    r.dwScore = phantling.GetScore();
    r.strName = phantling.GetShownName();
    // Marks the record as the hero's own, as against the listed state that entries from messages
    // are filtered by.
    r.usState = APPOINT_STATE_OWN;
    return r;
}

// Codes outside both ranges, such as 0 or 200, give 0, which callers treat as no such post.
int CPhantlingAppoint::GetPositionType(int nPosition) {
    const auto n = static_cast<std::int16_t>(nPosition);
    if (n >= 1 && n <= 99)
        return POSITION_TYPE_CIVIL;
    if (n >= 100 && n <= 199)
        return POSITION_TYPE_WARRIOR;
    return 0;
}

namespace {

// A record of the extended role data; null without the data or the record.
const CRoleRecord* ExRecord(int idTable, std::uint64_t key) {
    IRoleData* pEx = RoleDataExQuery();
    return pEx != nullptr ? pEx->GetRecord(idTable, key) : nullptr;
}

// 0 stands for no table. Callers test for it before they touch the role data.
int PositionTable(int nType) {
    return nType == POSITION_TYPE_CIVIL     ? ROLETABLE_POSITION_CIVIL
           : nType == POSITION_TYPE_WARRIOR ? ROLETABLE_POSITION_WARRIOR
                                            : 0;
}

// Inserts before the first record of a lower score, so equal scores keep
// their order.
void InsertByScore(std::vector<SAppointRecord>& list, const SAppointRecord& r) {
    // With scores 900, 700 and 500 in the list, a new 700 goes in before the 500. This holds the
    // list in falling order only if every insertion goes through here.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const SAppointRecord& x) { return x.dwScore < r.dwScore; });
    list.insert(at, r);
}

} // namespace

// Counts table entries, not ordinals: an ordinal with one entry per profession group counts
// several times. Use GetMaxPosition to walk the ordinals.
int CPhantlingAppoint::GetPositionAmount(int nType) {
    IRoleData* pEx = RoleDataExQuery();
    const int idTable = PositionTable(nType);
    return pEx != nullptr && idTable != 0 ? pEx->GetRecordAmount(idTable) : 0;
}

// The highest ordinal in the table, or -1 without data or entries. Ordinals start at 0, so loops
// run up to and including this value, and -1 makes them run zero times.
int CPhantlingAppoint::GetMaxPosition(int nType) {
    IRoleData* pEx = RoleDataExQuery();
    const int idTable = PositionTable(nType);
    if (pEx == nullptr || idTable == 0)
        return -1;
    int nMax = -1;
    for (int i = 0; i < pEx->GetRecordAmount(idTable); ++i)
        if (const CRoleRecord* p = pEx->GetRecordByIndex(idTable, i))
            nMax = std::max<int>(nMax, p->U16(PositionEntryLayout::ORDINAL));
    return nMax;
}

// Five ordinals to a page: a highest ordinal of 4 gives 1 page and 5 gives 2. The -1 of an empty
// table is raised to 0 first, so there is at least one page.
int CPhantlingAppoint::GetPageCount(int nType) {
    return std::max(GetMaxPosition(nType), 0) / 5 + 1;
}

// Fills the answer in stages, each needing the one before: the ordinal exists, an entry of it is
// open to the hero, the hero's level lets him fill it, and someone holds it. A failed stage leaves
// the later fields at their defaults.
void CPhantlingAppoint::GetPositionInfo(int nType, int nOrdinal, SPositionInfo& info) const {
    info = SPositionInfo{};
    IRoleData* pEx = RoleDataExQuery();
    const int idTable = PositionTable(nType);
    if (pEx == nullptr || idTable == 0 || nOrdinal < 0)
        return;
    // An ordinal may have several entries (one per profession group): the
    // first open one in table order counts.
    const int nLevel = m_pHero != nullptr ? m_pHero->GetLevel() : 0;
    // Without a hero, level and group are 0, so only entries with open level 0 and no profession
    // group count as open.
    const int nGroup = m_pHero != nullptr ? m_pHero->GetProfessionGroup() : 0;
    const CRoleRecord* pEntry = nullptr;
    for (int i = 0; i < pEx->GetRecordAmount(idTable) && pEntry == nullptr; ++i) {
        const CRoleRecord* p = pEx->GetRecordByIndex(idTable, i);
        if (p == nullptr || p->U16(PositionEntryLayout::ORDINAL) != nOrdinal)
            continue;
        // Set before the open test, so an ordinal whose entries are all closed to this hero still
        // reports that it exists.
        info.bExists = true;
        const int nEntryGroup = p->U16(PositionEntryLayout::PROFESSION);
        if (p->U16(PositionEntryLayout::CLOSED) == 0 &&
            nLevel >= p->U16(PositionEntryLayout::OPEN_LEVEL) &&
            (nEntryGroup == 0 || nEntryGroup == nGroup))
            pEntry = p;
    }
    if (pEntry == nullptr)
        return;
    info.bOpen = true;
    const int nPosition = pEntry->U16(PositionEntryLayout::POSITION);
    // The position code is stored even when nobody holds the post. CollectPositions reads it from
    // here for free posts too.
    info.holder.usPosition = static_cast<std::uint16_t>(nPosition);
    // Two levels are at work: OPEN_LEVEL makes the post visible as open, HOLD_LEVEL lets it be
    // filled. The holder is looked up only once the second is reached.
    info.bReachable = nLevel >= pEntry->U16(PositionEntryLayout::HOLD_LEVEL);
    if (info.bReachable) {
        SAppointRecord holder;
        if (GetPositionHolder(nPosition, holder)) {
            info.holder = holder;
            info.holder.usPosition = static_cast<std::uint16_t>(nPosition);
        }
    }
}

// The hero's own Phantlings are searched first and win over the list of holders. That list is
// consulted for civil posts only, so a warrior post can have only an own Phantling as holder. On
// false the caller's record is left untouched.
bool CPhantlingAppoint::GetPositionHolder(int nPosition, SAppointRecord& holder) const {
    const int nType = GetPositionType(nPosition);
    if (nType == 0)
        return false;
    if (m_pfnListOwn != nullptr)
        for (const CPhantling* p : m_pfnListOwn())
            if (p != nullptr && p->GetAppointedPosition() == nPosition) {
                holder = OwnRecord(*p);
                return true;
            }
    if (nType == POSITION_TYPE_CIVIL)
        for (const SListEntry& e : m_vecHolder)
            if (e.usValue28 == nPosition && e.usValue36 == APPOINT_STATE_LISTED) {
                holder = ToRecord(e);
                return true;
            }
    return false;
}

// True means the message was built and sent, not that the Phantling now holds the post.
bool CPhantlingAppoint::Appoint(int nPosition, std::uint32_t idPhantling) {
    if (nPosition == 0 || idPhantling == 0 || GetPositionType(nPosition) == 0)
        return false;
    return AppointRaw(nPosition, idPhantling);
}

// Sends the numbers as they are, without the zero and range tests of Appoint. A caller that needs
// those tests must go through Appoint.
bool CPhantlingAppoint::AppointRaw(int nPosition, std::uint32_t idPhantling) {
    CMsgPhantlingAppoint msg;
    return msg.CreatePosition(APPOINTACT_APPOINT, idPhantling, nPosition) && msg.Send();
}

// The test for a positive code comes before the cast, since a negative one would turn into a huge
// 64-bit key. An unknown post gives an empty name.
std::string CPhantlingAppoint::GetPositionName(int nPosition) {
    const CRoleRecord* p =
        nPosition > 0 ? ExRecord(ROLETABLE_POSITION_NAME, static_cast<std::uint64_t>(nPosition))
                      : nullptr;
    return p != nullptr ? p->Text(0, POSITION_NAME_SIZE) : std::string();
}

std::uint32_t CPhantlingAppoint::GetPositionValue(int nPosition) {
    const CRoleRecord* p =
        nPosition > 0 ? ExRecord(ROLETABLE_POSITION_VALUE, static_cast<std::uint64_t>(nPosition))
                      : nullptr;
    return p != nullptr ? p->U32(0) : 0;
}

// Takes the first entry with this position code whether or not it is open. Callers that care about
// levels and profession must ask GetPositionInfo as well.
const CRoleRecord* CPhantlingAppoint::FindEntry(int nPosition) const {
    IRoleData* pEx = RoleDataExQuery();
    const int idTable = PositionTable(GetPositionType(nPosition));
    if (pEx == nullptr || idTable == 0)
        return nullptr;
    for (int i = 0; i < pEx->GetRecordAmount(idTable); ++i)
        if (const CRoleRecord* p = pEx->GetRecordByIndex(idTable, i);
            p != nullptr && p->U16(PositionEntryLayout::POSITION) == nPosition)
            return p;
    return nullptr;
}

// The post's code leads to its entry, the entry to its ordinal, and the ordinal to the open and
// reachable flags. The Phantling must then be one of the hero's own and have an effect line for
// that post. With bOpenOnly set, neither the hold level nor the level rule of the first civil
// posts is applied.
bool CPhantlingAppoint::IsEligible(int nPosition, std::uint32_t idPhantling, bool bOpenOnly) const {
    const CRoleRecord* pEntry = FindEntry(nPosition);
    if (pEntry == nullptr)
        return false;
    SPositionInfo info;
    GetPositionInfo(GetPositionType(nPosition), pEntry->U16(PositionEntryLayout::ORDINAL), info);
    if (!info.bOpen || (!bOpenOnly && !info.bReachable))
        return false;
    const CPhantling* p = m_pfnFindOwn != nullptr ? m_pfnFindOwn(idPhantling) : nullptr;
    // Dividing by 100 turns hundredths into whole stars, rounded down: a score of 1299 looks up
    // the line for 12 stars.
    if (p == nullptr || QueryPositionEffect(nPosition, p->m_idType, p->GetScore() / 100).empty())
        return false;
    // The first three civil posts want a grown Phantling.
    if (!bOpenOnly && nPosition >= 1 && nPosition <= 3) {
        // A Phantling with a non-zero score bonus A is measured by its limit code instead of its
        // present level. A code of 2000000 gives 20 and passes, while 1999999 gives 19 and is
        // refused.
        const std::uint32_t nLevel =
            p->m_nScoreBonusA != 0 ? p->m_dwLimitCode / 100000 : p->GetLevel();
        if (nLevel <= 19)
            return false;
    }
    return true;
}

// Rebuilds the list from the hero's own Phantlings, best score first. Nothing here is specific to
// warrior posts, and GetCivilCandidates starts from the same result.
void CPhantlingAppoint::GetWarriorCandidates(int nPosition,
                                             std::vector<SAppointRecord>& out) const {
    out.clear();
    if (m_pfnListOwn == nullptr)
        return;
    for (const CPhantling* p : m_pfnListOwn())
        if (p != nullptr && IsEligible(nPosition, p->GetID(), false))
            InsertByScore(out, OwnRecord(*p));
}

// Works over two calls. The first call for a new post returns the own candidates and sends a
// request; a later call for the same post also merges the listed ones, so the caller must ask
// again once the list has arrived.
void CPhantlingAppoint::GetCivilCandidates(int nPosition, std::vector<SAppointRecord>& out) {
    GetWarriorCandidates(nPosition, out);
    if (nPosition != m_nShownPosition) {
        SetPositionTextKey(nPosition);
        return;
    }
    // Listed offers are not put through IsEligible, which can only judge the hero's own
    // Phantlings. They are merged by score among the own ones.
    for (const SListEntry& e : m_vecText)
        if (e.usValue36 == APPOINT_STATE_LISTED)
            InsertByScore(out, ToRecord(e));
}

// Only a Phantling without any post can be an improvement. A free post is one by itself; a held
// one needs a strictly higher rank, so equal ranks leave the holder in place.
bool CPhantlingAppoint::IsImprovement(int nPosition, std::uint32_t idPhantling) const {
    if (!IsEligible(nPosition, idPhantling, false))
        return false;
    const CPhantling* p = m_pfnFindOwn != nullptr ? m_pfnFindOwn(idPhantling) : nullptr;
    if (p == nullptr || p->GetAppointedPosition() != 0)
        return false;
    SAppointRecord holder;
    // A listed holder without a Phantling leaves the post free.
    if (!GetPositionHolder(nPosition, holder) || holder.idPhantling == 0)
        return true;
    // Posts compare by rank, not by score: two Phantlings of different types with the same stars
    // can rank differently. A missing rank line counts as 0.
    return QueryPositionRank(nPosition, holder.idType, holder.dwScore / 100) <
           QueryPositionRank(nPosition, p->m_idType, p->GetScore() / 100);
}

// Walks each ordinal from 0 to the highest, civil before warrior, which fixes the order of the
// result. The filter sees only posts that are open and reachable, and with them the current
// holder.
template <class Keep>
void CPhantlingAppoint::CollectPositions(std::vector<std::uint16_t>& out, Keep keep) const {
    out.clear();
    for (int nType : {POSITION_TYPE_CIVIL, POSITION_TYPE_WARRIOR}) {
        const int nMax = GetMaxPosition(nType);
        for (int i = 0; i <= nMax; ++i) {
            SPositionInfo info;
            GetPositionInfo(nType, i, info);
            if (info.bExists && info.bOpen && info.bReachable && keep(info))
                out.push_back(info.holder.usPosition);
        }
    }
}

// Leaves out the post the Phantling already holds. Other occupied posts stay in, whatever the rank
// of their holder.
void CPhantlingAppoint::GetEligiblePositions(std::uint32_t idPhantling,
                                             std::vector<std::uint16_t>& out) const {
    CollectPositions(out, [&](const SPositionInfo& info) {
        return IsEligible(info.holder.usPosition, idPhantling, false) &&
               info.holder.idPhantling != idPhantling;
    });
}

// Needs no test for the Phantling's own post, because IsImprovement refuses one that is already
// appointed.
void CPhantlingAppoint::GetImprovementPositions(std::uint32_t idPhantling,
                                                std::vector<std::uint16_t>& out) const {
    CollectPositions(out, [&](const SPositionInfo& info) {
        return IsImprovement(info.holder.usPosition, idPhantling);
    });
}

// The position is noted and the old offers dropped together, so offers for one post are not shown
// under another. Calling it again for the same post empties the list and asks anew.
void CPhantlingAppoint::SetPositionTextKey(int nPosition) {
    m_nShownPosition = nPosition;
    m_vecText.clear();
    CMsgPhantlingAppoint msg;
    if (msg.CreatePosition(APPOINTACT_TEXTS, 0, nPosition))
        msg.Send();
}

// The key joins post, type and stars, so post 1, type 500 and 12 stars look up "1_500_12". An
// empty result covers missing data, a missing line and a line without values alike.
std::vector<int> CPhantlingAppoint::QueryPositionEffect(int nCode, std::uint32_t idType,
                                                        std::uint32_t nStars) {
    IRoleData* pEx = RoleDataExQuery();
    if (pEx == nullptr)
        return {};
    char szName[64];
    std::snprintf(szName, sizeof szName, "%d_%u_%u", nCode, idType, nStars);
    // Whether a Phantling may take a post is whether it has effects there:
    // a miss is an answer.
    const CRoleRecord* pText = pEx->GetRecordByName(ROLETABLE_APPOINT_TEXT, szName);
    if (pText == nullptr)
        return {};
    return ParseIntList(pText->Text(0, pText->Size()));
}

// Same values as QueryPositionEffect, but a miss is also passed to NeedRecordByName under the name
// "posteffect". The result can still be empty, so callers check the size before indexing.
std::vector<int> CPhantlingAppoint::NeedPositionEffect(int nCode, std::uint32_t idType,
                                                       std::uint32_t nStars) {
    std::vector<int> values = QueryPositionEffect(nCode, idType, nStars);
    if (values.empty()) {
        // A holder's or an offered Phantling's effects are shown: its line
        // must be there.
        char szName[64];
        std::snprintf(szName, sizeof szName, "%d_%u_%u", nCode, idType, nStars);
        char szKey[64];
        std::snprintf(szKey, sizeof szKey, "%d %u %u", nCode, idType, nStars);
        if (IRoleData* pEx = RoleDataExQuery())
            pEx->NeedRecordByName(ROLETABLE_APPOINT_TEXT, szName, "posteffect", "CPhantlingAppoint",
                                  szKey);
    }
    return values;
}

// The limit is the second of exactly two values. Any other count, or a Phantling that is not the
// hero's own, gives 0.
int CPhantlingAppoint::GetHolderLimit(std::uint32_t idPhantling) const {
    const CPhantling* pPhantling = m_pfnFindOwn ? m_pfnFindOwn(idPhantling) : nullptr;
    if (pPhantling == nullptr)
        return 0;
    const std::vector<int> values = QueryPositionEffect(
        APPOINT_POSITION_HOLDER_LIMIT, pPhantling->m_idType, pPhantling->GetScore() / 100);
    return values.size() == 2 ? values[1] : 0;
}

// ---------------------------------------------------------------------------
// Effect texts.

namespace {

// Shown for a position whose every effect value is 0.
constexpr std::uint32_t TEXT_NO_EFFECT = 160449;
// Position 102 words its effect by the hero's profession group.
constexpr int PROFESSION_GROUP_SUPPORT = 4;
// These two posts raise a maximum of the hero, so their text needs the hero's base value as well
// as the rate.
constexpr int POSITION_LIFE = 2;
constexpr int POSITION_MANA = 3;
// The description formats get the effect text built into this much room.
constexpr std::size_t EFFECT_TEXT_ROOM = 1024;
// A chain of star steps longer than this is a broken table.
constexpr int MAX_STAR_STEPS = 1000;

std::string TableKey(int nCode, std::uint32_t idType, std::uint32_t nStars) {
    char szName[64];
    std::snprintf(szName, sizeof szName, "%d_%u_%u", nCode, idType, nStars);
    return szName;
}

// Every Phantling a post may take ranks in it: without its line the board
// and the offers could not order the candidates.
const CRoleRecord* RankRecord(int nCode, std::uint32_t idType, std::uint32_t nStars) {
    // Uses the required lookup, so callers should ask only about combinations that ought to have a
    // rank line. Null is still possible and they handle it as rank 0 or no further step.
    IRoleData* pEx = RoleDataExQuery();
    if (!pEx)
        return nullptr;
    char szKey[64];
    std::snprintf(szKey, sizeof szKey, "%d %u %u", nCode, idType, nStars);
    return pEx->NeedRecordByName(ROLETABLE_APPOINT_RANK, TableKey(nCode, idType, nStars).c_str(),
                                 "postrank", "CPhantlingAppoint", szKey);
}

// The wording of a post lives in numbered slots under one code: the low slots hold the effect
// pieces, and named slots hold the description, tip, next step and picture.
std::string FormatSlot(int nCode, std::uint32_t nSlot) {
    const CRoleRecord* pRec =
        ExRecord(ROLETABLE_APPOINT_FORMAT, RoleKey(static_cast<std::uint32_t>(nCode), nSlot));
    return pRec ? pRec->Text(0, AppointFormatSlot::TEXT_SIZE) : std::string();
}

// One piece of an effect text: a format of the position filled with the
// values shown; empty when its value is 0, its format is missing, or the
// format does not take those values.
template <class... A> std::string Piece(int nCode, int k, int nValue, const A&... args) {
    // The tested value is passed apart from the printed ones, because the printed ones are often
    // scaled. A raw value of 0 drops the whole piece instead of printing a zero.
    if (nValue == 0)
        return {};
    const std::string format = CPhantlingAppoint::GetEffectFormat(nCode, k);
    if (format.empty())
        return {};
    char buf[AppointFormatSlot::TEXT_SIZE * 2];
    if (SafeFormatN(buf, sizeof buf, format.c_str(), args...) < 0)
        return {};
    return buf;
}

// Effect values are stored in tenths: 25 is shown as 2.5.
double Tenth(int v) {
    return v * 0.1;
}

// Appends one picture per character of a number's text: digits by the
// digit pattern, the point by its own picture; anything else is not drawn.
void SpellNumber(const char* pszNumber, const char* pszDigitPattern, const char* pszPoint,
                 std::vector<std::string>& pictures) {
    // "12.5" gives four pictures: 1, 2, the point and 5. With a null point picture the point is
    // skipped. The digit pattern must hold exactly one %c, since it is used as the format itself.
    for (const char* p = pszNumber; *p != '\0'; ++p) {
        if (*p == '.' && pszPoint != nullptr) {
            pictures.emplace_back(pszPoint);
        } else if (*p >= '0' && *p <= '9') {
            char szName[64];
            std::snprintf(szName, sizeof szName, pszDigitPattern, *p);
            pictures.emplace_back(szName);
        }
    }
}

} // namespace

int CPhantlingAppoint::QueryPositionRank(int nCode, std::uint32_t idType, std::uint32_t nStars) {
    const CRoleRecord* pRec = RankRecord(nCode, idType, nStars);
    return pRec ? pRec->I32(AppointRankLayout::RANK) : 0;
}

bool CPhantlingAppoint::HasNextStarStep(int nCode, std::uint32_t idType, std::uint32_t nStars) {
    const CRoleRecord* pRec = RankRecord(nCode, idType, nStars);
    return pRec != nullptr && pRec->U32(AppointRankLayout::HAS_NEXT) != 0;
}

int CPhantlingAppoint::QueryNextStepRank(int nCode, std::uint32_t idType, std::uint32_t nStars) {
    const CRoleRecord* pRec = RankRecord(nCode, idType, nStars);
    return pRec ? pRec->I32(AppointRankLayout::NEXT_RANK) : 0;
}

std::uint32_t CPhantlingAppoint::QueryNextStepStars(int nCode, std::uint32_t idType,
                                                    std::uint32_t nStars) {
    const CRoleRecord* pRec = RankRecord(nCode, idType, nStars);
    return pRec ? pRec->U32(AppointRankLayout::NEXT_STARS) : 0;
}

// Counts from slot 0 up to the first empty one, so formats in slots 0, 1 and 3 count as 2. The
// pieces of a post must therefore be filled without gaps.
int CPhantlingAppoint::GetEffectFormatAmount(int nCode) {
    std::uint32_t n = 0;
    while (n < AppointFormatSlot::EFFECT_MAX && !FormatSlot(nCode, n).empty())
        ++n;
    return static_cast<int>(n);
}

std::string CPhantlingAppoint::GetEffectFormat(int nCode, int k) {
    if (k < 0 || static_cast<std::uint32_t>(k) >= AppointFormatSlot::EFFECT_MAX)
        return {};
    return FormatSlot(nCode, static_cast<std::uint32_t>(k));
}

std::string CPhantlingAppoint::QueryEffectDescFormat(int nCode) {
    return FormatSlot(nCode, AppointFormatSlot::DESCRIPTION);
}

std::string CPhantlingAppoint::QueryPositionTipFormat(int nCode) {
    return FormatSlot(nCode, AppointFormatSlot::TIP);
}

std::string CPhantlingAppoint::QueryNextStepFormat(int nCode) {
    return FormatSlot(nCode, AppointFormatSlot::NEXT_STEP);
}

std::string CPhantlingAppoint::QueryPositionPicture(int nCode) {
    return FormatSlot(nCode, AppointFormatSlot::PICTURE);
}

// What the present holder of a post grants, for posts whose effect is a single number. No holder,
// or a line with another number of values, gives 0.
int CPhantlingAppoint::GetHolderGrant(int nCode) const {
    SAppointRecord holder;
    if (!GetPositionHolder(nCode, holder))
        return 0;
    const std::vector<int> values = NeedPositionEffect(nCode, holder.idType, holder.dwScore / 100);
    return values.size() == 1 ? values.front() : 0;
}

// Checks the effect line against the needs table, then joins the pieces in the order each post
// words them. False means that the text cannot be built; a post whose values are all 0 is a
// success with the no-effect text.
bool CPhantlingAppoint::BuildEffectText(int nCode, std::uint32_t idType, std::uint32_t nStars,
                                        std::string& text) const {
    // How many values and formats each position's wording needs.
    struct SNeed {
        int nCode;
        std::size_t nValues;
        int nFormats;
    };
    // Each row is code, values, formats. The code below indexes values by fixed numbers, so a row
    // must cover the highest index its case uses: 104 reads e[10] and needs 11. A new post needs
    // both a row here and a case in the switch.
    static constexpr SNeed kNeeds[] = {
        {1, 1, 1},   {2, 1, 1},   {3, 1, 1},   {4, 1, 1},   {5, 1, 1},   {6, 1, 1},
        {7, 1, 1},   {8, 1, 1},   {100, 8, 8}, {101, 1, 1}, {102, 4, 2}, {104, 11, 7},
        {105, 1, 1}, {111, 2, 2}, {112, 3, 3}, {113, 2, 2}, {114, 1, 1}, {115, 6, 3},
    };
    const SNeed* pNeed = nullptr;
    for (const SNeed& need : kNeeds)
        if (need.nCode == nCode)
            pNeed = &need;
    if (pNeed == nullptr)
        return false;
    const std::vector<int> e = NeedPositionEffect(nCode, idType, nStars);
    // The number of values must match exactly, while spare formats do no harm.
    if (e.size() != pNeed->nValues || GetEffectFormatAmount(nCode) < pNeed->nFormats)
        return false;
    const char* pszNoEffect = nullptr;
    if (IGameDataSet* pData = GameDataSetQuery())
        pszNoEffect = pData->GetStr(TEXT_NO_EFFECT);
    const std::string noEffect = pszNoEffect ? pszNoEffect : "";

    text.clear();
    // Handled before the general zero test because only half of the values concern this hero: e[0]
    // and e[3] for the support group, e[2] and e[1] for the others. A zero in the half that
    // applies means no effect, whatever the other half holds.
    if (nCode == 102) {
        const bool bSupport =
            m_pHero != nullptr && m_pHero->GetProfessionGroup() == PROFESSION_GROUP_SUPPORT;
        const int nFirst = bSupport ? e[0] : e[2];
        if (nFirst == 0) {
            text = noEffect;
            return true;
        }
        // The first piece shows the rank of the Phantling in the post, not one of its effect
        // values.
        const int nRank = QueryPositionRank(nCode, idType, nStars);
        text += Piece(nCode, 0, nRank, nRank);
        text += bSupport ? Piece(nCode, 1, e[0], e[0], Tenth(e[3]))
                         : Piece(nCode, 1, e[2], e[2], Tenth(e[1]));
        return true;
    }
    bool bAnyValue = false;
    for (int v : e)
        bAnyValue = bAnyValue || v != 0;
    if (!bAnyValue) {
        text = noEffect;
        return true;
    }
    switch (nCode) {
    case 1:
    case 4:
    case 5:
    case 114:
        text = Piece(nCode, 0, e[0], Tenth(e[0]));
        break;
    case POSITION_LIFE:
    case POSITION_MANA: {
        int nBase = 0;
        if (m_pHero != nullptr)
            nBase = nCode == POSITION_LIFE ? m_pHero->GetBaseMaxLife() : m_pHero->GetBaseMaxMana();
        // The rate is in thousandths: a base of 12345 and a value of 50 give 617, shown beside
        // 5.0. The product is taken in 64 bits, since a base of 3000000 at 1000 would already
        // overflow an int.
        const int nGain = static_cast<int>(static_cast<long long>(nBase) * e[0] / 1000);
        text = Piece(nCode, 0, e[0], nGain, Tenth(e[0]));
        break;
    }
    case 6:
    case 7:
    case 8:
    case 105:
        text = Piece(nCode, 0, e[0], e[0]);
        break;
    case 101:
        text = Piece(nCode, 0, e[0], Tenth(e[0]), Tenth(e[0]), Tenth(e[0]));
        break;
    case 100: {
        text = Piece(nCode, 0, e[0], e[0]);
        // Formats and values run in different orders: format 2 shows value 3, format 3 shows value
        // 4 and format 4 shows value 2. Changing either side alone would put numbers under the
        // wrong wording.
        static constexpr int kOrder[] = {1, 3, 4, 2, 5, 6, 7};
        for (int k = 1; k < 8; ++k) {
            const int v = e[static_cast<std::size_t>(kOrder[k - 1])];
            text += Piece(nCode, k, v, Tenth(v));
        }
        break;
    }
    case 104: {
        // Picks 7 of the 11 values; those at 0, 5, 7 and 9 are not shown here.
        static constexpr int kValue[] = {1, 2, 3, 4, 6, 8, 10};
        for (int k = 0; k < 7; ++k) {
            const int v = e[static_cast<std::size_t>(kValue[k])];
            text += Piece(nCode, k, v, v);
        }
        break;
    }
    case 111:
        // The first format takes the second value, in tenths, and the second format takes the
        // first value as it is.
        text = Piece(nCode, 0, e[1], Tenth(e[1])) + Piece(nCode, 1, e[0], e[0]);
        break;
    case 112:
        text = Piece(nCode, 0, e[0], e[0]) + Piece(nCode, 1, e[2], Tenth(e[2])) +
               Piece(nCode, 2, e[1], e[1]);
        break;
    case 113:
        text = Piece(nCode, 0, e[1], e[1]) + Piece(nCode, 1, e[0], Tenth(e[0]));
        break;
    case 115:
        text = Piece(nCode, 0, e[0], Tenth(e[0])) + Piece(nCode, 1, e[2], Tenth(e[2])) +
               Piece(nCode, 2, e[4], Tenth(e[4]));
        break;
    default:
        return false;
    }
    return true;
}

namespace {

// Copies a text with its terminator, or nothing when it does not fit.
int CopyWhole(const std::string& text, char* pszBuf, std::size_t nSize) {
    // The terminator needs room too: a text of 10 characters fits a buffer of 11 but not one of
    // 10. Nothing is cut short, and on 0 the buffer is left as it was.
    if (pszBuf == nullptr || nSize <= text.size())
        return 0;
    std::memcpy(pszBuf, text.c_str(), text.size() + 1);
    return 1;
}

} // namespace

// Returns 1 or 0, not a length, and so do the other text getters that fill a buffer.
int CPhantlingAppoint::GetEffectText(int nCode, std::uint32_t idType, std::uint32_t nStars,
                                     char* pszBuf, std::size_t nSize) const {
    std::string text;
    if (!BuildEffectText(nCode, idType, nStars, text))
        return 0;
    return CopyWhole(text, pszBuf, nSize);
}

// Wraps the effect text in a format that takes it as its one string. The effect must fit 1023
// characters and the result 2047; a longer one gives 0 rather than a cut text.
int CPhantlingAppoint::FormatAroundEffect(const std::string& format, int nCode,
                                          std::uint32_t idType, std::uint32_t nStars, char* pszBuf,
                                          std::size_t nSize) const {
    if (format.empty())
        return 0;
    char szEffect[EFFECT_TEXT_ROOM];
    if (GetEffectText(nCode, idType, nStars, szEffect, sizeof szEffect) == 0)
        return 0;
    std::vector<char> out(EFFECT_TEXT_ROOM * 2);
    // A length equal to or above the buffer size means the output was truncated, so it is refused
    // along with format errors.
    const int nLength = SafeFormatN(out.data(), out.size(), format.c_str(), szEffect);
    if (nLength < 0 || static_cast<std::size_t>(nLength) >= out.size())
        return 0;
    return CopyWhole(out.data(), pszBuf, nSize);
}

int CPhantlingAppoint::GetEffectDescription(int nCode, std::uint32_t idType, std::uint32_t nStars,
                                            char* pszBuf, std::size_t nSize) const {
    return FormatAroundEffect(QueryEffectDescFormat(nCode), nCode, idType, nStars, pszBuf, nSize);
}

int CPhantlingAppoint::GetPositionTipText(int nCode, std::uint32_t idType, std::uint32_t nStars,
                                          char* pszBuf, std::size_t nSize) const {
    return FormatAroundEffect(QueryPositionTipFormat(nCode), nCode, idType, nStars, pszBuf, nSize);
}

// Describes the effect at the next star count that lifts the rank. The format must take the star
// count first and the effect text second.
int CPhantlingAppoint::GetNextStepText(int nCode, std::uint32_t idType, std::uint32_t nStars,
                                       char* pszBuf, std::size_t nSize) const {
    const std::string format = QueryNextStepFormat(nCode);
    if (format.empty())
        return 0;
    const std::uint32_t nNext = GetNextStarStep(nCode, idType, nStars);
    // GetNextStarStep hands back the given stars when no step raises the rank, and there is then
    // nothing to announce.
    if (nNext == nStars)
        return 0;
    char szEffect[EFFECT_TEXT_ROOM];
    if (GetEffectText(nCode, idType, nNext, szEffect, sizeof szEffect) == 0)
        return 0;
    std::vector<char> out(EFFECT_TEXT_ROOM * 2);
    const int nLength = SafeFormatN(out.data(), out.size(), format.c_str(), nNext, szEffect);
    if (nLength < 0 || static_cast<std::size_t>(nLength) >= out.size())
        return 0;
    return CopyWhole(out.data(), pszBuf, nSize);
}

bool CPhantlingAppoint::QueryPositionTip(int nCode, std::uint32_t nSlot, std::string& text,
                                         std::uint32_t& dwColour) {
    const CRoleRecord* pRec =
        ExRecord(ROLETABLE_POSITION_TIP, RoleKey(static_cast<std::uint32_t>(nCode), nSlot));
    if (pRec == nullptr)
        return false;
    text = pRec->Text(AppointTipLayout::TEXT, AppointTipLayout::TEXT_SIZE);
    // Keeps the low 24 bits, so 0xff112233 becomes 0x112233. Text and colour stay unchanged when
    // the record is missing.
    dwColour = pRec->U32(AppointTipLayout::COLOUR) & 0xffffff;
    return true;
}

// Follows the chain of steps until one brings a higher rank than the starting one. With rank 3 at
// 5 stars, a step to 8 that stays at rank 3 and a step to 12 that reaches rank 4, the answer is
// 12. If the chain ends first, the starting stars come back.
std::uint32_t CPhantlingAppoint::GetNextStarStep(int nCode, std::uint32_t idType,
                                                 std::uint32_t nStars) {
    const int nRank = QueryPositionRank(nCode, idType, nStars);
    std::uint32_t s = nStars;
    for (int nStep = 0; HasNextStarStep(nCode, idType, s); ++nStep) {
        const int nNextRank = QueryNextStepRank(nCode, idType, s);
        const std::uint32_t nNext = QueryNextStepStars(nCode, idType, s);
        // A step that does not climb would go round for ever.
        if (nNext <= s || nStep >= MAX_STAR_STEPS) {
            LogMsg("Position %d type %u: the star step after %u goes to %u; the steps end there.",
                   nCode, idType, s, nNext);
            break;
        }
        // Moves on even when the rank is unchanged, but nRank stays that of the start, so later
        // steps are still compared with it.
        s = nNext;
        if (nRank < nNextRank)
            return s;
    }
    return nStars;
}

// Appends picture names in drawing order and does not clear the vector, so the caller supplies an
// empty one for a fresh row. A post without a title picture adds nothing and counts as success.
bool CPhantlingAppoint::GetEffectPictures(int nCode, std::uint32_t idType, std::uint32_t nStars,
                                          std::vector<std::string>& pictures) const {
    const std::string title = QueryPositionPicture(nCode);
    if (title.empty())
        return true;
    pictures.push_back(title);
    const std::vector<int> e = NeedPositionEffect(nCode, idType, nStars);
    // Only the first value is drawn. Without an effect line it is 0, which most of the branches
    // that use it draw as a zero, while post 101 gives up.
    const int v = e.empty() ? 0 : e.front();
    char szNumber[64];
    if (nCode >= 1 && nCode <= 5) {
        pictures.emplace_back(nCode == 5 ? "PetAppoint_CiMinusPic" : "PetAppoint_CiAddingPic");
        // A value of 125 becomes "12.5" and then the pictures for 1, 2, point, 5 and percent. Post
        // 5 puts the minus picture in front where posts 1 to 4 put the plus-side one.
        std::snprintf(szNumber, sizeof szNumber, "%.1f", Tenth(v));
        SpellNumber(szNumber, "PetAppoint_CiExpNum%c", "PetAppoint_CiPointPic", pictures);
        pictures.emplace_back("PetAppoint_CiPercentPic");
        return true;
    }
    if (nCode >= 6 && nCode <= 8) {
        pictures.emplace_back("PetAppoint_CiAddingPic");
        std::snprintf(szNumber, sizeof szNumber, "%d", v);
        SpellNumber(szNumber, "PetAppoint_CiExpNum%c", nullptr, pictures);
        return true;
    }
    if (nCode >= 111 && nCode <= 115) {
        // These posts show their rank with a star picture instead of an effect value.
        std::snprintf(szNumber, sizeof szNumber, "%d", QueryPositionRank(nCode, idType, nStars));
        SpellNumber(szNumber, "PetAppoint_WaExpNum%c", nullptr, pictures);
        pictures.emplace_back("PetAppoint_WaStarPic");
        return true;
    }
    if (nCode == 101) {
        if (e.size() != 1)
            return false;
        // Two decimals here, so 125 is spelled "12.50" with the other set of digit pictures.
        std::snprintf(szNumber, sizeof szNumber, "%.2f", Tenth(v));
        SpellNumber(szNumber, "PetAppoint_WaExpNum%c", "PetAppoint_WaPointPic", pictures);
        pictures.emplace_back("PetAppoint_WaPercentPic");
        return true;
    }
    if (nCode == 105) {
        std::snprintf(szNumber, sizeof szNumber, "%d", v);
        SpellNumber(szNumber, "PetAppoint_WaExpNum%c", nullptr, pictures);
        return true;
    }
    // Posts with a title but no number layout end here. The title has already been appended, so on
    // false the caller must not take the vector as unchanged.
    return false;
}
