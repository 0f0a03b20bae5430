/*
 * Runs the leave-game question as a window with two states, the question and the countdown.
 * OnInitDialog records where three controls belong, OnCountdown moves them and starts the timer,
 * and ShowQuestion puts them back at each showing. WindowProc feeds the ticks to OnTimer, which
 * ends in a request to quit, and hiding the window stops the count. Log out and quit are posted to
 * the main window rather than done here.
 */
#include "ui/main/DlgTimedConfirm.h"

#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgTrainingGround.h"
#include "role/Hero.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "window/WinMsg.h"
#include "window/Window.h"

#include <initializer_list>

namespace {

// The idle-training settlement step that asks for the blessing first.
constexpr int AFK_STEP_ASK_BLESS = 4;
// The system command's log out to the login screen, and its quit.
constexpr int SYSTEM_LOGOUT = 3;
constexpr int SYSTEM_QUIT = 0;

// Turns a control's place into an offset from the window's corner, so it still holds after the
// window moves: left 130 in a window at 100 gives 30. PlaceAt adds the corner back.
RECT Relative(const CYvBaseWindow& ctrl, const RECT& owner) {
    RECT rc{};
    ctrl.GetWindowRect(rc);
    return RECT{rc.left - owner.left, rc.top - owner.top, rc.right - owner.left,
                rc.bottom - owner.top};
}

void PlaceAt(CYvBaseWindow& ctrl, const RECT& owner, int x, int y, int width, int height) {
    ctrl.MoveWindow(owner.left + x, owner.top + y, width, height);
}

} // namespace

void CDlgTimedConfirm::DoDataExchange() {
    BindFrame(m_frame, TIMEDCONFIRM_IDC_TITLE, TIMEDCONFIRM_IDC_HELP, TIMEDCONFIRM_IDC_CLOSE);
    DDX_Control(TIMEDCONFIRM_IDC_COUNT, m_staCount);
    DDX_Control(TIMEDCONFIRM_IDC_TEXT, m_staText);
    DDX_Control(TIMEDCONFIRM_IDC_LOGOUT, m_btnLogout);
    DDX_Control(TIMEDCONFIRM_IDC_CANCEL, m_btnCancel);
    DDX_Control(TIMEDCONFIRM_IDC_COUNTDOWN, m_btnCountdown);
    DDX_Control(TIMEDCONFIRM_IDC_TRAIN, m_btnTrain);
}

int CDlgTimedConfirm::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staCount, m_staText, m_btnLogout, m_btnCancel, m_btnCountdown, m_btnTrain);
    m_staText.SetMutiLine(1);
    // Must be taken before any control is moved. The order of count, text and cancel is relied on
    // by ShowQuestion's array and by the indexes in OnCountdown.
    m_rcLayout = {Relative(m_staCount, m_rect), Relative(m_staText, m_rect),
                  Relative(m_btnCancel, m_rect)};
    PushMsgMap(WM_COMMAND, TIMEDCONFIRM_IDC_LOGOUT, [this] { OnLogout(); });
    PushMsgMap(WM_COMMAND, TIMEDCONFIRM_IDC_COUNTDOWN, [this] { OnCountdown(); });
    PushMsgMap(WM_COMMAND, TIMEDCONFIRM_IDC_TRAIN, [this] { OnTrain(); });
    // Hiding the window stops the countdown and tells the main dialog.
    MapCloseButton(TIMEDCONFIRM_IDC_CANCEL);
    ShowQuestion();
    return 1;
}

