// The command rows of the items: the bag and its use, drops, warehouses,
// item links and tips, giving and refining, gem inlay, upgrade and
// improvement, alchemy, furnaces, weapon composition and proficiency, the
// gathering backpack and the card book.
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTrade.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/SetupIni.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "shell/WorldClick.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "world/AutoRun.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace shellshared;

namespace {
// Connects item commands to the windows that answer them. One registration method stores a handler
// per command, and each handler later receives a single int: a flag, a bag index, an id, a packed
// number or the key of a stored pair. The helpers before it answer whether a window is shown,
// switch an NPC's window and build the weapon proficiency question. The handlers work on the main
// dialog's own state: the interface-created flag, the current NPC's id, the NPC window mark and
// the hero's item caches. Rows that open an NPC's window read the current NPC's id when they run,
// so it must be set before the command arrives.
constexpr int CARD_POINT_RESET = 50014;

// The stall check.
constexpr int DRAG_SOURCE_BAG = 3;

// The service windows opened for the NPC the hero talks to: the current
// window mark each one sets.
constexpr int NPCDLG_REFINE_MARK = 24;
constexpr int NPCDLG_ITEM_GIVE_MARK = 34;

constexpr int DEPOT_MODE_NPC = 3;

// The weapon proficiency questions and line.
constexpr std::uint32_t TEXT_PROFICIENCY_ASK = 160211;
constexpr std::uint32_t TEXT_PROFICIENCY_LINE = 160217;
// The two box kinds differ in what travels in nParam1: an item id for this one, a weapon kind for
// MSGBOX_PROFICIENCY_RAISE. The two ids must not be exchanged, since both values are plain ints.
constexpr int MSGBOX_PROFICIENCY_ITEM = 2003;
constexpr int MSGBOX_PROFICIENCY_RAISE = 2004;
// A proficiency item's type names its weapon kind in its last three digits.
constexpr std::uint32_t PROFICIENCY_KIND_SPAN = 1000;
// What a raise adds: by currency or a large item 600, a small item 60.
constexpr double PROFICIENCY_GAIN_LARGE = 600;
constexpr double PROFICIENCY_GAIN_SMALL = 60;

// The gain of a proficiency item of that type; 0 for any other item.
double ProficiencyItemGain(std::uint32_t idType) {
    // Both bounds are inclusive. Type 8002410 gains 600 and type 8001410 gains 60, while 8001399
    // lies below both ranges and gains 0.
    if (idType >= 8002000 && idType <= 8002999)
        return PROFICIENCY_GAIN_LARGE;
    if (idType >= 8001400 && idType <= 8001999)
        return PROFICIENCY_GAIN_SMALL;
    // Zero doubles as the sign for "not a proficiency item": AskProficiency skips the level
    // calculation for it.
    return 0;
}

constexpr int CARD_POINT_MODE = 50016;

// Item and Phantling records by key: 1706 names the record (TIPRECORD_) and
// the id; 1710 and 1711 the owner and the item.

constexpr std::uint32_t TEXT_COMPOSE_FAILED = 251364;

} // namespace

// Answers false both for a hidden window and while the interface has not been created, because the
// pointer is then null. A true answer therefore also proves that GetWindow returns a window for
// this id, and callers rely on that when they use the pointer without a check of their own.
bool COrlentDlg::GameWindowShown(unsigned nDialogId) {
    CMyYvDialog* pDlg = m_bInterfaceCreated ? m_dlgGameInterface.GetWindow(nDialogId) : nullptr;
    return pDlg != nullptr && pDlg->IsWindowVisible();
}

void COrlentDlg::HideHeroBag() {
    if (m_dlgHeroBag.IsShown())
        m_dlgHeroBag.ShowDialog(false);
}

