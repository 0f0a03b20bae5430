// The left click on the game view outside every window and outside battle:
// a mouse-mode action on a player, an action on an NPC or stall by its kind,
// dropping a dragged bag item, or walking, jumping or turning the hero.
#include "shell/WorldClick.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/RoleSex.h"
#include "feature/Shop.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgBoothRent.h"
#include "network/msg/MsgCoach.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgTeam.h"
#include "role/Command.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"
#include "role/Player.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "shell/MainDlg.h"
#include "sound/Sound.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTypes.h"
#include "ui/main/DlgGameInterface.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include <string>

namespace {

constexpr std::uint32_t TEXT_KIND10_CLICKED = 10352;
constexpr std::uint32_t TEXT_KIND22_CLICKED = 10354;
constexpr std::uint32_t TEXT_STALL_SHOWN = 10398;
constexpr std::uint32_t TEXT_FLOWER_SENT = 200521;
constexpr std::uint32_t TEXT_FLOWER_REFUSED = 200533;
constexpr std::uint32_t TEXT_LOOK_VIEWED = 250376;
constexpr std::uint32_t TEXT_PK_CHALLENGE = 251225;
constexpr std::uint32_t TEXT_COACH_OTHER_LEGION = 251185;
constexpr std::uint32_t TEXT_COACH_DEAD = 251183;
constexpr std::uint32_t TEXT_TEAM_REQUEST_REFUSED = 251297;
constexpr std::uint32_t TEXT_GATHER_ASK_TWO = 190011;
constexpr std::uint32_t TEXT_GATHER_ASK_ONE = 190012;
constexpr std::uint32_t TEXT_GATHER_NOBODY = 251312;
constexpr int MSGBOX_GATHER_TWO = 4000;
constexpr int MSGBOX_GATHER_ONE = 230;
constexpr int MSGBOX_APPROACH = 13;
constexpr int ROLEKIND_STALL = 14;
// The role view's variable that turns a role to a direction.
constexpr int ROLEVIEW_VAR_TURN = 21;
// The players' kinds and the gathering object's, which ClickPlayer takes.
bool IsPlayerKind(int nKind) {
    return nKind == 11 || nKind == 12 || nKind == 13 || nKind == 204;
}

const char* Text(std::uint32_t id) {
    return GameDataSetQuery()->GetStr(id);
}

bool AsksBeforeDrop(const CItem& item) {
    return item.IsPrecious() || (GetItemTypeRestrict(item.GetType()) & ITEMRESTRICT_ASK_DROP) != 0;
}

POINT ClickCell(POINT pt) {
    POINT cell{};
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->ScreenToCell(pt.x, pt.y, &cell.x, &cell.y);
    return cell;
}

// The item goes down near the screen point; a drop that did not go out has
// the bag refreshed at once, so the item shows back in its place.
void SendDrop(const CItem& item, POINT pt) {
    if (!g_objHero.DropItem(item.GetID(), pt.x, pt.y))
        SendMainDlgCmd(UICMD_ITEMS_CHANGED, 0);
}

void SendBoothRent(int nAction, std::uint32_t id) {
    CMsgBoothRent msg;
    if (msg.Create(id, nAction, 0, 0))
        msg.Send();
}

// The place in front of a role, two cells along its direction, is free of
// stalls (the same place the hero's approach walks to).
bool CanApproach(const CPlayer& role) {
    const int nDir = role.GetDir() & 7;
    const int x = role.m_Info.GetCellX() + 2 * ROLE_DIR_DX[nDir];
    const int y = role.m_Info.GetCellY() + 2 * ROLE_DIR_DY[nDir];
    return g_objPlayerSet.GetPlayerAtCell(x, y, ROLEKIND_STALL) == nullptr &&
           g_objPlayerSet.GetPlayerAtCell(x, y, ROLEKIND_RENTED_STALL) == nullptr;
}

// A player without life left (its maximum known) takes no coach.
bool IsDeadOrGhost(CPlayer& player) {
    return player.GetMaxLifeRaw() > 0 && player.GetLife() <= 0;
}

std::string GatherName(const CRoleRecord& record) {
    return record.Text(GatherLayout::NAME, GatherLayout::NAME_SIZE);
}

} // namespace

