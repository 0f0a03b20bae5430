// The main dialog's mouse: where a press or a move goes (the reward stage,
// the battle, the world), the hover kind, the battle camera's right-drag
// turn, and the cursor that the mouse mode and what lies under the mouse
// choose.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/MouseModes.h"
#include "shell/ShellShared.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/WindowUtils.h"
#include "ui/battle/BattleUI.h"
#include "ui/chat/VentickSink.h"
#include "window/Cursor.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

using namespace shellshared;

namespace {

struct SModeName {
    int nMode;
    const char* pszName;
};

// Drawn by the animated-cursor step, by name.
constexpr SModeName kAnimatedCursors[] = {
    {35, "NightAttack"},
    {37, "mine"},
    {38, "Tree"},
};

// Shown through the cursor cache; the first record of a mode wins.
constexpr SModeName kCursorFiles[] = {
    {1, "Data2/Cursor/Normal.ani"},      {3, "Data2/Cursor/Attack.ani"},
    {4, "Data2/Cursor/MagicAttack.ani"}, {5, "Data2/Cursor/Friend.ani"},
    {6, "Data2/Cursor/Invite.ani"},      {7, "Data2/Cursor/Invite.ani"},
    {8, "Data2/Cursor/Faction.ani"},     {9, "Data2/Cursor/Faction.ani"},
    {10, "Data2/Cursor/Faction.ani"},    {11, "Data2/Cursor/Faction.ani"},
    {12, "Data2/Cursor/trade.ani"},      {13, "Data2/Cursor/Normal.ani"},
    {14, "Data2/Cursor/Marriage.ani"},   {15, "Data2/Cursor/delete.ani"},
    {16, "Data2/Cursor/Descyr.ani"},     {17, "Data2/Cursor/Flower.ani"},
    {18, "Data2/Cursor/catch.ani"},      {19, "Data2/Cursor/Safeguard.ani"},
    {20, "Data2/Cursor/Forbid.ani"},     {21, "Data2/Cursor/Button.cur"},
    {22, "Data2/Cursor/EatExpball.ani"}, {23, "Data2/Cursor/PetExpBall.ani"},
    {24, "Data2/Cursor/Teach.ani"},      {25, "Data2/Cursor/GetFurniture.ani"},
    {26, "Data2/Cursor/PK.ani"},         {27, "Data2/Cursor/GiveItem.ani"},
    {28, "Data2/Cursor/coach.ani"},      {29, "Data2/Cursor/coach.ani"},
    {30, "Data2/Cursor/Family.ani"},     {31, "Data2/Cursor/Family.ani"},
    {32, "Data2/Cursor/Family.ani"},     {33, "Data2/Cursor/Teach.ani"},
    {34, "Data2/Cursor/Teach.ani"},      {36, "Data2/Cursor/Flower.ani"},
    {39, "Data2/Cursor/pickup.ani"},     {41, "Data2/Cursor/Button.ani"},
    {40, "Data2/Cursor/Fix.ani"},        {42, "Data2/Cursor/Npc.ani"},
    {43, "Data2/Cursor/Booth.ani"},      {44, "Data2/Cursor/Hold.ani"},
    {45, "Data2/Cursor/Flower.ani"},     {46, "Data2/Cursor/Normal.ani"},
};

const char* FindMode(const SModeName* pBegin, const SModeName* pEnd, int nMode) {
    for (const SModeName* p = pBegin; p != pEnd; ++p)
        if (p->nMode == nMode)
            return p->pszName;
    return nullptr;
}

constexpr DWORD STATUS_BUSY = 0x20;
constexpr DWORD STATUS_PLACING = 0x400;
constexpr int FOCUS_ROLE_HOVER = 8;
constexpr int MSGBOX_AUTORUN_STOP = 39;
constexpr std::uint32_t TEXT_AUTORUN_STOP = 150031;
constexpr DWORD CAMERA_TURN_AFTER_MS = 200;
constexpr float CAMERA_PITCH_STEP = 0.03f;
constexpr float CAMERA_YAW_PER_PIXEL = 0.01f;
constexpr int FOCUS_ROLE_PRESS = 0;
constexpr int FOCUS_ROLE_ANY = 4;
constexpr int FOCUS_ROLE_PLAYER = 32;
constexpr std::uint32_t TEXT_COACH_REFUSED = 251180;
constexpr std::uint32_t TEXT_VIEWING_PLAYER = 250376;

bool IsOtherPlayer(const CPlayer* pRole) {
    return pRole != nullptr && IsPlayerId(pRole->GetID()) && pRole->GetID() != ID_COMPANION &&
           pRole->GetID() != g_objHero.GetID();
}

// The cursor file the item type's record names for its special use, or "".
std::string SpecialUseCursorOf(OBJID idItem) {
    const CItem* pItem = idItem != 0 ? g_objHero.FindItem(idItem) : nullptr;
    if (pItem == nullptr)
        return {};
    const CRoleRecord* pType =
        RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_TYPE_INFO, pItem->GetType());
    return pType != nullptr ? pType->Text(ItemTypeLayout::CURSOR, ItemTypeLayout::CURSOR_SIZE)
                            : std::string();
}

