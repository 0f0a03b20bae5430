/*
 * Holds the legion data the server sends as lines of blank-separated words: members, officers,
 * relations, the summary and one member's card. The parsing methods describe a line as an array of
 * SField, let synline::Scan fill local variables, and change the object only if enough fields were
 * read, so a refused line keeps the former state. Lists grow only while ListHasRoom agrees.
 * Lookups hand out pointers into those lists, which must not be kept across a change of the list.
 */
#include "feature/SynData.h"

#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

CVornString g_strSynTargetName;
CVornString g_strSynDeleteName;

namespace synline {

// Always terminates a buffer that has room, and treats a null text as empty. With size 32, a text
// of 31 bytes is copied whole; from 32 bytes on, DbcsFitLength chooses the cut within 31 bytes,
// leaving one for the terminator.
void CopyBounded(char* out, std::size_t size, const char* pszText) {
    if (!out || size == 0)
        return;
    const char* text = pszText ? pszText : "";
    std::size_t len = std::strlen(text);
    if (len >= size)
        len = DbcsFitLength(text, len, size - 1);
    std::memcpy(out, text, len);
    out[len] = '\0';
}

namespace {

// One number of a line into its field as T; false (the field untouched) when
// no digits stand at the cursor.
template <class T> bool ReadNumber(const char* p, char*& end, void* pOut) {
    // The number is parsed in 64 bits and then narrowed to T. strtoull accepts a minus sign, so
    // "-1" in a 'u' field is stored as 4294967295.
    if constexpr (std::is_signed_v<T>) {
        const long long v = std::strtoll(p, &end, 10);
        if (end == p)
            return false;
        *static_cast<T*>(pOut) = static_cast<T>(v);
    } else {
        const unsigned long long v = std::strtoull(p, &end, 10);
        if (end == p)
            return false;
        *static_cast<T*>(pOut) = static_cast<T>(v);
    }
    return true;
}

} // namespace

// Reads like the C library's scanner, word by word from a cursor, but never
// writes a word past its field.
int Scan(const char* pszLine, const SField* pFields, int nFields) {
    // Returns how many fields were filled before the first one that failed: "Bob 5" against 's',
    // 'u', 'u' gives 2. Fields filled by then keep their new values, which is why callers scan
    // into locals. The type behind pOut must match cKind, since nothing checks it; nSize matters
    // only for 's'.
    if (!pszLine)
        return 0;
    const char* p = pszLine;
    for (int i = 0; i < nFields; ++i) {
        const SField& f = pFields[i];
        // The cast is needed because std::isspace is undefined for negative values, and
        // double-byte text has bytes that are negative where char is signed.
        while (*p && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (!*p)
            return i;
        char* end = nullptr;
        switch (f.cKind) {
        case 'd':
            if (!ReadNumber<int>(p, end, f.pOut))
                return i;
            break;
        case 'u':
            if (!ReadNumber<std::uint32_t>(p, end, f.pOut))
                return i;
            break;
        case 'L':
            if (!ReadNumber<std::int64_t>(p, end, f.pOut))
                return i;
            break;
        case 's': {
            // The cast only fits the type strtoll wants for end; the line itself is not written
            // to.
            end = const_cast<char*>(p);
            while (*end && !std::isspace(static_cast<unsigned char>(*end)))
                ++end;
            // CopyBounded needs a terminated text, and the word inside the line ends at a blank,
            // so it is copied out first.
            const std::string word(p, static_cast<std::size_t>(end - p));
            CopyBounded(static_cast<char*>(f.pOut), f.nSize, word.c_str());
            break;
        }
        default:
            return i;
        }
        // A number ends at its first non-digit, not at a blank: "12abc" read as 'd', 's' gives 12
        // and "abc".
        p = end;
    }
    return nFields;
}

} // namespace synline

using synline::SField;

// Assigning a fresh object returns every member to its constructed state, so a new field needs no
// line here.
void CSynData::Reset() {
    *this = CSynData();
}

bool CSynData::AddMember(const char* pszLine) {
    SSynMember m;
    char szName[CSynData::kTextSize] = {};
    std::uint32_t dwNumber = 0;
    const SField fields[] = {{'s', szName, sizeof szName}, {'u', &m.nPosition, 0},
                             {'d', &m.nLevel, 0},          {'d', &m.nOnline, 0},
                             {'u', &dwNumber, 0},          {'u', &m.dwValue, 0},
                             {'u', &m.dwMarker, 0},        {'u', &m.id, 0}};
    // The eighth field, the id, is optional. "Bob 90 120 1 500 7 0" fills seven fields and is
    // accepted, with the id left at its default.
    if (synline::Scan(pszLine, fields, 8) < 7)
        return false;
    // The name was scanned into the kTextSize buffer so that its length can be tested before it is
    // cut; one over kNameMax is stored as "overflow".
    synline::CopyBounded(m.szName, sizeof m.szName,
                         std::strlen(szName) > kNameMax ? "overflow" : szName);
    std::snprintf(m.szNumber, sizeof m.szNumber, "%u", dwNumber);
    if (!ListHasRoom(m_setMember.size(), "legion members"))
        return false;
    m_setMember.push_back(m);
    return true;
}

// Finds the member by exact, case-sensitive name and changes the first match. The line carries
// neither marker nor id, so both stay as they were. An unknown name gives false and adds no
// member.
bool CSynData::UpdateMember(const char* pszLine) {
    char szName[32] = {};
    std::uint32_t nPosition = 0;
    int nLevel = 0;
    int nOnline = 0;
    std::uint32_t dwNumber = 0;
    std::uint32_t dwValue = 0;
    const SField fields[] = {
        {'s', szName, sizeof szName}, {'u', &nPosition, 0}, {'d', &nLevel, 0},
        {'d', &nOnline, 0},           {'u', &dwNumber, 0},  {'u', &dwValue, 0}};
    if (synline::Scan(pszLine, fields, 6) < 6)
        return false;
    for (SSynMember& m : m_setMember) {
        if (std::strcmp(m.szName, szName) != 0)
            continue;
        m.nPosition = nPosition;
        m.nLevel = nLevel;
        m.nOnline = nOnline;
        std::snprintf(m.szNumber, sizeof m.szNumber, "%u", dwNumber);
        m.dwValue = dwValue;
        return true;
    }
    return false;
}

bool CSynData::DelMemberByName(const char* pszLine) {
    char szName[32] = {};
    const SField field{'s', szName, sizeof szName};
    if (synline::Scan(pszLine, &field, 1) < 1)
        return false;
    auto it = std::find_if(m_setMember.begin(), m_setMember.end(),
                           [&](const SSynMember& m) { return std::strcmp(m.szName, szName) == 0; });
    if (it == m_setMember.end())
        return false;
    // Members behind the erased one move down an index, so indexes taken earlier for GetMember no
    // longer fit.
    m_setMember.erase(it);
    return true;
}

const SSynMember* CSynData::GetMember(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetMemberAmount())
        return nullptr;
    return &m_setMember[static_cast<std::size_t>(nIndex)];
}