// Opens or closes a window that belongs to the NPC the hero talks to. Zero in nOpen closes it and
// leaves the NPC mark alone. Opening a window that is already shown changes nothing, so a repeated
// command neither sets the mark again nor shows the window twice.
void COrlentDlg::SwitchNpcWindow(unsigned nDialogId, int nMark, int nOpen) {
    if (nOpen == 0) {
        ShowGameWindow(nDialogId, false);
        return;
    }
    if (GameWindowShown(nDialogId))
        return;
    // The mark is set before the window is shown, so code that runs during the showing already
    // finds the new mark.
    m_dlgGameInterface.SetNpcDlgMode(nMark);
    ShowGameWindow(nDialogId, true);
}

// Builds the question from the weapon kind's name and the level after the gain, then shows it in
// the message box. nValue is not used for the text; it only goes along as the box's parameter, so
// the caller chooses whether that is an item id or a weapon kind.
void COrlentDlg::AskProficiency(int nBoxKind, int nKind, int nValue, double dGain) {
    // The question names the level the raise would reach.
    int nLevel = 0;
    // Level and fraction start at zero because a gain of 0 skips the calculation, and the text is
    // then formatted with 0. Otherwise the two are added into one figure: level 5 with fraction
    // 0.25 is passed as 5.25.
    double dFraction = 0;
    if (dGain > 0)
        g_objHero.CalcWeaponLevel(nKind, dGain, nLevel, dFraction);
    char szText[256];
    SafeFormat(szText, CHero::DataSetText(TEXT_PROFICIENCY_ASK), WeaponKindName(nKind).c_str(),
               nLevel + dFraction);
    SMsgBoxParam param;
    param.nKind = nBoxKind;
    // The pointer refers to the local buffer, so it is valid only until this method returns.
    param.pszText = szText;
    param.nParam1 = nValue;
    m_dlgMsgBox.ShowMsgBox(param);
}

