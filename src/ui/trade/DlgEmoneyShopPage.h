#pragma once
// The emoney shop's side panel (dialog 513): the featured goods three at a
// time with their pictures and descriptions, turning to the next three every
// five seconds while the cursor is away. A picture is dragged onto the bag or
// right-clicked to buy.
#include "ui/base/DragManager.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/DlgEmoneyShop.h"

#include <array>
#include <cstdint>
#include <vector>

// The control ids of layout 513: a picture and a description per row.
enum : unsigned {
    EMONEYPAGE_IDC_PICTURE0 = 3898,
    EMONEYPAGE_IDC_TEXT0 = 3899,
    EMONEYPAGE_IDC_PICTURE1 = 3900,
    EMONEYPAGE_IDC_TEXT1 = 3901,
    EMONEYPAGE_IDC_PICTURE2 = 3902,
    EMONEYPAGE_IDC_TEXT2 = 3903,
    EMONEYPAGE_IDC_PREV = 3904,
    EMONEYPAGE_IDC_PAGE = 3905,
    EMONEYPAGE_IDC_NEXT = 3906,
};

class CDlgEmoneyShopPage : public CMainWindow<IDD_CDlgEmoneyShopPage, 130>, public CItemDropTarget {
public:
    static constexpr int ROWS = 3;
    static constexpr std::uint32_t TURN_MS = 5000;

    CDlgEmoneyShopPage();
    ~CDlgEmoneyShopPage() override;

    int GetPage() const { return m_nPage; }
    int GetGoodsAmount() const { return static_cast<int>(m_vecGoods.size()); }
    std::uint32_t GetChosenType() const { return m_idChosenType; }
    // The goods item of a row of the shown page, or null.
    const CItem* GetRowItem(int nRow) const;

    int BeginDrag() override;
    void OnDrop() override;
    void OnDropDialog() override { OnDrop(); }
    void OnDragEnd() override {}

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    struct SRow {
        CMyYvImage picture;
        CMyYvStatic text;
    };
    void ShowPage(int nPage);
    int LastPage() const;
    void OnPicture(int nRow);
    void OnPictureRightClick(int nRow);
    void ShowRowTip();

    std::array<SRow, ROWS> m_rows;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staPage;

    std::uint32_t m_idChosenType = 0;
    std::uint32_t m_dwLastTurn = 0;
    int m_nPage = 0;
    int m_nTipRow = -1;
    std::vector<SEmoneyShopGood> m_vecGoods;
};
