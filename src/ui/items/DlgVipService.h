#pragma once
// The VIP services (dialog 394), a panel of the hero attribute sheet that the
// function bar's VIP tab shows: the remote warehouse, the way to the VIP
// warehouse (or the second warehouse itself from VIP level 4), claiming a
// treasure, and the lucky box from VIP level 5.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgGameInterface;

// The control ids of layout 394.
enum : unsigned {
    VIPSERVICE_IDC_DEPOT = 2950,
    VIPSERVICE_IDC_VIP_DEPOT = 2952,
    VIPSERVICE_IDC_TREASURE = 2953,
    VIPSERVICE_IDC_LOTTERY = 2954,
    VIPSERVICE_IDC_HELP = 2948,
    VIPSERVICE_IDC_CLOSE = 2949,
};

class CDlgVipService : public CMainWindow<IDD_CDlgVipService, IDD_CDlgHeroAttribute> {
public:
    // The interface whose windows the services open.
    void SetInterface(CDlgGameInterface* p) { m_pInterface = p; }

    void OnRemoteDepot();
    void OnVipDepot();
    void OnClaimTreasure();
    void OnLottery();
    // OK of the walk question (box 146).
    void OnConfirmService();
    // The place record the walk goes to (-1: none chosen).
    int GetDestination() const { return m_nDestination; }

    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;
    YV_DIALOG_HOOKS();

private:
    CMyYvButton m_btnDepot;
    CMyYvButton m_btnVipDepot;
    CMyYvButton m_btnTreasure;
    CMyYvButton m_btnLottery;
    uibase::CWindowFrame m_frame;
    CDlgGameInterface* m_pInterface = nullptr;
    int m_nDestination = -1;
};
