// The right button, the left release, the wheel's zoom and view pull, the
// walking that follows a held left button, and the end of a mouse mode.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"
#include "role/Player.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/WorldClick.h"
#include "tessary/ITessary.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"
#include "world/AutoRun.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"

#include <cstdlib>

using namespace shellshared;

namespace {

// The chat panel's sub-command that a right press sends it.
constexpr UINT WM_CHAT_PANEL = WM_USER + 101;
constexpr WPARAM CHAT_PANEL_RIGHT_PRESS = 108;
// A drag of a 3D item model turns with the wheel.
constexpr int DRAG_CONTENT_MODEL = 4;
constexpr float DRAG_MODEL_TURN = 20.0f;
// The friend pick's end is told in the chat.
constexpr std::uint32_t TEXT_FRIEND_PICK_ENDED = 201027;

int PullStep(int d, int nFar, int nFarther) {
    const int a = std::abs(d);
    const int sign = d < 0 ? -1 : (d > 0 ? 1 : 0);
    return sign * (1 + (a > nFar ? 1 : 0) + (a > nFarther ? 1 : 0));
}

} // namespace

POINT g_ptLastLButtonUp{};

int PullView(IViewCamera& camera, const POINT& target) {
    int nSteps = 0;
    for (;;) {
        const POINT view = camera.GetView();
        const int dx = target.x - view.x;
        const int dy = target.y - view.y;
        camera.SetView(POINT{view.x + PullStep(dx, 80, 160), view.y + PullStep(dy, 60, 180)});
        ++nSteps;
        if (std::abs(dx) < 200 && std::abs(dy) < 150)
            break;
        const POINT after = camera.GetView();
        if (after.x == view.x && after.y == view.y)
            break; // the map holds its view at an edge
    }
    return nSteps;
}

bool COrlentDlg::EndSpecialMouseMode() {
    if (m_nMouseMode == MOUSE_MODE_NORMAL)
        return false;
    // The coach search's picks end with the mode, and the PK and trade
    // buttons that may have started it come up.
    ResetMouseMode();
    if (auto* pPk =
            dynamic_cast<CYvButton*>(m_dlgGameInterface.m_CDlgFuncMenu.GetCtrl(FUNCMENU_PK));
        pPk != nullptr && pPk->IsChecked())
        pPk->SetChecked(false);
    if (CMyYvButton* pButton = m_dlgGameInterface.GetToolbarButton(TOOLBAR_TRADE);
        pButton != nullptr && pButton->IsChecked())
        pButton->SetChecked(false);
    return true;
}

void COrlentDlg::OnRButtonDown(unsigned /*nFlags*/, POINT pt) {
    if (m_hWnd != nullptr)
        PostMessageA(m_hWnd, WM_CHAT_PANEL, CHAT_PANEL_RIGHT_PRESS, 0);
    m_bWalkHoldReady = false;
    if (IsRewardStageActive()) {
        m_bRightHeld = true;
        return;
    }
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive()) {
        m_bRightHeld = true;
        m_dwRightDownTick = timeGetTime();
        if (!g_objHero.IsEnteringBattle())
            CBattleUI::Instance().HandleMouse(BATTLEMOUSE_RIGHT_DOWN, pt);
        return;
    }
    // A right press only ends a special mode.
    if (EndSpecialMouseMode())
        return;
    if (m_bSellMode) {
        m_bSellMode = false;
        return;
    }
    if (m_dragMgr.IsDragging()) {
        DropOnTarget(DROP_END_DRAG);
        return;
    }
    SetMousePick(pt.x, pt.y, 1);
    if (GameState() == GAMESTATE_ENTERING_MAP || g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return;
    CPlayer* pRole = g_objPlayerSet.GetFocusRole(0);
    if (pRole != nullptr && IsPlayerId(pRole->GetID()) && pRole->GetID() != ID_COMPANION &&
        pRole != &g_objHero) {
        // A private line to that player.
        m_dlgGameInterface.m_CDlgChatInput.SetChannel(CHATCODE_PRIVATE);
        m_dlgGameInterface.m_CDlgChatInput.SetTargetRole(pRole);
        m_dlgGameInterface.m_CDlgChatInput.FocusEdit();
        return;
    }
    // With a mining tool in hand the secondary button mines.
    if (g_objHero.IsMiningToolWorn())
        g_objHero.StartMining();
}

void COrlentDlg::OnRButtonUp(unsigned /*nFlags*/, POINT /*pt*/) {
    m_bRightHeld = false;
}

void COrlentDlg::OnLButtonUp(unsigned /*nFlags*/, POINT pt) {
    g_ptLastLButtonUp = pt;
    // A chat link under the release takes the click when the chat is drawn.
    g_objChatMsgList.SetClickPoint(pt.x, pt.y);
    m_bLeftHeld = false;
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive() && !g_objHero.IsEnteringBattle())
        CBattleUI::Instance().HandleMouse(BATTLEMOUSE_LEFT_UP, pt);
    if ((pBattle == nullptr || !pBattle->IsActive()) && m_nMouseMode == MOUSE_MODE_AFTER_ACTION)
        SetMouseMode(MOUSE_MODE_NORMAL);
}