void TurnShopNpcToHero(std::uint32_t idRole) {
    CPlayer* pNpc = g_objPlayerSet.GetPlayer(idRole, 0);
    IGamemap* pMap = QueryDefaultGamemap();
    IRoleView* pView = pNpc != nullptr ? pNpc->GetView() : nullptr;
    if (pMap == nullptr || pView == nullptr)
        return;
    POINT from{};
    POINT to{};
    pNpc->GetCellPos(&from);
    g_objHero.GetCellPos(&to);
    pView->SetVariable(ROLEVIEW_VAR_TURN, pMap->GetDirection(from.x, from.y, to.x, to.y));
}

const CRoleRecord* GatherRecordOf(CPlayer& object) {
    return RoleDataExQuery()->GetRecord(ROLETABLE_GATHER,
                                        static_cast<std::uint32_t>(object.GetLookValue()));
}

bool CanGather(const CPhantling& phantling, CPlayer& object, const CRoleRecord& record) {
    const CRoleRecord* pSuit = RoleDataExQuery()->GetRecord(
        ROLETABLE_GATHER_SUIT,
        RoleKey(static_cast<std::uint32_t>(object.GetLookValue()), phantling.m_idType));
    return pSuit != nullptr && pSuit->U32(GatherLayout::SUITS) != 0 &&
           phantling.GetScore() / 100 >= record.U32(GatherLayout::REQ_LEVEL);
}

bool IsPhantlingOut(const CPhantling& phantling) {
    return phantling.m_nState == 10 || phantling.m_nState == 21 || phantling.m_nState == 22;
}

bool COrlentDlg::ClickGatherObject(CPlayer& object) {
    const CRoleRecord* pRecord = GatherRecordOf(object);
    if (pRecord == nullptr)
        return false;
    const int nAmount = g_objHero.GetPhantlingAmount();
    for (int i = 0; i < nAmount; ++i) {
        const CPhantling* p = g_objHero.GetPhantlingByIndex(i);
        if (p != nullptr && IsPhantlingOut(*p) && CanGather(*p, object, *pRecord)) {
            StartGather(object, *p);
            return true;
        }
    }
    // None out: offer the two strongest that could go.
    const CPhantling* pBest = nullptr;
    const CPhantling* pSecond = nullptr;
    for (int i = 0; i < nAmount; ++i) {
        const CPhantling* p = g_objHero.GetPhantlingByIndex(i);
        if (p == nullptr || !CanGather(*p, object, *pRecord))
            continue;
        if (pBest == nullptr || p->GetScore() > pBest->GetScore()) {
            pSecond = pBest;
            pBest = p;
        } else if (pSecond == nullptr || p->GetScore() > pSecond->GetScore()) {
            pSecond = p;
        }
    }
    const std::string name = GatherName(*pRecord);
    char szText[512];
    SMsgBoxParam param;
    param.pszText = szText;
    if (pBest != nullptr && pSecond != nullptr) {
        SafeFormat(szText, Text(TEXT_GATHER_ASK_TWO), pBest->GetScore() / 100, pBest->GetName(),
                   pSecond->GetScore() / 100, pSecond->GetName(), name);
        param.nKind = MSGBOX_GATHER_TWO;
        param.nParam1 = static_cast<int>(pBest->GetID());
        param.nParam2 = static_cast<int>(pSecond->GetID());
        m_dlgMsgBox.ShowMsgBox(param);
    } else if (pBest != nullptr) {
        SafeFormat(szText, Text(TEXT_GATHER_ASK_ONE), pBest->GetScore() / 100, pBest->GetName(),
                   name);
        param.nKind = MSGBOX_GATHER_ONE;
        param.nParam1 = static_cast<int>(pBest->GetID());
        m_dlgMsgBox.ShowMsgBox(param);
    } else {
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, Text(TEXT_GATHER_NOBODY), name);
    }
    return true;
}

