// Window rows of the command table that act for the hero: placing the
// five-elements object beside it, checking what goes on its stall, the
// publishing board's paid requests, the target picks, the questions the
// windows ask through the shared box, and the windows shown or hidden by a
// switch.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/Trade.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgBoothRent.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgSecurityCode.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/WindowUtils.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"

#include <string>
#include <vector>

using namespace shellshared;

namespace {

// The map refuses placing objects there.
constexpr int MAPFLAG_NO_PLACE = 0x400;
constexpr std::uint32_t TEXT_NO_PLACE_HERE = 160143;
constexpr std::uint32_t TEXT_NO_FREE_CELL = 160144;
constexpr int MAPITEM_PLACE = 2;
constexpr int MAPITEM_PLACE_ACTION = 4;
// The cells around the hero, in the order they are tried.
constexpr POINT kPlaceSteps[] = {{0, 0},  {1, 1},  {-1, -1}, {0, 1}, {1, 0},
                                 {1, -1}, {-1, 1}, {-1, 0},  {0, -1}};

// The stall check.
constexpr int DRAG_SOURCE_BAG = 3;
constexpr int DRAG_SOURCE_PHANTLING = 29;
constexpr std::uint16_t PHANTLING_FLAG_NOT_FOR_SALE = 1u << 3;
constexpr std::uint8_t PHANTLING_STATE_BUSY = 10;
constexpr std::uint32_t TEXT_PHANTLING_NOT_FOR_SALE = 251052;
constexpr std::uint32_t TEXT_PHANTLING_BUSY = 250184;
constexpr std::uint32_t TEXT_ITEM_NOT_FOR_SALE = 251440;
constexpr std::uint32_t TEXT_CARD_PHANTLING_ASK = 160385;
constexpr int ROLETABLE_CARD_PHANTLING = 94;
constexpr std::size_t CARD_PHANTLING_NAME = 0;
constexpr std::size_t CARD_PHANTLING_NAME_SIZE = 32;
constexpr int MSGBOX_STALL_ITEM = 10;
constexpr int MSGBOX_STALL_PHANTLING = 37;
constexpr int MSGBOX_STALL_CARD = 2007;

// The publishing board's paid requests: their least points and their
// request number.
constexpr std::uint64_t PUBLISH_A_COST = 5;
constexpr std::uint64_t PUBLISH_B_COST = 15;
constexpr std::uint8_t PUBLISHACT_SLOT_A = 5;
constexpr std::uint8_t PUBLISHACT_SLOT_B = 4;
constexpr std::uint32_t TEXT_PUBLISH_POINTS = 250205;

constexpr int SECURITY_QUERY = 1;

void RedText(std::uint32_t idText, int nChannel = CHAT_CHANNEL_HINT_SECOND) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), nChannel, CHAT_COLOUR_RED);
}

bool CellIsFree(IGamemap& map, const POINT& cell) {
    if (g_objWorldScene.GetMapItemAt(&cell) != 0)
        return false;
    if (map.IsCellBlocked(cell.x, cell.y))
        return false;
    return g_objPlayerSet.GetPlayerAtCell(cell.x, cell.y, 0) == nullptr;
}

void SendPublish(std::uint8_t ucAction, int nSlot, std::uint64_t u64Cost) {
    if (g_objHero.GetEmoney() < u64Cost) {
        RedText(TEXT_PUBLISH_POINTS);
        return;
    }
    CMsgPublishBoard msg;
    if (msg.Create(ucAction, static_cast<std::uint32_t>(nSlot), nullptr))
        msg.Send();
}

struct SPickRow {
    std::uint32_t nCmd;
    int nMode;
};
// The rows that only start a target pick.
constexpr SPickRow kPickRows[] = {
    {UICMD_PICK_TEAM_INVITE, 6}, {UICMD_PICK_TEAM_KICK, 7}, {UICMD_PICK_SYN_9, 9},
    {UICMD_PICK_SYN_8, 8},       {UICMD_PICK_FRIEND, 5},    {UICMD_PICK_MODE_30, 30},
    {UICMD_PICK_MODE_31, 31},    {UICMD_PICK_MODE_32, 32},  {UICMD_PICK_MODE_10, 10},
    {UICMD_PICK_MODE_11, 11},    {UICMD_PICK_MODE_33, 33},  {UICMD_PICK_MODE_34, 34},
    {UICMD_PICK_MODE_14, 14},    {UICMD_PICK_MODE_13, 13},  {UICMD_PICK_MODE_24, 24},
    {UICMD_PICK_MODE_25, 25},
};

