/*
 * Stores the legion's totem data and sends the legion actions that ask for it or change a
 * registration. Entries, records and registered Phantlings sit in three separate lists, each
 * filled by appending, so a list must be cleared before a new answer goes in. QueryList and
 * QueryPage do this themselves before they send, each for a different list. The records stay raw
 * 16-byte blocks whose words are read on demand, and their first word is the key for finding and
 * marking them.
 */
#include "feature/PhantlingTotem.h"

#include "feature/SynData.h"
#include "network/msg/MsgSyndicate.h"

#include <cstring>

namespace {

enum : std::uint16_t {
    SYNACT_TOTEM_LIST = 19,
    SYNACT_TOTEM_PAGE = 20,
    SYNACT_TOTEM_REGISTER = 21,
    SYNACT_TOTEM_CANCEL = 22,
    SYNACT_TOTEM_DETAIL = 30,
};

constexpr std::uint32_t TOTEM_STAR_HUNDREDTHS = 100;

// Copying the bytes avoids an unaligned read through a cast pointer. The word comes out in the
// machine's own byte order, and nAt may be 12 at most to stay within the 16 bytes.
std::uint32_t RecordWord(const CPhantlingTotem::SRecord& record, std::size_t nAt) {
    std::uint32_t dw = 0;
    std::memcpy(&dw, record.data() + nAt, sizeof dw);
    return dw;
}

std::uint32_t RecordKey(const CPhantlingTotem::SRecord& record) {
    return RecordWord(record, 0);
}

// Used by the actions that carry only an id; the overload below adds a 16-bit value. In both, a
// message that Create refuses is not sent.
void SendAction(std::uint16_t usAction, std::uint32_t id) {
    CMsgSyndicate msg;
    if (msg.Create(usAction, id))
        msg.Send();
}

void SendAction(std::uint16_t usAction, std::uint32_t id, std::uint16_t usValue) {
    CMsgSyndicate msg;
    if (msg.Create(usAction, id, usValue))
        msg.Send();
}

} // namespace

CPhantlingTotem::CPhantlingTotem() = default;

CPhantlingTotem::~CPhantlingTotem() = default;

std::uint32_t CPhantlingTotem::RecordSpecies(const SRecord& record) {
    return RecordKey(record);
}

std::uint32_t CPhantlingTotem::RecordCount(const SRecord& record) {
    return RecordWord(record, 4);
}

std::uint32_t CPhantlingTotem::RecordGrowth(const SRecord& record) {
    return RecordWord(record, 8);
}

// Works on a local detail, so a short line or a full list leaves the stored ones unchanged. Lines
// are appended, so ClearDetails has to run before those of a new answer.
bool CPhantlingTotem::AddDetailLine(const char* pszLine) {
    STotemDetail detail;
    std::uint32_t dwStars = 0;
    const synline::SField fields[] = {{'s', detail.szName, sizeof detail.szName},
                                      {'u', &dwStars, 0},
                                      {'u', &detail.dwContribution, 0},
                                      {'u', &detail.idPhantling, 0}};
    if (pszLine == nullptr || synline::Scan(pszLine, fields, 4) < 4)
        return false;
    if (!ListHasRoom(m_vecDetail.size(), "totem details"))
        return false;
    // The line gives hundredths, and the division drops the fraction: 1250 becomes 12 stars.
    detail.dwStars = dwStars / TOTEM_STAR_HUNDREDTHS;
    m_vecDetail.push_back(detail);
    return true;
}

const STotemDetail* CPhantlingTotem::GetDetail(int nIndex) const {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecDetail.size())
        return nullptr;
    // The pointer leads into the vector, so it holds only until the details are next added to or
    // cleared.
    return &m_vecDetail[static_cast<std::size_t>(nIndex)];
}

void CPhantlingTotem::Reset() {
    m_vecList.clear();
    m_dwListValue = 0;
    m_vecRecord.clear();
    m_dwTotal = 0;
    m_dwRecordValue = 0;
    m_nLevelValue = 0;
    m_registration = {};
    m_strText.clear();
    // Clears the 64-bit detail value together with the lines.
    ClearDetails();
}

void CPhantlingTotem::SetLevelValue(int nValue) {
    // A value outside the range leaves the former one in place: after 12, a 1000 still reads as
    // 12.
    if (nValue >= 0 && nValue <= 999)
        m_nLevelValue = nValue;
}

const STotemListEntry* CPhantlingTotem::GetListEntry(int nIndex) const {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecList.size())
        return nullptr;
    return &m_vecList[static_cast<std::size_t>(nIndex)];
}

const CPhantlingTotem::SRecord* CPhantlingTotem::GetRecord(int nIndex) const {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecRecord.size())
        return nullptr;
    return &m_vecRecord[static_cast<std::size_t>(nIndex)];
}

// Scans in the order of arrival. AddRecord does not look for duplicates, so with two equal keys
// the earlier record is found.
const CPhantlingTotem::SRecord* CPhantlingTotem::FindRecord(std::uint32_t dwKey) const {
    for (const SRecord& record : m_vecRecord)
        if (RecordKey(record) == dwKey)
            return &record;
    return nullptr;
}

bool CPhantlingTotem::MarkRecord(std::uint32_t dwKey) {
    for (SRecord& record : m_vecRecord) {
        if (RecordKey(record) == dwKey) {
            // Changes the stored record itself, so FindRecord and RecordOpened see the flag from
            // now on. A later record with the same key stays unmarked.
            record[RECORD_FLAG] = 1;
            return true;
        }
    }
    return false;
}

void CPhantlingTotem::SetRegistration(std::uint32_t idPhantling, std::uint32_t dwA,
                                      std::uint32_t dwB) {
    // Id 0 does not erase a registration; the former one stays until Reset or a new id.
    if (idPhantling == 0)
        return;
    m_registration.idPhantling = idPhantling;
    m_registration.dwValue[0] = dwA;
    m_registration.dwValue[1] = dwB;
}

void CPhantlingTotem::SetText(const char* pszText) {
    if (pszText != nullptr && pszText[0] != '\0')
        m_strText = pszText;
}

void CPhantlingTotem::QueryList(std::uint16_t usPage) {
    // Clears the records and their total, not the entry list, so nothing of the former page mixes
    // with records added later.
    ClearRecords();
    SendAction(SYNACT_TOTEM_LIST, 0, usPage);
}

void CPhantlingTotem::QueryPage(std::uint32_t dwA, std::uint16_t usB) {
    // The entry list goes here, while the records and their total stay.
    ClearList();
    SendAction(SYNACT_TOTEM_PAGE, dwA, usB);
}

// Only sends the request: the stored registration changes through SetRegistration, not here. The
// same holds for CancelRegister.
void CPhantlingTotem::Register(std::uint32_t idPhantling) {
    SendAction(SYNACT_TOTEM_REGISTER, idPhantling);
}

void CPhantlingTotem::CancelRegister(std::uint32_t idPhantling) {
    SendAction(SYNACT_TOTEM_CANCEL, idPhantling);
}

void CPhantlingTotem::QueryDetail(std::uint32_t dwKey) {
    SendAction(SYNACT_TOTEM_DETAIL, dwKey);
}