void COrlentDlg::StartGather(CPlayer& object, const CPhantling& phantling) {
    // The hero's attendant work asks the server once the hero stands near
    // enough (its work step walks there first), and shows the answer.
    g_objHero.StartAttendWork(object.GetID(), static_cast<int>(phantling.GetID()));
}

bool COrlentDlg::IsTalkWindowShown() const {
    return m_dlgNpcTalk.IsWindowVisible() || m_dlgGameInterface.m_CDlgTextPrompt.IsWindowVisible();
}

void COrlentDlg::OnWorldClick(unsigned nFlags, POINT pt) {
    CPlayer* pRole = g_objPlayerSet.GetFocusRole(4);
    // A pick of a player takes the player under the pointer, as the cursor
    // said.
    if (IsPlayerPickMode(m_nMouseMode))
        pRole = PickTargetUnderPointer(pRole);
    if (pRole != nullptr && IsPlayerKind(pRole->GetRoleKind())) {
        ClickPlayer(nFlags, pt, pRole);
        return;
    }
    if (m_nMouseMode == MOUSE_MODE_NPC_EVENT10 && pRole != nullptr && pRole->GetRoleKind() == 25) {
        g_objHero.UseKeptItemOnRole(pRole->GetID());
        SetMouseMode(MOUSE_MODE_AFTER_ACTION);
        return;
    }
    ClickWorld(nFlags, pt, pRole);
}

