/*
 * Keeps three separate results for the flower rankings: the hero's places, one page of records,
 * and a list of receivers ordered by their total of flowers. QueryRank and QueryAll send requests
 * and note what was asked; the answers come in as text lines through SetPlace and AddRecord, which
 * share one seven-field parser. A place goes from asked to a number or to not ranked, and GetState
 * folds the four places into one value. The receiver list is fed by AddReceiver and needs no
 * query.
 */
#include "feature/FlowerRank.h"

#include "feature/SynData.h"
#include "foundation/ListBound.h"
#include "foundation/VornCommon.h"
#include "network/msg/MsgRanking.h"

#include <algorithm>
#include <cstring>
#include <utility>

CFlowerRank::CFlowerRank() = default;

CFlowerRank::~CFlowerRank() = default;

void CFlowerRank::Reset() {
    m_vecReceiver.clear();
    m_vecRecord.clear();
    // The same value as PLACE_ASKED below, so GetState reports 0xFF from a reset until each place
    // is answered.
    for (int& nPlace : m_nPlace)
        nPlace = -1;
    m_dwPage[0] = m_dwPage[1] = 0;
    m_nCurrent = 0;
}

namespace {

constexpr std::uint32_t FLOWER_RANKING_FIRST = 30000000;
constexpr std::uint32_t FLOWER_RANKING_STEP = 100;
constexpr int PLACE_ASKED = -1;
constexpr int PLACE_NONE = -2;

struct SRankLine {
    std::uint32_t dwFirst = 0;
    std::uint32_t dwSecond = 0;
    std::int64_t i64Amount = 0;
    std::uint32_t dwFourth = 0;
    char szName[32] = {};
    char szName2[32] = {};
    std::uint32_t dwValue = 0;
};

// Succeeds only when the scan reports seven fields; after false the callers do not use what is in
// out.
bool ReadRankLine(const char* pszLine, SRankLine& out) {
    const synline::SField fields[] = {{'u', &out.dwFirst, 0},
                                      {'u', &out.dwSecond, 0},
                                      {'L', &out.i64Amount, 0},
                                      {'u', &out.dwFourth, 0},
                                      {'s', out.szName, sizeof out.szName},
                                      {'s', out.szName2, sizeof out.szName2},
                                      {'u', &out.dwValue, 0}};
    return synline::Scan(pszLine, fields, 7) == 7;
}

void SendRanking(int nAction, std::uint32_t idRanking, int nPage) {
    CMsgRanking msg;
    if (msg.Create(nAction, idRanking, nPage))
        msg.Send();
}

} // namespace

// Ranking 2 has the id 30000000 + 100 * 2 = 30000200; RankingOf goes the other way and gives -1
// for 30000150.
std::uint32_t CFlowerRank::RankingId(int nRanking) {
    return FLOWER_RANKING_FIRST + FLOWER_RANKING_STEP * static_cast<std::uint32_t>(nRanking);
}

int CFlowerRank::RankingOf(std::uint32_t idRanking) {
    for (int i = 0; i < RANKING_AMOUNT; ++i)
        if (RankingId(i) == idRanking)
            return i;
    return -1;
}

void CFlowerRank::QueryRank(int nRanking, int nPage) {
    if (nRanking < 0 || nRanking >= RANKING_AMOUNT)
        return;
    m_nCurrent = nRanking + 1;
    SendRanking(RANKACT_PAGE, RankingId(nRanking), nPage);
}

void CFlowerRank::QueryAll() {
    // The old places are dropped before the first request, so GetState stays at 0xFF until
    // SetPlace has run for each ranking.
    for (int i = 0; i < RANKING_AMOUNT; ++i)
        m_nPlace[i] = PLACE_ASKED;
    for (int i = 0; i < RANKING_AMOUNT; ++i)
        SendRanking(RANKACT_OWN, RankingId(i), 0);
}

int CFlowerRank::GetState() const {
    bool bRanked = false;
    for (const int nPlace : m_nPlace) {
        // One open answer outweighs the rest: places 3, -1, -2, -2 give 0xFF, while 3, -2, -2, -2
        // give 1.
        if (nPlace == PLACE_ASKED)
            return 0xFF;
        bRanked = bRanked || nPlace != PLACE_NONE;
    }
    return bRanked ? 1 : 0;
}