bool MouseBattleShown() {
    CBattle* pBattle = QueryDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive() && !g_objHero.IsEnteringBattle();
}

} // namespace

const char* CursorFileOfMode(int nMode) {
    return FindMode(std::begin(kCursorFiles), std::end(kCursorFiles), nMode);
}

const char* AnimatedCursorOfMode(int nMode) {
    return FindMode(std::begin(kAnimatedCursors), std::end(kAnimatedCursors), nMode);
}

int HoverKindOf(CPlayer* pRole, bool bHeroUnderMouse) {
    if (pRole == nullptr)
        return bHeroUnderMouse ? HOVER_HERO : HOVER_NOTHING;
    const OBJID id = pRole->GetID();
    if (!IsPlayerId(id))
        return HOVER_NPC;
    if (PlayerWorld().IsTeamMember(id))
        return HOVER_TEAM_MEMBER;
    if (pRole->TestStatus(STATUS_TEAM_LEADER, 0))
        return HOVER_TEAM_OPEN_PLAYER;
    return HOVER_PLAYER;
}

void CameraTurnOf(int dx, int dy, float* pPitch, float* pYaw) {
    *pPitch = 0.0f;
    *pYaw = 0.0f;
    if (std::abs(dy) > std::abs(dx))
        *pPitch = dy > 0 ? -CAMERA_PITCH_STEP : CAMERA_PITCH_STEP;
    else if (dx != 0)
        *pYaw = (dx > 0 ? CAMERA_YAW_PER_PIXEL : -CAMERA_YAW_PER_PIXEL) *
                static_cast<float>(std::abs(dx));
}

int COrlentDlg::SetMouseMode(int nMode, int nLeaveOld, const char* pszName) {
    if (nMode != m_nMouseMode && nLeaveOld != 0)
        LeaveMouseMode();
    m_nMouseMode = nMode;
    m_bCursorOverView = true;
    ApplyCursor(pszName);
    return 1;
}

void COrlentDlg::LeaveMouseMode() {
    switch (m_nMouseMode) {
    case MOUSE_MODE_EAT_ITEM:
    case MOUSE_MODE_FEED_ITEM:
        m_dlgGameInterface.m_CDlgHeroBag.ItemGrid().RemovePutInItem(
            static_cast<int>(g_objHero.GetCursorItem()));
        g_objHero.SetCursorItem(0);
        break;
    case MOUSE_MODE_ITEM_CURSOR:
        g_objHero.SetSpecialUseMode(0);
        g_objHero.SetSpecialUseItem(0);
        m_strNamedCursor.clear();
        break;
    case MOUSE_MODE_NAMED_CURSOR:
        m_strNamedCursor.clear();
        break;
    case MOUSE_MODE_PLACE:
        // Placing given up before the preview was put down: it leaves the
        // mouse instead of following it on in the normal mode.
        if (!g_objHero.IsPreviewFixed())
            g_objHero.ClearPlacementPreview();
        break;
    default:
        break;
    }
}

