#include "shell/GameHost.h"

#include "feature/CardManager.h"
#include "feature/FlowerRank.h"
#include "feature/FriendList.h"
#include "feature/Item.h"
#include "feature/Nobility.h"
#include "feature/Phantling.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "shell/MainDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/GridLink.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/MyYvGrid.h"
#include "ui/base/StatusIcon.h"
#include "ui/main/DlgGameInterface.h"
#include "world/GamePlayerSet.h"

#include <algorithm>

// The main interface once the game was first entered (shell/MainDlg.h).
extern CDlgGameInterface* g_pGameInterface;

namespace {

// The hero's values the message box reads; what no record keeps yet reads as
// the box's defaults.
class CGameMsgBoxHost : public IMsgBoxHost {
public:
    std::uint64_t GetHeroMoney() override { return g_objHero.GetMoney(); }
    std::int64_t GetBusinessIncome() override { return g_objHero.GetBusinessIncome(); }
    std::int64_t GetBusinessIncome2() override { return g_objHero.GetBusinessIncome2(); }
    std::uint32_t GetBusinessId() override { return g_objHero.GetBusinessId(); }
    std::int64_t GetBusinessFunds() override { return g_objHero.GetBusinessFunds(); }
    std::int64_t GetBusinessFundsInEmoney() override {
        return g_objHero.GetBusinessFundsInEmoney();
    }
    std::string GetBusinessName() override { return g_objHero.GetBusinessName(); }
    std::int32_t GetBusinessValue() override { return g_objHero.GetBusinessValue(); }
    std::int32_t GetBusinessValue2() override { return g_objHero.GetBusinessValue2(); }
    int GetHeroLevel() override { return static_cast<int>(g_objHero.GetLevel()); }
    int GetHeroLevelLimit() override { return g_objHero.GetHeroLevelLimit(); }
    int GetPhantlingLevelLimit() override { return g_objHero.GetPetLevelLimit(); }
    std::uint32_t GetHeroStatusWord0() override { return g_objHero.GetStatus(0); }
    std::uint32_t GetHeroId() override { return g_objHero.GetID(); }
    bool StartClientUpdate() override {
        return g_pMainDlg != nullptr && g_pMainDlg->m_updateStarter.StartDownload() != 0;
    }
    bool IsInTrainingMap() override { return g_objHero.IsInTrainingMap(); }
    void ReleaseExpItem() override { g_objHero.SetCursorItem(0); }
    std::uint32_t GetBagItemType(std::uint32_t idItem) override {
        const CItem* pItem = g_objHero.FindBagItem(idItem);
        return pItem ? pItem->GetType() : 0;
    }
    SMsgBoxPhantling GetPhantling(std::uint32_t id) override {
        SMsgBoxPhantling out;
        if (const CPhantling* p = g_objHero.GetPhantling(id)) {
            out.bFound = true;
            out.strName = p->GetName();
            out.nLevel = static_cast<int>(p->m_nLevel);
        }
        return out;
    }
    bool IsFriend(std::uint32_t id) override {
        return g_objHero.GetFriendList().GetFriend(id) != nullptr;
    }
    int GetTeamPlace() override {
        if (PlayerWorld().GetTeamMemberAmount() <= 0)
            return 0;
        return PlayerWorld().GetTeamMemberId(0) == g_objHero.GetID() ? 2 : 1;
    }
    bool IsSoleTeamLeader() override {
        return PlayerWorld().GetTeamMemberAmount() == 1 &&
               PlayerWorld().GetTeamMemberId(0) == g_objHero.GetID();
    }
    bool GetBattleInvite(std::uint32_t& dwValue, std::uint32_t& idOther) override {
        const CHeroBattle& battle = g_objHero.GetHeroBattle();
        if (battle.GetInviter() == 0)
            return false;
        dwValue = static_cast<std::uint32_t>(battle.GetInviteMode());
        idOther = battle.GetInviter();
        return true;
    }
    SExamSummary GetExamSummary(int nExam) override {
        SExamSummary out;
        if (nExam == 1) {
            out.dwStart = g_objHero.GetExamValue();
            out.nSteps5 = g_objHero.GetExamTicks5();
            out.nSteps15 = g_objHero.GetExamTicks15();
        } else {
            out.dwStart = g_objHero.GetExamValue2();
        }
        return out;
    }
};

CGameMsgBoxHost g_objMsgBoxHost;

// The hero's values the status icons read; the rest reads as none.
class CGameStatusIconHost : public IStatusIconHost {
public:
    int GetGender() override { return g_objHero.GetSex(); }
    void GetFlowerCounters(int a[4], int b[4]) override {
        for (int i = 0; i < 4; ++i) {
            a[i] = g_objHero.GetFlowerSum(i);
            b[i] = g_objHero.GetFlowerCount(i);
        }
    }
    int GetFlowerKind() override { return g_objHero.GetLastFlowerKind(); }
    int GetFlowerRainMarker() override { return g_objHero.GetLastFlowerAmount(); }
    void SetFlowerEffect(const char* pszName) override { g_objHero.SetFlowerEffect(pszName); }
    void AddHeroEffect(const char* pszName) override { g_objHero.AddEffect(pszName); }
    bool IsFlowerPending() override { return g_objHero.GetFlowerShow() != 0; }
    DWORD GetLastFlowerTick() override { return g_objHero.GetFlowerShowTime(); }
    int GetFlowerValue() override { return g_objHero.GetFlowerShow(); }
    int GetHeroLevel() override { return static_cast<int>(g_objHero.GetLevel()); }
    std::uint32_t GetHeroId() override { return g_objHero.GetID(); }
    std::uint32_t GetSyndicateRank() override { return g_objHero.GetSyndicateRank(); }
    std::int64_t GetHeroExp() override { return g_objHero.GetExp(); }
    bool IsBlessed() override { return g_objHero.IsBlessed(); }
    void AddCard(int nType) override {
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->AddCard(nType);
    }
    // The coach marking pass runs over the roles in view.
    int GetRoleCount() override { return g_objPlayerSet.GetPlayerAmount(); }
    bool GetRole(int nIndex, SCoachRole& role) override {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(nIndex));
        if (pPlayer == nullptr)
            return false;
        role.id = pPlayer->GetID();
        role.dwStatus0 = pPlayer->GetStatus(0);
        role.nLevel = static_cast<int>(pPlayer->GetLevel());
        role.bSynMember = g_objHero.GetSyndicateId() != 0 &&
                          pPlayer->GetSyndicateId() == g_objHero.GetSyndicateId();
        return true;
    }
    void SetCoachMark(int nIndex, std::uint8_t /*byMark*/, int nFoot) override {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(nIndex));
        if (pPlayer == nullptr)
            return;
        if (nFoot > 0 && !pPlayer->TestEffect("Coach_foot"))
            pPlayer->AddEffect("Coach_foot");
        else if (nFoot < 0 && pPlayer->TestEffect("Coach_foot"))
            pPlayer->DelEffect("Coach_foot");
    }
};

