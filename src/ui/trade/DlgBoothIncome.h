#pragma once
// The investment income and deposit of a booth business (dialog 339), of
// the personal investment or the legion's by the flag it was opened with.
// It asks its figures each time it shows; the deposit section stands only
// for the investment's owner.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgBoothIncome : public CMainWindow<IDD_CDlgBoothIncome, 130> {
public:
    enum : unsigned {
        IDC_CAPTION = 1482,
        IDC_INCOME_CAPTION = 3898,
        IDC_INCOME = 1864,
        IDC_INCOME_ICON = 3896,
        IDC_WITHDRAW = 1866,
        IDC_DEPOSIT_CAPTION = 3899,
        IDC_DEPOSIT = 1865,
        IDC_DEPOSIT_ICON = 3897,
        IDC_INCREASE = 1867,
        IDC_DECREASE = 1868,
        IDC_HELP = 1621,
        IDC_CLOSE = 1692,
    };

    // Keeps which investment it shows and shows itself.
    void Open(bool bPersonal);
    bool IsPersonal() const { return m_bPersonal; }
    // Only while shown: the figures that arrived.
    void Refresh() override;
    void OnWithdraw();
    void OnIncreaseDeposit();
    void OnDecreaseDeposit();

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;

    // Asks the change of the deposit by the command of the investment shown.
    void OnChangeDeposit(int nPersonalCmd, int nLegionCmd, std::uint32_t idNotLeader);

    CMyYvStatic m_staCaption;
    CMyYvStatic m_staIncomeCaption;
    CMyYvStatic m_staIncome;
    CMyYvButton m_btnIncomeIcon;
    CMyYvButton m_btnWithdraw;
    CMyYvStatic m_staDepositCaption;
    CMyYvStatic m_staDeposit;
    CMyYvButton m_btnDepositIcon;
    CMyYvButton m_btnIncrease;
    CMyYvButton m_btnDecrease;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
    bool m_bPersonal = true;
};
