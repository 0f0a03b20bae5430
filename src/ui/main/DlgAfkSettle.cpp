/*
 * Shows what a stretch of idle training cost and earned, and sends the player's answer on. Settle
 * comes first: it stores the total, blessed and plain seconds, goes back to the first page and
 * writes the verdict on the balance. ShowCosts then works from those stored seconds and ends in
 * ShowGains, which lists one page of gains read afresh from the hero. Turning a page rewrites only
 * the page text and that list. The buttons differ in what they send before the window hides.
 */
#include "ui/main/DlgAfkSettle.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAwayTraining.h"
#include "role/Hero.h"
#include "ui/base/PagedRows.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WebLinkHelper.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t TEXT_AFKSETTLE_CLOSED = 11003;
constexpr std::uint32_t TEXT_AFKSETTLE_RECHARGE_PAGE = 11004;
constexpr std::uint32_t TEXT_AFKSETTLE_DONE1 = 11005;
constexpr std::uint32_t TEXT_AFKSETTLE_DONE2 = 11006;
constexpr std::uint32_t TEXT_AFKSETTLE_SHORT1 = 11007;
constexpr std::uint32_t TEXT_AFKSETTLE_SHORT2 = 11008;
constexpr std::uint32_t TEXT_AFKSETTLE_TIME = 11009;
constexpr std::uint32_t TEXT_AFKSETTLE_GAIN = 11010;
constexpr std::uint32_t TEXT_AFKSETTLE_HERO = 250234;
// The settlement message's code of this window.
constexpr int AFKSETTLE_CODE_SETTLE = 2;
// UI command 65 with this argument goes back to the login screen.
constexpr int AFKSETTLE_SYSTEM_LOGOUT = 3;
constexpr std::size_t AFKSETTLE_GAINS_SIZE = 1024;
constexpr std::size_t AFKSETTLE_BALANCE_SIZE = 256;

// Appends one gain line; a line that would not fit whole is left out.
void AppendGainLine(std::string& text, const char* pszName, double dLevel, std::uint64_t u64Exp) {
    char szLine[256];
    // A negative result means the line could not be formatted, and it is dropped rather than shown
    // cut off.
    if (SafeFormat(szLine, CHero::DataSetText(TEXT_AFKSETTLE_GAIN), pszName, dLevel, u64Exp) < 0)
        return;
    const std::string line = std::string(szLine) + "\n";
    // The strict comparison keeps the text at 1023 characters or fewer. With 1000 already there, a
    // line of 23 still goes in and one of 24 does not, though a shorter one after it may.
    if (text.size() + line.size() < AFKSETTLE_GAINS_SIZE)
        text += line;
}

} // namespace

CDlgAfkSettle::CDlgAfkSettle() : CMyYvDialog(IDD) {}

void CDlgAfkSettle::DoDataExchange() {
    DDX_Control(AFKSETTLE_IDC_TIME, m_staTime);
    DDX_Control(AFKSETTLE_IDC_CLOCK, m_staClock);
    DDX_Control(AFKSETTLE_IDC_BALANCE, m_staBalance);
    DDX_Control(AFKSETTLE_IDC_STONE, m_staStone);
    DDX_Control(AFKSETTLE_IDC_COST_CAPTION, m_staCostCaption);
    DDX_Control(AFKSETTLE_IDC_COST, m_staCost);
    DDX_Control(AFKSETTLE_IDC_STONE2, m_staStone2);
    DDX_Control(AFKSETTLE_IDC_SETTLE1, m_staSettle1);
    DDX_Control(AFKSETTLE_IDC_GAINS_CAPTION, m_staGainsCaption);
    DDX_Control(AFKSETTLE_IDC_GAINS, m_staGains);
    DDX_Control(AFKSETTLE_IDC_BLESS, m_staBless);
    DDX_Control(AFKSETTLE_IDC_BLESS_COST, m_staBlessCost);
    DDX_Control(AFKSETTLE_IDC_STONE3, m_staStone3);
    DDX_Control(AFKSETTLE_IDC_SETTLE2, m_staSettle2);
    DDX_Control(AFKSETTLE_IDC_PAGE, m_staPage);
    DDX_Control(AFKSETTLE_IDC_PAGE_UP, m_btnPageUp);
    DDX_Control(AFKSETTLE_IDC_PAGE_DOWN, m_btnPageDown);
    DDX_Control(AFKSETTLE_IDC_OK, m_btnOk);
    DDX_Control(AFKSETTLE_IDC_RECHARGE, m_btnRecharge);
    DDX_Control(AFKSETTLE_IDC_CONTINUE, m_btnContinue);
    BindFrame(m_frame, 0, AFKSETTLE_IDC_HELP, 0);
    DDX_Control(AFKSETTLE_IDC_CLOSE, m_btnClose);
}