void CDlgTimedConfirm::ShowQuestion() {
    m_frame.Title().SetWindowTextA("");
    m_staCount.SetWindowTextA("");
    m_staText.SetWindowTextA(uibase::Str(TIMEDCONFIRM_TEXT_QUESTION));
    CYvBaseWindow* moved[] = {&m_staCount, &m_staText, &m_btnCancel};
    for (std::size_t i = 0; i < m_rcLayout.size(); ++i) {
        const RECT& rc = m_rcLayout[i];
        PlaceAt(*moved[i], m_rect, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    }
    // On a training map the countdown choice is not offered.
    m_btnCountdown.ShowWindow(g_objHero.IsInTrainingMap() ? 0 : 1);
    m_btnTrain.ShowWindow(1);
    m_btnLogout.ShowWindow(1);
}

void CDlgTimedConfirm::OnShown() {
    // The count restarts here and not in OnCountdown, so each showing begins with the full six
    // ticks.
    m_nTicks = 0;
    ShowQuestion();
    if (IUiMainDlg* main = UiMainDlg())
        main->SetExitConfirmReady(true);
}

void CDlgTimedConfirm::OnHidden() {
    // A hidden window never leaves the game by itself.
    StopCount();
    PostCmdToMainWnd(UICMD_EXIT_CONFIRM_CLOSED, 0);
}

LRESULT CDlgTimedConfirm::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Every timer message ends here; the base class does not see them.
    if (msg == WM_TIMER) {
        OnTimer(static_cast<std::uintptr_t>(wParam));
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgTimedConfirm::OnLogout() {
    PostCmdToMainWnd(UICMD_SYSTEM, SYSTEM_LOGOUT);
}

void CDlgTimedConfirm::OnCountdown() {
    // A second press during the count would otherwise lay the window out and set the timer again.
    if (m_bCounting)
        return;
    const int w = m_rect.right - m_rect.left;
    const RECT& rcCount = m_rcLayout[0];
    const RECT& rcText = m_rcLayout[1];
    const RECT& rcCancel = m_rcLayout[2];
    PlaceAt(m_staCount, m_rect, 55, rcCount.top, w - 30, rcCount.bottom - rcCount.top);
    m_staText.SetWindowTextA(uibase::Str(TIMEDCONFIRM_TEXT_LEAVING));
    PlaceAt(m_staText, m_rect, 30, rcText.top, w - 60, rcText.bottom - rcText.top);
    m_btnCountdown.ShowWindow(0);
    m_btnTrain.ShowWindow(0);
    m_btnLogout.ShowWindow(0);
    const int cw = rcCancel.right - rcCancel.left;
    // Cancel is the one button left, so it is centred: a width of 300 and a button of 80 put it at
    // 110.
    PlaceAt(m_btnCancel, m_rect, (w - cw) / 2, rcCancel.top, cw, rcCancel.bottom - rcCancel.top);
    // Set before the timer starts, because OnTimer ignores ticks while this is false.
    m_bCounting = true;
    ShowCount();
    SetTimer(GetSafeHwnd(), TIMEDCONFIRM_TIMER, TIMEDCONFIRM_TICK_MS);
}

void CDlgTimedConfirm::ShowCount() {
    // Shows the ticks still to go: 6 at the start, 1 after the fifth tick.
    uibase::SetFormatted<128>(m_staCount, TIMEDCONFIRM_TEXT_COUNT, TIMEDCONFIRM_TICKS - m_nTicks);
}

// May be called when nothing is counting, as OnHidden does after OnTimer has already stopped the
// count.
void CDlgTimedConfirm::StopCount() {
    if (!m_bCounting)
        return;
    m_bCounting = false;
    KillTimer(GetSafeHwnd(), TIMEDCONFIRM_TIMER);
}

void CDlgTimedConfirm::OnTimer(std::uintptr_t nId) {
    // Drops other timers, and a tick that arrives after the count was stopped.
    if (nId != TIMEDCONFIRM_TIMER || !m_bCounting)
        return;
    ++m_nTicks;
    if (m_nTicks < TIMEDCONFIRM_TICKS) {
        ShowCount();
        return;
    }
    StopCount();
    CMsgTrainingGround msg;
    if (msg.Create(TIMEDCONFIRM_GROUND_ACTION, 0, 0))
        msg.Send();
    ShowDialog(0);
    // The server has been told the hero leaves; the player answered the
    // question, and the answer ends the client.
    PostCmdToMainWnd(UICMD_SYSTEM, SYSTEM_QUIT);
}

// A blessed hero's choice is sent straight away; otherwise the main window is asked to run the
// step about the blessing first. The window hides either way.
void CDlgTimedConfirm::OnTrain() {
    if (g_objHero.IsBlessed()) {
        g_objHero.SendAwayTrainingChoice(0);
        g_objHero.SetAwayExitArgument(0);
    } else {
        PostCmdToMainWnd(UICMD_AFK_SETTLE, AFK_STEP_ASK_BLESS);
    }
    ShowDialog(0);
}
