/*
 * Wires the window of another player's stall to its base class, which binds, maps and initialises
 * the controls; only the list of shown controls is put together here.
 */
#include "ui/trade/DlgBoothBuy.h"

void CDlgBoothBuy::DoDataExchange() {
    BindViewedControls();
}

void CDlgBoothBuy::MessageMap() {
    MapViewedControls();
}

int CDlgBoothBuy::OnInitDialog() {
    SetUpOnce();
    AddShown(m_goods.m_staPage, m_goods.m_staPages, m_goods.m_staNumber, m_goods.m_btnPageUp,
             m_goods.m_btnPageDown, m_btnClose, m_btnClose2, m_btnHelp);
    m_goods.AddSlots(*this);
    InitViewedControls();
    return 1;
}
