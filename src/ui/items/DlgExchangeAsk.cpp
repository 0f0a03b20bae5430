/*
 * Takes one piece of equipment dragged from the bag, shows its grade points and sends it off for
 * exchange. OnItemDrop checks the dragged item and passes its id to PutInItem, which keeps the
 * placed id in m_idItem and marks the item in the bag grid; Refresh draws the window from that id.
 * Items of quality 4 go to a question box instead of being placed directly. OnOk checks the placed
 * item, the hero's money and that the NPC is in view, then sends the request and empties the
 * window.
 */
#include "ui/items/DlgExchangeAsk.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

namespace {

constexpr std::uint32_t EXCHANGEASK_TEXT_NOT_IN_BAG = 100031;
constexpr std::uint32_t EXCHANGE_TEXT_NOT_FROM_BAG = 160414;
constexpr std::uint32_t EXCHANGE_TEXT_GRID_IDLE = 160415;
constexpr std::uint32_t EXCHANGE_TEXT_NOT_EQUIPMENT = 160416;
constexpr std::uint32_t EXCHANGE_TEXT_ASK_QUALITY4 = 160417;
constexpr std::uint32_t EXCHANGE_TEXT_POINTS = 160418;
constexpr std::uint32_t EXCHANGE_TEXT_INVALID = 160438;
constexpr std::uint32_t EXCHANGE_TEXT_BROKEN = 160439;
constexpr std::uint32_t EXCHANGE_TEXT_BAG_ONLY = 160440;
constexpr std::uint32_t EXCHANGE_TEXT_NO_POINTS = 160441;
constexpr std::uint32_t EXCHANGE_TEXT_NO_MONEY = 160442;
constexpr std::uint32_t EXCHANGE_TEXT_NPC_GONE = 160446;

constexpr std::uint32_t EXCHANGE_NPC = 1009;
// The exchange asks more than this much money.
constexpr std::uint64_t EXCHANGE_MONEY_FLOOR = 9999;
constexpr int MSGBOX_EXCHANGE_ASK = 2009;
constexpr POINT kExchangeBagAt{600, 200};
constexpr POINT kExchangeOwnAt{200, 200};

// Moves a window without resizing it: MoveWindow needs a size, so the present one is worked out
// from the window's rectangle.
void ExchangeMoveTo(CYvBaseWindow& w, POINT at) {
    RECT rc{};
    w.GetWindowRect(rc);
    w.MoveWindow(at.x, at.y, rc.right - rc.left, rc.bottom - rc.top);
}

} // namespace

void CDlgExchangeAsk::DoDataExchange() {
    BindFrame(m_frame, EXCHANGEASK_IDC_TITLE, 0, EXCHANGEASK_IDC_CLOSE);
    DDX_Control(EXCHANGEASK_IDC_TEXT, m_staText);
    DDX_Control(EXCHANGEASK_IDC_ITEM, m_imgItem);
    DDX_Control(EXCHANGEASK_IDC_OK, m_btnOk);
    DDX_Control(EXCHANGEASK_IDC_CANCEL, m_btnCancel);
    DDX_Control(EXCHANGEASK_IDC_HELP, m_btnHelp);
}

void CDlgExchangeAsk::MessageMap() {
    PushMsgMap(WM_COMMAND, EXCHANGEASK_IDC_ITEM, [this] { OnItemDrop(); });
    PushMsgMap(WM_COMMAND, EXCHANGEASK_IDC_OK, [this] { OnOk(); });
    MapCloseButton(EXCHANGEASK_IDC_CANCEL);
}

int CDlgExchangeAsk::OnInitDialog() {
    CItemWindow<IDD_CDlgExchangeAsk, 130>::OnInitDialog();
    AddShown(m_frame, m_staText, m_imgItem, m_btnOk, m_btnCancel, m_btnHelp);
    m_imgItem.InitPicture(nullptr, 25, 0, -1);
    m_staText.SetWindowTextA("");
    return 1;
}

void CDlgExchangeAsk::OnShown() {
    if (m_pBag != nullptr) {
        m_pBag->ShowDialog(5);
        ExchangeMoveTo(*m_pBag, kExchangeBagAt);
    }
    ExchangeMoveTo(*this, kExchangeOwnAt);
    // OnHidden takes the mark off but keeps m_idItem, so the id left from the last time is dropped
    // here and the window opens empty.
    PutInItem(0);
}

// The mark belongs to the bag's grid, which outlasts this window's showing; without this the item
// would stay marked in the bag.
void CDlgExchangeAsk::OnHidden() {
    if (m_pBagGrid != nullptr && m_idItem != 0)
        m_pBagGrid->RemovePutInItem(static_cast<int>(m_idItem));
}

