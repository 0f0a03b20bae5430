#include "feature/CaptureCage.h"

#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgCaptureCage.h"

#include <algorithm>

namespace {} // namespace

CCaptureCage::CCaptureCage() = default;

CCaptureCage::~CCaptureCage() = default;

void CCaptureCage::Reset() {
    m_usState = 0;
    m_vecEntry.clear();
    m_pending = SCageEntry{};
    m_nPage = 0;
}

bool CCaptureCage::AddEntry(std::uint32_t id, std::uint32_t dwValue, std::uint32_t dwValue2) {
    if (id == 0 || id == m_pending.id)
        return false;
    if (std::any_of(m_vecEntry.begin(), m_vecEntry.end(),
                    [id](const SCageEntry& e) { return e.id == id; }))
        return false;
    if (!ListHasRoom(m_vecEntry.size(), "capture cage"))
        return false;
    m_vecEntry.push_back(SCageEntry{id, dwValue, dwValue2, nullptr});
    return true;
}

void CCaptureCage::RemoveEntry(std::uint32_t id) {
    m_vecEntry.erase(std::remove_if(m_vecEntry.begin(), m_vecEntry.end(),
                                    [id](const SCageEntry& e) { return e.id == id; }),
                     m_vecEntry.end());
}

bool CCaptureCage::SetEntryObject(std::uint32_t id, std::shared_ptr<CPhantling> pObject) {
    for (SCageEntry& e : m_vecEntry) {
        if (e.id == id) {
            e.pObject = std::move(pObject);
            return true;
        }
    }
    return false;
}

bool CCaptureCage::CommitPending(SCageEntry* pCommitted) {
    if (m_pending.id == 0 || m_pending.dwValue == 0)
        return false;
    // The entry stops being pending first: the list refuses the pending id.
    SCageEntry entry = std::move(m_pending);
    m_pending = SCageEntry{};
    if (AddEntry(entry.id, entry.dwValue, entry.dwValue2) && entry.pObject)
        SetEntryObject(entry.id, entry.pObject);
    if (pCommitted)
        *pCommitted = entry;
    PostCmdToMainWnd(UICMD_BATTLE_BAR_UPDATE, 0);
    QueryPage(m_nPage);
    return true;
}

void CCaptureCage::QueryPage(int nPage) {
    m_nPage = nPage;
    CMsgCaptureCage msg;
    if (msg.CreatePage(CAGEACT_PAGE, nPage))
        msg.Send();
}
