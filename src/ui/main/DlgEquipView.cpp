#include "ui/main/DlgEquipView.h"

#include "role/Dummy.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

void CDlgEquipView::ShowTargetPlayer() {
    if (!IsWindowVisible())
        ShowDialog(5);
    const OBJID idPlayer = g_objHero.GetDummy(0).GetPlayerId();
    CPlayer* pPlayer =
        idPlayer != g_objHero.GetID() ? g_objPlayerSet.GetPlayer(idPlayer, 0) : nullptr;
    SetRoleId(pPlayer != nullptr ? pPlayer->GetID() : 0);
    RefreshEquipPictures();
}

void CDlgEquipView::DoDataExchange() {
    DDX_Control(IDC_PHANTLINGS, m_btnPhantlings);
}

void CDlgEquipView::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_PHANTLINGS, [this] { OnPhantlings(); });
}

int CDlgEquipView::OnInitDialog() {
    SetUpOnce();
    AddCtrl(&m_btnPhantlings);
    return 1;
}

void CDlgEquipView::OnPhantlings() {
    if (m_pHost == nullptr)
        return;
    m_pHost->SetObserveFlags(true, false, false);
    if (m_pHost->IsWindowVisible()) {
        m_pHost->ShowDialog(0);
        if (IUiMainDlg* pMain = UiMainDlg())
            if (CDlgMessageBox* pBox = pMain->GetMessageBox())
                pBox->CloseKind(MSGBOX_LINEUP_QUESTION);
        return;
    }
    g_objHero.ClearObservedPhantlings(1);
    m_pHost->ClearEditLineup();
    // The host, shown in observe mode, asks the server for this player's
    // Phantlings itself: one request per opening.
    m_pHost->SetObservedRole(m_idRole);
    m_pHost->OpenMode(0);
}