CGameStatusIconHost g_objStatusIconHost;

// The tips' reads of the windows: which are shown.
class CGameTipHost : public ITipHost {
public:
    bool IsDialogShown(int nDialogId) override {
        CMyYvDialog* pDlg = g_pGameInterface
                                ? g_pGameInterface->GetWindow(static_cast<unsigned>(nDialogId))
                                : nullptr;
        return pDlg != nullptr && pDlg->IsWindowVisible();
    }
    int GetHoverTipArg() override { return 0; }
    bool IsRepairMode() override { return false; }
    int GetShopId() override { return 0; }
    bool GetWeaponSkillLevel(int /*nSkillType*/, int& /*nLevel*/) override { return false; }
    bool CanUseWeaponType(int /*nSkillType*/) override { return true; }
    int GetRepairCost(const CItem& /*item*/) override { return -1; }
};

CGameTipHost g_objTipHost;

// The grids' reads of the hero's item lists.
class CGameGridLink : public IGridLink {
public:
    void OnBagGridHover(int /*nCellIndex*/, int /*nSlot*/) override {}
    void OnPhantlingBagGridHover(int /*nSlot*/) override {}
    void SetTradeHoverItem(int /*nEntry*/, int /*x*/, int /*y*/, int /*nGridKind*/) override {}
    bool GetCellItem(int nGridKind, int nSlot, int /*nCellIndex*/, SGridItemView& out) override {
        if (nGridKind != GRIDKIND_HERO_BAG)
            return false;
        const CItem* pItem = g_objHero.GetItemByIndex(nSlot);
        if (pItem == nullptr)
            return false;
        out.dwAddition = pItem->m_dwAddition;
        return true;
    }
    bool FindTradePhantling(int /*nGridKind*/, int /*idPhantling*/, int& /*nEntry*/) override {
        return false;
    }
    bool GetPhantlingFace(int /*idType*/, std::string& /*file*/,
                          std::string& /*section*/) override {
        return false;
    }
    void PutInGatheringBag(int /*nSlotData*/) override {}
};

CGameGridLink g_objGridLink;

} // namespace

void InstallGameHosts() {
    InstallMsgBoxHost(&g_objMsgBoxHost);
    InstallStatusIconHost(&g_objStatusIconHost);
    InstallTipHost(&g_objTipHost);
    InstallGridLink(&g_objGridLink);
}

void RemoveGameHosts() {
    InstallMsgBoxHost(nullptr);
    InstallStatusIconHost(nullptr);
    InstallTipHost(nullptr);
    InstallGridLink(nullptr);
}
