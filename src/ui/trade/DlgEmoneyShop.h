#pragma once
// The emoney shop (dialog 512): the emoney goods list 48 to a page by
// category, with hot-sale and new-sale marks, beside the hero bag, and its
// side panel of featured goods (dialog 513) sticking out on its left. A
// right-click on a good or a drag onto the bag buys through the shared shop
// purchase; the window itself only shows.
#include "ui/base/ItemGridPart.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include "feature/Shop.h"

#include <cstdint>
#include <vector>

class CItem;
class CDlgEmoneyShopPage;

// The control ids of layout 512.
enum : unsigned {
    EMONEYSHOP_IDC_HELP = 3893,
    EMONEYSHOP_IDC_CLOSE = 3894,
    EMONEYSHOP_IDC_PREV = 3895,
    EMONEYSHOP_IDC_NEXT = 3896,
    EMONEYSHOP_IDC_PAGE = 3897,
    EMONEYSHOP_IDC_EQUIPMENT = 3898,
    EMONEYSHOP_IDC_PHANTLINGS = 3899,
    EMONEYSHOP_IDC_ITEMS = 3900,
    EMONEYSHOP_IDC_ALL = 3901,
    EMONEYSHOP_IDC_RECHARGE = 3902,
    EMONEYSHOP_IDC_GRID = 1959,
};

// The drag-source id of the side panel's pictures.
constexpr int GRIDKIND_EMONEY_SHOP_PAGE = 45;

// The shop's categories (bits of a goods entry).
constexpr int EMONEYSHOP_CATEGORY_ALL = 7;

// One good as the shop windows list it: a copy of its entry and its place
// in the shop list. The list belongs to the hero's shop and goes when the
// shop closes or opens another list, whichever window did it: a window
// keeps what it shows and asks the shop for the item each time.
struct SEmoneyShopGood {
    SEmoneyGoods goods;
    int nIndex = -1;
};

// Collects the open shop's goods whose category bits meet nCategory, in
// shop order; an entry missing its item or its goods entry is reported in
// red and left out.
std::vector<SEmoneyShopGood> CollectEmoneyGoods(std::uint32_t nCategory);
// The good's item while the emoney list it came from is still the shop's
// open list; null once that list is gone.
const CItem* EmoneyGoodItem(const SEmoneyShopGood& good);
// A drop on either shop window: a bag item is refused (text 250182), a good
// of either window goes back, anything else is not the shop's.
void EmoneyShopDrop();

class CDlgEmoneyShop : public CItemWindow<IDD_CDlgEmoneyShop, 130>, public CGridDropTarget {
public:
    static constexpr int PAGE_GOODS = 48;

    CDlgEmoneyShop();
    ~CDlgEmoneyShop() override;

    void SetSidePanel(CDlgEmoneyShopPage* pPanel) { m_pPanel = pPanel; }

    void SetCategory(int nCategory);
    void GotoPage(int nPage);
    // The goods item of that cell of the current page, or null.
    const CItem* GetHoverItem(int nCell) const;

    int GetCategory() const { return m_nCategory; }
    int GetPage() const { return m_nPage; }
    int GetGoodsAmount() const { return static_cast<int>(m_vecGoods.size()); }
    CMyYvItemGrid& Goods() { return ItemGrid(); }

    // Drags of the goods (receiver 44) and drops on the shop.
    int BeginDrag() override;
    void OnDrop() override;
    void OnDropDialog() override { OnDrop(); }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    bool ShowsDragPage() const override { return m_nPage == m_nDragPage; }
    void OnCategoryButton(int nCategory);
    void PlacePanel();
    int LastPage() const;

    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvCheck m_chkEquipment;
    CMyYvCheck m_chkPhantlings;
    CMyYvCheck m_chkItems;
    CMyYvCheck m_chkAll;
    CMyYvButton m_btnRecharge;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;

    CDlgEmoneyShopPage* m_pPanel = nullptr; // not owned
    int m_nCategory = EMONEYSHOP_CATEGORY_ALL;
    int m_nPage = 0;
    int m_nDragPage = 0;
    bool m_bShown = false;
    std::vector<SEmoneyShopGood> m_vecGoods;
};