void CDlgExchangeAsk::PutInItem(std::uint32_t idItem) {
    CMyYvItemGrid* pBag = m_pBagGrid;
    if (pBag != nullptr && m_idItem != 0)
        pBag->RemovePutInItem(static_cast<int>(m_idItem));
    // Clearing ends here, after the old mark is gone; Refresh then finds no id and empties the
    // picture and the text.
    if (idItem == 0) {
        m_idItem = 0;
        Refresh();
        return;
    }
    if (g_objHero.FindBagItem(idItem) == nullptr) {
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(EXCHANGEASK_TEXT_NOT_IN_BAG),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
        return;
    }
    m_idItem = idItem;
    if (pBag != nullptr)
        pBag->AddPutInItem(static_cast<int>(idItem));
    Refresh();
}

void CDlgExchangeAsk::Refresh() {
    CItemWindow<IDD_CDlgExchangeAsk, 130>::Refresh();
    // The item is looked up again by id at each refresh and no pointer is kept, so an item the
    // hero no longer has simply shows as an empty window.
    const CItem* pItem = m_idItem != 0 ? g_objHero.GetItem(m_idItem, false) : nullptr;
    if (pItem == nullptr) {
        m_imgItem.ClearPicture();
        m_staText.SetWindowTextA("");
        return;
    }
    m_imgItem.SetItemPicture(pItem->GetType());
    m_imgItem.SetPlusLevel(pItem->GetPlusLevel());
    m_staText.SetWindowTextA(ItemText(EXCHANGE_TEXT_POINTS, pItem->GetGradePoints()).c_str());
}

// Checks run from the state of the drag to the item itself. The first two refusals accept the drop
// after the red text; the refusals that follow the item lookup show their text and leave the drag
// as it is.
void CDlgExchangeAsk::OnItemDrop() {
    const SBagDrag drag = CurrentBagDrag();
    if (!drag.bDragging)
        return;
    if (!drag.bFromBag) {
        ItemRedText(EXCHANGE_TEXT_NOT_FROM_BAG);
        AcceptBagDrop(true);
        return;
    }
    if (!drag.bGridDragging) {
        ItemRedText(EXCHANGE_TEXT_GRID_IDLE);
        AcceptBagDrop(true);
        return;
    }
    const CItem* pItem = g_objHero.FindBagItem(drag.idItem);
    // Has to come before the other checks, which all read the item.
    if (pItem == nullptr)
        return ItemRedText(EXCHANGE_TEXT_BAG_ONLY);
    if (!pItem->IsEquipment())
        return ItemRedText(EXCHANGE_TEXT_NOT_EQUIPMENT);
    if (pItem->m_bValid == 0)
        return ItemRedText(EXCHANGE_TEXT_INVALID);
    if (pItem->m_usDurability == 0)
        return ItemRedText(EXCHANGE_TEXT_BROKEN);
    if (pItem->GetGradePoints() == 0)
        return ItemRedText(EXCHANGE_TEXT_NO_POINTS);
    const std::uint32_t idItem = pItem->GetID();
    // The item is not placed yet: its id goes along with the question box, and the drop is
    // accepted so that the drag does not wait for the answer.
    if (pItem->GetQuality() == 4) {
        ShowMainMsgBox(MSGBOX_EXCHANGE_ASK, CHero::DataSetText(EXCHANGE_TEXT_ASK_QUALITY4),
                       static_cast<int>(idItem));
        AcceptBagDrop(true);
        return;
    }
    AcceptBagDrop(true);
    PutInItem(idItem);
}

void CDlgExchangeAsk::OnOk() {
    if (m_idItem == 0) {
        ItemRedText(EXCHANGE_TEXT_GRID_IDLE);
        AcceptBagDrop(true);
        return;
    }
    // The floor itself is refused: 9999 is too little and 10000 is the least that passes.
    if (g_objHero.GetMoney() <= EXCHANGE_MONEY_FLOOR) {
        ItemRedText(EXCHANGE_TEXT_NO_MONEY);
        return;
    }
    CPlayer* pNpc = g_objPlayerSet.GetPlayer(EXCHANGE_NPC, 0);
    POINT cell{0, 0};
    if (pNpc != nullptr)
        pNpc->GetCellPosXY(&cell.x, &cell.y);
    IGamemap* pMap = QueryDefaultGamemap();
    // The order of the tests matters: a missing NPC leaves the cell at 0,0, and the null checks
    // stop before the map is asked about it.
    if (pNpc == nullptr || pMap == nullptr || !pMap->IsInView(&cell, 0)) {
        ItemRedText(EXCHANGE_TEXT_NPC_GONE);
        ShowDialog(0);
        return;
    }
    // Sent before the window is cleared, since PutInItem(0) sets m_idItem to 0.
    g_objHero.SendUpgrade7(m_idItem);
    PutInItem(0);
}
