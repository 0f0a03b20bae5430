/*
 * Shows the bag in a grid and keeps one picked item id and an amount until the give button is
 * pressed. WindowProc feeds both: a press on a cell goes to Select, and typing in the edit goes to
 * OnAmountChanged. The hero performs the give itself. Picture and edit are redrawn from the id and
 * amount by ShowSelection, so those two members are the state to keep right.
 */
#include "ui/items/DlgItemGive.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "role/Hero.h"
#include "ui/base/ItemTypes.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {
constexpr int ITEMGIVE_COLUMNS = 5;
constexpr int ITEMGIVE_ROWS = 4;
constexpr int ITEMGIVE_GRID_KIND = 34;
constexpr int ITEMGIVE_PICTURE_TYPE = 5;
constexpr DWORD ITEMGIVE_EDIT_COLOUR = 0xFFFFFF;
constexpr std::uint32_t ITEMGIVE_TEXT_GONE = 150050;
constexpr int ITEMGIVE_KIND_ITEM = 0;

// The typed amount: digits from the start, as an unsigned decimal; a number
// past 32 bits stays at the largest value, which every stack caps.
std::uint32_t ItemGiveRead(const std::string& text) {
    // Sixty-four bits leave room for the step that overflows: n is at most 4294967295 before it is
    // multiplied by ten. "12a3" reads as 12, and text with no leading digit reads as 0.
    std::uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        n = n * 10 + static_cast<unsigned>(c - '0');
        if (n > UINT32_MAX)
            return UINT32_MAX;
    }
    return static_cast<std::uint32_t>(n);
}
} // namespace

void CDlgItemGive::PreSetParam() {
    ItemGrid().PreSetParam(ITEMGIVE_COLUMNS, ITEMGIVE_ROWS, ITEMGIVE_GRID_KIND);
    m_imgPicture.InitPicture(nullptr, ITEMGIVE_PICTURE_TYPE, -1, -1);
}

void CDlgItemGive::DoDataExchange() {
    DDX_Control(ITEMGIVE_IDC_GRID, ItemGrid());
    DDX_Control(ITEMGIVE_IDC_PICTURE, m_imgPicture);
    DDX_Control(ITEMGIVE_IDC_AMOUNT, m_edtAmount);
    DDX_Control(ITEMGIVE_IDC_GIVE, m_btnGive);
    DDX_Control(ITEMGIVE_IDC_HELP, m_btnHelp);
    // The frame gets 0 for its title and help ids; the help button is bound by itself above.
    BindFrame(m_frame, 0, 0, ITEMGIVE_IDC_CLOSE);
    DDX_Control(ITEMGIVE_IDC_CLOSE_X, m_btnCloseX);
}

void CDlgItemGive::MessageMap() {
    PushMsgMap(WM_COMMAND, ITEMGIVE_IDC_GIVE, [this] { OnGive(); });
    MapCloseButton(ITEMGIVE_IDC_CLOSE_X);
}

int CDlgItemGive::OnInitDialog() {
    SetUpOnce();
    ItemGrid().InitData();
    AddShown(ItemGrid(), m_imgPicture, m_edtAmount, m_btnGive, m_btnHelp, m_frame, m_btnCloseX);
    m_edtAmount.SetFontColor(ITEMGIVE_EDIT_COLOUR);
    return 1;
}

void CDlgItemGive::OnShown() {
    Refresh();
}

void CDlgItemGive::OnHidden() {
    // The next showing starts with nothing picked; ShowSelection then blanks the picture and the
    // edit.
    m_idSelected = 0;
    m_nAmount = 0;
}

LRESULT CDlgItemGive::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsTypedIn(msg, wParam, ITEMGIVE_IDC_AMOUNT)) {
        OnAmountChanged();
        return 0;
    }
    if (msg == WM_LBUTTONDOWN && IsWindowVisible()) {
        // The casts to short keep the sign of coordinates left of or above the origin.
        const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT rc{};
        ItemGrid().GetWindowRect(rc);
        POINT cell{};
        // GridFromPoint is given a point relative to the grid's corner. Slot data 0 marks a cell
        // without an item, so a press there keeps the current pick.
        if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom &&
            ItemGrid().GridFromPoint(POINT{pt.x - rc.left, pt.y - rc.top}, cell))
            if (const int id = ItemGrid().GetSlotDataAt(cell); id != 0)
                Select(static_cast<std::uint32_t>(id));
    }
    // The press is passed on even when it picked an item, so the base class still handles it.
    const LRESULT r = CItemWindow<IDD_CDlgItemGive, 130>::WindowProc(msg, wParam, lParam);
    return r;
}