// The first match wins; members whose line had no id all share the default one.
SSynMember* CSynData::FindMemberById(std::uint32_t id) {
    for (SSynMember& m : m_setMember)
        if (m.id == id)
            return &m;
    return nullptr;
}

bool CSynData::AddOfficerRecord(const char* pszLine) {
    SSynOfficerRecord r;
    const SField fields[] = {
        {'u', &r.nRank, 0}, {'u', &r.dwCost, 0}, {'u', &r.dwValue3, 0}, {'u', &r.dwValue4, 0}};
    // The order matters: ListHasRoom is asked only about a line that parsed completely.
    if (synline::Scan(pszLine, fields, 4) < 4 ||
        !ListHasRoom(m_setOfficer.size(), "legion officers"))
        return false;
    m_setOfficer.push_back(r);
    return true;
}

// AddOfficerRecord does not filter repeated ranks; the earliest record of a rank is the one found.
const SSynOfficerRecord* CSynData::FindOfficerRecord(std::uint32_t nRank) const {
    for (const SSynOfficerRecord& r : m_setOfficer)
        if (r.nRank == nRank)
            return &r;
    return nullptr;
}

// The caller chooses which relation list is meant, as both share one line form. The same id may be
// added twice, and DelRelation then removes only the first entry.
bool CSynData::AddRelation(std::vector<SSynRelation>& set, const char* pszLine) {
    SSynRelation r;
    const SField fields[] = {
        {'u', &r.id, 0}, {'s', r.szName, sizeof r.szName}, {'u', &r.dwValue, 0}};
    if (synline::Scan(pszLine, fields, 3) < 3 || !ListHasRoom(set.size(), "legion relations"))
        return false;
    set.push_back(r);
    return true;
}

bool CSynData::FindRelation(const std::vector<SSynRelation>& set, std::uint32_t id) {
    return std::any_of(set.begin(), set.end(), [id](const SSynRelation& r) { return r.id == id; });
}

bool CSynData::FindRelation(const std::vector<SSynRelation>& set, const char* pszName) {
    if (pszName == nullptr)
        return false;
    return std::any_of(set.begin(), set.end(), [pszName](const SSynRelation& r) {
        return std::strcmp(r.szName, pszName) == 0;
    });
}