struct SAskRow {
    std::uint32_t nCmd;
    int nKind;
    std::uint32_t idText; // 0: the box shows no text
};
// The rows that only ask through the shared box.
constexpr SAskRow kAskRows[] = {
    {UICMD_ASK_CHAT_CLEAR, 7, 10008},
    {UICMD_ASK_SYN_9, 9, 0},
    {UICMD_ASK_SYN_8, 8, 10009},
    {UICMD_ASK_FILTER, 31, 0},
    {UICMD_ASK_42, 42, 0},
    {UICMD_ASK_BOOTH_44, 44, 0},
    {UICMD_ASK_BOOTH_45, 45, 0},
    {UICMD_ASK_BOOTH_46, 46, 0},
    {UICMD_ASK_BOOTH_47, 47, 0},
    {UICMD_ASK_BOOTH_48, 48, 0},
    {UICMD_ASK_BOOTH_51, 51, 0},
    {UICMD_ASK_BOOTH_52, 52, 0},
    {UICMD_ASK_BOOTH_49, 49, 0},
    {UICMD_ASK_BOOTH_50, 50, 0},
    {UICMD_ASK_55, 55, 0},
    {UICMD_ASK_38, 38, 250372},
    {UICMD_SECURITY_ASK, 38, 250340},
    {UICMD_SECURITY_ASK_70, 70, 0},
    {UICMD_SECURITY_ASK_71, 71, 0},
    {UICMD_ASK_37, 37, 0},
    {UICMD_ASK_KIND23, 23, 0},
};

struct SWindowRow {
    std::uint32_t nCmd;
    unsigned nDialogId;
};
// The rows that show a window unless the argument is 0, which hides it.
constexpr SWindowRow kSwitchRows[] = {{UICMD_FIND_POS_WINDOW, 329}, {UICMD_HERO_ATTR_WINDOW, 289}};

constexpr unsigned DLG_HELP_TIP = 272;
constexpr unsigned DLG_MIPMAP = 328;
constexpr unsigned DLG_FIND_POS = 329;
constexpr unsigned DLG_SECURITY_SWITCH = 380;
constexpr unsigned DLG_EXAM_B = 404;
constexpr unsigned DLG_PHANTLING_ELEMENT = 373;
constexpr unsigned DLG_SHOP = 152;
constexpr unsigned DLG_BOOTH = 233;
constexpr unsigned DLG_INPUT_LINE = 235;
constexpr unsigned DLG_NAME_FILTER = 239;
constexpr unsigned DLG_MODEL_TURN = 242;
constexpr unsigned DLG_ITEM_PLACE = 255;
constexpr unsigned DLG_REFINE = 278;
constexpr unsigned DLG_LONG_BOOTH = 334;
constexpr unsigned DLG_ITEM_GIVE = 346;
constexpr unsigned DLG_PET_CHOOSE = 347;
constexpr unsigned DLG_FLOWER_RECEIVE = 402;
constexpr unsigned DLG_MAGIC_BAG = 277;
constexpr unsigned DLG_AFK_SETTLE = 284;
constexpr unsigned DLG_PHANTLING_BAG = 521;
// The trade window's place beside the bag and the Phantling host.
constexpr int LAYOUT_TRADE = 10;
constexpr std::uint32_t TEXT_TRADE_CLOSED = 10109;
constexpr std::uint32_t TEXT_TRADE_OTHER_LOCKED = 10108;
constexpr int MSGBOX_PUBLISH_NOTICE = 38;

// The booth business windows that their rows show.
constexpr SWindowRow kBoothWindowRows[] = {{UICMD_SHOW_BOOTH_INVESTMENT, 336},
                                           {UICMD_SHOW_BOOTH_MERGER, 337},
                                           {UICMD_SHOW_BOOTH_RENT_SECOND, 338},
                                           {UICMD_SHOW_BOOTH_RENT, 340},
                                           {UICMD_SHOW_BOOTH_AMOUNT, 341}};

// The service windows opened for the NPC the hero talks to: the current
// window mark each one sets.
constexpr int NPCDLG_REFINE_MARK = 24;
constexpr int NPCDLG_ITEM_GIVE_MARK = 34;
constexpr int NPCDLG_PET_CHOOSE_MARK = 35;
constexpr int DEPOT_MODE_NPC = 3;
constexpr int SHOP_MODE_NPC = 1;
// The stall closing: 1 keeps both stall windows, 2 ends the skill bar's
// stall mode first.
constexpr int BOOTH_CLOSE_ALL = 0;
constexpr int BOOTH_CLOSE_STALL_END = 2;

