/*
 * Takes an amount of emoney and sends it as an increase of the personal deposit, showing its worth
 * in money while the hero types. Each showing starts both figures at 0, and every change of the
 * input updates the worth. OK reads the text afresh: it either refuses with a red line and leaves
 * the window open, or sends the amount and hides the window.
 */
#include "ui/trade/DlgBoothAmount.h"

#include "feature/ChatMsgList.h"
#include "foundation/GlobalFunc.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "window/WinMsg.h"

namespace {
constexpr std::uint32_t AMOUNT_TEXT_ASK = 250167;
constexpr std::uint32_t AMOUNT_TEXT_WORTH = 250168;
constexpr std::uint32_t AMOUNT_TEXT_NO_AMOUNT = 250157;
constexpr int AMOUNT_DEPOSIT_MORE = 7;
constexpr int AMOUNT_PAY_EMONEY = 1;
constexpr DWORD AMOUNT_COLOUR = 0xac4a38;
} // namespace

void CDlgBoothAmount::DoDataExchange() {
    m_ask.Bind(*this, {IDC_TEXT, IDC_OK, IDC_CANCEL});
    BindAmount(IDC_AMOUNT);
    DDX_Control(IDC_EMONEY_ICON, m_btnEmoneyIcon);
    DDX_Control(IDC_WORTH_CAPTION, m_staWorthCaption);
    DDX_Control(IDC_MONEY_ICON, m_btnMoneyIcon);
    DDX_Control(IDC_WORTH, m_staWorth);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgBoothAmount::MessageMap() {
    m_ask.Map(*this, [this] { OnOK(); });
}

int CDlgBoothAmount::OnInitDialog() {
    SetUpOnce();
    m_ask.Add(*this);
    m_edtAmount.SetFontColor(AMOUNT_COLOUR);
    AddShown(m_edtAmount, m_btnEmoneyIcon, m_staWorthCaption, m_btnMoneyIcon, m_staWorth, m_frame,
             m_btnHelp);
    return 1;
}

void CDlgBoothAmount::OnShown() {
    m_ask.Text().SetWindowTextA(boothbusiness::Text(AMOUNT_TEXT_ASK).c_str());
    m_staWorthCaption.SetWindowTextA(boothbusiness::Text(AMOUNT_TEXT_WORTH).c_str());
    m_edtAmount.SetWindowTextA("0");
    m_staWorth.SetWindowTextA("0");
    BringWindowToTop();
    m_edtAmount.SetFocus();
}

// The hero's emoney is handed to the input as the limit for what is typed. When the input gives
// back no number, the worth keeps its last figure.
void CDlgBoothAmount::OnAmountChange() {
    if (const auto n = m_edtAmount.OnTyped(g_objHero.GetEmoney()))
        m_staWorth.SetWindowTextA(GroupedSignedNumber(EmoneyToMoney(*n)).c_str());
}

void CDlgBoothAmount::OnOK() {
    const std::string text = m_edtAmount.GetWindowText();
    // Empty text is refused before it is parsed. It gets the same message as a zero amount, but on
    // the hint channel instead of the system channel.
    if (text.empty()) {
        boothbusiness::RedLine(AMOUNT_TEXT_NO_AMOUNT, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    const std::int64_t n = boothbusiness::ParseTyped(text);
    // The 0 set at showing ends here, so pressing OK without typing sends nothing. Past this check
    // the number is positive, and the cast to unsigned keeps its value.
    if (n <= 0) {
        boothbusiness::RedLine(AMOUNT_TEXT_NO_AMOUNT, CHAT_CHANNEL_SYSTEM);
        return;
    }
    boothbusiness::Send(AMOUNT_DEPOSIT_MORE, AMOUNT_PAY_EMONEY, static_cast<std::uint64_t>(n));
    ShowDialog(0);
}
