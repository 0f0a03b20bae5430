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
    DDX_Control(IDC_TEXT, m_staText);
    BindAmount(IDC_AMOUNT);
    DDX_Control(IDC_ICON, m_btnIcon);
    DDX_Control(IDC_WAREHOUSE, m_btnWarehouse);
    DDX_Control(IDC_EMONEY, m_btnEmoney);
    DDX_Control(IDC_CANCEL, m_btnCancel);
}

void CDlgBoothRent::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_WAREHOUSE, [this] { OnPayFromWarehouse(); });
    PushMsgMap(WM_COMMAND, IDC_EMONEY, [this] { OnPayWithEmoney(); });
    MapCloseButton(IDC_CANCEL);
}

int CDlgBoothRent::OnInitDialog() {
    SetUpOnce();
    m_staText.SetMutiLine(1);
    m_edtAmount.SetFontColor(RENT_AMOUNT_COLOUR);
    AddShown(m_staText, m_edtAmount, m_btnIcon, m_btnWarehouse, m_btnEmoney, m_btnCancel);
    return 1;
}

void CDlgBoothRent::OnShown() {
    m_staText.SetWindowTextA(boothbusiness::Text(RENT_TEXT_ASK).c_str());
    m_edtAmount.SetWindowTextA("");
    BringWindowToTop();
    m_edtAmount.SetFocus();
}

void CDlgBoothRent::OnAmountChange() {
    m_edtAmount.OnTyped(g_objHero.GetDepotMoney());
}

void CDlgBoothRent::OnPayFromWarehouse() {
    const std::string text = m_edtAmount.GetWindowText();
    const std::int64_t n = text.empty() ? 0 : boothbusiness::ParseTyped(text);
    if (n <= 0) {
        boothbusiness::RedLine(RENT_TEXT_NO_AMOUNT, CHAT_CHANNEL_SYSTEM);
        return;
    }
    boothbusiness::Send(RENT_DEPOSIT_MORE, RENT_PAY_MONEY, static_cast<std::uint64_t>(n));
    ShowDialog(0);
}

void CDlgBoothRent::OnPayWithEmoney() {
    PostCmdToMainWnd(UICMD_SHOW_BOOTH_AMOUNT, 0);
    ShowDialog(0);
}