constexpr std::uint32_t TEXT_NOT_IN_BATTLE = 250101;
constexpr int MSGBOX_DOUBLE_EXP = 40;
constexpr int MSGBOX_PLAYER_ASK = 36;
constexpr const char* kFlowerEffect = "flower3";

} // namespace

void COrlentDlg::ShowGameWindow(unsigned nDialogId, bool bShow) {
    if (!m_bInterfaceCreated)
        return;
    if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nDialogId))
        pDlg->ShowDialog(bShow ? kShowCmd : 0);
}

void COrlentDlg::AskInBox(int nKind, std::uint32_t idText) {
    const std::string text = idText != 0 ? CHero::DataSetText(idText) : std::string();
    SMsgBoxParam param;
    param.nKind = nKind;
    param.pszText = idText != 0 ? text.c_str() : nullptr;
    m_dlgMsgBox.ShowMsgBox(param);
}

void COrlentDlg::SetHeroRowCommands() {
    for (const SPickRow& row : kPickRows)
        SetCommand(row.nCmd, [this, nMode = row.nMode](int) { SetMouseMode(nMode, 1); });
    SetCommand(UICMD_PICK_TARGET_ITEM, [this](int) {
        RedText(10065);
        SetMouseMode(12, 1);
    });
    for (const SAskRow& row : kAskRows)
        SetCommand(row.nCmd, [this, nKind = row.nKind, idText = row.idText](int) {
            AskInBox(nKind, idText);
        });
    for (const SWindowRow& row : kSwitchRows)
        SetCommand(row.nCmd,
                   [this, nId = row.nDialogId](int nShow) { ShowGameWindow(nId, nShow != 0); });
    SetCommand(UICMD_HIDE_HELP_TIP, [this](int) { ShowGameWindow(DLG_HELP_TIP, false); });
    SetCommand(UICMD_MINIMAP_OPEN, [this](int) { ShowGameWindow(DLG_MIPMAP, true); });
    SetCommand(UICMD_SHOW_SECURITY_SWITCH,
               [this](int) { ShowGameWindow(DLG_SECURITY_SWITCH, true); });
    SetCommand(UICMD_SHOW_EXAM_B, [this](int) { ShowGameWindow(DLG_EXAM_B, true); });
    SetCommand(UICMD_HIDE_WORLD_MAP, [this](int) {
        ShowGameWindow(DLG_MIPMAP, false);
        ShowGameWindow(DLG_FIND_POS, false);
    });
    SetCommand(UICMD_SECURITY_QUERY, [](int) {
        CMsgSecurityCode msg;
        if (msg.Create(SECURITY_QUERY))
            msg.Send();
    });
    SetCommand(UICMD_PUBLISH_A,
               [](int nSlot) { SendPublish(PUBLISHACT_SLOT_A, nSlot, PUBLISH_A_COST); });
    SetCommand(UICMD_PUBLISH_B,
               [](int nSlot) { SendPublish(PUBLISHACT_SLOT_B, nSlot, PUBLISH_B_COST); });
    // The booth's rent and business requests, each with its own request
    // number and the amount as a 64-bit value.
    for (const auto& [nCmd, nAction] : {std::pair{UICMD_BOOTH_RENT_7, 7},
                                        {UICMD_BOOTH_RENT_8, 8},
                                        {UICMD_BOOTH_RENT_9, 9},
                                        {UICMD_BOOTH_RENT_10, 10}})
        SetCommand(nCmd, [nAction = nAction](int nAmount) {
            CMsgBoothRent msg;
            if (msg.Create(g_objHero.GetBusinessId(), nAction, 0,
                           static_cast<std::uint64_t>(static_cast<std::uint32_t>(nAmount))))
                msg.Send();
        });
    SetCommand(UICMD_SHOW_PHANTLING_ELEMENT, [this](int nId) {
        if (g_objHero.GetPhantling(static_cast<OBJID>(nId)) == nullptr)
            return;
        m_idElementObject = static_cast<OBJID>(nId);
        ShowGameWindow(DLG_PHANTLING_ELEMENT, true);
    });
    SetCommand(UICMD_PLACE_NEAR_HERO, [this](int) { PlaceNearHero(); });
    SetCommand(UICMD_USE_GRID_ITEM_BAG, [this](int nIndex) { UseBagItem(nIndex, 4, 0); });
    SetCommand(UICMD_USE_GRID_ITEM_BAG2, [this](int nIndex) { UseBagItem(nIndex, 5, 0); });
    SetCommand(UICMD_USE_SKILL_ICON, [this](int idSkill) { UseSkillIcon(idSkill); });
    for (std::uint32_t nCmd :
         {UICMD_CLEAR_CURRENT_WINDOW_SIX_CHOICE, UICMD_CLEAR_CURRENT_WINDOW_GEM_INLAY,
          UICMD_CLEAR_CURRENT_WINDOW_MODEL_TURN})
        SetCommand(nCmd, [this](int) { m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE); });
    for (std::uint32_t nCmd : {UICMD_HIDE_BAG, UICMD_REFINE_CLOSED})
        SetCommand(nCmd, [this](int) {
            m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE);
            HideHeroBag();
        });
    SetCommand(UICMD_CLOSE_BAG, [this](int) {
        m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE);
        m_bSellMode = false;
        HideHeroBag();
        if (m_dragMgr.IsDragging() && m_dragMgr.GetDragSrcKind() == DRAG_SOURCE_BAG)
            DropOnTarget(DROP_END_DRAG);
    });
    SetCommand(UICMD_SHOW_INPUT_LINE, [this](int) { ShowGameWindow(DLG_INPUT_LINE, true); });
    SetCommand(UICMD_SHOW_NAME_FILTER, [this](int) { ShowGameWindow(DLG_NAME_FILTER, true); });
    SetCommand(UICMD_PICK_ITEM_PLACE, [this](int) {
        ShowGameWindow(DLG_ITEM_PLACE, false);
        SetMouseMode(15, 1);
    });
    for (const SWindowRow& row : kBoothWindowRows)
        SetCommand(row.nCmd, [this, nId = row.nDialogId](int) { ShowGameWindow(nId, true); });
    SetCommand(UICMD_FLOWER_RECEIVED, [this](int) { ShowGameWindow(DLG_FLOWER_RECEIVE, true); });
    SetCommand(UICMD_FLOWER_EFFECT, [](int) { g_objHero.AddEffect(kFlowerEffect); });
    SetCommand(UICMD_MODEL_TURN_OPEN, [this](int) {
        if (!GameWindowShown(DLG_MODEL_TURN))
            m_dlgGameInterface.OpenModelTurn();
    });
    SetCommand(UICMD_ITEM_GIVE_OPEN,
               [this](int nOpen) { SwitchNpcWindow(DLG_ITEM_GIVE, NPCDLG_ITEM_GIVE_MARK, nOpen); });
    SetCommand(UICMD_PET_CHOOSE_OPEN, [this](int nOpen) {
        SwitchNpcWindow(DLG_PET_CHOOSE, NPCDLG_PET_CHOOSE_MARK, nOpen);
    });
    for (std::uint32_t nCmd : {UICMD_REFINE_OPEN_1, UICMD_REFINE_OPEN_2})
        SetCommand(nCmd, [this](int nOpen) {
            if (!m_bInterfaceCreated)
                return;
            m_dlgGameInterface.CloseNpcWindow();
            if (nOpen == 0) {
                HideHeroBag();
                ShowGameWindow(DLG_REFINE, false);
                return;
            }
            m_dlgHeroBag.ShowDialog(true);
            m_dlgGameInterface.SetNpcDlgMode(NPCDLG_REFINE_MARK);
            ShowGameWindow(DLG_REFINE, true);
        });
    SetCommand(UICMD_DEPOT_OPEN, [this](int nOpen) {
        if (!m_bInterfaceCreated)
            return;
        if (nOpen == 0) {
            ShowGameWindow(DLG_DEPOT, false);
            return;
        }
        if (!GameWindowShown(DLG_SHOP) && !GameWindowShown(DLG_DEPOT))
            m_dlgGameInterface.OpenDepot(DEPOT_MODE_NPC, static_cast<int>(m_idCurrentNpc));
    });
    SetCommand(UICMD_SHOP_OPEN, [this](int idShop) {
        if (!m_bInterfaceCreated)
            return;
        ShowGameWindow(DLG_SHOP, false);
        m_dlgGameInterface.OpenShop(SHOP_MODE_NPC, idShop);
    });
    SetCommand(UICMD_CLOSE_BOOTH_WINDOWS, [this](int nHow) { CloseBoothWindows(nHow); });
    SetCommand(UICMD_CLOSE_VIEWED_BOOTH, [this](int) {
        g_objHero.GetBoothView(0).Clear();
        m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE);
        HideHeroBag();
    });
    SetCommand(UICMD_BOOTH_CLOSED, [this](int) {
        ShowGameWindow(DLG_BOOTH, false);
        ShowGameWindow(DLG_LONG_BOOTH, false);
        PostMainDlgCmd(UICMD_CLOSE_BOOTH_WINDOWS, BOOTH_CLOSE_STALL_END);
    });
    SetCommand(UICMD_BOOTH_STALL_END,
               [](int) { PostMainDlgCmd(UICMD_CLOSE_BOOTH_WINDOWS, BOOTH_CLOSE_STALL_END); });
    SetCommand(UICMD_APPROACH_PLAYER, [](int idPlayer) {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
        if (pPlayer != nullptr && !g_objHero.IsSeekLocked())
            g_objHero.GoToRole(pPlayer);
    });
    SetCommand(UICMD_EXAM_ANSWER, [](int) { g_objHero.SendExamCode4(); });
    SetCommand(UICMD_DOUBLE_EXP_ASK, [this](int nValue) {
        if (InRunningBattle()) {
            RedText(TEXT_NOT_IN_BATTLE);
            return;
        }
        SMsgBoxParam param;
        param.nKind = MSGBOX_DOUBLE_EXP;
        param.nParam1 = nValue;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_TRADE_OPEN, [this](int) { OpenTradeWindow(); });
    SetCommand(UICMD_TRADE_CLOSED_BY_OTHER, [this](int) {
        ShowGameWindow(DLG_TRADE, false);
        ShowGameWindow(DLG_PHANTLING_BAG, false);
    });
    SetCommand(UICMD_TRADE_CLOSED, [this](int) {
        if (g_objHero.GetTrade().IsOpen())
            RedText(TEXT_TRADE_CLOSED);
        DropOnTarget(DROP_END_DRAG);
        ShowGameWindow(DLG_TRADE, false);
        ShowGameWindow(DLG_PHANTLING_BAG, false);
    });
    SetCommand(UICMD_TRADE_OTHER_LOCKED, [](int) { RedText(TEXT_TRADE_OTHER_LOCKED); });
    SetCommand(UICMD_PUBLISH_ASK, [this](int) {
        SMsgBoxParam param;
        param.nKind = MSGBOX_PUBLISH_NOTICE;
        param.pszText = g_objHero.GetPublishText();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_PLAYER_ASK, [this](int idPlayer) {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
        if (pPlayer == nullptr)
            return;
        SMsgBoxParam param;
        param.nKind = MSGBOX_PLAYER_ASK;
        param.pszText = pPlayer->GetName();
        param.nParam1 = idPlayer;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_BOOTH_PUT_DRAGGED, [this](int nPrice) { CheckStallObject(nPrice); });
}

bool COrlentDlg::GameWindowShown(unsigned nDialogId) {
    CMyYvDialog* pDlg = m_bInterfaceCreated ? m_dlgGameInterface.GetWindow(nDialogId) : nullptr;
    return pDlg != nullptr && pDlg->IsWindowVisible();
}

void COrlentDlg::HideHeroBag() {
    if (m_dlgHeroBag.IsShown())
        m_dlgHeroBag.ShowDialog(false);
}

void COrlentDlg::SwitchNpcWindow(unsigned nDialogId, int nMark, int nOpen) {
    if (nOpen == 0) {
        ShowGameWindow(nDialogId, false);
        return;
    }
    if (GameWindowShown(nDialogId))
        return;
    m_dlgGameInterface.SetNpcDlgMode(nMark);
    ShowGameWindow(nDialogId, true);
}

// The viewed stalls close with the hero's own unless the argument keeps the
// hero's stall windows open.
void COrlentDlg::CloseBoothWindows(int nHow) {
    ShowGameWindow(DLG_INPUT_LINE, false);
    if (nHow == BOOTH_CLOSE_ALL) {
        ShowGameWindow(DLG_BOOTH, false);
        ShowGameWindow(DLG_LONG_BOOTH, false);
    }
    m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE);
    HideHeroBag();
    if (GameWindowShown(DLG_BOOTH_VIEW) || GameWindowShown(DLG_LONG_BOOTH_VIEW)) {
        g_objHero.GetBoothView(0).Clear();
        ShowGameWindow(DLG_BOOTH_VIEW, false);
        ShowGameWindow(DLG_LONG_BOOTH_VIEW, false);
    }
}

// The trade window opens beside the bag and the Phantling host, or in a
// battle beside the Phantling backpack.
void COrlentDlg::OpenTradeWindow() {
    if (!m_bInterfaceCreated)
        return;
    m_dlgGameInterface.CloseNpcWindow();
    m_dlgGameInterface.SetNpcDlgMode(NPCDLG_TRADE);
    ShowGameWindow(DLG_MAGIC_BAG, false);
    ShowGameWindow(DLG_AFK_SETTLE, false);
    ShowGameWindow(DLG_TRADE, true);
    if (InRunningBattle()) {
        ShowGameWindow(DLG_PHANTLING_BAG, false);
        ShowGameWindow(DLG_PHANTLING_BAG, true);
    } else {
        ShowGameWindow(DLG_PHANTLING_HOST, false);
        ShowGameWindow(DLG_PHANTLING_HOST, true);
        m_dlgHeroBag.ShowDialog(true);
    }
    ApplyWindowLayout(LAYOUT_TRADE);
}

void COrlentDlg::PlaceNearHero() {
    IGamemap* pMap = g_objHero.GetGameMap();
    if (pMap == nullptr)
        return;
    if ((pMap->GetMapType() & MAPFLAG_NO_PLACE) != 0) {
        RedText(TEXT_NO_PLACE_HERE);
        return;
    }
    POINT hero{0, 0};
    g_objHero.GetCellPos(&hero);
    std::vector<POINT> free;
    for (const POINT& step : kPlaceSteps) {
        const POINT cell{hero.x + step.x, hero.y + step.y};
        if (CellIsFree(*pMap, cell))
            free.push_back(cell);
    }
    if (free.empty()) {
        RedText(TEXT_NO_FREE_CELL);
        return;
    }
    const POINT& cell =
        free[static_cast<std::size_t>(RandomBetween(0, static_cast<int>(free.size()) - 1))];
    CMsgMapItem msg;
    if (msg.Create(m_idElementObject, MAPITEM_PLACE, cell.x, cell.y, MAPITEM_PLACE_ACTION))
        msg.Send();
}

// The stall windows keep no selection of their own yet: the dragged object's
// own index stands for it.
void COrlentDlg::CheckStallObject(int nPrice) {
    const int nIndex = m_dragMgr.GetDragIndex();
    if (m_dragMgr.GetDragSrcKind() == DRAG_SOURCE_PHANTLING) {
        const CPhantling* pPhantling = g_objHero.GetPhantlingByIndex(nIndex);
        if (pPhantling == nullptr)
            return;
        if ((pPhantling->m_usFlag & PHANTLING_FLAG_NOT_FOR_SALE) != 0) {
            RedText(TEXT_PHANTLING_NOT_FOR_SALE);
            return;
        }
        if (pPhantling->m_ucState == PHANTLING_STATE_BUSY) {
            RedText(TEXT_PHANTLING_BUSY);
            return;
        }
        SMsgBoxParam param;
        param.nParam1 = nPrice;
        if (pPhantling->m_usState392 == 0) {
            param.nKind = MSGBOX_STALL_PHANTLING;
            m_dlgMsgBox.ShowMsgBox(param);
            return;
        }
        IRoleDataEx* ex = RoleDataExQuery();
        const CRoleRecord* pCard =
            ex ? ex->GetRecord(ROLETABLE_CARD_PHANTLING, pPhantling->m_usState392) : nullptr;
        if (pCard == nullptr)
            return;
        const std::string name = pCard->Text(CARD_PHANTLING_NAME, CARD_PHANTLING_NAME_SIZE);
        char text[256];
        SafeFormat(text, CHero::DataSetText(TEXT_CARD_PHANTLING_ASK), name.c_str());
        param.nKind = MSGBOX_STALL_CARD;
        param.pszText = text;
        m_dlgMsgBox.ShowMsgBox(param);
        return;
    }
    if (g_objHero.GetItemByIndex(nIndex) == nullptr) {
        RedText(TEXT_ITEM_NOT_FOR_SALE, CHAT_CHANNEL_SYSTEM);
        return;
    }
    SMsgBoxParam param;
    param.nKind = MSGBOX_STALL_ITEM;
    param.nParam1 = nPrice;
    m_dlgMsgBox.ShowMsgBox(param);
}
