/*
 * Runs the auto-battle window, whose cancel button switches auto battle off before hiding the
 * window, so that OnHidden finds it already off; a hiding from elsewhere is caught by OnHidden,
 * which switches it off itself.
 */
#include "ui/battle/DlgAutoBattle.h"

#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"
#include "ui/battle/BattleUI.h"

void CDlgAutoBattle::DoDataExchange() {
    DDX_Control(AUTOBATTLE_IDC_CANCEL, m_btnCancel);
    DDX_Control(AUTOBATTLE_IDC_HINT, m_staHint);
    DDX_Control(AUTOBATTLE_IDC_ROUNDS, m_staRounds);
}

void CDlgAutoBattle::MessageMap() {
    PushMsgMap(WM_COMMAND, AUTOBATTLE_IDC_CANCEL, [this] {
        CBattleUI& ui = CBattleUI::Instance();
        ui.SetAuto(false);
        ShowDialog(0);
        ui.RecheckBars();
    });
}

int CDlgAutoBattle::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnCancel, m_staHint, m_staRounds);
    if (const char* psz = GameDataSetQuery()->GetStr(TEXT_AUTO_BATTLE_HINT))
        m_staHint.SetWindowTextA(psz);
    m_btnCancel.SetWindowTextA("Cancel");
    SetIgnoreRClose(true);
    return 1;
}

void CDlgAutoBattle::OnHidden() {
    CBattleUI& ui = CBattleUI::Instance();
    if (ui.IsAuto())
        ui.SetAuto(false);
}

// Without the format text the bare number is shown. The text is also kept in m_strRounds, which
// GetRoundsText returns.
void CDlgAutoBattle::SetRounds(int nCount) {
    char szText[256] = "";
    if (const char* pszFormat = GameDataSetQuery()->GetStr(TEXT_AUTO_BATTLE_ROUNDS))
        SafeFormat(szText, pszFormat, nCount);
    else
        SafeFormat(szText, "%d", nCount);
    m_strRounds = szText;
    m_staRounds.SetWindowTextA(szText);
}
