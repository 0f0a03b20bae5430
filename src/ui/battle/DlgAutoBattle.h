#pragma once
// The auto-battle window (dialog 307): up while auto battle runs, with a
// hint, the rounds left and a cancel button. Hiding it by any means ends
// auto battle; the auto commands run only while it is visible.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

enum : unsigned {
    AUTOBATTLE_IDC_CANCEL = 1579,
    AUTOBATTLE_IDC_HINT = 1580,
    AUTOBATTLE_IDC_ROUNDS = 1581,
};
constexpr std::uint32_t TEXT_AUTO_BATTLE_HINT = 150000;
constexpr std::uint32_t TEXT_AUTO_BATTLE_ROUNDS = 150001;

class CDlgAutoBattle : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgAutoBattle;
    static constexpr unsigned OWNER = 130;

    CDlgAutoBattle() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // Only the cancel button and the battle close it.
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }

    void SetRounds(int nCount);
    void ShowIfHidden() {
        if (!IsWindowVisible())
            ShowDialog(5);
    }
    const std::string& GetRoundsText() const { return m_strRounds; }

private:
    void OnHidden() override;

    CMyYvButton m_btnCancel;
    CMyYvStatic m_staHint;
    CMyYvStatic m_staRounds;
    std::string m_strRounds;
};
