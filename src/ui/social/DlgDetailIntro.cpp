#include "ui/social/DlgDetailIntro.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"

namespace {

enum : unsigned {
    INTRO_IDC_TITLE = 3151,
    INTRO_IDC_HELP = 3152,
    INTRO_IDC_CLOSE = 3153,
    INTRO_IDC_TEXT = 3154,
};

} // namespace

void CDlgDetailIntro::DoDataExchange() {
    DDX_Control(INTRO_IDC_TITLE, m_staTitle);
    DDX_Control(INTRO_IDC_TEXT, m_staText);
    DDX_Control(INTRO_IDC_HELP, m_btnHelp);
    DDX_Control(INTRO_IDC_CLOSE, m_btnClose);
}

void CDlgDetailIntro::MessageMap() {
    MapHelpButton(INTRO_IDC_HELP);
    MapCloseButton(INTRO_IDC_CLOSE);
}

int CDlgDetailIntro::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staTitle, m_staText, m_btnHelp, m_btnClose);
    m_staText.SetMutiLine(1);
    m_staText.SetWindowTextA(CHero::DataSetText(TEXT_INTRO));
    return 1;
}

void CDlgDetailIntro::OnShown() {
    // The data set may come after the interface was built: the text is
    // read again whenever the window shows.
    m_staText.SetWindowTextA(CHero::DataSetText(TEXT_INTRO));
}
