// Phantlings the hero keeps beside its own: those shown for it (away), the
// observed ones' details, the trade partner's offer, and the deployed one.
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"

#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"

#include <algorithm>
#include <utility>

namespace {

template <class V> auto FindById(V& vec, OBJID id) {
    return std::find_if(vec.begin(), vec.end(),
                        [id](const std::unique_ptr<CPhantling>& p) { return p->GetID() == id; });
}

} // namespace

void CHero::AddAwayPhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (!pPhantling)
        return;
    auto it = FindById(m_vecAwayPhantling, pPhantling->GetID());
    if (it != m_vecAwayPhantling.end())
        *it = std::move(pPhantling);
    else
        m_vecAwayPhantling.push_back(std::move(pPhantling));
}

void CHero::ClearAwayPhantlings() {
    m_vecAwayPhantling.clear();
}

CPhantling* CHero::GetAwayPhantling(OBJID id) const {
    for (const auto& p : m_vecAwayPhantling)
        if (p->GetID() == id)
            return p.get();
    return nullptr;
}

void CHero::SendPhantlingAway(OBJID id) {
    auto it = FindById(m_vecPhantling, id);
    if (it == m_vecPhantling.end())
        return;
    std::unique_ptr<CPhantling> pPhantling = std::move(*it);
    m_vecPhantling.erase(it);
    AddAwayPhantling(std::move(pPhantling));
}

void CHero::ReturnAwayPhantling(OBJID id) {
    auto it = FindById(m_vecAwayPhantling, id);
    if (it == m_vecAwayPhantling.end())
        return;
    std::unique_ptr<CPhantling> pPhantling = std::move(*it);
    m_vecAwayPhantling.erase(it);
    AddPhantling(std::move(pPhantling));
    PostCmdToMainWnd(UICMD_PHANTLING_HOST_UPDATE, static_cast<int>(id));
    PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
    PostCmdToMainWnd(UICMD_PHANTLING_SET_CHANGED, 0);
}

CPhantling* CHero::GetObservedPhantling(OBJID id) const {
    for (const auto& p : m_vecObservedPhantling)
        if (p->GetID() == id)
            return p.get();
    return nullptr;
}

void CHero::SetObservedPhantlingDetailed(OBJID id) {
    if (CPhantling* pPhantling = GetObservedPhantling(id))
        pPhantling->m_bDetailed = 1;
}

void CHero::OnOtherTradePhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (pPhantling && ListHasRoom(m_vecTradePhantling.size(), "trade partner's Phantlings"))
        m_vecTradePhantling.push_back(std::move(pPhantling));
}

CPhantling* CHero::GetTradePartnerPhantling(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetTradePartnerPhantlingAmount())
        return nullptr;
    return m_vecTradePhantling[static_cast<std::size_t>(nIndex)].get();
}

void CHero::OnOtherTradeItem(std::shared_ptr<CItem> pItem) {
    if (!pItem)
        return;
    m_vecTradeItem.push_back(std::move(pItem));
    PostCmdToMainWnd(UICMD_TRADE_OTHER_ITEMS, 0);
}

CItem* CHero::GetTradePartnerItem(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetTradePartnerItemAmount())
        return nullptr;
    return m_vecTradeItem[static_cast<std::size_t>(nIndex)].get();
}

void CHero::ResetPhantlingRecords() {
    m_vecAwayPhantling.clear();
    m_vecTradePhantling.clear();
    m_vecTradeItem.clear();
    m_idDeployedPhantling = 0;
    m_bPhantlingDeployed = 0;
    m_bPhantlingSendPending = 0;
    m_expBall = SExpBallRecord{};
    m_dwExpCrystal = 0;
}
