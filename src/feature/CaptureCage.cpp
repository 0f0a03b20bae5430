/*
 * Keeps the list of caged Phantlings, sends the requests about them and holds back a new catch
 * until it is committed. Details are fetched on demand: GetEntryObject asks for them and returns
 * null meanwhile, and SetEntryObject fills the entry in later. A catch set by SetPending stays
 * outside both lists until CommitPending moves it in, applies a capacity upgrade that waited and
 * asks for the current page again. Capacity changes and commits are announced by commands posted
 * to the main window.
 */
#include "feature/CaptureCage.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgCaptureCage.h"

#include <algorithm>

namespace {

constexpr int CAGEACT_QUERY_ENTRY = 2;
constexpr int CAGEACT_RELEASE = 4;
constexpr std::uint32_t TEXT_CAGE_RELEASED = 201597;

// An entry's request; nothing goes out for no entry.
void SendEntryRequest(int nAction, std::uint32_t id) {
    if (id == 0)
        return;
    CMsgCaptureCage msg;
    if (msg.Create(nAction, id))
        msg.Send();
}

} // namespace

CCaptureCage::CCaptureCage() = default;

CCaptureCage::~CCaptureCage() = default;

void CCaptureCage::Reset() {
    m_vecEntry.clear();
    m_vecRecord.clear();
    m_Pending = SCageEntry{};
    m_idLastQueried = 0;
    m_idCurRecord = 0;
    m_usCapacity = 0;
    m_usCount = 0;
    m_ucPage = 0;
    m_bUpgradePending = 0;
}

void CCaptureCage::QueryPage(int nPage) {
    CMsgCaptureCage msg;
    // SetPage stores eight bits, so page numbers have to stay within 0 to 255.
    if (msg.CreatePage(CAGEACT_PAGE, nPage) && msg.Send())
        SetPage(nPage);
}

void CCaptureCage::QueryEntry(std::uint32_t id) {
    SendEntryRequest(CAGEACT_QUERY_ENTRY, id);
}

void CCaptureCage::SendEntryAction4(std::uint32_t id) {
    SendEntryRequest(CAGEACT_RELEASE, id);
}

void CCaptureCage::ClearEntries() {
    m_vecEntry.clear();
}

bool CCaptureCage::AddEntry(std::uint32_t id, std::uint32_t dwValue, std::uint32_t dwValue2) {
    if (id == 0 || id == m_Pending.id)
        return false;
    if (std::any_of(m_vecEntry.begin(), m_vecEntry.end(),
                    [id](const SCageEntry& e) { return e.id == id; }))
        return false;
    if (!ListHasRoom(m_vecEntry.size(), "capture cage"))
        return false;
    m_vecEntry.push_back(SCageEntry{id, dwValue, dwValue2, nullptr});
    return true;
}

// The entry keeps ownership, so the pointer dies when SetEntryObject replaces the details or the
// entry goes. Growth of the vector moves just the unique_ptr and leaves the object where it is.
CPhantling* CCaptureCage::GetEntryObject(std::uint32_t id) {
    if (id == 0)
        return nullptr;
    for (const SCageEntry& e : m_vecEntry)
        if (e.id == id && e.pObject)
            return e.pObject.get();
    // An entry without details and an id that isn't listed both end up here. One id is remembered:
    // asking for 7, 7, 9, 7 without details sends three requests, for 7, 9 and 7.
    if (m_idLastQueried != id) {
        m_idLastQueried = id;
        QueryEntry(id);
    }
    return nullptr;
}

void CCaptureCage::SetEntryObject(std::uint32_t id, std::unique_ptr<CPhantling> pObject) {
    if (id == 0 || !pObject)
        return;
    for (SCageEntry& e : m_vecEntry) {
        if (e.id == id) {
            e.pObject = std::move(pObject);
            return;
        }
    }
}

std::uint32_t CCaptureCage::GetEntryValue(std::uint32_t id) const {
    std::uint32_t dwValue = 0, dwValue2 = 0;
    return GetEntryValues(id, dwValue, dwValue2) ? dwValue : 0;
}