void CDlgAfkSettle::MessageMap() {
    PushMsgMap(WM_COMMAND, AFKSETTLE_IDC_OK, [this] { OnOK(); });
    PushMsgMap(WM_COMMAND, AFKSETTLE_IDC_RECHARGE, [this] { OnRecharge(); });
    PushMsgMap(WM_COMMAND, AFKSETTLE_IDC_CLOSE, [this] { OnClose(); });
    // The general cancel command takes the same way out as the close button, so the chat line
    // appears for both.
    PushMsgMap(WM_COMMAND, 2 /* IDCANCEL */, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, AFKSETTLE_IDC_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, AFKSETTLE_IDC_PAGE_DOWN, [this] { OnPageDown(); });
    PushMsgMap(WM_COMMAND, AFKSETTLE_IDC_CONTINUE, [this] { OnContinue(); });
}

int CDlgAfkSettle::OnInitDialog() {
    SetUpOnce();
    CMyYvStatic* statics[] = {&m_staTime,         &m_staClock,   &m_staBalance, &m_staStone,
                              &m_staCostCaption,  &m_staCost,    &m_staStone2,  &m_staSettle1,
                              &m_staGainsCaption, &m_staGains,   &m_staBless,   &m_staBlessCost,
                              &m_staStone3,       &m_staSettle2, &m_staPage};
    for (CMyYvStatic* p : statics) {
        AddCtrl(p, true);
        // Blanks every static first; a default text such as the blessing cost's 0 has to be set
        // after this loop.
        p->SetWindowTextA("");
    }
    AddShown(m_btnPageUp, m_btnPageDown, m_btnOk, m_btnRecharge, m_btnContinue, m_frame,
             m_btnClose);
    m_staGains.SetMutiLine(1);
    m_staBlessCost.SetWindowTextA("0");
    // These keep receiving their texts; this window never shows them.
    for (CMyYvStatic* p : {&m_staBalance, &m_staStone, &m_staCostCaption, &m_staCost, &m_staStone2,
                           &m_staBless, &m_staBlessCost})
        p->ShowWindow(0);
    return 1;
}

int CDlgAfkSettle::PageCount() {
    // The hero takes one line of the first page, so 7 Phantlings still fit on one page, while 8
    // need a second and 16 a third. The count is therefore at least 1, even with no Phantlings.
    return g_objHero.GetPhantlingAmount() / AFKSETTLE_PAGE_LINES + 1;
}

std::string CDlgAfkSettle::BalanceText(std::uint64_t u64Balance) {
    char szText[AFKSETTLE_BALANCE_SIZE];
    std::snprintf(szText, sizeof szText, "%" PRIu64, u64Balance);
    // The commas go into the same buffer. The longest 64-bit number has 20 digits and takes 6
    // commas, far below the buffer's 256 bytes.
    InsertThousandsCommas(szText, static_cast<int>(sizeof szText));
    return szText;
}

void CDlgAfkSettle::WritePageText() {
    char szText[32];
    // The page is counted from 0 inside and from 1 in the text.
    std::snprintf(szText, sizeof szText, "%d/%d", m_nPage + 1, PageCount());
    m_staPage.SetWindowTextA(szText);
}

// Fills the verdict and the balance but only empties the gains; the time, the costs and the gain
// list wait for ShowCosts, which needs the seconds stored here.
void CDlgAfkSettle::Settle(std::uint32_t dwTotal, std::uint32_t dwBlessed) {
    ShowDialog(5);
    m_nPage = 0;
    WritePageText();
    m_dwTotal = dwTotal;
    m_dwBlessed = dwBlessed;
    // A blessed part longer than the whole leaves nothing to pay for.
    m_dwPlain = dwBlessed != 0 ? (dwTotal > dwBlessed ? dwTotal - dwBlessed : 0) : dwTotal;
    // The blessing's controls are enabled only when part of the time was blessed.
    for (CMyYvStatic* p : {&m_staBless, &m_staStone3, &m_staBlessCost})
        p->EnableWindow(dwBlessed != 0);
    m_staGains.SetWindowTextA("");
    const std::uint64_t u64Balance = g_objHero.GetEmoney();
    m_staBalance.SetWindowTextA(BalanceText(u64Balance).c_str());
    // Only unblessed time is charged, in whole stones: 600 seconds with 200 blessed leave 400,
    // which cost 26 stones, and the last 10 seconds are free.
    const std::uint64_t u64Cost = m_dwPlain / AFKSETTLE_SECONDS_PER_STONE;
    char szText[512];
    // A cost equal to the balance still counts as affordable. When it is higher, both lines carry
    // the shortage texts and the stored seconds stay as set.
    if (u64Cost > u64Balance) {
        m_staSettle1.SetWindowTextA(CHero::DataSetText(TEXT_AFKSETTLE_SHORT1));
        m_staSettle2.SetWindowTextA(CHero::DataSetText(TEXT_AFKSETTLE_SHORT2));
        return;
    }
    // The time is split by 60, so 125 seconds are passed as 2 and 5.
    SafeFormat(szText, CHero::DataSetText(TEXT_AFKSETTLE_DONE1), m_dwTotal / 60, m_dwTotal % 60);
    m_staSettle1.SetWindowTextA(szText);
    // This second line uses the hero's own away-training seconds, not the arguments of this call.
    const std::uint32_t dwSecond = g_objHero.GetAwayTrainingSecond();
    SafeFormat(szText, CHero::DataSetText(TEXT_AFKSETTLE_DONE2), dwSecond / 60, dwSecond % 60);
    m_staSettle2.SetWindowTextA(szText);
}

