/*
 * Keeps the hero's family state in fixed-size records and plain vectors, which the setters fill
 * and the getters read back. The information line is parsed as a whole and replaces the block in
 * one step, while members and relations change one record at a time. Allies and enemies share the
 * same static helpers, which take the list to work on as a parameter. Lookups are linear and exact
 * by name or id, and returned pointers lead into the lists, so they hold only until that list next
 * changes.
 */
#include "feature/FamilyData.h"

#include "feature/SynData.h"
#include "foundation/ListBound.h"

#include <algorithm>
#include <cstring>

// Parses into locals and assigns m_info only after all fields have been read, so a short line
// leaves the previous block intact. Success also replaces funds set earlier through SetFunds.
bool CFamilyData::SetInfo(const char* pszLine) {
    SFamilyInfo info;
    // Fields 7 and 10 are scanned into 32-bit locals because their one-byte members cannot take a
    // 'u' value directly. The later casts keep the low byte, so 258 would be stored as 2.
    std::uint32_t dwValue7 = 0;
    std::uint32_t dwValue10 = 0;
    std::int64_t i64Funds = 0;
    const synline::SField fields[] = {{'u', &info.idFamily, 0},
                                      {'s', info.szName, sizeof info.szName},
                                      {'s', info.szLeader, sizeof info.szLeader},
                                      {'u', &info.dwMemberCount, 0},
                                      {'u', &info.dwValue5, 0},
                                      {'L', &i64Funds, 0},
                                      {'u', &dwValue7, 0},
                                      {'u', &info.dwPosition, 0},
                                      {'u', &info.dwValue9, 0},
                                      {'u', &dwValue10, 0},
                                      {'u', &info.dwValue11[0], 0},
                                      {'u', &info.dwValue11[1], 0},
                                      {'u', &info.dwValue11[2], 0},
                                      {'u', &info.dwValue14, 0}};
    if (synline::Scan(pszLine, fields, 14) < 14)
        return false;
    info.u64Funds = static_cast<std::uint64_t>(i64Funds);
    info.ucValue7 = static_cast<std::uint8_t>(dwValue7);
    info.ucValue10 = static_cast<std::uint8_t>(dwValue10);
    m_info = info;
    return true;
}

// Appends without looking for the same name, so refreshing a whole list needs ClearMembers first.
void CFamilyData::AddMember(const char* pszName, std::uint32_t dwValue, std::uint32_t nPosition,
                            std::uint32_t nOnline) {
    if (!pszName || !pszName[0])
        return;
    SFamilyMember m;
    synline::CopyBounded(m.szName, sizeof m.szName, pszName);
    m.dwValue = dwValue;
    m.usPosition = static_cast<std::uint16_t>(nPosition);
    m.ucOnline = static_cast<std::uint8_t>(nOnline);
    // When the list has no room, the new member is dropped and the list stays as it was.
    if (ListHasRoom(m_setMember.size(), "family members"))
        m_setMember.push_back(m);
}

// Changes the first match in place and returns false, adding nothing, when the name is unknown.
// The order stays as it is, so a changed online state regroups only with the next SortMembers.
bool CFamilyData::UpdateMember(const char* pszName, std::uint32_t dwValue, std::uint32_t nPosition,
                               std::uint32_t nOnline) {
    for (SFamilyMember& m : m_setMember) {
        if (std::strcmp(m.szName, pszName) != 0)
            continue;
        m.dwValue = dwValue;
        m.usPosition = static_cast<std::uint16_t>(nPosition);
        m.ucOnline = static_cast<std::uint8_t>(nOnline);
        return true;
    }
    return false;
}

void CFamilyData::DelMember(const char* pszName) {
    auto it = std::find_if(m_setMember.begin(), m_setMember.end(), [&](const SFamilyMember& m) {
        return std::strcmp(m.szName, pszName) == 0;
    });
    if (it != m_setMember.end())
        m_setMember.erase(it);
}

void CFamilyData::SortMembers() {
    // A stable partition keeps the order within both groups: A off, B on, C off, D on becomes B,
    // D, A, C. Indexes taken before the call may then mean other members.
    std::stable_partition(m_setMember.begin(), m_setMember.end(),
                          [](const SFamilyMember& m) { return m.ucOnline != 0; });
}

const SFamilyMember* CFamilyData::GetMember(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetMemberAmount())
        return nullptr;
    return &m_setMember[static_cast<std::size_t>(nIndex)];
}

const SFamilyMember* CFamilyData::GetMemberByName(const char* pszName) const {
    if (pszName == nullptr)
        return nullptr;
    for (const SFamilyMember& m : m_setMember)
        if (std::strcmp(m.szName, pszName) == 0)
            return &m;
    return nullptr;
}

// Id 0 means no family and matches nothing, in line with Add, which refuses it.
bool CFamilyData::Has(const std::vector<SFamilyRecord>& set, std::uint32_t id) {
    return id != 0 && std::any_of(set.begin(), set.end(),
                                  [id](const SFamilyRecord& r) { return r.idFamily == id; });
}

bool CFamilyData::HasName(const std::vector<SFamilyRecord>& set, const char* pszName) {
    return pszName != nullptr && std::any_of(set.begin(), set.end(), [&](const SFamilyRecord& r) {
               return std::strcmp(r.szName, pszName) == 0;
           });
}

const char* CFamilyData::NameAt(const std::vector<SFamilyRecord>& set, int nIndex) {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= set.size())
        return nullptr;
    return set[static_cast<std::size_t>(nIndex)].szName;
}

void CFamilyData::Add(std::vector<SFamilyRecord>& set, std::uint32_t id, const char* pszName) {
    if (id == 0 || !pszName || !pszName[0])
        return;
    SFamilyRecord r;
    r.idFamily = id;
    synline::CopyBounded(r.szName, sizeof r.szName, pszName);
    if (ListHasRoom(set.size(), "family relations"))
        set.push_back(r);
}

// Removes the first match only; since Add accepts repeated records, a doubled name needs two
// calls.
void CFamilyData::Del(std::vector<SFamilyRecord>& set, const char* pszName) {
    auto it = std::find_if(set.begin(), set.end(), [&](const SFamilyRecord& r) {
        return std::strcmp(r.szName, pszName) == 0;
    });
    if (it != set.end())
        set.erase(it);
}

// The array reference fixes the block's size at compile time, so the copy needs no length check;
// the bytes are stored uninterpreted.
void CFamilyData::SetDetail(const unsigned char (&block)[kDetailSize]) {
    std::memcpy(m_detail, block, kDetailSize);
}

void CFamilyData::SetInvite(const char* pszFirst, const char* pszSecond) {
    synline::CopyBounded(m_szInvite[0], sizeof m_szInvite[0], pszFirst);
    synline::CopyBounded(m_szInvite[1], sizeof m_szInvite[1], pszSecond);
}

void CFamilyData::SetAllyRequest(const char* pszFirst, const char* pszSecond) {
    synline::CopyBounded(m_szAllyRequest[0], sizeof m_szAllyRequest[0], pszFirst);
    synline::CopyBounded(m_szAllyRequest[1], sizeof m_szAllyRequest[1], pszSecond);
}

void CFamilyData::SetApplicant(const char* pszName) {
    synline::CopyBounded(m_szApplicant, sizeof m_szApplicant, pszName);
}

void CFamilyData::SetNotice(const char* pszText) {
    synline::CopyBounded(m_szNotice, sizeof m_szNotice, pszText);
}
