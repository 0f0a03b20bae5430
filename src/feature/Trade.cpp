/*
 * Holds one trade between the hero and a partner: the objects and money each side offers, plus the
 * last requester. Begin opens it, the Add methods take ownership of offered objects, and Close
 * settles it through the booth host, either paying out the partner's side or giving the hero's own
 * back. Clear and Reset only discard, so whatever must return to the hero has to go through Close
 * first.
 */
#include "feature/Trade.h"

#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "text/CodePage.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kNameBytes = 31;

// At most 31 bytes, never half a double-byte character.
std::string BoundedName(const char* pszName) {
    if (pszName == nullptr)
        return {};
    const std::size_t nLen = std::strlen(pszName);
    std::size_t n = 0;
    while (n < nLen) {
        // A lead byte at the very end has no partner and counts as one byte, which keeps the step
        // within the text.
        const std::size_t step = IsDBCSLeadByte(pszName[n]) && n + 1 < nLen ? 2 : 1;
        // After 30 single bytes a double-byte character would make 32, so the name ends at 30.
        if (n + step > kNameBytes)
            break;
        n += step;
    }
    return std::string(pszName, n);
}

BoothEntry MakeEntry(std::unique_ptr<CItem> pItem, std::unique_ptr<CPhantling> pPhantling) {
    BoothEntry entry;
    // Chosen before the moves below, which leave pPhantling null.
    entry.kind = pPhantling ? BOOTHENTRY_PHANTLING : BOOTHENTRY_ITEM;
    entry.pItem = std::move(pItem);
    entry.pPhantling = std::move(pPhantling);
    return entry;
}

} // namespace

CTrade::CTrade() = default;

CTrade::~CTrade() = default;

void CTrade::Begin(std::uint32_t idPartner, const char* pszName, int nLevel) {
    // Must come first: it destroys entries left from an earlier trade and sets m_bOpen to 0. The
    // requester survives it.
    Clear();
    m_idPartner = idPartner;
    m_strPartnerName = BoundedName(pszName);
    m_nPartnerLevel = nLevel;
    m_bOpen = 1;
}

// Leaves the lists, the partner's id, name and level alone, so these last three can still be read
// after Close.
void CTrade::ClearDeal() {
    m_u64OwnMoney = 0;
    m_u64OwnEmoney = 0;
    m_dwPartnerMoney = 0;
    m_dwPartnerEmoney = 0;
    m_bOwnAgreed = 0;
    m_bPartnerAgreed = 0;
    m_bOpen = 0;
}

void CTrade::Clear() {
    ClearDeal();
    m_idPartner = 0;
    m_vecOwn.clear();
    m_vecPartner.clear();
}

void CTrade::Reset() {
    Clear();
    m_strPartnerName.clear();
    m_nPartnerLevel = 0;
    m_idRequester = 0;
    m_strRequesterName.clear();
}

// Each object moves to the hero before its entry goes, so it never has two
// owners; without a hero it goes with the entry.
void CTrade::Close(bool bDone) {
    IBoothHost* pHost = GetBoothHost();
    // Both lists are emptied before the host is called, so a call back into this trade finds no
    // entries. A second Close finds no objects and zero sums and hands out nothing more.
    std::vector<BoothEntry> own = std::move(m_vecOwn);
    std::vector<BoothEntry> partner = std::move(m_vecPartner);
    m_vecOwn.clear();
    m_vecPartner.clear();
    if (pHost != nullptr) {
        if (bDone) {
            for (BoothEntry& entry : partner)
                if (entry.pItem)
                    pHost->ReturnItem(std::move(entry.pItem));
            pHost->SetMoney(pHost->GetMoney() + m_dwPartnerMoney);
            pHost->SetEmoney(pHost->GetEmoney() + m_dwPartnerEmoney);
        } else {
            for (BoothEntry& entry : own) {
                if (entry.pItem) {
                    pHost->ReturnItem(std::move(entry.pItem));
                } else if (entry.pPhantling) {
                    // The id is read while the entry still owns the object; the move on the next
                    // line empties the pointer.
                    const std::uint32_t id = entry.pPhantling->GetID();
                    pHost->ReturnPhantling(std::move(entry.pPhantling));
                    PostCmdToMainWnd(UICMD_PHANTLING_HOST_UPDATE, static_cast<int>(id));
                }
            }
            // Gives back the hero's own offer: with 200 held and 50 offered, the hero ends at 250.
            pHost->SetMoney(pHost->GetMoney() + m_u64OwnMoney);
            pHost->SetEmoney(pHost->GetEmoney() + m_u64OwnEmoney);
        }
    }
    ClearDeal();
}

void CTrade::SetRequester(std::uint32_t idRole, const char* pszName) {
    m_idRequester = idRole;
    m_strRequesterName = BoundedName(pszName);
}

void CTrade::AddOwnItem(std::unique_ptr<CItem> pItem) {
    // The parameter owns the object, so one refused for lack of room is destroyed on return.
    if (pItem && ListHasRoom(m_vecOwn.size(), "trade"))
        m_vecOwn.push_back(MakeEntry(std::move(pItem), nullptr));
}

void CTrade::AddOwnPhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (pPhantling && ListHasRoom(m_vecOwn.size(), "trade"))
        m_vecOwn.push_back(MakeEntry(nullptr, std::move(pPhantling)));
}

bool CTrade::ReturnOwnItem(std::uint32_t idItem) {
    for (std::size_t i = 0; i < m_vecOwn.size(); ++i) {
        BoothEntry& entry = m_vecOwn[i];
        if (entry.kind != BOOTHENTRY_ITEM || entry.GetId() != idItem)
            continue;
        if (IBoothHost* pHost = GetBoothHost())
            pHost->ReturnItem(std::move(entry.pItem));
        // The erase ends the life of the entry reference, hence the return straight after it.
        // Without a host the item is destroyed here, and the result is still true.
        m_vecOwn.erase(m_vecOwn.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void CTrade::DelOwnEntry(int nIndex) {
    // Destroys the object with its entry and tells the host nothing; ReturnOwnItem is the way to
    // hand an item back.
    if (nIndex >= 0 && nIndex < GetOwnAmount())
        m_vecOwn.erase(m_vecOwn.begin() + nIndex);
}

void CTrade::AddPartnerItem(std::unique_ptr<CItem> pItem) {
    if (!pItem || !ListHasRoom(m_vecPartner.size(), "trade partner"))
        return;
    m_vecPartner.push_back(MakeEntry(std::move(pItem), nullptr));
    // Posted only after the entry is in the list, so the handler can already find it there.
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
}

void CTrade::AddPartnerPhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (!pPhantling || !ListHasRoom(m_vecPartner.size(), "trade partner"))
        return;
    m_vecPartner.push_back(MakeEntry(nullptr, std::move(pPhantling)));
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
}

const BoothEntry* CTrade::EntryAt(const std::vector<BoothEntry>& list, int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(list.size()))
        return nullptr;
    // Points into the vector, so it holds only until that list next changes.
    return &list[static_cast<std::size_t>(nIndex)];
}

const BoothEntry* CTrade::GetOwnEntry(int nIndex) const {
    return EntryAt(m_vecOwn, nIndex);
}

const BoothEntry* CTrade::GetPartnerEntry(int nIndex) const {
    return EntryAt(m_vecPartner, nIndex);
}
