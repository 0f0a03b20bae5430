/*
 * Shows a short summary of the business at a clicked booth place and lets the hero walk there or
 * look at the details. Open keeps the place's role id and shows the window without text; Refresh
 * later writes the text from the business data held by g_objHero. The wording, the button picture
 * and the money check all depend on whether the hero owns the business.
 */
#include "ui/trade/DlgBoothMergeAsk.h"

#include "feature/ChatMsgList.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/trade/BoothBusiness.h"
#include "window/WinMsg.h"

namespace {
constexpr std::uint32_t MERGEASK_TEXT_OWNED = 250150;
constexpr std::uint32_t MERGEASK_TEXT_OTHERS = 250138;
constexpr std::uint32_t MERGEASK_TEXT_TOO_POOR = 250172;
} // namespace

void CDlgBoothMergeAsk::DoDataExchange() {
    m_ask.Bind(*this, {IDC_TEXT, IDC_OK, IDC_CANCEL});
    DDX_Control(IDC_BUSINESS, m_btnBusiness);
}

void CDlgBoothMergeAsk::MessageMap() {
    m_ask.Map(*this, [this] { OnOK(); });
    PushMsgMap(WM_COMMAND, IDC_BUSINESS, [this] { OnBusiness(); });
}

int CDlgBoothMergeAsk::OnInitDialog() {
    SetUpOnce();
    m_ask.Add(*this);
    AddShown(m_btnBusiness);
    return 1;
}

void CDlgBoothMergeAsk::Open(std::uint32_t idRole) {
    ShowDialog(5);
    BringWindowToTop();
    m_idRole = idRole;
    // The text is emptied at each opening so that the summary of a place clicked earlier does not
    // stand under the new one.
    m_ask.Text().SetWindowTextA("");
}

void CDlgBoothMergeAsk::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const std::string word = boothbusiness::LegionWord();
    const std::string value = GroupedNumber(g_objHero.GetBusinessValue());
    char sz[1024];
    // The two texts take different arguments: the owner's gets the legion word and the value, the
    // other one the business name before them. The order given here has to match the placeholders
    // of each text.
    if (boothbusiness::HeroOwns()) {
        SafeFormat(sz, boothbusiness::Text(MERGEASK_TEXT_OWNED).c_str(), word, value);
        m_btnBusiness.SetBackGroundAni("Booth_Detail_Btn");
    } else {
        SafeFormat(sz, boothbusiness::Text(MERGEASK_TEXT_OTHERS).c_str(),
                   g_objHero.GetBusinessName(), word, value);
        m_btnBusiness.SetBackGroundAni("Booth_BoothUniteBuy_Btn");
    }
    m_ask.Text().SetWindowTextA(sz);
}

void CDlgBoothMergeAsk::OnOK() {
    // An owner goes on without a money check. Anyone else needs at least the business value: at a
    // value of 1000, 1000 passes and 999 is refused.
    if (!boothbusiness::HeroOwns() && g_objHero.GetMoney() < g_objHero.GetBusinessValue()) {
        boothbusiness::RedLine(MERGEASK_TEXT_TOO_POOR, CHAT_CHANNEL_SYSTEM);
        return;
    }
    PostCmdToMainWnd(UICMD_APPROACH_PLAYER, static_cast<int>(m_idRole));
    ShowDialog(0);
}

void CDlgBoothMergeAsk::OnBusiness() {
    // Without a business id there are no details to open, so the click does nothing and the window
    // stays.
    if (g_objHero.GetBusinessId() == 0)
        return;
    PostCmdToMainWnd(UICMD_SHOW_BOOTH_INVESTMENT, 0);
    ShowDialog(0);
}