// An index out of range counts as not ranked, because GetPlace gives -2 for it.
int CFlowerRank::StateOf(int nRanking) const {
    const int nPlace = GetPlace(nRanking);
    return nPlace == PLACE_ASKED ? 0xFF : nPlace == PLACE_NONE ? 0 : 1;
}

int CFlowerRank::GetPlace(int nRanking) const {
    return nRanking >= 0 && nRanking < RANKING_AMOUNT ? m_nPlace[nRanking] : PLACE_NONE;
}

void CFlowerRank::SetPlace(int nRanking, const char* pszLine) {
    if (nRanking < 0 || nRanking >= RANKING_AMOUNT)
        return;
    SRankLine line;
    m_nPlace[nRanking] = ReadRankLine(pszLine, line) ? static_cast<int>(line.dwFirst) : PLACE_NONE;
}

void CFlowerRank::ClearList() {
    m_vecRecord.clear();
    m_dwPage[0] = m_dwPage[1] = 0;
}

void CFlowerRank::SetPageInfo(std::uint32_t dwA, std::uint32_t dwB) {
    m_dwPage[0] = dwA;
    m_dwPage[1] = dwB;
}

bool CFlowerRank::AddRecord(const char* pszLine) {
    SRankLine line;
    if (!ReadRankLine(pszLine, line))
        return false;
    SFlowerRankRecord record;
    std::memcpy(record.szName, line.szName, sizeof record.szName);
    record.dwValue = line.dwValue;
    record.dwAmount = static_cast<std::uint32_t>(line.i64Amount);
    if (!ListHasRoom(m_vecRecord.size(), "flower ranking"))
        return false;
    m_vecRecord.push_back(record);
    return true;
}

namespace {

long long Total(const SFlowerReceiver& r) {
    // Summed in 64 bits, so four large int counts cannot overflow.
    long long n = 0;
    for (int c : r.nCount)
        n += c;
    return n;
}

} // namespace

void CFlowerRank::AddReceiver(std::uint32_t id, const char* pszName, int nKind0, int nKind1,
                              int nKind2, int nKind3) {
    if (!pszName || !*pszName)
        return;
    // The name is cut before the search because the stored names are cut too; a longer name
    // compared uncut would miss its own record and be appended again on every call.
    char szName[sizeof SFlowerReceiver{}.szName] = {};
    VornStrCopy(szName, pszName, sizeof szName);
    const int add[4] = {nKind0, nKind1, nKind2, nKind3};
    auto it =
        std::find_if(m_vecReceiver.begin(), m_vecReceiver.end(),
                     [&](const SFlowerReceiver& r) { return std::strcmp(r.szName, szName) == 0; });
    if (it == m_vecReceiver.end()) {
        if (!ListHasRoom(m_vecReceiver.size(), "flower receivers"))
            return;
        // The id is stored only here; a name already listed keeps the id it came with.
        SFlowerReceiver r;
        r.id = id;
        std::memcpy(r.szName, szName, sizeof r.szName);
        m_vecReceiver.push_back(r);
        // push_back may move the storage, so the iterator is taken anew.
        it = m_vecReceiver.end() - 1;
    }
    // Added as unsigned, so a sum past the int range wraps instead of being undefined.
    for (int k = 0; k < 4; ++k)
        it->nCount[k] =
            static_cast<int>(static_cast<unsigned>(it->nCount[k]) + static_cast<unsigned>(add[k]));
    // A selection-style exchange: for each place, every later giver with a
    // larger sum is swapped into it (givers of equal sums may change order).
    for (std::size_t i = 0; i < m_vecReceiver.size(); ++i)
        for (std::size_t j = i + 1; j < m_vecReceiver.size(); ++j)
            if (Total(m_vecReceiver[j]) > Total(m_vecReceiver[i]))
                std::swap(m_vecReceiver[i], m_vecReceiver[j]);
}

// The pointer goes into the vector: a later AddReceiver can reorder or move the records, so it
// must not be kept across one.
const SFlowerReceiver* CFlowerRank::GetReceiver(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetReceiverAmount())
        return nullptr;
    return &m_vecReceiver[static_cast<std::size_t>(nIndex)];
}