void COrlentDlg::SetItemCommands() {
    // The reference names a member of this dialog, not a local object, so handlers that capture it
    // stay valid after this method returns, for as long as the dialog lives.
    CDlgGameInterface& ui = m_dlgGameInterface;
    // The two bag rows take the same index and differ only in the second argument, 4 or 5, which
    // tells UseBagItem which command it came from.
    SetCommand(UICMD_USE_GRID_ITEM_BAG, [this](int nIndex) { UseBagItem(nIndex, 4, 0); });
    SetCommand(UICMD_USE_GRID_ITEM_BAG2, [this](int nIndex) { UseBagItem(nIndex, 5, 0); });
    SetCommand(UICMD_CLOSE_BAG, [this](int) {
        m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE);
        m_bSellMode = false;
        HideHeroBag();
        // A drag that began in the bag is ended along with it, since its source window is gone. A
        // drag from any other source goes on.
        if (m_dragMgr.IsDragging() && m_dragMgr.GetDragSrcKind() == DRAG_SOURCE_BAG)
            DropOnTarget(DROP_END_DRAG);
    });
    SetCommand(UICMD_PICK_TARGET_ITEM, [this](int) {
        RedHint(10065);
        SetMouseMode(12, 1);
    });
    for (std::uint32_t nCmd : {UICMD_HIDE_BAG, UICMD_REFINE_CLOSED})
        SetCommand(nCmd, [this](int) {
            // Unlike UICMD_CLOSE_BAG, these two rows leave the sell mode and a running drag as
            // they are.
            m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE);
            HideHeroBag();
        });
    SetCommand(UICMD_PICK_ITEM_PLACE, [this](int) {
        ShowGameWindow(IDD_CDlgItemPlace, false);
        SetMouseMode(15, 1);
    });
    SetCommand(UICMD_DROP_CONFIRMED, [this](int nContent) { OnDropConfirmed(nContent); });
    SetCommand(UICMD_BAG_LOCK,
               [this](int nLock) { m_dlgGameInterface.m_CDlgHeroBag.SetLocked(nLock != 0); });
    SetCommand(UICMD_GEM_RESULT, [&ui](int) { ui.m_CDlgGemInlay.ConfirmRemove(); });
    SetCommand(UICMD_UPGRADE_SHOP_REFRESH, [&ui](int nType) {
        ui.m_CDlgUpgradeShop.Refresh(static_cast<std::uint32_t>(nType));
    });
    SetCommand(UICMD_IMPROVE_SHOP_REFRESH, [&ui](int nType) {
        ui.m_CDlgImproveShop.Refresh(static_cast<std::uint32_t>(nType));
    });
    // Only shown windows are refreshed, and the same check guards the pointer that GetWindow
    // returns. The bag is traced on each call, shown or not.
    SetCommand(UICMD_ITEMS_CHANGED, [this](int) {
        for (unsigned id :
             {IDD_CDlgHeroBag, IDD_CDlgItemBar, IDD_CDlgItemGive, IDD_CDlgPhantlingBag})
            if (GameWindowShown(id))
                m_dlgGameInterface.GetWindow(id)->Refresh();
        TraceHeroBag();
    });
    SetCommand(UICMD_DEPOT_ITEMS_CHANGED, [this](int) {
        if (GameWindowShown(IDD_CDlgMagicBag))
            m_dlgGameInterface.m_CDlgMagicBag.Refresh();
        m_dlgGameInterface.m_CDlgDepot.Refresh();
    });
    SetCommand(UICMD_DEPOT_MONEY_CHANGED, [this](int) {
        m_dlgGameInterface.m_CDlgDepot.Refresh();
        m_dlgGameInterface.m_CDlgDepot2.Refresh();
    });
    SetCommand(UICMD_EQUIP_CHANGED, [&ui](int) {
        RefreshWindow(ui, IDD_CDlgEquipment);
        RefreshWindow(ui, IDD_CDlgHeroAttribute);
    });
    SetCommand(UICMD_WEAPON_MASTERY_CHANGED,
               [&ui](int) { RefreshWindow(ui, IDD_CDlgWeaponMastery); });
    for (std::uint32_t nCmd : {UICMD_REFINE_OPEN_1, UICMD_REFINE_OPEN_2})
        SetCommand(nCmd, [this, nCmd](int nOpen) {
            if (!m_bInterfaceCreated)
                return;
            // The current NPC window is closed for both values of nOpen. On opening, this comes
            // before the refine mark is set, so nothing the closing does to the mark can undo it.
            m_dlgGameInterface.CloseNpcWindow();
            if (nOpen == 0) {
                HideHeroBag();
                ShowGameWindow(IDD_CDlgRefine, false);
                return;
            }
            m_dlgHeroBag.ShowDialog(true);
            m_dlgGameInterface.SetNpcDlgMode(NPCDLG_REFINE_MARK);
            // nCmd is captured by value because the loop variable is gone when the handler runs.
            // It tells the two commands apart: the first opens mode 1, the second mode 2.
            m_dlgGameInterface.m_CDlgRefine.Open(nCmd == UICMD_REFINE_OPEN_1 ? 1 : 2,
                                                 m_idCurrentNpc);
        });
    SetCommand(UICMD_DEPOT_OPEN, [this](int nOpen) {
        if (!m_bInterfaceCreated)
            return;
        if (nOpen == 0) {
            ShowGameWindow(IDD_CDlgDepot, false);
            return;
        }
        // The depot is not opened over the selling window, and a depot already shown is not opened
        // again.
        if (!GameWindowShown(IDD_CDlgShopSell) && !GameWindowShown(IDD_CDlgDepot))
            m_dlgGameInterface.OpenDepot(DEPOT_MODE_NPC, static_cast<int>(m_idCurrentNpc));
    });
    SetCommand(UICMD_ITEM_GIVE_OPEN, [this](int nOpen) {
        SwitchNpcWindow(IDD_CDlgItemGive, NPCDLG_ITEM_GIVE_MARK, nOpen);
    });
    SetCommand(UICMD_HERO_BAG_WINDOW, [this](int nShow) { m_dlgHeroBag.ShowDialog(nShow != 0); });
    SetCommand(UICMD_ITEM_MODIFY_OPEN, [this](int) {
        CDlgItemModify& modify = m_dlgGameInterface.m_CDlgItemModify;
        // The NPC is handed over before the window is shown, so the window already knows it when
        // it appears.
        modify.SetNpc(m_idCurrentNpc);
        modify.ShowDialog(5);
    });
    SetCommand(UICMD_DEPOT2_OPEN, [this](int) {
        CDlgDepot2& depot = m_dlgGameInterface.m_CDlgDepot2;
        // A repeated command leaves an open depot as it is, even if the current NPC has changed
        // since.
        if (depot.IsWindowVisible())
            return;
        depot.ShowDialog(5);
        depot.OpenForNpc(m_idCurrentNpc);
    });
    SetCommand(UICMD_DEPOT_CHANGED, [this](int) {
        if (GameWindowShown(CDlgMagicBag::IDD))
            m_dlgGameInterface.m_CDlgMagicBag.Refresh();
        m_dlgGameInterface.m_CDlgDepot2.Refresh();
    });
    SetCommand(UICMD_ITEM_TIP_SHOW, [this](int nKey) {
        std::uint32_t nKind = 0, id = 0;
        // The int is only a key to a stored pair. When no pair is found for it, the row does
        // nothing.
        if (!TakeUiCmdPair(nKey, nKind, id))
            return;
        CDlgItemTip& tip = m_dlgGameInterface.m_CDlgItemTip;
        // The record kind decides the action. A dropped item is hidden without asking the cache,
        // while an item or a Phantling is shown only if the cache holds its record. Any other kind
        // is ignored.
        if (nKind == TIPRECORD_ITEM_DROPPED) {
            // The other-items cache lets the item go: a popup showing it too.
            tip.HideItem(id);
        } else if (nKind == TIPRECORD_ITEM) {
            const COtherItem* pItems = g_objHero.GetOtherItem();
            if (pItems && pItems->FindRecord(id))
                tip.ShowItem(id);
        } else if (nKind == TIPRECORD_PHANTLING) {
            const COtherPet* pPets = g_objHero.GetOtherPet();
            if (pPets && pPets->FindPhantling(id))
                tip.ShowPhantling(id);
        }
    });
    // An item arrived for the cache: the pair is its arrival time and id.
    // The tip answers with the entry of that time (a newer one stays).
    SetCommand(UICMD_ITEM_INFO_SHOW, [this](int nKey) {
        // The time comes first here, while UICMD_SHOW_ITEM_LINK has the item id first. Both halves
        // have the same type, so the compiler would not notice them being swapped.
        std::uint32_t dwTime = 0, idItem = 0;
        if (!TakeUiCmdPair(nKey, dwTime, idItem))
            return;
        COtherItem* pItems = g_objHero.GetOtherItem();
        if (pItems == nullptr || pItems->FindRecord(idItem) == nullptr)
            return;
        if (pItems->GetItem(idItem) != nullptr)
            pItems->GetItem(idItem, dwTime, g_objHero.FindBagItem(idItem));
        // Only the item the last link asked for shows; a late reply to an
        // earlier link does not.
        m_dlgGameInterface.m_CDlgItemTip.ShowOtherItem(idItem);
    });
    SetCommand(UICMD_SHOW_ITEM_LINK, [this](int nKey) {
        CDlgItemTip& tip = m_dlgGameInterface.m_CDlgItemTip;
        // The tip is put away before anything is checked, so an early return below does not leave
        // the previous item on display.
        tip.ShowDialog(0);
        // {item id, the time the link stands for}.
        std::uint32_t idItem = 0, dwTime = 0;
        if (!TakeUiCmdPair(nKey, idItem, dwTime))
            return;
        COtherItem* pItems = g_objHero.GetOtherItem();
        if (pItems == nullptr || idItem == 0)
            return;
        // An entry older than the link gives way and the server is asked
        // again; an item the hero holds is copied at once.
        const CItem* pItem = pItems->GetItem(idItem, dwTime, g_objHero.FindBagItem(idItem));
        if (pItem == nullptr || pItem->GetID() == 0)
            return;
        tip.SetItemId(idItem);
        tip.ShowOtherItem(idItem);
    });
    SetCommand(UICMD_CARD_BOOK_CHANGED, [this](int) {
        m_dlgGameInterface.GetWindow(IDD_CDlgCardBook)->Refresh();
        m_dlgGameInterface.GetWindow(IDD_CDlgCardView)->Refresh();
        m_dlgMainButtons.ShowButton(MAINBTN_SMALL_CARD, true);
    });
    // A card left the area: it flies into the pile button.
    SetCommand(UICMD_CARD_FLY, [this](int nSerial) {
        CCardManager* pCards = g_objHero.GetCardManager();
        CCard* pCard = pCards ? pCards->FindCard(static_cast<std::uint32_t>(nSerial)) : nullptr;
        // The card may be gone by the time the command runs, or the hero may have no card manager;
        // there is then nothing to move.
        if (pCard == nullptr)
            return;
        const RECT rc = m_dlgMainButtons.GetButtonRect(MAINBTN_SMALL_CARD);
        // The path is given as two points, the top left and the bottom right corner of the
        // button's rectangle.
        pCard->SetPath(POINT{rc.left, rc.top}, POINT{rc.right, rc.bottom});
    });
    SetCommand(UICMD_CARD_BUTTON_HIDE,
               [this](int) { m_dlgMainButtons.ShowButton(MAINBTN_SMALL_CARD, false); });
    SetCommand(UICMD_WEAPON_COMPOSE_EFFECT,
               [this](int) { m_dlgGameInterface.m_CDlgWeaponCompose.PlayAddEffect(); });
    SetCommand(UICMD_WEAPON_COMPOSE_DONE, [this](int) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_COMPOSE_FAILED), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED);
        m_dlgGameInterface.m_CDlgHeroBag.ItemGrid().ClearPutInItems();
        m_dlgGameInterface.GetWindow(IDD_CDlgWeaponCompose)->Refresh();
    });
    SetCommand(UICMD_ALCHEMY_FUSION, [&ui](int) { ui.m_CDlgQiAlchemy.OnFusionDone(); });
    SetCommand(UICMD_EQUIP_POWER_CHANGED, [&ui](int) {
        ui.GetWindow(IDD_CDlgEquipment)->Refresh();
        ui.m_CDlgEquipView.RefreshAll();
    });
    SetCommand(UICMD_ITEM_EXPIRE_ASK, [this](int nItem) {
        const CItem* pItem = g_objHero.FindBagItem(static_cast<OBJID>(nItem));
        // The command carries only an id, so an item that has left the bag ends the row without a
        // question.
        if (pItem == nullptr)
            return;
        // Kind and gain both come from the item's type: 8001410 gives kind 410 and a gain of 60.
        // The item's id goes along as the box's parameter.
        AskProficiency(MSGBOX_PROFICIENCY_ITEM,
                       static_cast<int>(pItem->GetType() % PROFICIENCY_KIND_SPAN), nItem,
                       ProficiencyItemGain(pItem->GetType()));
    });
    SetCommand(UICMD_SKILL_EXPIRE_ASK, [this](int nKind) {
        // No item is involved, so the weapon kind serves twice, for the text and as the box's
        // parameter, and the gain is the large one.
        AskProficiency(MSGBOX_PROFICIENCY_RAISE, nKind, nKind, PROFICIENCY_GAIN_LARGE);
    });
    SetCommand(UICMD_WEAPON_SKILL_LINE, [](int nKind) {
        const SWeaponSkill* pSkill = g_objHero.GetWeaponSkill(nKind);
        if (pSkill == nullptr)
            return;
        // The span is the divisor below, so it is raised to at least 1 to avoid dividing by zero.
        // With level 5, 300 points and a span of 1200 the line gets 5 + 0.25 = 5.25. Both operands
        // are turned into double first, as integer division would lose the fraction.
        const std::uint64_t u64Span = std::max<std::uint64_t>(1, WeaponSpanStored(pSkill->usLevel));
        char szLine[256];
        SafeFormat(szLine, CHero::DataSetText(TEXT_PROFICIENCY_LINE), WeaponKindName(nKind).c_str(),
                   pSkill->usLevel +
                       static_cast<double>(pSkill->u64Exp) / static_cast<double>(u64Span));
        g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
    });
    // Improving and upgrading have two rows each. The plain row reports true; the one ending in
    // _VALUE reports false together with the number it received. The bag's money lines are
    // refreshed before the result in all four.
    SetCommand(UICMD_UPGRADE_RESULT_IMPROVE, [&ui](int) {
        ui.m_CDlgHeroBag.RefreshMoney();
        ui.m_CDlgEquipImprove.ShowResult(true);
    });
    SetCommand(UICMD_UPGRADE_RESULT_IMPROVE_VALUE, [&ui](int nValue) {
        ui.m_CDlgHeroBag.RefreshMoney();
        ui.m_CDlgEquipImprove.ShowResult(false, nValue);
    });
    SetCommand(UICMD_UPGRADE_RESULT_UPGRADE, [&ui](int) {
        ui.m_CDlgHeroBag.RefreshMoney();
        ui.m_CDlgEquipUpgrade.ShowResult(true);
    });
    SetCommand(UICMD_UPGRADE_RESULT_UPGRADE_VALUE, [&ui](int nValue) {
        ui.m_CDlgHeroBag.RefreshMoney();
        ui.m_CDlgEquipUpgrade.ShowResult(false, nValue);
    });
    SetCommand(UICMD_GATHER_BAG_VALUE, [&ui](int nPhantling) {
        ui.m_CDlgGatherBag.OnBackpackUpgraded(static_cast<std::uint32_t>(nPhantling));
    });
    // The hero's way of spreading points changed.
    SetCommand(UICMD_EQUIP_CARD, [&ui](int) {
        // Points the player has placed but not yet confirmed are cleared before the card is added.
        ui.m_CDlgEquipment.ClearPendingPoints();
        AddHeroCard(CARD_POINT_MODE);
    });
    SetCommand(UICMD_ADD_CARD_50014, [](int) {
        // Without a card manager no card is added.
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->AddCard(CARD_POINT_RESET);
    });
    // The furnace's state packs the level (0-9) with the points in tens.
    SetCommand(UICMD_FURNACE_REFRESH, [&ui](int nPacked) {
        // Packed 37 means 3 points and level 7. The unsigned cast keeps the remainder within 0 to
        // 9 even for a negative parameter.
        const auto u = static_cast<std::uint32_t>(nPacked);
        ui.m_CDlgHerbFurnaceEx.Refresh(static_cast<int>(u / 10), static_cast<int>(u % 10), false);
    });
    SetCommand(UICMD_FURNACE_STATE, [&ui](int nValue) {
        // The value picks the window that is told: zero the plain furnace, anything else the
        // extended one.
        if (nValue == 0)
            ui.m_CDlgHerbFurnace.OnSynthesized();
        else
            ui.m_CDlgHerbFurnaceEx.OnSynthesized();
    });
    // An upgrade while the furnace knows no level changes nothing.
    SetCommand(UICMD_FURNACE_DONE, [&ui](int) {
        CDlgHerbFurnaceEx& furnace = ui.m_CDlgHerbFurnaceEx;
        // Level 0 counts as known; only a negative level stops the row. From level 3 the furnace
        // is refreshed with 0 points and level 4, and the last argument, true here, is false in
        // the plain refresh.
        if (furnace.GetLevel() >= 0)
            furnace.Refresh(0, furnace.GetLevel() + 1, true);
    });
}
