/*
 * Shows the details of a booth business and leads on to the other business windows. The text and
 * the state of the give-up button are filled in at each showing. Every button posts a command to
 * the main window and then hides this window, so the next step is taken elsewhere.
 */
#include "ui/trade/DlgBoothInvest.h"

#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "window/WinMsg.h"

namespace {
constexpr std::uint32_t INVEST_TEXT_DETAILS = 250139;
constexpr std::uint32_t INVEST_TEXT_NOT_OWNER = 250147;
constexpr int INVEST_PERSONAL = 1;
constexpr int INVEST_LEGION = 2;
} // namespace

void CDlgBoothInvest::DoDataExchange() {
    DDX_Control(IDC_CAPTION, m_staCaption);
    DDX_Control(IDC_TEXT, m_staText);
    DDX_Control(IDC_GIVE_UP, m_btnGiveUp);
    DDX_Control(IDC_PERSONAL, m_btnPersonal);
    DDX_Control(IDC_LEGION, m_btnLegion);
    DDX_Control(IDC_MERGE, m_btnMerge);
    DDX_Control(IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
}

void CDlgBoothInvest::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_GIVE_UP, [this] { OnGiveUp(); });
    PushMsgMap(WM_COMMAND, IDC_PERSONAL, [this] { OnPersonalInvest(); });
    PushMsgMap(WM_COMMAND, IDC_LEGION, [this] { OnLegionInvest(); });
    PushMsgMap(WM_COMMAND, IDC_MERGE, [this] { OnMerge(); });
}

int CDlgBoothInvest::OnInitDialog() {
    SetUpOnce();
    m_staText.SetMutiLine(1);
    AddShown(m_staCaption, m_staText, m_btnGiveUp, m_btnPersonal, m_btnLegion, m_btnMerge,
             m_btnHelp, m_frame);
    return 1;
}

void CDlgBoothInvest::OnShown() {
    Fill();
}

// Called at every showing and not once at set-up, since the business and its owner can differ from
// one opening to the next.
void CDlgBoothInvest::Fill() {
    m_btnGiveUp.EnableWindow(boothbusiness::HeroOwns());
    m_staText.SetWindowTextA(boothbusiness::DetailsText(INVEST_TEXT_DETAILS).c_str());
}

void CDlgBoothInvest::OnGiveUp() {
    // Ownership is asked again here, because the button's state dates from the moment the window
    // was shown and may have gone stale since.
    if (!boothbusiness::HeroOwns()) {
        boothbusiness::RedLine(INVEST_TEXT_NOT_OWNER, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    PostCmdToMainWnd(UICMD_ASK_BOOTH_45, 0);
    ShowDialog(0);
}

void CDlgBoothInvest::OnPersonalInvest() {
    // Both investments are opened by the same command; its parameter tells them apart, 1 for the
    // personal one and 2 for the legion's.
    PostCmdToMainWnd(UICMD_BOOTH_INCOME_OPEN, INVEST_PERSONAL);
    ShowDialog(0);
}

void CDlgBoothInvest::OnLegionInvest() {
    PostCmdToMainWnd(UICMD_BOOTH_INCOME_OPEN, INVEST_LEGION);
    ShowDialog(0);
}

void CDlgBoothInvest::OnMerge() {
    PostCmdToMainWnd(UICMD_SHOW_BOOTH_MERGER, 0);
    ShowDialog(0);
}