// On false both outputs keep what the caller had put in them.
bool CCaptureCage::GetEntryValues(std::uint32_t id, std::uint32_t& dwValue,
                                  std::uint32_t& dwValue2) const {
    for (const SCageEntry& e : m_vecEntry) {
        if (e.id == id) {
            dwValue = e.dwValue;
            dwValue2 = e.dwValue2;
            return true;
        }
    }
    return false;
}

void CCaptureCage::RemoveEntry(std::uint32_t id, bool bNotify) {
    std::erase_if(m_vecRecord, [id](const SCageRecord& r) { return r.id == id; });
    std::erase_if(m_vecEntry, [id](const SCageEntry& e) { return e.id == id; });
    // The chat line depends on bNotify alone, not on whether the id was found.
    if (bNotify)
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_CAGE_RELEASED),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// Unlike AddEntry this accepts an id that is already there, so one id can have several records;
// RemoveEntry takes them all out.
void CCaptureCage::AddRecord(std::uint32_t id, std::uint32_t dwValue, std::uint32_t dwValue2) {
    if (id == 0 || !ListHasRoom(m_vecRecord.size(), "capture cage records"))
        return;
    m_vecRecord.push_back(SCageRecord{id, dwValue, dwValue2});
}

bool CCaptureCage::HasRecord(std::uint32_t id) const {
    return std::any_of(m_vecRecord.begin(), m_vecRecord.end(),
                       [id](const SCageRecord& r) { return r.id == id; });
}

void CCaptureCage::SetPending(std::uint32_t id, std::uint32_t dwValue, std::uint32_t dwValue2) {
    // A new catch starts without details; the old catch's were never shown.
    m_Pending = SCageEntry{id, dwValue, dwValue2, nullptr};
}

bool CCaptureCage::GetPending(SCageRecord& out) const {
    // Written even when the result is false, so callers must go by the result and not by the
    // contents.
    out = SCageRecord{m_Pending.id, m_Pending.dwValue, m_Pending.dwValue2};
    return m_Pending.id != 0 && m_Pending.dwValue != 0;
}

void CCaptureCage::ClearPending() {
    m_Pending = SCageEntry{};
}

bool CCaptureCage::CommitPending() {
    if (m_Pending.id == 0 || m_Pending.dwValue == 0)
        return false;
    // The catch stops being pending first: the entries refuse the pending id.
    const SCageRecord caught{m_Pending.id, m_Pending.dwValue, m_Pending.dwValue2};
    m_Pending = SCageEntry{};
    // An id that is already listed keeps its old entry, yet still gets a record below.
    AddEntry(caught.id, caught.dwValue, caught.dwValue2);
    AddRecord(caught.id, caught.dwValue, caught.dwValue2);
    if (m_bUpgradePending != 0) {
        m_usCapacity = CAGE_CAPACITY_LARGE;
        m_bUpgradePending = 0;
        PostCmdToMainWnd(UICMD_CAGE_CHANGED, 0);
        PostCmdToMainWnd(UICMD_CAGE_FULL_ASK, 0);
    }
    PostCmdToMainWnd(UICMD_BATTLE_BAR_UPDATE, 0);
    QueryPage(m_ucPage);
    return true;
}

void CCaptureCage::SetCapacity(std::uint16_t usCapacity) {
    // The step from 5 to 10 waits for CommitPending. Other changes, such as 0 to 10 after Reset,
    // are stored and announced at once.
    if (m_usCapacity == CAGE_CAPACITY_SMALL && usCapacity == CAGE_CAPACITY_LARGE) {
        m_bUpgradePending = 1;
        return;
    }
    m_usCapacity = usCapacity;
    PostCmdToMainWnd(UICMD_CAGE_CHANGED, 0);
}

bool CCaptureCage::IsTwoThirdsFull() const {
    // At capacity 10 the limit is about 6.67, so a count of 6 gives false and 7 gives true. The
    // small cage gives false at any count.
    return m_usCapacity > CAGE_CAPACITY_SMALL &&
           !(m_usCapacity * 2.0 / 3.0 > static_cast<double>(m_usCount));
}

int CCaptureCage::GetShownAmount() const {
    // The list's size is part of the minimum so that indexes below the result are valid in
    // GetEntries: count 8, capacity 10 and five entries give 5.
    return std::min({static_cast<int>(m_usCount), static_cast<int>(m_usCapacity),
                     static_cast<int>(m_vecEntry.size())});
}