int COrlentDlg::OnSetCursor(HWND hWnd, unsigned /*nHitTest*/, unsigned nMessage) {
    m_bLeftDownCursor = nMessage == WM_LBUTTONDOWN;
    m_bCursorOverView = hWnd != nullptr && hWnd == m_hWnd;
    m_hCursorWnd = hWnd;
    if (hWnd != nullptr && hWnd == m_titleBar.GetSafeHwnd()) {
        // The bar is no part of the game screen: the plain cursor there.
        SetSoftCursor(nullptr);
        ::SetCursor(m_cursorCache.GetCursorAt(0));
        return 1;
    }
    return ApplyCursor(nullptr);
}

bool COrlentDlg::CursorTargetFits(int nMode) const {
    CPlayer* pFocus = PickTargetUnderPointer(g_objPlayerSet.GetFocusRole(FOCUS_ROLE_HOVER));
    const int k = m_nHoverKind;
    switch (nMode) {
    case 4:
        return MouseBattleShown() || k == HOVER_HERO || k == HOVER_PLAYER ||
               k == HOVER_TEAM_OPEN_PLAYER || k == HOVER_TEAM_MEMBER;
    case 6:
        return pFocus != nullptr && pFocus->TestStatus(STATUS_TEAM_LEADER, 0);
    case 7:
        return k == HOVER_PLAYER;
    case 12:
        return k == HOVER_PLAYER || k == HOVER_TEAM_OPEN_PLAYER || k == HOVER_TEAM_MEMBER;
    case 26:
        return (k == HOVER_PLAYER || k == HOVER_TEAM_OPEN_PLAYER || k == HOVER_TEAM_MEMBER) &&
               !(pFocus != nullptr && pFocus->TestStatus(STATUS_PLACING, 0));
    default:
        return true;
    }
}

int COrlentDlg::ApplyCursor(const char* pszName) {
    SetSoftCursor(nullptr);
    if (const CYvGameCursor* pGui = GetGuiMgr()->GetGameCursor();
        pGui != nullptr && pGui->IsCursorShow())
        return 1;
    if (!CursorTargetFits(m_nMouseMode)) {
        SetCursorByMode(MOUSE_MODE_FORBID, nullptr);
        return 1;
    }
    if (m_nMouseMode != MOUSE_MODE_NORMAL && SetCursorByMode(m_nMouseMode, pszName))
        return 1;
    const SCursorOver& over = m_cursorOver;
    int nMode = MOUSE_MODE_NORMAL;
    const char* pszNamed = nullptr;
    if (m_dragMgr.IsDragging())
        nMode = 39;
    else if (m_bSellMode)
        nMode = 40;
    else if (over.bKind13)
        nMode = 3;
    else if (over.bToolKind1)
        nMode = 37;
    else if (over.bToolKind2)
        nMode = 38;
    else if (over.bTalk)
        nMode = 42;
    else if (over.bKind14Or111)
        nMode = 43;
    else if (over.bMapItem)
        nMode = 39;
    else if (m_bWalkHoldReady)
        nMode = 44;
    else if (over.bChatLink)
        nMode = 41;
    else if (over.bOwnCursor) {
        nMode = MOUSE_MODE_NAMED_CURSOR;
        pszNamed = m_strNamedCursor.c_str();
    }
    SetCursorByMode(nMode, pszNamed);
    return 1;
}

int COrlentDlg::SetCursorByMode(int nMode, const char* pszName) {
    if (const char* pszAnimated = AnimatedCursorOfMode(nMode)) {
        // The frame draws this one itself, at the cursor.
        ::SetCursor(nullptr);
        SetSoftCursor(pszAnimated);
        return 1;
    }
    const char* pszFile = CursorFileOfMode(nMode);
    if (pszFile == nullptr)
        return 0;
    std::string file = pszFile;
    if (nMode == MOUSE_MODE_ITEM_CURSOR) {
        // The special-use item's own cursor file: named by the caller, or
        // the one its item type names.
        m_strNamedCursor = pszName != nullptr ? std::string(pszName)
                                              : SpecialUseCursorOf(g_objHero.GetSpecialUseItem());
        file = m_strNamedCursor;
    } else if (nMode == MOUSE_MODE_NAMED_CURSOR) {
        if (pszName != nullptr && pszName != m_strNamedCursor.c_str())
            m_strNamedCursor = pszName;
        file = m_strNamedCursor;
    }
    ::SetCursor(m_cursorCache.GetCursor(file.c_str()));
    return 1;
}

