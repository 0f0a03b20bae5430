#pragma once
// The hero's bag (dialog 288): 40 cells of the bag's items, the hero's money
// and second currency, the automatic refill buttons, the gathering backpack
// button, help and close. Items are used from the grid (the main dialog
// uses them), dragged out to other windows and onto the map, stacked or
// swapped inside the bag, and shop goods dragged in are bought. It reads the
// hero's bag and never changes it itself. A trade or a stall locks it.
#include "ui/base/ItemGridPart.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgAmountInput;
class CDlgBlessSupply;
class CDlgEquipment;
class CDlgHpMpState;
class CDlgGatherBag;

constexpr int HEROBAG_CELLS = 40;

// The control ids of layout 288.
enum : unsigned {
    HEROBAG_IDC_TITLE = 3406,
    HEROBAG_IDC_HELP = 3407,
    HEROBAG_IDC_CLOSE = 3408,
    HEROBAG_IDC_GRID = 3398,
    HEROBAG_IDC_MONEY_ICON = 3399,
    HEROBAG_IDC_EMONEY_ICON = 3400,
    HEROBAG_IDC_MONEY = 3401,
    HEROBAG_IDC_EMONEY = 3402,
    HEROBAG_IDC_LIFE_REFILL = 1488,
    HEROBAG_IDC_MANA_REFILL = 1487,
    HEROBAG_IDC_TOP_UP = 3405,
    HEROBAG_IDC_GATHER = 1489,
};

class CDlgHeroBag : public CItemWindow<IDD_CDlgHeroBag, 130>, public CGridDropTarget {
public:
    CDlgHeroBag();

    // Set and cleared by the stall and trade windows.
    void SetLocked(bool bLocked) { m_bLocked = bLocked; }
    bool IsLocked() const { return m_bLocked; }

    // Only while shown: the grid shows the bag's first 40 items; returns the
    // cells filled.
    int RefreshItems();
    // Only while shown: the items, then the money and second currency with
    // thousands commas, then the reserve state icons.
    void RefreshMoney();
    unsigned GetMoneyRefreshCount() const { return m_nMoneyRefreshes; }
    void Refresh() override;

    // The windows the buttons open: the reserve refill window and the
    // gathering backpack (the interface sets them; null: the button does
    // nothing).
    void SetRefillWindow(CDlgBlessSupply* pDlg) { m_pRefillWnd = pDlg; }
    // The reserve state window, whose icons the refill buttons show; it
    // sets them here (SetReserveIcons) whenever the reserves change.
    void SetReserveState(CDlgHpMpState* pDlg) { m_pReserveState = pDlg; }
    void SetReserveIcons(const char* pszLife, const char* pszMana);
    void SetGatherWindow(CDlgGatherBag* pDlg) { m_pGatherWnd = pDlg; }
    // Emoney goods dropped on the bag ask their amount there.
    void SetAmountInput(CDlgAmountInput* pDlg) { m_pAmountInput = pDlg; }
    // The equipment window repairs a pressed item in the repair mode.
    void SetEquipmentWindow(CDlgEquipment* pDlg) { m_pEquipment = pDlg; }
    // The refill window's kind while this window opened it (0 none).
    int GetRefillKind() const { return m_nRefillKind; }
    // The automatic refill buttons: 1 life, 2 mana.
    void OnRefill(int nKind);

    const CMyYvStatic& MoneyText() const { return m_staMoney; }
    const CMyYvStatic& EmoneyText() const { return m_staEmoney; }

    // Drop target of grid kind 4.
    int BeginDrag() override;
    void OnDrop() override;
    void OnDropDialog() override;

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    // Draws the window, then the reserve tip of the refill button under the
    // cursor.
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The mouse came onto another cell of the grid: a worn-ready item whose
    // qi value the hero knows shows its qi mark on the cell.
    void OnGridHover(int nCellIndex);

private:
    void OnShown() override;
    void OnHidden() override;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staMoney;
    CMyYvStatic m_staEmoney;
    CMyYvButton m_btnMoneyIcon;
    CMyYvButton m_btnEmoneyIcon;
    CMyYvButton m_btnLifeRefill;
    CMyYvButton m_btnManaRefill;
    CDlgHpMpState* m_pReserveState = nullptr;
    CMyYvButton m_btnTopUp;
    CMyYvButton m_btnGather;
    CDlgBlessSupply* m_pRefillWnd = nullptr;
    CDlgGatherBag* m_pGatherWnd = nullptr;
    CDlgAmountInput* m_pAmountInput = nullptr;
    CDlgEquipment* m_pEquipment = nullptr;
    int m_nRefillKind = 0;
    bool m_bLocked = false;
    unsigned m_nMoneyRefreshes = 0;
    int m_nSelected = -1;
};
