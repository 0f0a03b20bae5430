/*
 * Parses the text lines of a Phantling ranking into records and keeps them as a page with its
 * header and ranking id. AddRecord runs each line through ReadLine and appends the result while
 * the list has room; ReadLine is static, so a single line can also be parsed without touching the
 * page. Records are only ever appended, so Reset must run before another page is filled in.
 */
#include "feature/PhantlingRank.h"

#include "feature/SynData.h"
#include "foundation/ListBound.h"

#include <cstring>

namespace {
constexpr std::uint32_t PHANTLING_RANKING_FIRST = 10000000;
constexpr std::uint32_t PHANTLING_RANKING_END = 20000000;
constexpr std::uint32_t TXT_RANKING_TITLE_FIRST = 180060;
constexpr std::uint32_t RANKING_TITLE_COUNT = 15;
} // namespace

CPhantlingRank::CPhantlingRank() = default;

CPhantlingRank::~CPhantlingRank() = default;

bool CPhantlingRank::IsPhantlingRanking(std::uint32_t idRanking) {
    return idRanking >= PHANTLING_RANKING_FIRST && idRanking < PHANTLING_RANKING_END;
}

namespace {

// A text of 1 to 32 characters; a longer one is not read into the line.
void TakeText(const char* pszWord, char (&field)[33]) {
    const std::size_t n = std::strlen(pszWord);
    // The size check leaves room for the terminator: 32 characters copy 33 bytes, while 33
    // characters copy nothing and the field stays empty.
    if (n >= 1 && n < sizeof field)
        std::memcpy(field, pszWord, n + 1);
}

} // namespace

bool CPhantlingRank::ReadLine(const char* pszLine, SPhantlingRankRecord& out) {
    SPhantlingRankRecord line;
    // Wide enough to tell a 33-character text from a 32-character one.
    char szName[64] = {};
    char szOwner[64] = {};
    // The order here is the order of the fields in the line, and the two texts go to the wide
    // buffers first.
    const synline::SField fields[] = {{'u', &line.dwPlace, 0},      {'u', &line.dwValue, 0},
                                      {'L', &line.i64Score, 0},     {'u', &line.dwValue2, 0},
                                      {'s', szName, sizeof szName}, {'s', szOwner, sizeof szOwner},
                                      {'u', &line.dwValue3, 0},     {'u', &line.dwValue4, 0}};
    if (synline::Scan(pszLine, fields, 8) < 8)
        return false;
    TakeText(szName, line.szName);
    TakeText(szOwner, line.szOwner);
    // Copied only after all eight fields were read, so a refused line leaves the caller's record
    // untouched. An overlong name does not refuse the line.
    out = line;
    return true;
}

// The hero's own record and the queried id are not part of the page and survive this.
void CPhantlingRank::Reset() {
    m_vecRecord.clear();
    m_usHeader[0] = m_usHeader[1] = 0;
    m_idRanking = 0;
}

void CPhantlingRank::SetHeader(std::uint16_t usA, std::uint16_t usB) {
    m_usHeader[0] = usA;
    m_usHeader[1] = usB;
}

bool CPhantlingRank::AddRecord(const char* pszLine) {
    SPhantlingRankRecord record;
    // Parsing comes first, so a malformed line never reaches the room check.
    if (!ReadLine(pszLine, record) || !ListHasRoom(m_vecRecord.size(), "Phantling ranking"))
        return false;
    m_vecRecord.push_back(record);
    return true;
}

std::uint32_t CPhantlingRank::GetTitleText() const {
    // Id 10000014 gives 14 and text 180074; 10000015 gives 15, which has no text.
    const std::uint32_t nItem = m_idRanking % 100;
    return nItem < RANKING_TITLE_COUNT ? TXT_RANKING_TITLE_FIRST + nItem : 0;
}