void COrlentDlg::OnMouseMove(unsigned /*nFlags*/, POINT pt) {
    if (m_bRightHeld && MouseBattleShown() &&
        timeGetTime() - m_dwRightDownTick >= CAMERA_TURN_AFTER_MS && m_bCameraTurn) {
        float fPitch = 0.0f;
        float fYaw = 0.0f;
        CameraTurnOf(pt.x - m_ptLastMouse.x, pt.y - m_ptLastMouse.y, &fPitch, &fYaw);
        ++m_nCameraTurns;
        if (ITessary* pField = QueryDefaultBattle()->GetBattleMap())
            pField->RotateCamera(fPitch, fYaw, 0.0f);
    }
    m_ptLastMouse = pt;
    // The map keeps the pointer: the roles' drawing tests their bodies
    // against it, which is how a role comes under the mouse.
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->SetMousePos(pt.x, pt.y);
    g_objChatMsgList.SetCursorPoint(pt.x, pt.y);
    m_cellTrigger.Fire(CELL_TRIGGER_HOVER, pt);
    IYvGuiMgr* pGui = GetGuiMgr();
    if (CYvGameCursor* pGameCursor = pGui->GetGameCursor();
        pGameCursor != nullptr && pGui->QueryCursor("Normal") != 0)
        pGameCursor->SetCursor(nullptr);
    SetMousePick(pt.x, pt.y, 0);
    if (MouseBattleShown()) {
        CBattleUI::Instance().HandleMouse(BATTLEMOUSE_MOVE, pt);
        return;
    }
    CPlayer* pRole = PickTargetUnderPointer(g_objPlayerSet.GetFocusRole(FOCUS_ROLE_HOVER));
    m_nHoverKind = HoverKindOf(pRole, pRole == nullptr && g_objHero.IsMouseFocus(0));
}

CPlayer* COrlentDlg::PickTargetUnderPointer(CPlayer* pFocus) const {
    // A pick of a player aims at the player under the pointer, whatever
    // stands over it (a companion, an NPC): the cursor and the click agree
    // with what the player sees there. A companion over no player is no
    // target either: the kind must not stay as the pointer found it before.
    const bool bPicksPlayer = IsPlayerPickMode(m_nMouseMode);
    const bool bCompanion = pFocus != nullptr && pFocus->GetID() == ID_COMPANION;
    if (!bPicksPlayer && !bCompanion)
        return pFocus;
    if (CPlayer* pPlayer = g_objPlayerSet.GetFocusPlayer())
        return pPlayer;
    return bCompanion ? nullptr : pFocus;
}

CPlayer* COrlentDlg::GetRoleUnderPointer() {
    return g_objPlayerSet.GetFocusRole(FOCUS_ROLE_HOVER);
}

HWND COrlentDlg::WindowUnderCursor(POINT pt) {
    if (const CYvDialog* pDlg = TopDialogAt(pt))
        return pDlg->GetSafeHwnd();
    return m_hWnd;
}

void COrlentDlg::SendSetCursor(UINT nMouseMsg, POINT pt) {
    // What the system sends before each mouse message: the window under the
    // cursor (one of the game's windows, or this dialog's own view), the
    // hit-test code and the mouse message.
    constexpr unsigned HTCLIENT = 1;
    SendMessageA(m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(WindowUnderCursor(pt)),
                 MAKELPARAM(HTCLIENT, static_cast<std::uint16_t>(nMouseMsg)));
}

