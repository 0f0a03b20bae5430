// The left click on the game view outside every window and outside battle:
// a mouse-mode action on a player, an action on an NPC or stall by its kind,
// dropping a dragged bag item, or walking, jumping or turning the hero.
#include "shell/WorldClick.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/uicmd/UiCommand.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgFlower.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgNpc.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/RoleInfo.h"
#include "shell/MainDlg.h"
#include "sound/Sound.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"

#include <string>

namespace {

constexpr std::uint32_t TEXT_KIND10_CLICKED = 10352;
constexpr std::uint32_t TEXT_KIND22_CLICKED = 10354;
constexpr std::uint32_t TEXT_FLOWER_SENT = 200521;
constexpr std::uint32_t TEXT_FLOWER_REFUSED = 200533;
// The players' kinds and the gathering object's, which ClickPlayer takes.
bool IsPlayerKind(int nKind) {
    return nKind == 11 || nKind == 12 || nKind == 13 || nKind == 204;
}

const char* Text(std::uint32_t id) {
    return GameDataSetQuery()->GetStr(id);
}

POINT ClickCell(POINT pt) {
    POINT cell{};
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->ScreenToCell(pt.x, pt.y, &cell.x, &cell.y);
    return cell;
}

} // namespace

bool COrlentDlg::IsTalkWindowShown() const {
    // The text prompt; the NPC talk window joins it when its family exists.
    return m_dlgGameInterface.m_CDlgTextPrompt.IsWindowVisible();
}

void COrlentDlg::OnWorldClick(unsigned nFlags, POINT pt) {
    CPlayer* pRole = g_objPlayerSet.GetFocusRole(4);
    if (pRole != nullptr && IsPlayerKind(pRole->GetRoleKind())) {
        ClickPlayer(nFlags, pt, pRole);
        return;
    }
    if (m_nMouseMode == MOUSE_MODE_NPC_EVENT10 && pRole != nullptr && pRole->GetRoleKind() == 25) {
        CMsgNpc msg;
        if (msg.Create(NPCEVENT_MODE25, pRole->GetID(), 0u, 0))
            msg.Send();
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
        if ((nFlags & MK_SHIFT_FLAG) != 0 && (IsPlayerId(id) || id == ID_COMPANION)) {
            POINT cell{};
            pRole->GetCellPos(&cell);
            g_objHero.TurnTo(cell.x, cell.y);
        }
        // A plain click on a player does nothing else here.
        return;
    case MOUSE_MODE_TRADE:
        // Only another player under the cursor can be asked to trade; the
        // request itself belongs to the trade family.
        break;
    case MOUSE_MODE_FLOWER:
        if (bHero) {
            PostMainDlgCmd(UICMD_FLOWER_DONE, 0);
        } else if (pRole->GetSex() == FLOWER_SEX) {
            char szText[64];
            std::snprintf(szText, sizeof szText, "%u %u %u", static_cast<unsigned>(id), 1u, 0u);
            CMsgFlower msg;
            if (msg.Create(FLOWER_ACTION_GIFT, id, szText))
                msg.Send();
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT, Text(TEXT_FLOWER_SENT), pRole->GetName());
            PlaySound("sound/flower1.wav", 0, 100, 0);
        } else {
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT, Text(TEXT_FLOWER_REFUSED),
                                     pRole->GetName());
            PostMainDlgCmd(UICMD_FLOWER_DONE, 0);
        }
        break;
    case 24:
        return;
    default:
        break;
    }
    (void)pt;
    SetMouseMode(MOUSE_MODE_AFTER_ACTION);
}

void COrlentDlg::ClickWorld(unsigned nFlags, POINT pt, CPlayer* pRole) {
    if (g_objHero.IsTeamFollower()) {
        // A follower walks with the team: it may only talk to NPCs and drop
        // a dragged item.
        if (pRole != nullptr && !m_dragMgr.IsDragging()) {
            const int nKind = pRole->GetRoleKind();
            if (nKind == 4 || nKind == 31) {
                g_objHero.ClickNpc(pRole->GetID(), 0, 0);
                m_idCurrentNpc = pRole->GetID();
            }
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
            g_objHero.ConfirmPlacement();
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
            m_dragMgr.EndDrag();
            return;
        }
    }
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
    // Walking: not right after a battle, and only for a team's leader or a
    // hero alone (a follower left above).
    if (timeGetTime() - m_tBattleLeave <= WALK_AFTER_BATTLE_MS && m_tBattleLeave != 0)
        return;
    if ((nFlags & MK_CONTROL_FLAG) != 0) {
        IGamemap* pMap = QueryDefaultGamemap();
        if (pMap != nullptr && (pMap->GetMapType() & MAPFLAG_NO_JUMP) != 0)
            return;
        g_objHero.JumpTo(cell.x, cell.y);
        return;
    }
    g_objHero.Walk(cell.x, cell.y);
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
            !m_dlgGameInterface.m_CDlgDepot.IsWindowVisible())
            m_dlgGameInterface.OpenShop(1, static_cast<int>(id));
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
    case 15:
    case 27:
        if (!IsTalkWindowShown())
            g_objHero.ClickNpc(id, 0, 0);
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
    default:
        break;
    }
}

void COrlentDlg::DropDraggedItem(int x, int y) {
    const int nContent = m_dragMgr.GetDragContentKind();
    if (nContent != DRAG_CONTENT_BAG && nContent != DRAG_CONTENT_BAG2) {
        DropOnTarget(DROP_END_DRAG);
        return;
    }
    // Only the bag's items are reached by index here; the second list's
    // drop belongs to its own window.
    CItem* pItem =
        nContent == DRAG_CONTENT_BAG ? g_objHero.GetItemByIndex(m_dragMgr.GetDragIndex()) : nullptr;
    if (pItem != nullptr) {
        const POINT cell = ClickCell(POINT{x, y});
        const std::uint32_t dwCell = (static_cast<std::uint32_t>(cell.y & 0xFFFF) << 16) |
                                     static_cast<std::uint32_t>(cell.x & 0xFFFF);
        CMsgItem msg;
        if (!msg.Create(pItem->GetID(), dwCell, ITEMACT_DROP) || !msg.Send())
            SendMainDlgCmd(UICMD_BAG_REFRESH, 0);
    }
    DropOnTarget(DROP_END_DRAG);
}
