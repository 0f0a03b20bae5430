/*
 * Runs the item refining window: it ties the grid, two text lines and the buttons to their
 * handlers and turns a list of bag item ids into a rate line. Open stores the caller's kind and
 * value before it shows the window. The id list, the grid and both lines are emptied together in
 * CloseAndClear, which both close buttons reach. The confirm check box gates OnRefine and OnOk
 * alike.
 */
#include "ui/items/DlgRefine.h"

#include "feature/Item.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int REFINE_GRID_KIND = 24;
constexpr int REFINE_COLUMNS = 5;
constexpr int REFINE_ROWS = 4;
constexpr std::uint32_t REFINE_TEXT_NOT_CONFIRMED = 10452;
constexpr std::uint32_t REFINE_TEXT_RATE = 10453;
constexpr std::uint32_t REFINE_TEXT_SECOND = 10454;
// The sum is scaled by 0.01 for display, so this cap holds the rate at 100.
constexpr std::uint32_t REFINE_SUM_CAP = 10000;

} // namespace

void CDlgRefine::PreSetParam() {
    ItemGrid().PreSetParam(REFINE_COLUMNS, REFINE_ROWS, REFINE_GRID_KIND);
}

void CDlgRefine::DoDataExchange() {
    DDX_Control(REFINE_IDC_GRID, ItemGrid());
    DDX_Control(REFINE_IDC_RATE, m_staRate);
    DDX_Control(REFINE_IDC_SECOND, m_staSecond);
    DDX_Control(REFINE_IDC_REFINE, m_btnRefine);
    DDX_Control(REFINE_IDC_OK, m_btnOk);
    BindFrame(m_frame, 0, REFINE_IDC_HELP, 0);
    DDX_Control(REFINE_IDC_CLOSE, m_btnClose);
    DDX_Control(REFINE_IDC_CLOSE2, m_btnClose2);
}

void CDlgRefine::MessageMap() {
    PushMsgMap(WM_COMMAND, REFINE_IDC_REFINE, [this] { OnRefine(); });
    PushMsgMap(WM_COMMAND, REFINE_IDC_OK, [this] { OnOk(); });
    for (unsigned nId : {REFINE_IDC_CLOSE, REFINE_IDC_CLOSE2})
        PushMsgMap(WM_COMMAND, nId, [this] { CloseAndClear(); });
}

int CDlgRefine::OnInitDialog() {
    CItemWindow<IDD_CDlgRefine, 130>::OnInitDialog();
    AddShown(ItemGrid(), m_staRate, m_staSecond, m_btnRefine, m_btnOk, m_frame, m_btnClose,
             m_btnClose2);
    return 1;
}

void CDlgRefine::Open(int nKind, std::uint32_t dwValue) {
    m_nKind = nKind;
    m_dwValue = dwValue;
    ShowDialog(5);
}

// The closing command is posted last, so whoever handles it finds the list and the grid already
// empty.
void CDlgRefine::CloseAndClear() {
    ShowDialog(0);
    m_vecRefine.clear();
    ItemGrid().RemoveAllItems();
    m_staRate.SetWindowTextA("");
    m_staSecond.SetWindowTextA("");
    m_chkConfirm.SetChecked(false);
    PostMainDlgCmd(static_cast<int>(UICMD_REFINE_CLOSED), 0);
}

void CDlgRefine::OnRefine() {
    if (m_chkConfirm.IsChecked()) {
        CloseAndClear();
        return;
    }
    ItemRedText(REFINE_TEXT_NOT_CONFIRMED);
}

// An empty list returns before either line is touched; without the confirmation both lines go
// blank instead.
void CDlgRefine::OnOk() {
    if (m_vecRefine.empty())
        return;
    if (!m_chkConfirm.IsChecked()) {
        m_staRate.SetWindowTextA("");
        m_staSecond.SetWindowTextA("");
        return;
    }
    // Ids no longer found in the bag add nothing. A sum of 2550 gives a rate of 25.5, while 12000
    // is cut to 10000 and gives 100.
    std::uint32_t dwSum = 0;
    for (std::uint32_t id : m_vecRefine)
        if (const CItem* pItem = g_objHero.FindBagItem(id))
            dwSum += pItem->GetRefineValue();
    const float fRate = static_cast<float>(std::min(dwSum, REFINE_SUM_CAP)) * 0.01f;
    m_staRate.SetWindowTextA(ItemText(REFINE_TEXT_RATE, static_cast<double>(fRate)).c_str());
    m_staSecond.SetWindowTextA(ItemText(REFINE_TEXT_SECOND, 1).c_str());
}
