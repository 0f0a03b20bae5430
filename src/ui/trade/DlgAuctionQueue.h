#pragma once
// The auction's own-queue page (dialog 416, a page of the auction window
// 415): the hero's queued auction item with its reserve price and place in
// the queue; it withdraws it or moves it up for 5 or 15 emoney, each after
// the shared message box's question.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/DlgAuction.h"

#include <cstdint>

class CDlgAuctionQueue : public CAuctionTabPage<IDD_CDlgAuctionQueue> {
public:
    enum : unsigned {
        IDC_ITEM = 1811,
        IDC_LABEL_PRICE = 3135,
        IDC_PRICE = 3136,
        IDC_LABEL_QUEUE = 3137,
        IDC_QUEUE = 3138,
        IDC_CANCEL = 1605,
        IDC_URGENT_5 = 1926,
        IDC_URGENT_15 = 1927,
    };
    // The message box kinds of the three questions.
    enum : int { MSGBOX_WITHDRAW = 131, MSGBOX_URGENT_5 = 132, MSGBOX_URGENT_15 = 133 };

    // Only while shown.
    void Refresh() override;
    void OnCancel();
    void OnUrgent(bool bFifteen);
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;

    void Ask(int nKind, std::uint32_t idText);

    std::uint32_t m_dwPhantlingTick = 0;

    CMyYvImage m_imgItem;
    CMyYvStatic m_staLabelPrice;
    CMyYvStatic m_staPrice;
    CMyYvStatic m_staLabelQueue;
    CMyYvStatic m_staQueue;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnUrgent5;
    CMyYvButton m_btnUrgent15;
    auctiontabs::SPageTabs m_tabs;
};
