#pragma once
// Another player's long-term booth as the hero looks at it (dialog 335): the
// viewed booth's goods six to a page with a buy button each, the booth
// number as digit pictures, the business title; the business's owner may
// expel. Purchases go through the viewed booth, which checks bag and purse.
#include "ui/base/MyYvControls.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothWindow.h"

class CDlgLongBoothBuy : public CViewedBoothWindow<IDD_CDlgLongBoothBuy> {
public:
    enum : unsigned {
        IDC_TITLE = 3893,
        IDC_EXPEL = 1862,
        IDC_BUSINESS = 1863,
    };

    // The goods, then the business title and the expel button for the
    // business's owner.
    void Refresh() override;
    void OnExpel();

    YV_DIALOG_HOOKS();

private:
    void OnHidden() override;

    CMyYvStatic m_staTitle;
    CMyYvButton m_btnExpel;
    CMyYvButton m_btnBusiness;
};
