// Phantlings the hero keeps beside its own: those shown for it (away), the
// observed ones' details, the trade partner's offer, and the deployed one.
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"

#include "feature/BattleGrave.h"
#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "role/RoleBattleView.h"

#include <algorithm>
#include <utility>

namespace {

template <class V> auto FindById(V& vec, OBJID id) {
    return std::find_if(vec.begin(), vec.end(),
                        [id](const std::unique_ptr<CPhantling>& p) { return p->GetID() == id; });
}

// Takes the Phantling of that id out of the list; null when it is not there.
template <class V> std::unique_ptr<CPhantling> TakeById(V& vec, OBJID id) {
    auto it = FindById(vec, id);
    if (it == vec.end())
        return nullptr;
    std::unique_ptr<CPhantling> pPhantling = std::move(*it);
    vec.erase(it);
    return pPhantling;
}

// A Phantling went between the own and the away list: both windows reread.
void PostOwnAndAwayChanged() {
    PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
    PostCmdToMainWnd(UICMD_PHANTLING_SET_CHANGED, 0);
}

// What a Phantling asks of the hero and the battle.
class CHeroPhantlingHost final : public IPhantlingHost {
public:
    bool IsBattleActive() const override { return RoleBattleView().IsActive(); }
    bool IsInBattleGrave(std::uint32_t idPhantling) const override {
        const CBattleGrave* pGrave = g_objHero.GetBattleGrave();
        return pGrave != nullptr && pGrave->IsListed(idPhantling);
    }
    std::array<std::uint32_t, 3> GetTopPets() const override {
        std::array<OBJID, 3> top{};
        g_objHero.GetTopPets(&top[0], &top[1], &top[2]);
        return top;
    }
    void RequestCardList() override { g_objHero.RequestCardList(); }
    CPhantling* FindOwnPhantling(std::uint32_t idPhantling) const override {
        return g_objHero.GetPhantling(idPhantling);
    }
};

CHeroPhantlingHost g_heroPhantlingHost;

} // namespace

void CHero::InstallPhantlingHost(bool bInstall) {
    SetPhantlingHost(bInstall ? &g_heroPhantlingHost : nullptr);
}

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

// The pointer moves at once, so the object has one owner at every moment;
// the posted 1251 then finds it gone from the own list and only updates the
// windows.
void CHero::SendPhantlingAway(OBJID id) {
    if (id != 0)
        MovePhantling(m_vecPhantling, id, &CHero::AddAwayPhantling, UICMD_PHANTLING_REMOVED);
}

void CHero::ReturnAwayPhantling(OBJID id) {
    MovePhantling(m_vecAwayPhantling, id, &CHero::AddPhantling, UICMD_PHANTLING_HOST_UPDATE);
}

void CHero::MovePhantling(std::vector<std::unique_ptr<CPhantling>>& from, OBJID id,
                          void (CHero::*pfnAdd)(std::unique_ptr<CPhantling>), int nCmd) {
    std::unique_ptr<CPhantling> pPhantling = TakeById(from, id);
    if (!pPhantling)
        return;
    (this->*pfnAdd)(std::move(pPhantling));
    PostCmdToMainWnd(nCmd, static_cast<int>(id));
    PostOwnAndAwayChanged();
}

CPhantling* CHero::GetObservedPhantling(OBJID id) const {
    for (const SObservedPhantling& e : m_vecObservedPhantling)
        if (e.pPet->GetID() == id)
            return e.pPet.get();
    return nullptr;
}

void CHero::SetObservedPhantlingDetailed(OBJID id) {
    for (SObservedPhantling& e : m_vecObservedPhantling) {
        if (e.pPet->GetID() == id) {
            e.bDetailed = 1;
            return;
        }
    }
}

bool CHero::IsObservedPhantlingDetailed(OBJID id) const {
    for (const SObservedPhantling& e : m_vecObservedPhantling)
        if (e.pPet->GetID() == id)
            return e.bDetailed != 0;
    return false;
}

void CHero::ResetPhantlingRecords() {
    m_vecAwayPhantling.clear();
    m_idDeployedPhantling = 0;
    m_dwDeployedPhantlingLevel = 0;
    m_bPhantlingDeployed = 0;
    m_bPhantlingSendPending = 0;
    m_expBall = SExpBallRecord{};
    m_dwExpCrystal = EXP_BALL_USES_UNKNOWN;
    m_bExpBallBought = 0;
}