void CDlgAfkSettle::ShowCosts() {
    // Adds the two stored parts, so this is the total as long as the blessed part is not longer
    // than it.
    const std::uint32_t dwAll = m_dwBlessed + m_dwPlain;
    m_staCost.SetWindowTextA(std::to_string(dwAll / AFKSETTLE_SECONDS_PER_STONE).c_str());
    m_staBlessCost.SetWindowTextA(std::to_string(m_dwPlain / AFKSETTLE_SECONDS_PER_STONE).c_str());
    uibase::SetFormatted<512>(m_staTime, TEXT_AFKSETTLE_TIME, dwAll / 60, dwAll % 60);
    ShowGains();
}

void CDlgAfkSettle::ShowGains() {
    std::string text;
    const int nCount = g_objHero.GetPhantlingAmount();
    int nFirst = 0;
    int nEnd = 0;
    if (m_nPage == 0) {
        // Gain id 0 is the hero's own entry; the Phantlings are looked up by their ids below.
        // Without an entry the hero's line is left out.
        if (const CHero::STrainGain* pHero = g_objHero.GetTrainingGain(0))
            AppendGainLine(text, CHero::DataSetText(TEXT_AFKSETTLE_HERO),
                           static_cast<double>(g_objHero.PredictLevel(0)), pHero->u64Exp);
        // The hero's line uses one of the eight, so this page ends after Phantling index 6.
        nEnd = std::min(nCount, AFKSETTLE_PAGE_LINES - 1);
    } else {
        // Later pages start one index early to make up for the hero's line. Page 1 covers indexes
        // 7 to 14, and with 10 Phantlings it stops after 9.
        nFirst = m_nPage * AFKSETTLE_PAGE_LINES - 1;
        nEnd = std::min(nCount, m_nPage * AFKSETTLE_PAGE_LINES + AFKSETTLE_PAGE_LINES - 1);
    }
    for (int i = nFirst; i < nEnd; ++i) {
        const CPhantling* pPhantling = g_objHero.GetPhantlingByIndex(i);
        if (pPhantling == nullptr)
            continue;
        const CHero::STrainGain* pGain = g_objHero.GetTrainingGain(pPhantling->GetID());
        // A Phantling without a gain keeps its place in the paging, so a page can show fewer than
        // eight lines.
        if (pGain == nullptr)
            continue;
        const double dLevel = m_nPage == 0 ? pPhantling->CalcLevelWithItemExp(0, false)
                                           : pPhantling->CalcLevelWithExp(0);
        AppendGainLine(text, pPhantling->GetShownName(), dLevel, pGain->u64Exp);
    }
    m_staGains.SetWindowTextA(text.c_str());
}

void CDlgAfkSettle::OnOK() {
    CMsgAwayTraining msg;
    // Nothing is sent if the message cannot be built, but the window hides either way.
    if (msg.Create(AFKSETTLE_CODE_SETTLE))
        msg.Send();
    ShowDialog(0);
}

void CDlgAfkSettle::OnRecharge() {
    // The recharge page comes from the data set: it opens only as an allowed
    // web address, never as a program or a file.
    CWebLinkHelper link;
    if (!link.OpenWebLink(CHero::DataSetText(TEXT_AFKSETTLE_RECHARGE_PAGE)))
        LogMsg("The recharge page is not an allowed web address; nothing opens.");
    // Posted whether or not the page opened, so this button always leads back to the login screen.
    PostCmdToMainWnd(UICMD_SYSTEM, AFKSETTLE_SYSTEM_LOGOUT);
    ShowDialog(0);
}

void CDlgAfkSettle::OnClose() {
    // Closing sends no settlement message; the player only gets a red system line in the chat.
    g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_AFKSETTLE_CLOSED), CHAT_CHANNEL_SYSTEM,
                            CHAT_COLOUR_RED);
    ShowDialog(0);
}

void CDlgAfkSettle::OnPageUp() {
    TurnPage(-1);
}

void CDlgAfkSettle::OnPageDown() {
    TurnPage(1);
}

void CDlgAfkSettle::TurnPage(int nStep) {
    // Step moves m_nPage itself and returns false when there is no page to go to, so the texts are
    // rewritten only after a real turn. The page count is taken anew each time because the number
    // of Phantlings may have changed.
    if (!CPagedRows::Step(m_nPage, nStep, PageCount()))
        return;
    WritePageText();
    ShowGains();
}

void CDlgAfkSettle::OnContinue() {
    // Leaves for the login screen without sending the settlement message that OnOK sends.
    PostCmdToMainWnd(UICMD_SYSTEM, AFKSETTLE_SYSTEM_LOGOUT);
    ShowDialog(0);
}