void CDlgItemGive::Refresh() {
    CItemWindow<IDD_CDlgItemGive, 130>::Refresh();
    if (!IsWindowVisible())
        return;
    // Redrawn along with the grid, so the picture and amount of an item that has left the bag
    // disappear.
    ShowSelection();
    CMyYvItemGrid& grid = ItemGrid();
    grid.RemoveAllItems();
    for (int i = 0; i < g_objHero.GetItemAmount() && i < grid.GetGridCount(); ++i) {
        const CItem* pItem = g_objHero.GetItemByIndex(i);
        // Filling ends at the first missing item, and the cells after it stay empty.
        if (pItem == nullptr)
            break;
        grid.AddGridItemAuto(static_cast<int>(pItem->GetType()), i, GRIDCONTENT_ITEM,
                             GetItemGrade(*pItem));
        // WindowProc reads this id back to learn which item was pressed.
        grid.SetSlotData(i, static_cast<int>(pItem->GetID()));
    }
}

void CDlgItemGive::ShowSelection() {
    if (!IsWindowVisible())
        return;
    // Both are blanked before the lookup, so an id no longer in the bag leaves nothing stale on
    // screen.
    WriteAmount("");
    m_imgPicture.ClearPicture();
    const CItem* pItem = g_objHero.FindBagItem(m_idSelected);
    if (pItem == nullptr)
        return;
    ShowItemPicture(*pItem);
    if (m_nAmount != 0)
        WriteAmount(std::to_string(m_nAmount));
}

void CDlgItemGive::ShowItemPicture(const CItem& item) {
    char szName[32];
    std::snprintf(szName, sizeof szName, "Item%u", item.GetType());
    m_imgPicture.SetPicture(szName, item.GetPlusLevel(), false);
    m_imgPicture.SetPlusLevel(item.GetPlusLevel());
}

// An unknown id changes nothing. Picking the same item again sets its amount back to 1.
void CDlgItemGive::Select(std::uint32_t idItem) {
    const CItem* pItem = g_objHero.FindBagItem(idItem);
    if (pItem == nullptr)
        return;
    ShowItemPicture(*pItem);
    m_idSelected = idItem;
    m_nAmount = 1;
    WriteAmount("1");
}

void CDlgItemGive::WriteAmount(const std::string& text) {
    // The edit of the GUI library tells no change of a written text; a
    // flag keeps a library that does from taking the write as typing.
    m_bWriting = true;
    m_edtAmount.SetWindowTextA(text.c_str());
    m_bWriting = false;
}

void CDlgItemGive::OnAmountChanged() {
    if (m_bWriting)
        return;
    const std::string& text = m_edtAmount.GetWindowText();
    // Emptying the edit keeps the last amount instead of making it 0.
    if (text.empty())
        return;
    const CItem* pItem = g_objHero.FindBagItem(m_idSelected);
    if (pItem == nullptr)
        return;
    // Such an item goes one at a time, so whatever was typed is put back to 1.
    if (pItem->m_ucCount <= 1) {
        m_nAmount = 1;
        WriteAmount("1");
        return;
    }
    const std::uint32_t nTyped = ItemGiveRead(text);
    // A stack amount of 0 or less counts as 1, so the cap below never falls under one piece.
    const std::uint32_t nStack =
        pItem->m_nAmount > 0 ? static_cast<std::uint32_t>(pItem->m_nAmount) : 1u;
    // With a stack of 20, typing 35 sets the amount and the edit to 20, while typing 7 stores 7
    // and leaves the text alone.
    if (nTyped > nStack) {
        m_nAmount = static_cast<int>(nStack);
        WriteAmount(std::to_string(nStack));
    } else {
        m_nAmount = static_cast<int>(nTyped);
    }
}

void CDlgItemGive::OnGive() {
    // Looked up again because the item can leave the bag between the pick and this press.
    if (g_objHero.FindBagItem(m_idSelected) != nullptr) {
        // The amount travels in one byte.
        g_objHero.GiveToTarget(ITEMGIVE_KIND_ITEM, m_nAmount & 0xFF, m_idSelected,
                               g_objHero.GetGiveTarget());
    } else {
        g_objChatMsgList.AddMsg(CHero::DataSetText(ITEMGIVE_TEXT_GONE), CHAT_CHANNEL_SYSTEM,
                                CHAT_COLOUR_RED);
    }
    // The pick ends whether or not the item was found, and the window stays open for another one.
    m_idSelected = 0;
    m_nAmount = 0;
    ShowSelection();
}
