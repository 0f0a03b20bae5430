#pragma once
// The combat power explanations (dialog 468): one of ten tips of the combat
// power evaluation, its title and body, opened by the evaluation's ten
// tip buttons. A second press of the same button closes it.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgPhantlingPowerTips
    : public CMainWindow<IDD_CDlgPhantlingPowerTips, IDD_CDlgPhantlingPower> {
public:
    static constexpr int TIP_AMOUNT = 10;
    // The body text is cut to what fits this buffer, terminator included.
    static constexpr std::size_t BODY_SIZE = 500;

    enum : unsigned {
        IDC_TITLE = 3497,
        IDC_HELP = 3498,
        IDC_CLOSE = 3499,
        IDC_BODY = 3500,
    };

    // Tip 1-10; any other index does nothing.
    void ShowTip(int nIndex);
    // The tip shown (0 while hidden).
    int GetIndex() const { return m_nIndex; }

    YV_DIALOG_HOOKS();

private:
    void OnHidden() override;

    int m_nIndex = 0;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staBody;
};
