#pragma once
// Another player's stall as the hero looks at it (dialog 234): the viewed
// stall's goods six to a page with a buy button each and the stall number as
// digit pictures. It is one of the deal windows: showing it hides the one
// shown before. Purchases go through the viewed stall, which checks bag and
// purse; goods priced in emoney ask first.
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothWindow.h"

class CDlgBoothBuy : public CViewedBoothWindow<IDD_CDlgBoothBuy> {
public:
    YV_DIALOG_HOOKS();
};
