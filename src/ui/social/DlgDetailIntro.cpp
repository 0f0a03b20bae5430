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
    BindFrame(m_frame, INTRO_IDC_TITLE, INTRO_IDC_HELP, INTRO_IDC_CLOSE);
    DDX_Control(INTRO_IDC_TEXT, m_staText);
}

void CDlgDetailIntro::MessageMap() {}

int CDlgDetailIntro::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staText);
    m_staText.SetMutiLine(1);
    m_staText.SetWindowTextA(CHero::DataSetText(TEXT_INTRO));
    return 1;
}

void CDlgDetailIntro::OnShown() {
    // The data set may come after the interface was built: the text is
    // read again whenever the window shows.
    m_staText.SetWindowTextA(CHero::DataSetText(TEXT_INTRO));
}