void COrlentDlg::OnLButtonDown(unsigned nFlags, POINT pt) {
    SetMousePick(pt.x, pt.y, 1);
    if (m_dlgMsgBox.IsShowingKind(MSGBOX_AUTORUN_STOP))
        return;
    // The chat icons stand right of the tab bar's button, outside the bar:
    // a press on one is theirs.
    if (VentickSink().OpenFirstIcon(pt) != 0)
        return;
    if (m_dragMgr.IsDragging()) {
        const int nSource = m_dragMgr.GetTargetId();
        if (nSource == 31 || nSource == 29 || nSource == 47 || nSource == 48)
            DropOnTarget(DROP_END_DRAG);
    }
    if (IsRewardStageActive()) {
        m_bLeftHeld = true;
        return;
    }
    if (MouseBattleShown()) {
        CBattleUI::Instance().HandleMouse(BATTLEMOUSE_LEFT_DOWN, pt);
        return;
    }
    // A speaker's name under the cursor goes to the chat input's target
    // instead.
    if (const char* pszName = g_objChatMsgList.GetHoveredName(); *pszName != '\0') {
        m_dlgGameInterface.m_CDlgChatInput.SetTargetText(pszName);
        return;
    }
    if (g_objHero.TestStatus(STATUS_BUSY, 0) && !g_objHero.TestStatus(STATUS_PLACING, 0))
        return;
    if (g_objHero.TestStatus(STATUS_NO_TRADE, 0)) {
        if (m_nMouseMode == 26 || m_nMouseMode == 12 || m_nMouseMode == 7 || m_nMouseMode == 6)
            ResetMouseMode();
        return;
    }
    if (GameStateMachine().GetGameState() == GAMESTATE_ENTERING_MAP)
        return;
    if (g_objHero.TestStatus(STATUS_PLACING, 0)) {
        OnPlacingPress(pt);
        return;
    }
    if (CAutoRun* pRun = g_objHero.GetAutoRun(); pRun != nullptr && pRun->IsRunning()) {
        // A press during an auto-run only stops it, and asks why.
        SMsgBoxParam param;
        param.nKind = MSGBOX_AUTORUN_STOP;
        param.pszText = GameDataSetQuery()->GetStr(TEXT_AUTORUN_STOP);
        m_dlgMsgBox.ShowMsgBox(param);
        pRun->Stop();
        m_effectSet.RemoveEffect("autoseek");
        m_effectSet.RemoveEffect("arrivetermini");
        return;
    }
    if (m_nMouseMode == MOUSE_MODE_VIEW_LOOK && ViewPlayerUnderMouse())
        return;
    ++m_nWorldPresses;
    OnWorldLButtonDown(nFlags, pt);
    m_cellTrigger.Fire(CELL_TRIGGER_CLICK, pt);
}

void COrlentDlg::OnPlacingPress(POINT pt) {
    CPlayer* pRole = g_objPlayerSet.GetFocusRole(FOCUS_ROLE_PRESS);
    if (IsOtherPlayer(pRole)) {
        // The same team requests a click on a player makes in these modes.
        if (m_nMouseMode == MOUSE_MODE_TEAM_APPLY) {
            g_objHero.ApplyToJoinTeam(pRole->GetID());
            return;
        }
        if (m_nMouseMode == MOUSE_MODE_TEAM_INVITE) {
            g_objHero.InviteToTeam(pRole->GetID());
            return;
        }
        // The hero places something: it cannot coach now.
        if (m_nMouseMode == MOUSE_MODE_COACH_INVITE)
            g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_COACH_REFUSED),
                                    CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
    }
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return;
    POINT cell{};
    pMap->ScreenToCell(pt.x, pt.y, &cell.x, &cell.y);
    g_objHero.Walk(cell.x, cell.y);
}

bool COrlentDlg::ViewPlayerUnderMouse() {
    if (g_objPlayerSet.GetFocusRole(FOCUS_ROLE_ANY) != nullptr || g_objHero.IsMouseFocus(0))
        return false;
    CPlayer* pPlayer = g_objPlayerSet.GetFocusRole(FOCUS_ROLE_PLAYER);
    if (pPlayer == nullptr)
        return false;
    SetMouseMode(MOUSE_MODE_AFTER_ACTION, 1, nullptr);
    ViewPlayer(*pPlayer);
    return true;
}

void COrlentDlg::ViewPlayer(CPlayer& player) {
    g_objHero.GetDummy(0).CopyPlayerLook(&player);
    m_idEquipViewPlayer = player.GetID();
    m_dlgEquipView.ShowDialog(true);
    m_dlgGameInterface.m_CDlgEquipView.ShowTargetPlayer();
    // A line-up edited for another player does not carry over to this one.
    m_dlgGameInterface.m_CDlgPhantlingHost.ClearEditLineup();
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, GameDataSetQuery()->GetStr(TEXT_VIEWING_PLAYER),
                             player.GetName());
}

void COrlentDlg::OnWorldLButtonDown(unsigned nFlags, POINT pt) {
    OnWorldClick(nFlags, pt);
    RegionEditorClick(pt);
}
