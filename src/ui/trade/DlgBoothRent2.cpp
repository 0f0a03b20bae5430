/*
 * Lets the hero choose how to pay for acquiring a business personally. The question names the
 * price in money and in emoney, both taken from g_objHero. Paying from the warehouse sends the
 * acquisition straight away, while paying in emoney only posts a command to the main window.
 * Either way the purse concerned is checked first, and a refusal leaves the window open.
 */
#include "ui/trade/DlgBoothRent2.h"

#include "feature/ChatMsgList.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "window/WinMsg.h"

namespace {
constexpr std::uint32_t RENT2_TEXT_ASK = 250141;
constexpr std::uint32_t RENT2_TEXT_NO_EMONEY = 250157;
constexpr std::uint32_t RENT2_TEXT_NO_WAREHOUSE = 250156;
constexpr int RENT2_ACQUIRE = 3;
constexpr int RENT2_PAY_MONEY = 0;

// The question, the check and the amount sent all read the price through this helper, so they work
// with the same unsigned type.
std::uint64_t Rent2Funds() {
    return static_cast<std::uint64_t>(g_objHero.GetBusinessFunds());
}
std::uint64_t Rent2FundsInEmoney() {
    return static_cast<std::uint64_t>(g_objHero.GetBusinessFundsInEmoney());
}
} // namespace

void CDlgBoothRent2::DoDataExchange() {
    m_ask.Bind(*this, {IDC_TEXT, IDC_WAREHOUSE, IDC_CANCEL});
    DDX_Control(IDC_EMONEY, m_btnEmoney);
}

void CDlgBoothRent2::MessageMap() {
    m_ask.Map(*this, [this] { OnPayFromWarehouse(); });
    PushMsgMap(WM_COMMAND, IDC_EMONEY, [this] { OnPayWithEmoney(); });
}

int CDlgBoothRent2::OnInitDialog() {
    SetUpOnce();
    m_ask.Add(*this);
    AddShown(m_btnEmoney);
    return 1;
}

void CDlgBoothRent2::OnShown() {
    char sz[1024];
    // Money comes first and emoney second, which the placeholders of the text have to follow.
    SafeFormat(sz, boothbusiness::Text(RENT2_TEXT_ASK).c_str(), GroupedNumber(Rent2Funds()),
               GroupedNumber(Rent2FundsInEmoney()));
    m_ask.Text().SetWindowTextA(sz);
}

void CDlgBoothRent2::OnPayWithEmoney() {
    // Having exactly the price is enough; only less is refused.
    if (g_objHero.GetEmoney() < Rent2FundsInEmoney()) {
        boothbusiness::RedLine(RENT2_TEXT_NO_EMONEY, CHAT_CHANNEL_SYSTEM);
        return;
    }
    PostCmdToMainWnd(UICMD_ASK_BOOTH_46, 0);
    ShowDialog(0);
}

void CDlgBoothRent2::OnPayFromWarehouse() {
    if (Rent2Funds() > g_objHero.GetDepotMoney()) {
        boothbusiness::RedLine(RENT2_TEXT_NO_WAREHOUSE, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    // The amount is read from the hero's data at the click, not from the text written when the
    // window was shown.
    boothbusiness::Send(RENT2_ACQUIRE, RENT2_PAY_MONEY, Rent2Funds());
    ShowDialog(0);
}