void COrlentDlg::ClickPlayer(unsigned nFlags, POINT pt, CPlayer* pRole) {
    if (pRole == nullptr)
        return;
    const int nMode = m_nMouseMode;
    // Only a team's leader (or a hero alone) acts on players, except in the
    // friend, trade, look and relation picks.
    const bool bAnyMember = nMode == 5 || nMode == 12 || nMode == 16 || nMode == 33 || nMode == 34;
    if (!bAnyMember && g_objHero.IsTeamFollower())
        return;
    const OBJID id = pRole->GetID();
    const bool bHero = id == g_objHero.GetID();
    switch (nMode) {
    case MOUSE_MODE_NORMAL:
    case 3:
        if (bHero)
            break;
        if (pRole->GetRoleKind() == ROLEKIND_GATHER_OBJECT && ClickGatherObject(*pRole))
            return;
        if ((nFlags & MK_SHIFT_FLAG) != 0 && (IsPlayerId(id) || id == ID_COMPANION)) {
            // The player becomes the receiver of the next private line.
            m_dlgGameInterface.m_CDlgChatInput.SetTargetRole(pRole);
            POINT cell{};
            pRole->GetCellPos(&cell);
            g_objHero.TurnTo(cell.x, cell.y);
        } else if (!m_dragMgr.IsDragging()) {
            PickUpItemUnderCursor();
        }
        return;
    case MOUSE_MODE_TEAM_APPLY:
        if (!bHero)
            g_objHero.ApplyToJoinTeam(id);
        break;
    case MOUSE_MODE_TEAM_INVITE:
        g_objHero.InviteToTeam(id);
        break;
    case MOUSE_MODE_TRADE:
        if (m_nHoverKind == HOVER_PLAYER || m_nHoverKind == HOVER_TEAM_OPEN_PLAYER ||
            m_nHoverKind == HOVER_TEAM_MEMBER) {
            g_objHero.RequestTrade(id);
            if (CMyYvButton* pButton = m_dlgGameInterface.GetToolbarButton(TOOLBAR_TRADE))
                pButton->SetChecked(false);
        }
        break;
    case MOUSE_MODE_COURT:
        g_objHero.Court(pRole);
        break;
    case MOUSE_MODE_VIEW_LOOK:
        if (!bHero)
            ViewPlayer(*pRole);
        break;
    case MOUSE_MODE_FLOWER:
        if (bHero) {
            PostMainDlgCmd(UICMD_STATUS_HINT, 0);
        } else if (pRole->GetSex() == SEX_FEMALE) {
            g_objHero.SendFlower(static_cast<unsigned>(id));
            g_objHero.ClearFlowerCounts();
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT, Text(TEXT_FLOWER_SENT), pRole->GetName());
            g_objHero.AddEffect("flower1");
            g_objHero.AddEffect("flower3");
            PlaySound("sound/flower1.wav", 0, 100, 0);
        } else {
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT, Text(TEXT_FLOWER_REFUSED),
                                     pRole->GetName());
            PostMainDlgCmd(UICMD_STATUS_HINT, 0);
        }
        break;
    case 24:
        return;
    case MOUSE_MODE_PK_TARGET:
        PickPkTarget(pRole);
        return;
    case MOUSE_MODE_COACH_INVITE:
    case MOUSE_MODE_COACH_REQUEST:
        // The coach search's marks go whatever the click finds.
        StatusIconBar().ResetCoachMarks();
        if (!bHero)
            AskCoach(*pRole, nMode == MOUSE_MODE_COACH_INVITE);
        break;
    case MOUSE_MODE_TEAM_REQUEST:
        if (pRole->GetSex() != SEX_FEMALE) {
            g_objChatMsgList.AddMsg(Text(TEXT_TEAM_REQUEST_REFUSED), CHAT_CHANNEL_HINT_SECOND);
            return;
        }
        if (CMsgTeam msg; msg.Create(id, TEAMACT_PLAYER_REQUEST))
            msg.Send();
        break;
    case MOUSE_MODE_ITEM_CURSOR:
        if (g_objHero.GetSpecialUseMode() != SPECIAL_USE_ON_PLAYER)
            break;
        if (bHero) {
            PostMainDlgCmd(UICMD_DRAG_SET_DATA, 0);
        } else if (pRole->GetSex() == SEX_FEMALE) {
            CMsgItem msg;
            if (msg.Create(g_objHero.GetSpecialUseItem(), SPECIAL_USE_ON_PLAYER, id, 0u,
                           ITEMACT_USE))
                msg.Send();
            SetMouseMode(MOUSE_MODE_NORMAL);
        } else {
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT, Text(TEXT_FLOWER_REFUSED),
                                     pRole->GetName());
            PostMainDlgCmd(UICMD_DRAG_SET_DATA, 0);
        }
        break;
    case MOUSE_MODE_FRIEND_PICK:
        m_dlgGameInterface.m_CDlgFriend.OnClickAddFriend(id, true);
        break;
    case 33:
        m_dlgGameInterface.m_CDlgRelationList.OnClickApplyAsStudent(id);
        break;
    case 34:
        m_dlgGameInterface.m_CDlgRelationList.OnClickInviteStudent(id);
        break;
    case 8:
        m_dlgGameInterface.m_CDlgCorpsBase.OnClickApplyJoin(id);
        break;
    case 9:
        m_dlgGameInterface.m_CDlgCorpsBase.OnClickInvite(id);
        break;
    case 10:
        m_dlgGameInterface.m_CDlgCorpsDiplomacy.OnClickAlly(id);
        break;
    case 11:
        m_dlgGameInterface.m_CDlgCorpsDiplomacy.OnClickEnemy(id);
        break;
    case MOUSE_MODE_FAMILY_APPLY:
        m_dlgGameInterface.m_CDlgFamily.OnClickApplyJoin(id);
        break;
    case MOUSE_MODE_FAMILY_INVITE:
        m_dlgGameInterface.m_CDlgFamily.OnClickInvite(id);
        break;
    case MOUSE_MODE_FAMILY_ALLY:
        m_dlgGameInterface.m_CDlgFamilyRelation.OnClickPlayer(id);
        break;
    default:
        break;
    }
    (void)pt;
    SetMouseMode(MOUSE_MODE_AFTER_ACTION);
}