bool CSynData::SetSynInfo(const char* pszLine) {
    SSynInfo info;
    const SField fields[] = {{'s', info.szName, sizeof info.szName},
                             {'s', info.szLeader, sizeof info.szLeader},
                             {'u', &info.dwMembers, 0},
                             {'u', &info.dwPrestige, 0},
                             {'u', &info.dwLevel, 0},
                             {'u', &info.dwRelation, 0}};
    if (synline::Scan(pszLine, fields, 6) < 6)
        return false;
    // The whole struct is replaced, so any SSynInfo field the line doesn't carry returns to its
    // default.
    m_info = info;
    return true;
}

bool CSynData::SetAllyRequest(const char* pszLine) {
    char szFirst[32] = {};
    char szApplicant[32] = {};
    const SField fields[] = {{'s', szFirst, sizeof szFirst},
                             {'s', szApplicant, sizeof szApplicant}};
    if (synline::Scan(pszLine, fields, 2) < 2)
        return false;
    // The whole arrays are copied, terminator included, so the member arrays must not be larger
    // than the 32-byte locals.
    std::memcpy(m_szAllyFirst, szFirst, sizeof m_szAllyFirst);
    std::memcpy(m_szAllyApplicant, szApplicant, sizeof m_szAllyApplicant);
    return true;
}

void CSynData::DelRelation(std::vector<SSynRelation>& set, std::uint32_t id) {
    auto it =
        std::find_if(set.begin(), set.end(), [id](const SSynRelation& r) { return r.id == id; });
    if (it != set.end())
        set.erase(it);
}

// Both names are overwritten on each call; a null one becomes empty, so no name from an earlier
// invitation remains.
void CSynData::SetInviteNames(std::uint32_t idRole, const char* pszName, const char* pszName2) {
    m_idInviteRole = idRole;
    synline::CopyBounded(m_szInviteName, sizeof m_szInviteName, pszName);
    synline::CopyBounded(m_szInviteName2, sizeof m_szInviteName2, pszName2);
}

void CSynData::SetRequest(const char* pszName, int nCode) {
    synline::CopyBounded(m_szRequestName, sizeof m_szRequestName, pszName);
    m_nRequestCode = nCode;
}

// Blanks the card before the answer comes, so the former member's data is not taken for the new
// one's. If SetMemberCard then refuses its line, the card stays blank.
void CSynData::BeginMemberQuery(const char* pszName) {
    m_card = SSynMemberCard{};
    synline::CopyBounded(m_szQueryName, sizeof m_szQueryName, pszName);
}

bool CSynData::SetMemberCard(const char* pszLine) {
    SSynMemberCard card;
    const SField fields[] = {{'d', &card.nLook, 0},
                             {'d', &card.nBless, 0},
                             {'d', &card.nProfession, 0},
                             {'d', &card.nLevel, 0},
                             {'d', &card.nRank, 0},
                             {'d', &card.nTreatment, 0},
                             {'L', &card.i64Pk, 0},
                             {'u', &card.dwContribution[0], 0},
                             {'u', &card.dwContribution[1], 0},
                             {'u', &card.dwContribution[2], 0},
                             {'u', &card.dwContribution[3], 0},
                             {'u', &card.dwArrival, 0},
                             {'s', card.szName, sizeof card.szName},
                             {'s', card.szAideSuperior, sizeof card.szAideSuperior},
                             {'s', card.szSubLeaderSuperior, sizeof card.szSubLeaderSuperior},
                             {'s', card.szSpouse, sizeof card.szSpouse},
                             {'s', card.szFamily, sizeof card.szFamily},
                             {'u', &card.idPlayer, 0}};
    constexpr int nFields = static_cast<int>(sizeof fields / sizeof fields[0]);
    // All 18 fields are required, and an empty name can't be sent as nothing. Without the spouse,
    // the family name would land in szSpouse and the player id in szFamily; Scan would then return
    // 17 and the line is refused.
    if (synline::Scan(pszLine, fields, nFields) < nFields)
        return false;
    m_card = card;
    return true;
}

// The array references fix the counts at compile time, so a caller can't pass four values where
// five are needed.
void CSynData::SetSummaryValues(const std::uint32_t (&four)[4], const std::uint32_t (&five)[5]) {
    std::copy(std::begin(four), std::end(four), std::begin(m_dwSummary));
    std::copy(std::begin(five), std::end(five), std::begin(m_dwSlot));
}

// Indexes start at 0 here, unlike CSynContribution::GetThreshold, which starts at 1.
std::uint32_t CSynData::GetSummaryValue(int n) const {
    return n >= 0 && n < 4 ? m_dwSummary[n] : 0;
}

std::uint32_t CSynData::GetSlotValue(int n) const {
    return n >= 0 && n < 5 ? m_dwSlot[n] : 0;
}
