// Watchers the in-game frame runs besides drawing: worn equipment and the
// automatic refill from the hero's reserves for the hero and its line-up.
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/Shop.h"
#include "foundation/SafeFormat.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "network/msg/MsgReserveRefill.h"
#include "role/Hero.h"
#include "role/MiniMap.h"
#include "role/RideSwordFly.h"
#include "ui/base/ItemTypes.h"
#include "ui/main/MainWindowIds.h"
#include "world/GamePlayerSet.h"

#include <cstdio>

#include <algorithm>

using namespace shellshared;

namespace {

constexpr DWORD kDurabilityCheckMs = 300000;
constexpr DWORD kSupplyMs = 3000;
// From this level on a refill draws on the reserve and needs some left.
constexpr unsigned kReserveLevel = 60;
constexpr std::uint32_t kHeroStatusNoSupply = 0x400;
constexpr const char* kEnterRegionEffect = "StatusRegion";
constexpr const char* kLeaveRegionEffect = "LeaveRegion";

bool IsBattleRunning() {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

void SendRefill(int nAction, std::uint32_t id) {
    CMsgReserveRefill msg;
    if (msg.Create(nAction, id, 0))
        msg.Send();
}

} // namespace

void COrlentDlg::CheckEquipDurability() {
    const DWORD now = timeGetTime();
    if (now - m_dwLastDurabilityCheck < kDurabilityCheckMs)
        return;
    m_dwLastDurabilityCheck = now;
    for (int nPos = 1; nPos <= 11; ++nPos) {
        const CItem* pItem = g_objHero.GetEquipment(nPos);
        if (pItem == nullptr || pItem->m_usDurability == 0 ||
            GetItemPosition(pItem->GetType()) == 9)
            continue;
        const int nLimit = std::min(pItem->m_usMaxDurability / 10, 500);
        if (pItem->m_usDurability >= nLimit)
            continue;
        char line[256];
        SafeFormat(line, GameDataSetQuery()->GetStr(200612), pItem->m_szName);
        g_objChatMsgList.AddMsg(line, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED, 0, 0);
    }
}

void COrlentDlg::AutoSupply(bool bForce) {
    if (IsBattleRunning() || (g_objHero.GetStatus(0) & kHeroStatusNoSupply) != 0)
        return;
    const DWORD now = timeGetTime();
    if (!bForce) {
        if (m_dwLastSupplyTime == 0) {
            m_dwLastSupplyTime = now;
            return;
        }
        if (now - m_dwLastSupplyTime < kSupplyMs)
            return;
    }
    m_dwLastSupplyTime = now;
    const bool bLow = g_objHero.GetLevel() < kReserveLevel;
    const bool bLife = bLow || g_objHero.GetReserveLife() > 0;
    const bool bMana = bLow || g_objHero.GetReserveMana() > 0;
    CDlgStatusHead& head = m_dlgGameInterface.m_CDlgStatusHead;
    if (bLife && g_objHero.GetHeroLife() < g_objHero.GetMaxLife()) {
        SendRefill(RESERVEREFILL_HERO_LIFE, 0);
        head.ShowHeroBless();
        g_objHero.AddEffect("Bless01");
    }
    if (bMana && g_objHero.GetMana() < g_objHero.GetMaxMana()) {
        SendRefill(RESERVEREFILL_HERO_MANA, 0);
        head.ShowHeroBless();
        g_objHero.AddEffect("Bless01");
    }
    // The Phantlings of the line-up draw on the hero's life reserve.
    if (bLife) {
        for (std::uint32_t id : m_dlgGameInterface.m_CDlgPhantlingHost.GetLineupIds()) {
            const CPhantling* pPhantling = g_objHero.GetPhantling(id);
            if (pPhantling == nullptr || pPhantling->GetLife() >= pPhantling->GetMaxLife())
                continue;
            SendRefill(RESERVEREFILL_PHANTLING_LIFE, id);
            // Only the head panel's three portraits show it.
            for (int i = 0; i < CDlgStatusHead::kPhantlingSlots; ++i)
                if (head.GetSlotPhantling(i) == id)
                    head.ShowPhantlingBless(i + 1);
            // The one walking beside the hero shows it on its companion.
            if (CPlayer* pCompanion = g_objHero.GetCompanion();
                pCompanion && pPhantling->m_bFollowing)
                pCompanion->AddEffect("Bless01");
        }
    }
    // The low-reserve indicator: a warning below a tenth of the limit,
    // gone when both reserves are full.
    CDlgHpMpState& state = m_dlgGameInterface.m_CDlgHpMpState;
    if (bLow) {
        if (state.IsWindowVisible())
            state.ShowDialog(0);
        return;
    }
    // The limit in full: a level-66 reserve of type 3 holds 66000.
    const auto limit = static_cast<std::int64_t>(std::max(g_objHero.GetReserveLimit(), 0));
    const std::int64_t life = g_objHero.GetReserveLife();
    const std::int64_t mana = g_objHero.GetReserveMana();
    if (life < limit / 10 || mana < limit / 10)
        state.ShowState(false, static_cast<unsigned>(g_objHero.GetLevel()));
    else if (life >= limit && mana >= limit && state.IsWindowVisible())
        state.ShowDialog(0);
}

void COrlentDlg::UpdateStatusRegion() {
    CYvBaseWindow& pic = m_picStatusRegion;
    if (IsBattleRunning()) {
        pic.DeleteFgEffect(kEnterRegionEffect);
        pic.ShowWindow(kHide);
        return;
    }
    const int idMap = QueryDefaultGamemap()->GetMapId();
    if (g_objHero.GetMiniMap().IsHeroInRegion()) {
        // After a battle the hero is still inside: no second welcome.
        if (!m_bStatusRegionSilenced) {
            if (!m_bInStatusRegion) {
                m_bInStatusRegion = true;
                pic.ShowWindow(kShow);
                pic.DeleteFgEffect(kLeaveRegionEffect);
                pic.AddFgEffect(kEnterRegionEffect);
            }
            if (!pic.TestFgEffect(kEnterRegionEffect))
                pic.ShowWindow(kHide);
        }
        m_nStatusRegionMap = idMap;
        return;
    }
    m_bStatusRegionSilenced = false;
    if (m_bInStatusRegion) {
        m_bInStatusRegion = false;
        // Leaving by a map change says nothing.
        if (m_nStatusRegionMap == 0 || m_nStatusRegionMap == idMap) {
            pic.ShowWindow(kShow);
            pic.DeleteFgEffect(kEnterRegionEffect);
            pic.AddFgEffect(kLeaveRegionEffect);
        }
    }
    if (!pic.TestFgEffect(kLeaveRegionEffect))
        pic.ShowWindow(kHide);
    m_nStatusRegionMap = 0;
}

namespace {

// The shop whose sell window stays when its NPC is gone.
constexpr std::uint32_t kCheckKeptShop = 1;
// The fly count's badge, beside the skill bar's fly button.
constexpr unsigned kCheckFlyButton = 3884;
constexpr int kFlyBadgeX = 8;
constexpr int kFlyBadgeY = 3;

} // namespace

// A team follower is led away by its leader: the NPC's windows close when
// the NPC is gone or out of reach. A hero that walks away itself keeps them.
void COrlentDlg::CloseNpcWindowsWhenAway() {
    if (m_idCurrentNpc == 0 || !g_objHero.IsTeamFollower())
        return;
    // The NPC windows left behind: the shop's sell window, the talk box and
    // the text prompt.
    CMyYvDialog* pShop = m_dlgGameInterface.GetWindow(IDD_CDlgShopSell);
    CMyYvDialog* pTalk = &m_dlgNpcTalk;
    CMyYvDialog* pPrompt = m_dlgGameInterface.GetWindow(IDD_CDlgTextPrompt);
    auto shown = [](CMyYvDialog* pDlg) { return pDlg != nullptr && pDlg->IsWindowVisible(); };
    if (!shown(pShop) && !shown(pTalk) && !shown(pPrompt))
        return;
    auto hide = [](CMyYvDialog* pDlg) {
        if (pDlg != nullptr)
            pDlg->ShowDialog(0);
    };
    CPlayer* pNpc = g_objPlayerSet.GetPlayer(m_idCurrentNpc, 1);
    if (pNpc == nullptr) {
        hide(pTalk);
        hide(pPrompt);
        const CShop& shop = g_objHero.GetShop();
        if (pShop != nullptr && shop.IsOpen() && shop.GetShopId() != kCheckKeptShop)
            hide(pShop);
        return;
    }
    POINT npc{};
    POINT hero{};
    pNpc->GetCellPos(&npc);
    g_objHero.GetCellPos(&hero);
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap != nullptr && pMap->IsOutOfView(&npc, &hero) != 0) {
        hide(pShop);
        hide(pTalk);
        hide(pPrompt);
    }
}