void COrlentDlg::PickPkTarget(CPlayer* pRole) {
    if (pRole == nullptr || pRole->TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return;
    if (m_nHoverKind != HOVER_PLAYER && m_nHoverKind != HOVER_TEAM_OPEN_PLAYER &&
        m_nHoverKind != HOVER_TEAM_MEMBER)
        return;
    CHeroBattle& battle = g_objHero.GetHeroBattle();
    // A player already fighting is watched instead, unless it is a ghost.
    if (pRole->TestStatus(ROLESTATUS_IN_BATTLE, 0) && !IsDeadOrGhost(*pRole) &&
        battle.Watch(pRole)) {
        m_bBattleTarget = false;
        m_nMouseMode = MOUSE_MODE_AFTER_ACTION;
        return;
    }
    const int nSubMode = battle.GetChallengeMode();
    if (nSubMode < 3 || nSubMode > 6)
        return;
    if (nSubMode == 5 || nSubMode == 6)
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, Text(TEXT_PK_CHALLENGE), pRole->GetName());
    battle.Challenge(nSubMode, pRole);
    m_bBattleTarget = false;
    SetMouseMode(MOUSE_MODE_AFTER_ACTION);
    if (CMyYvButton* pButton = m_dlgGameInterface.GetToolbarButton(TOOLBAR_ATTACK))
        pButton->SetChecked(false);
}

void COrlentDlg::AskCoach(CPlayer& player, bool bInvite) {
    if (g_objHero.TestStatus(ROLESTATUS_BIT5, 0) ||
        g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return;
    if (IsDeadOrGhost(player)) {
        // Only the request says why; an invitation just does not go.
        if (!bInvite)
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, Text(TEXT_COACH_DEAD), player.GetName());
        return;
    }
    const bool bFarAbove = g_objHero.GetLevel() >= player.GetLevel() + COACH_LEVEL_GAP;
    if (bInvite) {
        CGuide* pGuide = g_objHero.GetGuide();
        if (pGuide == nullptr || pGuide->GetValue() < COACH_GUIDE_COUNT || !bFarAbove)
            return;
        if (CMsgCoach msg; msg.Create(COACHACT_INVITE, player.GetID(), 0u))
            msg.Send();
        return;
    }
    if (player.GetSyndicateId() != g_objHero.GetSyndicateId()) {
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, Text(TEXT_COACH_OTHER_LEGION),
                                 player.GetName());
        return;
    }
    // A coach takes pupils only from the second level band on, with the
    // guide's coach value earned.
    CGuide* pGuide = g_objHero.GetGuide();
    if (pGuide == nullptr || pGuide->m_dwCoachValue == 0 || g_objHero.GetLevelStage() == 0 ||
        !bFarAbove)
        return;
    if (CMsgCoach msg; msg.Create(COACHACT_REQUEST, player.GetID(), 0u))
        msg.Send();
}

