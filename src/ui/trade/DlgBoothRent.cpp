/*
 * Takes an amount of money from the warehouse and sends it as an increase of the personal deposit.
 * The input starts empty at each showing and is limited by the warehouse money while the hero
 * types. A valid amount is sent and hides the window; the emoney button closes it in favour of the
 * emoney input.
 */
#include "ui/trade/DlgBoothRent.h"

#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "window/WinMsg.h"

namespace {
constexpr std::uint32_t RENT_TEXT_ASK = 250164;
constexpr std::uint32_t RENT_TEXT_NO_AMOUNT = 250166;
constexpr int RENT_DEPOSIT_MORE = 7;
constexpr int RENT_PAY_MONEY = 0;
constexpr DWORD RENT_AMOUNT_COLOUR = 0xac4a38;
} // namespace

void CDlgBoothRent::DoDataExchange() {
    m_ask.Bind(*this, {IDC_TEXT, IDC_WAREHOUSE, IDC_CANCEL});
    BindAmount(IDC_AMOUNT);
    DDX_Control(IDC_ICON, m_btnIcon);
    DDX_Control(IDC_EMONEY, m_btnEmoney);
}

void CDlgBoothRent::MessageMap() {
    m_ask.Map(*this, [this] { OnPayFromWarehouse(); });
    PushMsgMap(WM_COMMAND, IDC_EMONEY, [this] { OnPayWithEmoney(); });
}

int CDlgBoothRent::OnInitDialog() {
    SetUpOnce();
    m_ask.Add(*this);
    m_edtAmount.SetFontColor(RENT_AMOUNT_COLOUR);
    AddShown(m_edtAmount, m_btnIcon, m_btnEmoney);
    return 1;
}

void CDlgBoothRent::OnShown() {
    m_ask.Text().SetWindowTextA(boothbusiness::Text(RENT_TEXT_ASK).c_str());
    m_edtAmount.SetWindowTextA("");
    BringWindowToTop();
    m_edtAmount.SetFocus();
}

void CDlgBoothRent::OnAmountChange() {
    // Only the limiting is wanted here; the number given back is not used, as this window shows no
    // worth beside the input.
    m_edtAmount.OnTyped(g_objHero.GetDepotMoney());
}

void CDlgBoothRent::OnPayFromWarehouse() {
    const std::string text = m_edtAmount.GetWindowText();
    // Empty text counts as 0, so an empty input and a typed 0 end in the same refusal.
    const std::int64_t n = text.empty() ? 0 : boothbusiness::ParseTyped(text);
    if (n <= 0) {
        boothbusiness::RedLine(RENT_TEXT_NO_AMOUNT, CHAT_CHANNEL_SYSTEM);
        return;
    }
    boothbusiness::Send(RENT_DEPOSIT_MORE, RENT_PAY_MONEY, static_cast<std::uint64_t>(n));
    ShowDialog(0);
}

void CDlgBoothRent::OnPayWithEmoney() {
    // The command carries 0, so an amount already typed here is not handed over to the emoney
    // input.
    PostCmdToMainWnd(UICMD_SHOW_BOOTH_AMOUNT, 0);
    ShowDialog(0);
}
