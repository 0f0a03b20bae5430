#pragma once
// The auction's sell window (dialog 418): an item of the bag or one of the
// hero's Phantlings, dropped on it, goes up for auction with a reserve
// price (auction operation 4 or 5) when the warehouse money covers the 3 %
// deposit.
#include "ui/base/DragManager.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgAuctionSell : public CMainWindow<IDD_CDlgAuctionSell, 130>, public CItemDropTarget {
public:
    enum : unsigned {
        IDC_ITEM = 1811,
        IDC_LABEL = 3135,
        IDC_PRICE = 2934,
        IDC_OK = 1610,
        IDC_CANCEL = 1605,
        IDC_CLOSE = 1692,
        IDC_HELP = 1621,
    };
    // The drag manager's target id of the window.
    static constexpr int DROP_TARGET = 36;

    // Only while shown: the auction item (1 an item of the bag, 2 an own
    // Phantling) after its checks.
    void SetItem(std::uint32_t idObject, std::uint32_t dwKind);
    void OnOK();
    std::uint32_t GetObjectId() const { return m_idObject; }
    std::uint32_t GetKind() const { return m_dwKind; }

    int BeginDrag() override { return 0; }
    void OnDrop() override;
    void OnDropDialog() override {}
    void OnDragEnd() override {}

    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;

    std::uint32_t m_idObject = 0;
    std::uint32_t m_dwKind = 1;

    CMyYvImage m_imgItem;
    CMyYvStatic m_staLabel;
    CMyYvEdit m_edtPrice;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;
};
