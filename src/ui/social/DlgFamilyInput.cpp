#include "ui/social/DlgFamilyInput.h"

#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroFamily.h"

#include <string>

namespace {

// What the edit is read up to before the announcement is cut.
constexpr std::size_t FAMILY_INPUT_READ = 500;
constexpr DWORD kFamilyInputColour = 0xAC4A38;

} // namespace

void CDlgFamilyInput::DoDataExchange() {
    BindFrame(m_frame, FAMILYINPUT_IDC_TITLE, FAMILYINPUT_IDC_HELP, FAMILYINPUT_IDC_CLOSE);
    DDX_Control(FAMILYINPUT_IDC_EDIT, m_edtText);
    DDX_Control(FAMILYINPUT_IDC_OK, m_btnOk);
    DDX_Control(FAMILYINPUT_IDC_CANCEL, m_btnCancel);
}

void CDlgFamilyInput::MessageMap() {
    PushMsgMap(WM_COMMAND, FAMILYINPUT_IDC_OK, [this] { OnOk(); });
    MapCloseButton(FAMILYINPUT_IDC_CANCEL);
}

int CDlgFamilyInput::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_edtText, m_btnOk, m_btnCancel);
    m_edtText.SetLimitText(static_cast<int>(TEXT_MAX));
    m_edtText.SetFontColor(kFamilyInputColour);
    return 1;
}

void CDlgFamilyInput::OnHidden() {
    m_edtText.SetWindowTextA("");
}

void CDlgFamilyInput::OnOk() {
    std::string text = m_edtText.GetWindowText();
    if (text.size() > FAMILY_INPUT_READ)
        text.resize(FAMILY_INPUT_READ);
    // Cut where no double-byte character is split, so the server never gets
    // half of one.
    if (text.size() > TEXT_MAX)
        text.resize(DbcsFitLength(text.c_str(), text.size(), TEXT_MAX));
    HeroFamily().PublishFamilyNotice(text.c_str());
    ShowDialog(0);
}
