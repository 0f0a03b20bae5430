#include "ui/social/DlgDetailIntro.h"

#include "role/Hero.h"

namespace {

enum : unsigned {
    INTRO_IDC_TITLE = 3151,
    INTRO_IDC_HELP = 3152,
    INTRO_IDC_CLOSE = 3153,
    INTRO_IDC_TEXT = 3154,
};

} // namespace

CDlgDetailIntro::CDlgDetailIntro()
    : CFramedBodyWindow(IDD, {INTRO_IDC_TITLE, INTRO_IDC_HELP, INTRO_IDC_CLOSE, INTRO_IDC_TEXT}) {}

int CDlgDetailIntro::OnInitDialog() {
    CFramedBodyWindow::OnInitDialog();
    m_body.SetWindowTextA(CHero::DataSetText(TEXT_INTRO));
    return 1;
}

void CDlgDetailIntro::OnShown() {
    // The data set may come after the interface was built: the text is
    // read again whenever the window shows.
    m_body.SetWindowTextA(CHero::DataSetText(TEXT_INTRO));
}
