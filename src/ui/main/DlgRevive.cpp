/*
 * Lets a dead hero ask the server for revival, by button or, for a team leader, by a countdown
 * that runs out. Show calls UpdateCountdown before drawing, so the clock advances only while the
 * window is being shown. Both buttons and the countdown end in SendRevive, which applies the team
 * rule and sends the message. A hero without the blessing is led to CDlgBlessAccount instead,
 * whose button opens the configured page.
 */
#include "ui/main/DlgRevive.h"

#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "network/msg/MsgAction.h"
#include "profile/Profile.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WebLinkHelper.h"
#include "window/WinMsg.h"

#include <iterator>

namespace {

// The index is the digit itself, so the order must stay zero to nine.
constexpr const char* kDigits[] = {
    "diedis_Numzero", "diedis_Numone", "diedis_Numtwo",   "diedis_Numthree", "diedis_Numfour",
    "diedis_Numfive", "diedis_Numsix", "diedis_Numseven", "diedis_Numeight", "diedis_Numnine",
};
constexpr const char* kLabel = "diedis_countdown";

bool HeroInTeam() {
    return g_objHero.IsTeamMember(g_objHero.GetID());
}

// The hero lies dead and the time of its death is known.
bool HeroDead() {
    return g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0) &&
           g_objHero.GetRegionEnterTime() != 0;
}

} // namespace

// ---------------------------------------------------------------------------

void CDlgBlessAccount::DoDataExchange() {
    DDX_Control(BLESSACCOUNT_IDC_TEXT, m_staText);
    BindFrame(m_frame, 0, 0, BLESSACCOUNT_IDC_CLOSE);
    DDX_Control(BLESSACCOUNT_IDC_APPLY, m_btnApply);
}

void CDlgBlessAccount::MessageMap() {
    PushMsgMap(WM_COMMAND, BLESSACCOUNT_IDC_APPLY, [this] { OnApply(); });
}

int CDlgBlessAccount::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staText, m_frame, m_btnApply);
    m_staText.SetMutiLine(1);
    m_staText.SetWindowTextA(uibase::Str(BLESSACCOUNT_TEXT));
    return 1;
}

// A missing key leaves the empty default and ends at the first check. An address longer than 511
// characters is cut to fit the buffer.
bool CDlgBlessAccount::OnApply() {
    char szUrl[512] = {};
    GetPrivateProfileStringA(BLESSACCOUNT_SECTION, BLESSACCOUNT_KEY, "", szUrl, sizeof szUrl,
                             BLESSACCOUNT_SETUP_FILE);
    if (szUrl[0] == '\0') {
        LogMsg("No blessing account page is set up; nothing opens.");
        return false;
    }
    CWebLinkHelper link;
    if (!link.OpenWebLink(szUrl)) {
        LogMsg("The blessing account page is not an allowed web address; nothing opens.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

const char* CDlgRevive::DigitPicture(int nValue) {
    return nValue >= 0 && nValue < static_cast<int>(std::size(kDigits)) ? kDigits[nValue] : "";
}

void CDlgRevive::DoDataExchange() {
    DDX_Control(REVIVE_IDC_HERE, m_btnHere);
    DDX_Control(REVIVE_IDC_POINT, m_btnPoint);
    DDX_Control(REVIVE_IDC_LABEL, m_staLabel);
    DDX_Control(REVIVE_IDC_DIGIT1, m_staDigit1);
    DDX_Control(REVIVE_IDC_DIGIT2, m_staDigit2);
}

void CDlgRevive::MessageMap() {
    PushMsgMap(WM_COMMAND, REVIVE_IDC_HERE, [this] { OnReviveHere(); });
    PushMsgMap(WM_COMMAND, REVIVE_IDC_POINT, [this] { OnRevivePoint(); });
}

int CDlgRevive::OnInitDialog() {
    SetUpOnce();
    AddShown(m_btnHere, m_btnPoint, m_staLabel, m_staDigit1, m_staDigit2);
    // The countdown controls start out visible only for a hero in a team, since UpdateCountdown
    // does nothing for a lone one.
    const int nCmd = HeroInTeam() ? 5 : 0;
    m_staLabel.ShowWindow(nCmd);
    m_staDigit1.ShowWindow(nCmd);
    m_staDigit2.ShowWindow(nCmd);
    return 1;
}

// A lone hero and a team leader pass; any other team member gets the red hint and nothing is sent.
bool CDlgRevive::SendRevive(int nMode) {
    if (HeroInTeam() && !g_objHero.IsTeamLeader()) {
        g_objChatMsgList.AddMsg(uibase::Str(REVIVE_TEXT_NOT_LEADER), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED);
        return false;
    }
    CMsgAction msg;
    if (!msg.Create(g_objHero.GetID(), 0, 0, 0, REVIVE_ACTION, static_cast<std::uint32_t>(nMode)))
        return false;
    msg.Send();
    return true;
}

void CDlgRevive::OnReviveHere() {
    if (g_objHero.IsBlessed())
        SendRevive(REVIVE_HERE);
    else if (m_pAccount != nullptr)
        m_pAccount->ShowDialog(5);
}

void CDlgRevive::OnRevivePoint() {
    SendRevive(REVIVE_AT_POINT);
}

void CDlgRevive::UpdateCountdown() {
    if (!HeroDead() || !HeroInTeam())
        return;
    // Unsigned arithmetic keeps the distance to the last request right even when timeGetTime wraps
    // round to 0 after about 49.7 days.
    const std::uint32_t now = timeGetTime();
    const std::uint32_t t = (now - g_objHero.GetRegionEnterTime()) / 1000U;
    if (t >= kCountdownEnd) {
        // Without this return, a member who does not lead would reach SendRevive and add the red
        // hint on every frame.
        if (!g_objHero.IsTeamLeader())
            return;
        m_nShown = 0;
        // Until the server answers, once a second is asking often enough.
        if (m_bAutoRevived && now - m_dwLastAutoRevive < kRepeatMs)
            return;
        // Only a request that was really sent starts the one second wait; after a failure the next
        // frame tries again.
        if (SendRevive(REVIVE_COUNTDOWN)) {
            m_bAutoRevived = true;
            m_dwLastAutoRevive = now;
        }
        return;
    }
    // Below the end of the countdown a new death is being timed, so its first request must not
    // wait on the previous one.
    m_bAutoRevived = false;
    if (t < kCountdownFrom)
        return;
    // Seconds 11 to 21 after death give 10 down to 0: at 11 it is 22 - 1 - 11 = 10, at 21 it is 0.
    // An unchanged value returns early, so the pictures are set once per second and not per frame.
    const int v = static_cast<int>(kCountdownEnd - 1 - t);
    if (v == m_nShown)
        return;
    m_staLabel.SetBackGroundAni(kLabel);
    m_nShown = v;
    // A single digit uses the first control alone and hides the second.
    if (v < 10) {
        if (!m_staDigit1.IsWindowVisible())
            m_staDigit1.ShowWindow(5);
        m_staDigit1.SetBackGroundAni(DigitPicture(v));
        if (m_staDigit2.IsWindowVisible())
            m_staDigit2.ShowWindow(0);
    } else {
        // Only 10 reaches this branch, so its digits are fixed as 1 and 0.
        m_staDigit1.ShowWindow(5);
        m_staDigit2.ShowWindow(5);
        m_staDigit1.SetBackGroundAni(DigitPicture(1));
        m_staDigit2.SetBackGroundAni(DigitPicture(0));
    }
}

int CDlgRevive::Show() {
    UpdateCountdown();
    return CMyYvDialog::Show();
}
