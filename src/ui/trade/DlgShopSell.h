#pragma once
// The NPC shop (dialog 152): the shop's goods twenty to a page in a 5 x 4
// grid beside the hero bag. A right-click on a good buys it (the grid posts
// the buy), a bag item dropped on the window is sold, and the repair button
// switches the repair mode on for this shop.
#include "ui/base/ItemGridPart.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

// The control ids of layout 152.
enum : unsigned {
    SHOPSELL_IDC_CLOSE = 1104,
    SHOPSELL_IDC_REPAIR = 1105,
    SHOPSELL_IDC_UP = 1550,
    SHOPSELL_IDC_DOWN = 1551,
    SHOPSELL_IDC_GRID = 1552,
    SHOPSELL_IDC_HELP = 1667,
};

class CDlgShopSell : public CMainWindow<IDD_CDlgShopSell, 130>, public CGridDropTarget {
public:
    static constexpr int PAGE_GOODS = 20;

    CDlgShopSell();
    ~CDlgShopSell() override;

    // Opens the shop of that id and shows its first page; false (the grid
    // keeps what it had) when the shop cannot be opened.
    bool OpenShop(std::uint32_t idShop);
    void CloseShop();

    void OnClose();
    void OnRepair();
    void OnPageUp();
    void OnPageDown();
    void OnHelp();

    int GetPageEnd() const { return m_nPageEnd; }
    std::uint32_t GetShopId() const { return m_idShop; }
    CMyYvItemGrid& Goods() { return m_gridGoods; }
    const CMyYvItemGrid& Goods() const { return m_gridGoods; }

    // The goods grid's drags (receiver 3) and a bag item dropped for sale.
    int BeginDrag() override;
    void OnDrop() override { OnDropDialog(); }
    void OnDropDialog() override;

    void PreSetParam() override;
    YV_DIALOG_HOOKS();

private:
    void OnShown() override;
    void OnHidden() override;

    bool ShowsDragPage() const override { return m_nPageEnd == m_nDragPage; }
    void ShowGoods(int nFrom, int nTo);

    CMyYvItemGrid m_gridGoods;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvButton m_btnRepair;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnHelp;
    int m_nPageEnd = PAGE_GOODS;
    std::uint32_t m_idShop = 0;
    int m_nDragPage = 0;
    bool m_bShown = false;
};