void COrlentDlg::ClickWorld(unsigned nFlags, POINT pt, CPlayer* pRole) {
    if (g_objHero.IsTeamFollower()) {
        // A follower walks with the team: it may only talk to NPCs and drop
        // a dragged item.
        if (pRole != nullptr && !m_dragMgr.IsDragging()) {
            const int nKind = pRole->GetRoleKind();
            if (nKind == 1 || nKind == 4 || nKind == 31)
                ClickRoleByKind(nFlags, pRole);
        }
        const int nContent = m_dragMgr.GetDragContentKind();
        if (m_dragMgr.IsDragging() &&
            (nContent == DRAG_CONTENT_BAG || nContent == DRAG_CONTENT_BAG2))
            DropDraggedItem(pt.x, pt.y);
        return;
    }
    if (m_nMouseMode == 6)
        return;
    const POINT cell = ClickCell(pt);
    if (m_nMouseMode == MOUSE_MODE_PLACE) {
        IGamemap* pMap = QueryDefaultGamemap();
        if (pMap != nullptr && !pMap->IsCellBlocked(cell.x, cell.y)) {
            // The preview stays where it was put; the turn panel sends it.
            g_objHero.FixPlacementPreview();
            SetMouseMode(MOUSE_MODE_AFTER_ACTION);
        }
        return;
    }
    if ((nFlags & MK_SHIFT_FLAG) != 0) {
        g_objHero.TurnTo(cell.x, cell.y);
        return;
    }
    if (m_dragMgr.IsDragging()) {
        const int nContent = m_dragMgr.GetDragContentKind();
        if (nContent == DRAG_CONTENT_BAG || nContent == DRAG_CONTENT_BAG2) {
            DropDraggedItem(pt.x, pt.y);
            return;
        }
        if (nContent == DRAG_CONTENT_SKILL) {
            // A skill dragged off its shortcut bar onto the ground is let go
            // and the bar shows its cells as they were.
            m_dragMgr.ReleaseDrag();
            m_dlgGameInterface.m_CDlgSkillShortcut.SetDragging(false);
            return;
        }
    }
    if (!m_dragMgr.IsDragging() && PickUpItemUnderCursor())
        return;
    if (pRole != nullptr && !m_dragMgr.IsDragging()) {
        if (m_nMouseMode == MOUSE_MODE_NPC_EVENT3) {
            SetMouseMode(MOUSE_MODE_AFTER_ACTION);
            CMsgNpc msg;
            if (msg.Create(NPCEVENT_MODE15, pRole->GetID(), 0u, 0))
                msg.Send();
            return;
        }
        ClickRoleByKind(nFlags, pRole);
        if (m_nMouseMode == 16)
            SetMouseMode(MOUSE_MODE_AFTER_ACTION);
        return;
    }
    // The NPC event of mode 15 also goes to a map object under the cursor.
    if (pRole == nullptr && m_nMouseMode == MOUSE_MODE_NPC_EVENT3) {
        if (IGamemap* pMap = QueryDefaultGamemap()) {
            pMap->SetMousePos(pt.x, pt.y);
            const OBJID idObject = pMap->GetFocusMapRole();
            if (idObject != 0) {
                SetMouseMode(MOUSE_MODE_AFTER_ACTION);
                CMsgNpc msg;
                if (msg.Create(NPCEVENT_MODE15, idObject, 0u, 0))
                    msg.Send();
                return;
            }
        }
    }
    // Walking: not right after a battle, and only for a team's leader or a
    // hero alone (a follower left above).
    if (timeGetTime() - m_tBattleLeave <= WALK_AFTER_BATTLE_MS && m_tBattleLeave != 0)
        return;
    // A hero walking off leaves its gathering once it stands too far from it.
    g_objHero.CheckAttendDistance();
    // A map object on the cell sends the walk on by its offset.
    POINT target = cell;
    MapCellObject object;
    if (IGamemap* pMap = QueryDefaultGamemap();
        pMap != nullptr && pMap->GetCellObject(cell.x, cell.y, &object)) {
        target.x += object.nOffsetX;
        target.y += object.nOffsetY;
    }
    if ((nFlags & MK_CONTROL_FLAG) != 0) {
        IGamemap* pMap = QueryDefaultGamemap();
        if (pMap != nullptr && (pMap->GetMapType() & MAPFLAG_NO_JUMP) != 0)
            return;
        g_objHero.JumpTo(target.x, target.y);
        return;
    }
    g_objHero.Walk(target.x, target.y);
    m_dwWalkClickTick = timeGetTime();
    m_bWalkHoldReady = false;
    m_bLeftHeld = true;
}