void COrlentDlg::DrawFlyCount() {
    const CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
    const std::uint32_t n = pFly != nullptr ? pFly->GetCoolDown() : 0;
    if (n == 0)
        return;
    CMyYvDialog* pBar = m_dlgGameInterface.GetWindow(IDD_CDlgSkillShortcut);
    if (pBar == nullptr)
        return;
    RECT rcBar{};
    pBar->GetWindowRect(rcBar);
    POINT at{rcBar.left, rcBar.top};
    // The fly button's place inside the bar, from the layout.
    if (const CYvLayoutEntry* pEntry = GetGuiMgr()->GetLayoutEntry(
            static_cast<int>(IDD_CDlgSkillShortcut), static_cast<int>(kCheckFlyButton)))
        if (SLayoutRect rc; ParseLayoutRect(pEntry->GetSetting("Rect"), rc)) {
            at.x += rc.x;
            at.y += rc.y;
        }
    char szSection[32];
    std::snprintf(szSection, sizeof szSection, "fly_RedNum%u", static_cast<unsigned>(n));
    CAni* pAni = GameDataSetQuery()->GetDataAni("ani/Control.Ani", szSection, 1, 30000);
    if (CMyPicture* pFrame = pAni != nullptr ? pAni->GetFrame(0) : nullptr)
        pFrame->Show(at.x + kFlyBadgeX, at.y + kFlyBadgeY);
}

bool COrlentDlg::PollGuiReset() {
    bool bHasPos = false;
    POINT pt{};
    if (!GetGuiMgr()->TakeLayoutChange(bHasPos, pt))
        return false;
    if (bHasPos) {
        // The player may send it to keep the new layout.
        char szLine[64];
        std::snprintf(szLine, sizeof szLine, "/ResetGui %d %d", static_cast<int>(pt.x),
                      static_cast<int>(pt.y));
        m_dlgGameInterface.m_CDlgChatInput.SetLineText(szLine);
    }
    return true;
}

void COrlentDlg::RunTaskGuidance() {
    if (!m_bInterfaceCreated || QueryDefaultBattle()->IsActive())
        return;
    CDlgTaskPanel& panel = m_dlgGameInterface.m_CDlgTaskPanel;
    panel.Process();
    int x = 0;
    int y = 0;
    g_objHero.GetScreenPos(&x, &y);
    panel.ShowTargetTip(POINT{x, y});
    panel.ShowTip();
}
