/*
 * Shows the income and deposit of either the personal or the legion investment, chosen by
 * m_bPersonal. Each showing sends a request for the figures and blanks the old ones, and Refresh
 * writes what HeroBusiness() holds. The buttons do not change anything themselves: they check the
 * hero's right or the income, post a command to the main window and hide this one. Drawing is
 * overridden so that the input frames lie beneath the figures.
 */
#include "ui/trade/DlgBoothIncome.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/MyPicture.h"
#include "role/HeroBusiness.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "window/WinMsg.h"

#include <initializer_list>

namespace {
constexpr int INCOME_ASK_PERSONAL = 11;
constexpr int INCOME_ASK_LEGION = 12;
constexpr std::uint32_t INCOME_TEXT_NOTHING = 250165;
constexpr std::uint32_t INCOME_TEXT_NOT_LEADER_MORE = 250159;
constexpr std::uint32_t INCOME_TEXT_NOT_LEADER_LESS = 250158;
// The input frame stands a little left of the figure it holds.
constexpr int INCOME_FRAME_LEFT = 3;

// Draws the first frame of the input picture at the figure's top left corner, shifted left: a
// figure starting at x = 100 gets its frame at 97. If the animation or its frame cannot be had,
// nothing is drawn.
void DrawIncomeFrame(const CYvCtrl& figure) {
    CAni* pAni = GameDataSetQuery()->GetDataAni("ani/Control.Ani", "Booth_BoothInput", 1);
    CMyPicture* pPic = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
    if (pPic == nullptr)
        return;
    RECT rc{};
    figure.GetWindowRect(rc);
    pPic->Show(rc.left - INCOME_FRAME_LEFT, rc.top);
}
} // namespace

void CDlgBoothIncome::DoDataExchange() {
    DDX_Control(IDC_CAPTION, m_staCaption);
    DDX_Control(IDC_INCOME_CAPTION, m_staIncomeCaption);
    DDX_Control(IDC_INCOME, m_staIncome);
    DDX_Control(IDC_INCOME_ICON, m_btnIncomeIcon);
    DDX_Control(IDC_WITHDRAW, m_btnWithdraw);
    DDX_Control(IDC_DEPOSIT_CAPTION, m_staDepositCaption);
    DDX_Control(IDC_DEPOSIT, m_staDeposit);
    DDX_Control(IDC_DEPOSIT_ICON, m_btnDepositIcon);
    DDX_Control(IDC_INCREASE, m_btnIncrease);
    DDX_Control(IDC_DECREASE, m_btnDecrease);
    DDX_Control(IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
}

void CDlgBoothIncome::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_WITHDRAW, [this] { OnWithdraw(); });
    PushMsgMap(WM_COMMAND, IDC_INCREASE, [this] { OnIncreaseDeposit(); });
    PushMsgMap(WM_COMMAND, IDC_DECREASE, [this] { OnDecreaseDeposit(); });
}

int CDlgBoothIncome::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staCaption, m_staIncomeCaption, m_staIncome, m_btnIncomeIcon, m_btnWithdraw,
             m_staDepositCaption, m_staDeposit, m_btnDepositIcon, m_btnIncrease, m_btnDecrease,
             m_btnHelp, m_frame);
    return 1;
}

void CDlgBoothIncome::Open(bool bPersonal) {
    // The flag is set before anything is shown, because OnShown picks the request and the deposit
    // section by it.
    m_bPersonal = bPersonal;
    // A window already on screen is set up again directly, so switching from the personal to the
    // legion investment still sends the new request and resets the buttons.
    if (IsWindowVisible())
        OnShown();
    else
        ShowDialog(5);
    BringWindowToTop();
}

void CDlgBoothIncome::OnShown() {
    boothbusiness::Send(m_bPersonal ? INCOME_ASK_PERSONAL : INCOME_ASK_LEGION, 0, 0);
    HeroBusiness().ClearBusinessIncome();
    // Both figures are blanked so that those of the investment shown before do not stand while the
    // new ones are on their way.
    m_staIncome.SetWindowTextA("");
    m_staDeposit.SetWindowTextA("");
    // Ownership is judged for the investment being shown: a hero who owns personally but whose
    // legion does not own sees the deposit section in the personal view only. It is decided anew
    // at each showing.
    const bool bDeposit =
        m_bPersonal ? boothbusiness::HeroIsPersonalOwner() : boothbusiness::HeroIsLegionOwner();
    for (CYvCtrl* p :
         std::initializer_list<CYvCtrl*>{&m_staDeposit, &m_staDepositCaption, &m_btnIncrease,
                                         &m_btnDecrease, &m_btnDepositIcon})
        p->ShowWindow(bDeposit ? 5 : 0);
    // Income can be withdrawn from the personal view by the hero, but from the legion view only by
    // the legion's leader.
    m_btnWithdraw.EnableWindow(m_bPersonal || boothbusiness::HeroLeadsLegion());
}

void CDlgBoothIncome::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    m_staIncome.SetWindowTextA(
        GroupedNumber(static_cast<std::uint64_t>(HeroBusiness().GetBusinessIncome())).c_str());
    m_staDeposit.SetWindowTextA(
        GroupedNumber(static_cast<std::uint64_t>(HeroBusiness().GetBusinessDeposit())).c_str());
}

int CDlgBoothIncome::Show() {
    if (!IsWindowVisible())
        return 0;
    // The frames go under the figures the controls draw.
    const int r = CMainWindow<IDD_CDlgBoothIncome, 130>::Show();
    // The base call has already drawn the figures, so a frame drawn now covers them. That is why
    // the figures are drawn once more afterwards; without it only the empty frames would be seen.
    DrawIncomeFrame(m_staIncome);
    // The deposit is hidden for anyone but the owner, and then neither its frame nor its figure
    // may be drawn.
    if (m_staDeposit.IsWindowVisible())
        DrawIncomeFrame(m_staDeposit);
    m_staIncome.Show();
    if (m_staDeposit.IsWindowVisible())
        m_staDeposit.Show();
    return r;
}

void CDlgBoothIncome::OnWithdraw() {
    // With no income the request is refused by a red line and the window stays open.
    if (HeroBusiness().GetBusinessIncome() == 0) {
        boothbusiness::RedLine(INCOME_TEXT_NOTHING, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    PostCmdToMainWnd(m_bPersonal ? UICMD_ASK_BOOTH_49 : UICMD_ASK_BOOTH_50, 0);
    ShowDialog(0);
}

void CDlgBoothIncome::OnIncreaseDeposit() {
    // The personal command comes first and the legion's second. The text is used only when the
    // hero looks at the legion investment without leading the legion.
    OnChangeDeposit(UICMD_SHOW_BOOTH_RENT, UICMD_ASK_BOOTH_48, INCOME_TEXT_NOT_LEADER_MORE);
}

void CDlgBoothIncome::OnDecreaseDeposit() {
    OnChangeDeposit(UICMD_ASK_BOOTH_51, UICMD_ASK_BOOTH_52, INCOME_TEXT_NOT_LEADER_LESS);
}

void CDlgBoothIncome::OnChangeDeposit(int nPersonalCmd, int nLegionCmd, std::uint32_t idNotLeader) {
    // Only the legion's leader changes a legion's deposit.
    if (!m_bPersonal && !boothbusiness::HeroLeadsLegion()) {
        boothbusiness::RedLine(idNotLeader, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    // For an increase, the personal view posts the command that shows the rent window, while the
    // legion view posts UICMD_ASK_BOOTH_48.
    PostCmdToMainWnd(m_bPersonal ? nPersonalCmd : nLegionCmd, 0);
    ShowDialog(0);
}
