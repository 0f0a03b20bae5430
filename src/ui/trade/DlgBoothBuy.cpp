#include "ui/trade/DlgBoothBuy.h"

#include <initializer_list>

void CDlgBoothBuy::DoDataExchange() {
    BindViewedControls();
}

void CDlgBoothBuy::MessageMap() {
    MapViewedControls();
}

int CDlgBoothBuy::OnInitDialog() {
    SetUpOnce();
    for (CYvCtrl* p :
         {static_cast<CYvCtrl*>(&m_goods.m_staPage), static_cast<CYvCtrl*>(&m_goods.m_staPages),
          static_cast<CYvCtrl*>(&m_goods.m_staNumber), static_cast<CYvCtrl*>(&m_goods.m_btnPageUp),
          static_cast<CYvCtrl*>(&m_goods.m_btnPageDown), static_cast<CYvCtrl*>(&m_btnClose),
          static_cast<CYvCtrl*>(&m_btnClose2), static_cast<CYvCtrl*>(&m_btnHelp)})
        AddCtrl(p);
    m_goods.AddSlots(*this);
    InitViewedControls();
    return 1;
}
