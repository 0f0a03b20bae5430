/*
 * Asks how many hours to rent, checks the number against the allowed range and the hero's money,
 * and hands it to a message box for confirmation. Nothing is sent from here: the hours travel on
 * as the box's first parameter. OnShown puts the focus in the edit, which starts at "1".
 */
#include "ui/trade/DlgBoothTextInput.h"

#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

namespace {
constexpr std::uint32_t HOURS_TEXT_ASK = 251093;
constexpr int HOURS_BOX_TOO_POOR = 210;
constexpr int HOURS_BOX_CONFIRM = 211;
constexpr DWORD HOURS_COLOUR = 0xffffff;

void HoursBox(int nKind, int nHours) {
    SMsgBoxParam param;
    param.nKind = nKind;
    param.nParam1 = nHours;
    ShowMainMsgBox(param);
}
} // namespace

void CDlgBoothTextInput::DoDataExchange() {
    m_ask.Bind(*this, {IDC_TEXT, IDC_OK, IDC_CANCEL});
    DDX_Control(IDC_HOURS, m_edtHours);
}

void CDlgBoothTextInput::MessageMap() {
    m_ask.Map(*this, [this] { OnOK(); });
}

int CDlgBoothTextInput::OnInitDialog() {
    SetUpOnce();
    m_ask.Add(*this);
    boothslots::SetEscapedText(m_ask.Text(), boothbusiness::Text(HOURS_TEXT_ASK));
    m_edtHours.SetNumberRange(MIN_HOURS, MAX_HOURS);
    m_edtHours.SetWindowTextA("1");
    m_edtHours.SetFontColor(HOURS_COLOUR);
    AddShown(m_edtHours);
    return 1;
}

void CDlgBoothTextInput::OnShown() {
    BringWindowToTop();
    m_edtHours.SetFocus();
}

void CDlgBoothTextInput::OnOK() {
    const std::int64_t h = boothbusiness::ParseTyped(m_edtHours.GetWindowText());
    // Only the hours the edit offers: a typed sign or a huge number would
    // pass a money test and reach the server.
    if (h < MIN_HOURS || h > MAX_HOURS ||
        g_objHero.GetMoney() < static_cast<std::uint64_t>(h * MONEY_PER_HOUR)) {
        HoursBox(HOURS_BOX_TOO_POOR, 0);
        return;
    }
    HoursBox(HOURS_BOX_CONFIRM, static_cast<int>(h));
    ShowDialog(0);
}

int CDlgBoothTextInput::PreTranslateMessage(MSG* pMsg) {
    if (boothslots::IsPasteIntoEdit(pMsg, m_edtHours))
        return 1;
    return CMainWindow<IDD_CDlgBoothTextInput, 130>::PreTranslateMessage(pMsg);
}
