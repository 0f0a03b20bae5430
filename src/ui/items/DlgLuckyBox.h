#pragma once
// The lucky box (dialog 451) of the VIP services: four boxes, one picked
// before the draw asks the server.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

// The control ids of layout 451.
enum : unsigned {
    LUCKYBOX_IDC_BOX1 = 3314,
    LUCKYBOX_IDC_BOX2 = 2952,
    LUCKYBOX_IDC_BOX3 = 2951,
    LUCKYBOX_IDC_BOX4 = 2953,
    LUCKYBOX_IDC_DRAW = 2954,
    LUCKYBOX_IDC_TITLE = 3315,
    LUCKYBOX_IDC_HELP = 3316,
    LUCKYBOX_IDC_CLOSE = 3317,
    LUCKYBOX_IDC_CLOSE2 = 2955,
};

class CDlgLuckyBox : public CMainWindow<IDD_CDlgLuckyBox, IDD_CDlgVipService> {
public:
    static constexpr int BOXES = 4;

    // Box 1 to 4 chosen.
    void Pick(int nBox);
    void OnDraw();
    int GetChosen() const { return m_nChosen; }
    const CMyYvButton& Box(int nBox) const { return m_btnBox[nBox - 1]; }
    const CMyYvButton& DrawButton() const { return m_btnDraw; }

    YV_DIALOG_HOOKS();

private:
    void OnHidden() override;

    CMyYvButton m_btnBox[BOXES];
    CMyYvButton m_btnDraw;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClose2;
    int m_nChosen = 0;
};