void COrlentDlg::OnMouseWheel(unsigned /*nFlags*/, short nDelta, POINT /*pt*/) {
    CDlgSkillTree& skillTree = m_dlgGameInterface.m_CDlgSkillTree;
    if (skillTree.IsWindowVisible()) {
        skillTree.OnScroll(nDelta);
        return;
    }
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive()) {
        // The world's zoom and view stay as they are during a battle; the
        // battle field zooms only where its settings allow the wheel.
        const CRoleRecord* pSettings = RoleDataExQuery()->NeedRecord(
            ROLETABLE_BATTLE_SETTINGS, 0, "battlesettings", "mouse wheel");
        if (pSettings != nullptr && pSettings->U32(BattleFieldLayout::WHEEL_ZOOM) != 0)
            if (ITessary* pField = pBattle->GetBattleMap())
                pField->Zoom(nDelta);
        return;
    }
    if (!m_bEnteredGame)
        return;
    IGamemap* pMap = QueryDefaultGamemap();
    if (m_dragMgr.IsDragging() && m_dragMgr.GetDragContentKind() == DRAG_CONTENT_MODEL) {
        m_dragMgr.TurnDragView(nDelta > 0 ? DRAG_MODEL_TURN : -DRAG_MODEL_TURN);
    } else {
        const int nOld = m_nZoom;
        if (nDelta > 0 && m_nZoom > ZOOM_MIN)
            m_nZoom -= ZOOM_STEP;
        else if (nDelta <= 0 && m_nZoom < ZOOM_MAX)
            m_nZoom += ZOOM_STEP;
        if (m_nZoom != nOld && pMap != nullptr) {
            pMap->SetViewScale(m_nZoom);
            pMap->Process();
        }
    }
    if (pMap == nullptr)
        return;
    POINT hero{};
    g_objHero.GetWorldPos(&hero);
    CMapViewCamera camera(*pMap);
    PullView(camera, POINT{hero.x - WORLD_VIEW_HALF_WIDTH, hero.y - WORLD_VIEW_HALF_HEIGHT});
}

void COrlentDlg::FollowCursorWalk() {
    if (!m_bWalkHoldReady && timeGetTime() - m_dwWalkClickTick > HOLD_TO_WALK_MS)
        m_bWalkHoldReady = true;
    POINT pick{};
    GetMousePick(&pick.x, &pick.y);
    POINT cell{};
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->ScreenToCell(pick.x, pick.y, &cell.x, &cell.y);
    if (g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return;
    if (CAutoRun* pRun = g_objHero.GetAutoRun(); pRun != nullptr && pRun->IsRunning())
        return;
    if (m_bWalkHoldReady)
        g_objHero.Walk(cell.x, cell.y);
}

void COrlentDlg::BeginHugPick() {
    SetMouseMode(MOUSE_MODE_TEAM_REQUEST, 1, nullptr);
}

void COrlentDlg::ResetMouseMode() {
    // The coach searches' picks end with any mode. Only a running search
    // is dropped: dropping posts the normal mode, which must not end a mode
    // the caller sets right after this one.
    if (StatusIconBar().IsCoachSearchOn())
        StatusIconBar().ResetCoachMarks();
    // A family pick ended without a click: the family window comes back on
    // its information page.
    if (m_nMouseMode >= MOUSE_MODE_FAMILY_APPLY && m_nMouseMode <= MOUSE_MODE_FAMILY_ALLY)
        m_dlgGameInterface.m_CDlgFamily.Open(true);
    // A legion pick ended without a click: the legion window comes back.
    if (m_nMouseMode >= MOUSE_MODE_SYN_APPLY && m_nMouseMode <= MOUSE_MODE_SYN_ENEMY) {
        CDlgCorps& corps = m_dlgGameInterface.m_CDlgCorps;
        if (!corps.IsWindowVisible()) {
            corps.ShowDialog(5);
            corps.OpenBasePage();
            if (m_nMouseMode >= MOUSE_MODE_SYN_ALLY)
                corps.SelectDiplomacyPage();
        }
    }
    // A relations pick ended without a click: the relations window comes
    // back.
    if (m_nMouseMode == MOUSE_MODE_MASTER_PICK || m_nMouseMode == MOUSE_MODE_STUDENT_PICK)
        m_dlgGameInterface.m_CDlgRelationList.Reshow();
    // A friend pick ended without a click: told, and the friend list opens.
    if (m_nMouseMode == MOUSE_MODE_FRIEND_PICK) {
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_FRIEND_PICK_ENDED),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
        m_dlgGameInterface.m_CDlgFriend.Open();
    }
    m_bBattleTarget = false;
    // The item that waited on the cursor leaves it and its mark in the bag.
    if (m_nMouseMode == MOUSE_MODE_EAT_ITEM || m_nMouseMode == MOUSE_MODE_FEED_ITEM) {
        m_dlgGameInterface.m_CDlgHeroBag.ItemGrid().RemovePutInItem(
            static_cast<int>(g_objHero.GetCursorItem()));
        g_objHero.SetCursorItem(0);
    }
    SetMouseMode(MOUSE_MODE_NORMAL, 1, nullptr);
    // A challenge kind chosen for the pick does not wait for the next one.
    g_objHero.GetHeroBattle().SetChallengeMode(0);
}
