/*
 * Fills a grid with the hero's bag while the bar is shown and turns a press on a cell into a
 * battle item waiting for its target. Grid slot and bag index are the same number here, so the
 * slot reported in BeginDrag looks the item up directly. A successful pick hides the bar and
 * leaves the target choice running, while Close hides it and cancels that choice.
 */
#include "ui/items/DlgItemBar.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/battle/BattleUI.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {
constexpr unsigned ITEMBAR_IDC_GRID = 1628;
constexpr unsigned ITEMBAR_IDC_CLOSE = 1630;
// Equals the 8 by 5 layout given to the grid in PreSetParam; Refresh stops at this count, so the
// two must change together.
constexpr int ITEMBAR_CELLS = 40;
constexpr int ITEMBAR_CELL = 26;
// Types usable in a battle.
constexpr std::uint32_t ITEMBAR_BATTLE_FIRST = 1000000;
constexpr std::uint32_t ITEMBAR_BATTLE_LAST = 1010000;

} // namespace

void CDlgItemBar::PreSetParam() {
    ItemGrid().PreSetParam(8, 5, GRIDKIND_ITEM_BAR);
}

void CDlgItemBar::DoDataExchange() {
    DDX_Control(ITEMBAR_IDC_GRID, ItemGrid());
    DDX_Control(ITEMBAR_IDC_CLOSE, m_btnClose);
}

void CDlgItemBar::MessageMap() {
    PushMsgMap(WM_COMMAND, ITEMBAR_IDC_CLOSE, [this] { Close(); });
}

LRESULT CDlgItemBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A right press on the bar closes it the bar's own way.
    if (msg == WM_RBUTTONDOWN) {
        Close();
        return 0;
    }
    return CItemWindow<IDD_CDlgItemBar, 130>::WindowProc(msg, wParam, lParam);
}

int CDlgItemBar::OnInitDialog() {
    SetUpOnce();
    ItemGrid().SetGridSize(ITEMBAR_CELL, ITEMBAR_CELL);
    ItemGrid().InitData();
    AddShown(ItemGrid(), m_btnClose);
    if (IUiMainDlg* pMain = UiMainDlg())
        if (CDragManager* pMgr = pMain->GetDragManager())
            pMgr->RegisterTarget(GRIDKIND_ITEM_BAR, this);
    return 1;
}

void CDlgItemBar::OnShown() {
    // A pick left from an earlier showing must not survive into this one.
    m_nSelected = -1;
    // Filled once shown (Refresh runs only while shown).
    Refresh();
}

void CDlgItemBar::OnHidden() {
    PostMainDlgCmd(static_cast<int>(UICMD_HIDE_TIP), 0);
}

void CDlgItemBar::Refresh() {
    CItemWindow<IDD_CDlgItemBar, 130>::Refresh();
    if (!IsWindowVisible())
        return;
    CMyYvItemGrid& grid = ItemGrid();
    grid.RemoveAllItems();
    for (int i = 0; i < g_objHero.GetItemAmount() && i < ITEMBAR_CELLS; ++i) {
        const CItem* pItem = g_objHero.GetItemByIndex(i);
        // The slot of a missing item stays empty instead of being closed up, which keeps slot i
        // standing for bag index i.
        if (pItem == nullptr)
            continue;
        grid.AddGridItemAuto(static_cast<int>(pItem->GetType()), i, GRIDCONTENT_ITEM,
                             GetItemGrade(*pItem));
        grid.SetSlotData(i, static_cast<int>(pItem->GetID()));
    }
}

void CDlgItemBar::Close() {
    // A pick has already hidden the bar, so a later call to Close returns here and leaves the
    // running target choice alone.
    if (!IsWindowVisible())
        return;
    ShowDialog(0); // the tip goes with it
    m_nSelected = -1;
    // The battle's target choice ends as on a right press, and no item
    // stays picked for a later click on a fighter.
    CBattleUI& battle = CBattleUI::Instance();
    IUiMainDlg* pMain = UiMainDlg();
    battle.HandleMouse(BATTLEMOUSE_RIGHT_DOWN, pMain != nullptr && pMain->GetGuiMgr() != nullptr
                                                   ? pMain->GetGuiMgr()->GetCursorPos()
                                                   : POINT{0, 0});
    // Other input modes are left as the right press above set them.
    if (battle.GetInputMode() == BATTLEINPUT_ITEM)
        battle.SetInputMode(BATTLEINPUT_NONE);
    if (pMain != nullptr) {
        pMain->EndItemTarget();
        pMain->ResetMouseMode();
    }
}

// The checks run in order and stop at the first failure, so one refusal gives one message. A
// required sex of 0 admits either.
bool CDlgItemBar::CanUseInBattle(const CItem& item) {
    if (item.m_ucReqSex != 0 && item.m_ucReqSex != g_objHero.GetSex()) {
        ItemRedLine(150042);
        return false;
    }
    if (!item.IsProfessionAllowed(g_objHero.GetProfession())) {
        ItemRedLine(150040);
        return false;
    }
    if (item.m_ucReqLevel > g_objHero.GetLevel()) {
        ItemRedLine(150041);
        return false;
    }
    // Both ends belong to the range: 1000000 and 1010000 pass, 1010001 is refused.
    if (item.GetType() < ITEMBAR_BATTLE_FIRST || item.GetType() > ITEMBAR_BATTLE_LAST) {
        ItemRedLine(150039);
        return false;
    }
    return true;
}

int CDlgItemBar::BeginDrag() {
    // A press picks the item; nothing is dragged.
    if (!IsWindowVisible())
        return 0;
    SDragInfo cell{};
    if (!ItemGrid().GetCellInfo(&cell))
        return 0;
    const CItem* pItem = g_objHero.GetItemByIndex(cell.nSlot);
    // The bag is asked again at the press, since it may have changed after the grid was filled.
    if (pItem == nullptr || !CanUseInBattle(*pItem))
        return 0;
    m_nSelected = cell.nSlot;
    if (IUiMainDlg* pMain = UiMainDlg())
        pMain->BeginItemTarget(m_nSelected);
    // Hides directly instead of through Close, which would clear m_nSelected and end the target
    // choice started just above.
    ShowDialog(0);
    return 0;
}
