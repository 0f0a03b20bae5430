/*
 * Asks for three numbers under three one-character labels and posts them to the main dialog packed
 * into one integer. SetLabels fills the captions and empties the fields, while SetMode shows the
 * window. The mode kept there later decides which command OnSubmit posts and what OnClose does.
 * The packed labels sit in one scrambled static shared by all instances, which is why GetLabel and
 * Wipe need no window.
 */
#include "ui/login/DlgSecurityInput.h"

#include "foundation/BaseFunc.h"
#include "foundation/ScrambledInt.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "ui/login/DlgSecurityPrompt.h"
#include "ui/login/DlgSecuritySwitch.h"

#include <cstdlib>

namespace {

constexpr int kSecurityInputShow = 5;

// The one window's cell names, scrambled in memory.
CScrambledInt& SecurityInputLabels() {
    static CScrambledInt s_labels;
    return s_labels;
}

} // namespace

void CDlgSecurityInput::SetMode(int nMode) {
    // OnSubmit indexes its command table with the mode and does not check it again, so the range
    // must be enforced here. A refused mode leaves the previous mode, picture and visibility as
    // they were.
    if (nMode < 0 || nMode >= MODE_COUNT) {
        LogMsg("security input mode %d refused", nMode);
        return;
    }
    m_nMode = nMode;
    m_strClosePicture = nMode == 2 ? SECURITY_CLOSE_CLOSE : SECURITY_CLOSE_LATER;
    m_btnClose.SetBackGroundAni(m_strClosePicture.c_str());
    ShowDialog(kSecurityInputShow);
}

void CDlgSecurityInput::DoDataExchange() {
    DDX_Control(SECURITY_IDC_TEXT, m_staText);
    for (int i = 0; i < MODE_COUNT; ++i) {
        DDX_Control(SECURITY_IDC_LABEL0 + static_cast<unsigned>(i),
                    m_staLabel[static_cast<std::size_t>(i)]);
        DDX_Control(SECURITY_IDC_VALUE0 + static_cast<unsigned>(i),
                    m_edtValue[static_cast<std::size_t>(i)]);
    }
    DDX_Control(SECURITY_IDC_SUBMIT, m_btnSubmit);
    DDX_Control(SECURITY_IDC_CLEAR, m_btnClear);
    DDX_Control(SECURITY_IDC_CLOSE, m_btnClose);
}

void CDlgSecurityInput::MessageMap() {
    PushMsgMap(WM_COMMAND, SECURITY_IDC_SUBMIT, [this] { OnSubmit(); });
    PushMsgMap(WM_COMMAND, SECURITY_IDC_CLEAR, [this] { OnClear(); });
    PushMsgMap(WM_COMMAND, SECURITY_IDC_CLOSE, [this] { OnClose(); });
}

int CDlgSecurityInput::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staText, m_staLabel);
    for (CMyYvEdit& value : m_edtValue) {
        value.SetFontColor(0xffffff);
        value.SetNumberRange(0, 99); // two digits a cell
        AddCtrl(&value, true);
    }
    AddShown(m_btnSubmit, m_btnClear, m_btnClose);
    return 1;
}

std::uint32_t CDlgSecurityInput::PackValues() const {
    std::uint32_t dw = 0;
    for (int i = 0; i < MODE_COUNT; ++i) {
        const auto value = static_cast<std::uint32_t>(
            std::atoi(m_edtValue[static_cast<std::size_t>(i)].GetWindowText().c_str()));
        // Cell i fills bits 8*i to 8*i+7, so 12, 34 and 56 give 0x38220C. The mask keeps a value
        // from spilling into its neighbour's byte, and the top byte stays 0.
        dw |= (value & 0xffu) << (8 * i);
    }
    return dw;
}

void CDlgSecurityInput::OnSubmit() {
    static constexpr std::uint32_t kAnswers[MODE_COUNT] = {UICMD_SECURITY_SET, UICMD_SECURITY_6,
                                                           UICMD_SECURITY_7};
    // The values are packed before OnClear empties the fields; in the other order the answer would
    // always be 0.
    PostMainDlgCmd(static_cast<int>(kAnswers[m_nMode]), static_cast<int>(PackValues()));
    OnClear();
    ShowDialog(0);
}

void CDlgSecurityInput::OnClear() {
    for (CMyYvEdit& value : m_edtValue)
        value.SetWindowTextA("");
}

void CDlgSecurityInput::OnClose() {
    // Mode 1 posts nothing and only hides the window.
    if (m_nMode == 0)
        PostMainDlgCmd(UICMD_SECURITY_ASK, 0);
    else if (m_nMode == 2)
        PostMainDlgCmd(UICMD_LOG_OUT, 0);
    ShowDialog(0);
}

void CDlgSecurityInput::SetLabels(std::uint8_t uc0, std::uint8_t uc1, std::uint8_t uc2) {
    // The byte order must match the shifts in GetLabel: 'A', 'B', 'C' are kept as 0x434241, and
    // GetLabel(1) shifts by 8 to get 'B' back.
    const std::uint32_t dw = static_cast<std::uint32_t>(uc0) |
                             (static_cast<std::uint32_t>(uc1) << 8) |
                             (static_cast<std::uint32_t>(uc2) << 16);
    SecurityInputLabels().Set(static_cast<std::int32_t>(dw));
    const std::uint8_t names[MODE_COUNT] = {uc0, uc1, uc2};
    for (int i = 0; i < MODE_COUNT; ++i) {
        const char sz[2] = {static_cast<char>(names[i]), '\0'};
        m_staLabel[static_cast<std::size_t>(i)].SetWindowTextA(sz);
    }
    OnClear();
}

char CDlgSecurityInput::GetLabel(int nIndex) {
    if (nIndex < 0 || nIndex >= MODE_COUNT)
        return 0;
    const auto dw = static_cast<std::uint32_t>(SecurityInputLabels().Get());
    return static_cast<char>((dw >> (8 * nIndex)) & 0xff);
}

void CDlgSecurityInput::Wipe() {
    SecurityInputLabels().Set(0);
}
