#pragma once
// The trade between players (dialog 137) as far as the main dialog's rows
// drive it: the refreshes of each side's items and money lines, and the
// amount confirmation the partner's confirmation shows, and the other
// side's nobility line. The grids and the
// lines themselves belong to the trade windows' family.
#include "ui/base/MyYvDialog.h"

constexpr unsigned DLG_PLAYER_TRADE = 137;

class CDlgTrade : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_PLAYER_TRADE;
    static constexpr unsigned OWNER = 130;

    CDlgTrade() : CMyYvDialog(DLG_PLAYER_TRADE) {}

    virtual void RefreshMyItems() { ++m_nMyItems; }
    virtual void RefreshMyMoney() { ++m_nMyMoney; }
    virtual void RefreshOtherItems() { ++m_nOtherItems; }
    virtual void RefreshOtherMoney() { ++m_nOtherMoney; }
    // The amount confirmation (control 1151).
    void ShowAmountConfirm() { m_bAmountConfirmShown = true; }
    bool IsAmountConfirmShown() const { return m_bAmountConfirmShown; }

    void RefreshOtherNobility() { ++m_nNobilityRefreshes; }
    unsigned GetNobilityRefreshes() const { return m_nNobilityRefreshes; }

    unsigned GetMyItemsRefreshes() const { return m_nMyItems; }
    unsigned GetMyMoneyRefreshes() const { return m_nMyMoney; }
    unsigned GetOtherItemsRefreshes() const { return m_nOtherItems; }
    unsigned GetOtherMoneyRefreshes() const { return m_nOtherMoney; }

private:
    unsigned m_nMyItems = 0;
    unsigned m_nMyMoney = 0;
    unsigned m_nOtherItems = 0;
    unsigned m_nOtherMoney = 0;
    bool m_bAmountConfirmShown = false;
    unsigned m_nNobilityRefreshes = 0;
};