void COrlentDlg::ClickRoleByKind(unsigned nFlags, CPlayer* pRole) {
    const OBJID id = pRole->GetID();
    auto talk = [this, id] {
        const bool bBusy = IsTalkWindowShown();
        if (m_nMouseMode == MOUSE_MODE_NPC_ALWAYS) {
            g_objHero.ClickNpc(id, 0, 1);
            m_idCurrentNpc = id;
            SetMouseMode(MOUSE_MODE_AFTER_ACTION);
        } else if (!bBusy) {
            g_objHero.ClickNpc(id, 0, 0);
            m_idCurrentNpc = id;
        }
    };
    switch (pRole->GetRoleKind()) {
    case 1:
        if (!m_dlgGameInterface.m_CDlgShopSell.IsWindowVisible() &&
            !m_dlgGameInterface.m_CDlgDepot.IsWindowVisible()) {
            // The shop window opens the NPC's shop; purchases go to the NPC
            // whose shop stands open, and the shop turns the NPC to the hero.
            m_dlgGameInterface.OpenShop(1, static_cast<int>(id));
        }
        break;
    case 2:
    case 3:
    case 4:
    case 31:
    case 112:
    case 203:
        talk();
        break;
    case 5:
        if (!m_dlgGameInterface.m_CDlgSixChoice.IsWindowVisible())
            m_dlgGameInterface.OpenSixChoice();
        break;
    case 7:
        if (!m_dlgGameInterface.m_CDlgGemInlay.IsWindowVisible())
            m_dlgGameInterface.OpenGemInlay();
        break;
    case 10:
        if ((nFlags & MK_CONTROL_FLAG) == 0)
            g_objHero.ClickNpc(id, 0, 0);
        g_objChatMsgList.AddMsg(Text(TEXT_KIND10_CLICKED), CHAT_CHANNEL_SYSTEM);
        break;
    case ROLEKIND_STALL:
        ClickStall(id);
        break;
    case 15:
    case 27:
        if (!IsTalkWindowShown())
            g_objHero.ClickNpc(id, 0, 0);
        break;
    case 16:
        if (CanApproach(*pRole)) {
            SMsgBoxParam param;
            param.nKind = MSGBOX_APPROACH;
            param.nParam1 = static_cast<int>(id);
            m_dlgMsgBox.ShowMsgBox(param);
        }
        break;
    case 22:
        g_objChatMsgList.AddMsg(Text(TEXT_KIND22_CLICKED), CHAT_CHANNEL_SYSTEM);
        break;
    case 26:
        g_objHero.ClickNpc(id, 0, 0);
        break;
    case 200: {
        CMsgNpc msg;
        if (msg.Create(NPCEVENT_KIND200, id, 0u, 0))
            msg.Send();
        break;
    }
    case ROLEKIND_RENT_STALL:
        // The place's business summary shows at once and fills when the
        // record the click asks for arrives.
        if (!g_objHero.GetBooth().IsOpen() && CanApproach(*pRole)) {
            SendBoothRent(BOOTHRENTACT_MERGE_ASK, id);
            g_objHero.ClearBusinessInfo();
            m_dlgGameInterface.m_CDlgBoothMergeAsk.Open(id);
        }
        break;
    case ROLEKIND_RENTED_STALL:
        SendBoothRent(BOOTHRENTACT_VIEW, id);
        // The answer brings the stand's business record.
        g_objHero.ClearBusinessInfo();
        ClickLongStall(id);
        break;
    case ROLEKIND_SPECIES_HOLD:
        if (!g_objHero.GetTrainingGround().IsInTraining()) {
            m_idSpeciesHoldNpc = id;
            // The training the hero picks next is asked of this NPC.
            g_objHero.GetTrainingGround().SetTrainingNpc(id);
            g_objHero.ClickNpc(id, 0, 0);
        }
        break;
    case ROLEKIND_CARRIER:
        // A seat on the carrier, unless the hero already sits on one.
        if (g_objHero.GetBoundRoleId() == 0 && !g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
            g_objHero.JoinRole(pRole);
        break;
    default:
        break;
    }
}

bool COrlentDlg::PickUpItemUnderCursor() {
    POINT cell{};
    int nKind = 0;
    const OBJID idItem = g_objWorldScene.PickMapItem(&cell, &nKind);
    if (idItem == 0)
        return false;
    PickUpItem(idItem, nKind, cell.x, cell.y);
    return true;
}

bool COrlentDlg::PickUpItem(OBJID idItem, int nKind, int x, int y) {
    return g_objHero.PickUpMapItem(idItem, nKind, x, y) != 0;
}

namespace {

// A clicked stall opens the hero's own booth (1) or the viewed one (0, now
// opened); -1 when neither (trading, or the stall's view is shown already:
// the player is told).
int ClickedBoothMode(CDlgGameInterface& ui, std::uint32_t idStall) {
    CBooth& own = g_objHero.GetBooth();
    if (own.IsOpen() && own.GetId() == idStall)
        return 1;
    // The clicked booth is the viewed one, which the stall buyer's view
    // shows for the long-term stalls too.
    CBoothView& view = g_objHero.GetBoothView(0);
    if (ui.m_CDlgTrade.IsWindowVisible() ||
        (ui.m_CDlgBoothBuy.IsWindowVisible() && view.GetId() == idStall)) {
        g_objChatMsgList.AddMsg(Text(TEXT_STALL_SHOWN), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
        return -1;
    }
    view.Open(idStall, 0);
    return 0;
}

} // namespace

void COrlentDlg::ClickStall(std::uint32_t idStall) {
    if (const int nMode = ClickedBoothMode(m_dlgGameInterface, idStall); nMode >= 0)
        m_dlgGameInterface.OpenBooth(nMode);
}

void COrlentDlg::ClickLongStall(std::uint32_t idStall) {
    if (const int nMode = ClickedBoothMode(m_dlgGameInterface, idStall); nMode >= 0)
        m_dlgGameInterface.OpenLongBooth(nMode);
}

void COrlentDlg::DropDraggedItem(int x, int y) {
    const int nContent = m_dragMgr.GetDragContentKind();
    if (nContent != DRAG_CONTENT_BAG && nContent != DRAG_CONTENT_BAG2) {
        DropOnTarget(DROP_END_DRAG);
        return;
    }
    const int nIndex = m_dragMgr.GetDragIndex();
    CItem* pItem = nContent == DRAG_CONTENT_BAG ? g_objHero.GetItemByIndex(nIndex)
                                                : g_objHero.GetItem2ByIndex(nIndex);
    if (pItem != nullptr && AsksBeforeDrop(*pItem)) {
        // The box's OK drops the stored item where the click was.
        m_nDropIndex = nIndex;
        m_idDropItem = pItem->GetID();
        m_posDrop = POINT{x, y};
        SMsgBoxParam param;
        param.nKind = MSGBOX_DROP_PRECIOUS;
        param.nParam1 = nContent;
        m_dlgMsgBox.ShowMsgBox(param);
    } else if (pItem != nullptr) {
        SendDrop(*pItem, POINT{x, y});
    }
    DropOnTarget(DROP_END_DRAG);
}

void COrlentDlg::OnDropConfirmed(int nContent) {
    const int nIndex = m_nDropIndex;
    const std::uint32_t idItem = m_idDropItem;
    // One box, one drop: a second OK finds nothing waiting.
    m_nDropIndex = -1;
    m_idDropItem = 0;
    if ((nContent != DRAG_CONTENT_BAG && nContent != DRAG_CONTENT_BAG2) || nIndex < 0) {
        LogMsg("drop confirmed: no bag item waits (content %d, index %d)", nContent, nIndex);
        return;
    }
    CItem* pItem = nContent == DRAG_CONTENT_BAG ? g_objHero.GetItemByIndex(nIndex)
                                                : g_objHero.GetItem2ByIndex(nIndex);
    if (pItem == nullptr || pItem->GetID() != idItem) {
        LogMsg("drop confirmed: bag index %d no longer holds item %u", nIndex, idItem);
        return;
    }
    SendDrop(*pItem, m_posDrop);
}
