#pragma once
// The opening conditions of one official position (dialog 499): the role
// data's lines, fifteen a page. The conditions buttons of the officials
// board and the candidate lists open it; the button of the position it
// already shows closes it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>

class CDlgPositionCondition : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPositionCondition;
    static constexpr unsigned OWNER = 130;
    static constexpr int LINES = 15;
    enum : unsigned {
        IDC_TITLE = 3851,
        IDC_PREV = 3848,
        IDC_NEXT = 3849,
        IDC_PAGE = 3850,
        IDC_CLOSE = 3837,
        IDC_HELP = 3836,
    };

    CDlgPositionCondition() : CMyYvDialog(IDD) {}

    // The position shown again hides the window; another one is shown from
    // its first page.
    void SetPosition(int nPosition);
    int GetPosition() const { return m_nPosition; }
    int GetPage() const { return m_nPage; }
    void OnPage(int nStep);
    // The number of condition lines the role data has for a position.
    static int GetLineCount(int nPosition);
    const CMyYvStatic& GetLine(int k) const { return m_lines[static_cast<std::size_t>(k)]; }

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;
    void OnHidden() override;

    void Fill();
    void UpdatePageButtons();
    void FillLines();

    int m_nPosition = 0;
    int m_nPage = 0;
    std::array<CMyYvStatic, LINES> m_lines;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev, m_btnNext, m_btnHelp;
};
