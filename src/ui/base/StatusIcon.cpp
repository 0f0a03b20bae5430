/*
 * Draws the small status icons and answers their tips, clicks and expiry. Game state comes from
 * the installed host at the moment it is needed, with a default host standing in when there is
 * none. Clicks mostly become commands posted to the main window. The two coach icons also do timed
 * work in Process and share CoachMarkingPass, which sets marks on roles through the host. The
 * blink times compare clock ticks by unsigned subtraction, so they survive a wrap of the clock.
 */
#include "ui/base/StatusIcon.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "gfx/MyPicture.h"
#include "network/msg/MsgCoach.h"
#include "ui/base/ItemTypes.h"

#include <new>
#include <utility>

using namespace uibase;

namespace {

// Adds nothing to the interface, so its own default answers apply when no host is installed.
class CNoStatusIconHost : public IStatusIconHost {};
CNoStatusIconHost g_noHost;
IStatusIconHost* g_pIconHost = nullptr;

// Never null, so callers need no test. The choice is made anew at each call, so a newly installed
// host counts from the next one.
IStatusIconHost* Host() {
    return g_pIconHost ? g_pIconHost : &g_noHost;
}

constexpr DWORD kBlinkMs = 30000;

// Draws one frame of a control picture, the first unless animating. With a period of 300 ms and 4
// frames, tick 1500 shows frame 5 % 4 = 1. The frame count is tested first because it is the
// divisor.
void DrawAnimated(const char* section, int x, int y, bool animating, DWORD period) {
    CAni* ani = GameDataSetQuery()->GetDataAni(kControlAni, section, 0, 30000);
    if (!ani || ani->GetFrameAmount() <= 0)
        return;
    int frame = 0;
    if (animating)
        frame = static_cast<int>((timeGetTime() / period) % ani->GetFrameAmount());
    if (CMyPicture* pic = ani->GetFrame(frame))
        pic->Show(x, y);
}

} // namespace

IStatusIconHost* StatusIconHost() {
    return Host();
}

// Returns the pointer that was installed, which is null if there was none, and not the default
// host.
IStatusIconHost* InstallStatusIconHost(IStatusIconHost* pHost) {
    return std::exchange(g_pIconHost, pHost);
}

// ---------------------------------------------------------------------------

CBoyFlowerIcon::CBoyFlowerIcon() {
    m_nWidth = m_nHeight = 24;
}

void CBoyFlowerIcon::Show(int x, int y) {
    IStatusIconHost* host = Host();
    // Tick 0 means no flower has come, and the icon then stays undrawn even if one is pending.
    const DWORD dwLast = host->GetLastFlowerTick();
    if (host->GetGender() != 1 || !host->IsFlowerPending() || dwLast == 0)
        return;
    // Blinks for the first minute after the flower, then rests on the first frame.
    DrawAnimated("BoyFlower", x, y, timeGetTime() - dwLast < 60000, 300);
}

const char* CBoyFlowerIcon::GetTip(std::string& text) {
    text = Str(250035);
    text += Str(250036);
    return text.c_str();
}

void CBoyFlowerIcon::OnLButtonDown() {
    PostCmdToMainWnd(UICMD_STATUS_HINT, 0);
}

bool CBoyFlowerIcon::IsExpired() {
    return !Host()->IsFlowerPending();
}

// ---------------------------------------------------------------------------

CGirlFlowerIcon::CGirlFlowerIcon() {
    m_nWidth = m_nHeight = 24;
}

void CGirlFlowerIcon::Show(int x, int y) {
    const DWORD dwLast = Host()->GetLastFlowerTick();
    // The test for 0 keeps the icon from blinking during the clock's first 10 seconds when no
    // flower has come.
    DrawAnimated("GirlFlower", x, y, dwLast != 0 && timeGetTime() - dwLast < 10000, 300);
}

void CGirlFlowerIcon::OnLButtonDown() {
    if (Host()->GetGender() == 2)
        Host()->QueryFlowerRank();
}

// Plays only for gender 2 and only if at least one of the eight counters is not zero.
void CGirlFlowerIcon::PlayFlowerArrival() {
    IStatusIconHost* host = Host();
    if (host->GetGender() != 2)
        return;
    int a[4];
    int b[4];
    host->GetFlowerCounters(a, b);
    bool bAny = false;
    for (int i = 0; i < 4; ++i)
        bAny = bAny || a[i] != 0 || b[i] != 0;
    if (!bAny)
        return;
    static const char* const kRain[4] = {"flower-rainr", "flower-rainw", "flower-rainl",
                                         "flower-raint"};
    static const char* const kFlower[4] = {"flower-red", "flower-white", "flower-lily",
                                           "flower-tulip"};
    const int nKind = host->GetFlowerKind();
    // A kind outside 0 to 3 skips the centre effects, but the sound and the hero effect below
    // still play.
    if (nKind >= 0 && nKind <= 3) {
        if (host->GetFlowerRainMarker() == 999) {
            // The name is set before each command, since the command itself carries only 0. The
            // rain must be sent before the flower's name is set.
            host->SetFlowerEffect(kRain[nKind]);
            SendMainDlgCmd(UICMD_CENTRE_EFFECT, 0);
        }
        host->SetFlowerEffect(kFlower[nKind]);
        SendMainDlgCmd(UICMD_CENTRE_EFFECT, 0);
    }
    host->PlayRoleSound("sound/flower2.wav");
    host->AddHeroEffect("flower2");
}

const char* CGirlFlowerIcon::GetTip(std::string& text) {
    int a[4];
    int b[4];
    Host()->GetFlowerCounters(a, b);
    // Labels come in pairs, the even one for a and the odd one for b: i = 1 uses 200524 and
    // 200525.
    static const std::uint32_t kLabels[8] = {200522, 200523, 200524, 200525,
                                             200806, 200807, 200808, 200809};
    text.clear();
    bool aEmpty = true;
    bool bEmpty = true;
    for (int i = 0; i < 4; ++i) {
        char line[256];
        SafeFormat(line, "%s%d", Str(kLabels[2 * i]), a[i]);
        text += line;
        // Two characters, a backslash and the letter b, not the backspace control character.
        text += "\\b";
        SafeFormat(line, "%s%d", Str(kLabels[2 * i + 1]), b[i]);
        text += line;
        text += "\\b";
        aEmpty = aEmpty && a[i] == 0;
        bEmpty = bEmpty && b[i] == 0;
    }
    // The closing text depends on which set is all zero: both, only a, or neither. With only b at
    // zero nothing is added.
    if (aEmpty && bEmpty)
        text += Str(200528);
    else if (aEmpty)
        text += Str(200529);
    else if (!bEmpty)
        text += Str(200530);
    return text.c_str();
}

// ---------------------------------------------------------------------------

CBuffStatusIcon::CBuffStatusIcon(int nStatus) : m_nStatus(nStatus) {
    m_nWidth = m_nHeight = 20;
}

void CBuffStatusIcon::Show(int x, int y) {
    SItemTypeInfo info;
    if (!GetItemTypeInfo(static_cast<std::uint32_t>(m_nStatus), info, "status icon"))
        return;
    char section[32];
    SafeFormat(section, "Item%d", m_nStatus);
    CAni* ani = GameDataSetQuery()->GetDataAni("ani/ItemMinIcon.Ani", section, 0, 30000);
    if (CMyPicture* pic = ani ? ani->GetFrame(0) : nullptr)
        pic->Show(x, y);
}

const char* CBuffStatusIcon::GetTip(std::string& text) {
    text.clear();
    SItemTypeInfo info;
    if (!GetItemTypeInfo(static_cast<std::uint32_t>(m_nStatus), info, "status icon"))
        return text.c_str();
    std::int64_t left = Host()->GetTimedItemSeconds(m_nStatus);
    // An item that has just run out reads as zero time and not as negative numbers. 3725 seconds
    // read as 1, 2 and 5.
    if (left < 0)
        left = 0;
    text = info.szName + info.pszNote +
           Formatted<256>(250098, static_cast<int>(left / 3600), static_cast<int>(left / 60 % 60),
                          static_cast<int>(left % 60));
    return text.c_str();
}

void CBuffStatusIcon::OnRButtonDown() {
    // Status 5 gets no command from a right click.
    if (m_nStatus != 5)
        PostCmdToMainWnd(UICMD_DOUBLE_EXP_ASK, m_nStatus);
}

bool CBuffStatusIcon::IsExpired() {
    // Exactly 0 seconds still keeps the icon; only a negative answer ends it.
    return Host()->GetTimedItemSeconds(m_nStatus) < 0;
}

// ---------------------------------------------------------------------------

CCoachChanceIcon::CCoachChanceIcon() {
    m_nWidth = m_nHeight = 24;
    BeginBlink();
}

// Starts the 30 second blink if there are at least 100 points; otherwise 0xFFFFFFFF marks that
// there is none.
void CCoachChanceIcon::BeginBlink() {
    m_dwBlinkStart = Host()->GetCoachPoints() >= 100 ? timeGetTime() : 0xFFFFFFFF;
}

void CCoachChanceIcon::SkipBlink() {
    // Sets the start 30 seconds back, so the blink is over as soon as the clock moves on.
    m_dwBlinkStart = Host()->GetCoachPoints() >= 100 ? timeGetTime() - kBlinkMs : 0xFFFFFFFF;
}

bool CCoachChanceIcon::IsAnimating(DWORD now) const {
    // "None" means none: without the guard the wrapping sums would animate it
    // during the first 30 s of the clock.
    if (m_dwBlinkStart != 0xFFFFFFFF && now - m_dwBlinkStart <= kBlinkMs)
        return true;
    return m_dwHintTick != 0xFFFFFFFF && now - m_dwHintTick <= kBlinkMs;
}

void CCoachChanceIcon::Show(int x, int y) {
    DrawAnimated("StatusIcon_CoachChance", x, y, IsAnimating(timeGetTime()), 500);
}

const char* CCoachChanceIcon::GetTip(std::string& text) {
    text = Formatted<256>(180030, Host()->GetCoachPoints());
    return text.c_str();
}

// Gives one notice in the minute 23:50 of server time, then runs the marking pass. Once that
// minute is over, the flag and the hint tick are reset for the next day.
void CCoachChanceIcon::Process() {
    IStatusIconHost* host = Host();
    int hour = -1;
    int minute = -1;
    host->GetServerTime(hour, minute);
    if (hour != 23 || minute != 50) {
        m_bAnnounced = false;
        m_dwHintTick = 0xFFFFFFFF;
    } else if (!m_bAnnounced) {
        // Set before the points are checked, so points gained later in the same minute bring no
        // notice.
        m_bAnnounced = true;
        const int points = host->GetCoachPoints();
        if (points >= 100) {
            // The notice counts whole hundreds: 250 points read as 2.
            g_objChatMsgList.AddMsg(Formatted<256>(180034, points / 100).c_str(),
                                    CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0, 0);
            host->AddCard(10022);
            m_dwHintTick = timeGetTime();
        }
    }
    CoachMarkingPass(m_dwScanTick, 200, m_bMarking, false);
}

// Sets the coach marks of all roles, at most once per dwPeriod. The caller keeps dwScanTick
// between calls, so each icon has its own rhythm.
void CoachMarkingPass(DWORD& dwScanTick, DWORD dwPeriod, bool bMarking, bool bSynOnly) {
    const DWORD now = timeGetTime();
    // 0 means no pass has run yet; the first call only starts the clock, and marks follow a period
    // later.
    if (dwScanTick == 0) {
        dwScanTick = now;
        return;
    }
    if (now - dwScanTick < dwPeriod)
        return;
    dwScanTick = now;
    IStatusIconHost* host = Host();
    const int nHeroLevel = host->GetHeroLevel();
    const int nCount = host->GetRoleCount();
    for (int i = 0; i < nCount; ++i) {
        IStatusIconHost::SCoachRole role;
        if (!host->GetRole(i, role))
            continue;
        const bool bPlayer = (role.id > 999999 || role.id == 4000000002u) &&
                             !(role.id >= 700001 && role.id <= 799999);
        // Roles skipped here keep the mark they have, because none of the calls below reach them.
        if (!bPlayer || (role.dwStatus0 & 0x20) != 0)
            continue;
        // Three outcomes: 255 and -1 while marking is off, 1 and 1 for a role that fits by level
        // and, if asked, membership, and 0 and 0 for the rest.
        if (!bMarking)
            host->SetCoachMark(i, 255, -1);
        else if (IsCoachMarkLevel(nHeroLevel, role.nLevel) && (!bSynOnly || role.bSynMember))
            host->SetCoachMark(i, 1, 1);
        else
            host->SetCoachMark(i, 0, 0);
    }
}

void CCoachChanceIcon::OnLButtonDown() {
    // Below 100 points a click does nothing. Otherwise marking is switched on, and the next pass
    // in Process applies it.
    if (Host()->GetCoachPoints() >= 100) {
        PostCmdToMainWnd(UICMD_PICK_MODE_28, 0);
        m_bMarking = true;
    }
}

bool CCoachChanceIcon::IsExpired() {
    // The icon stays from level 70 on while there are points. With 1 to 99 of them it shows,
    // though a click has no effect.
    return !(Host()->GetCoachPoints() != 0 && Host()->GetHeroLevel() > 69);
}

// ---------------------------------------------------------------------------

CFacCoachChanceIcon::CFacCoachChanceIcon() {
    m_nWidth = m_nHeight = 24;
}

void CFacCoachChanceIcon::Show(int x, int y) {
    DrawAnimated("StatusIcon_FacCoachChance", x, y, false, 500);
}

const char* CFacCoachChanceIcon::GetTip(std::string& text) {
    text = Formatted<256>(180031, Host()->GetCoachValue());
    return text.c_str();
}

void CFacCoachChanceIcon::Process() {
    IStatusIconHost* host = Host();
    int hour = -1;
    int minute = -1;
    host->GetServerTime(hour, minute);
    // Sends one request when the server clock reads 0:00. The flag holds through the rest of that
    // hour, so repeated calls within the minute don't send again.
    if (!m_bRequested && hour == 0 && minute == 0) {
        CMsgCoach msg;
        if (msg.Create(2, host->GetHeroId(), 0))
            msg.Send();
        m_bRequested = true;
    } else if (m_bRequested && hour != 0) {
        m_bRequested = false;
    }
    // The same pass as the other coach icon, but every 500 ms and limited to syndicate members.
    CoachMarkingPass(m_dwScanTick, 500, m_bMarking, true);
}

void CFacCoachChanceIcon::OnLButtonDown() {
    if (Host()->GetCoachValue() != 0) {
        PostCmdToMainWnd(UICMD_PICK_MODE_29, 0);
        m_bMarking = true;
    }
}

bool CFacCoachChanceIcon::IsExpired() {
    IStatusIconHost* host = Host();
    // All three must hold for the icon to stay: a coach value, syndicate rank 1000 and level 70 or
    // more.
    return !(host->GetCoachValue() != 0 && host->GetSyndicateRank() == 1000 &&
             host->GetHeroLevel() > 69);
}

// ---------------------------------------------------------------------------

CTitleContributeIcon::CTitleContributeIcon() {
    m_nWidth = m_nHeight = 24;
}

void CTitleContributeIcon::Show(int x, int y) {
    const DWORD now = timeGetTime();
    // Remembers the first drawing, so the 5 seconds of blinking start when the icon is first shown
    // and not when it is created.
    if (m_dwFirstShow == 0)
        m_dwFirstShow = now;
    DrawAnimated(m_strPicture.c_str(), x, y, now - m_dwFirstShow < 5000, 300);
}

const char* CTitleContributeIcon::GetTip(std::string& text) {
    IStatusIconHost* host = Host();
    const IStatusIconHost::SNobilityTip info = host->GetNobilityTip();
    text = Formatted<512>(200705, GroupedNumber(info.u64Donation));
    // The place counts from 0: 0 to 49 are printed as 1 to 50, 50 to 59 get text 200708, and later
    // ones 200707.
    if (info.nPlace <= 49) {
        text += Formatted<512>(200706, info.nPlace + 1);
    } else {
        text += Str(info.nPlace <= 59 ? 200708 : 200707);
    }
    text += Formatted<512>(200709, info.strRankTitle.c_str());
    text += Str(200717);
    text += Str(200718);
    text += Str(host->GetHeroLevel() >= 70 ? 201820 : 201821);
    return text.c_str();
}

void CTitleContributeIcon::OnLButtonDown() {
    PostCmdToMainWnd(UICMD_NOBLE_DONATE_TOGGLE, 0);
}

void CTitleContributeIcon::OnMouseHover() {
    Host()->QueryNobility();
}

// ---------------------------------------------------------------------------

namespace {
constexpr DWORD kCoachShareMs = 1200000;
}

CCoachExpGraspIcon::CCoachExpGraspIcon() {
    m_nWidth = m_nHeight = 24;
    // Creating the icon restarts the share's clock in the host, so a second one would begin the 20
    // minutes again.
    Host()->SetCoachExpStart(timeGetTime());
}

void CCoachExpGraspIcon::Show(int x, int y) {
    DrawAnimated("StatusIcon_CoachExpGrasp", x, y, false, 500);
}

int CCoachExpGraspIcon::GetMinutesLeft() const {
    IStatusIconHost* host = Host();
    // The share's 20 minutes counted from the start tick, in wrapping time.
    const DWORD dwEnd = host->GetCoachExpStart() + kCoachShareMs;
    const DWORD now = timeGetTime();
    // The signed view of the difference tells a coming end from a past one, even where the clock
    // wraps between them.
    const std::int64_t nLeftMs = static_cast<std::int32_t>(dwEnd - now) > 0 ? dwEnd - now : 0;
    // With 60 guide minutes a fresh share gives 20 + 10 - 19 = 11. Once the time is used up, 0 +
    // 10 - 19 is negative and reads as 0.
    const std::int64_t m = nLeftMs / 60000 + host->GetGuideMinutes() / 6 - 19;
    return m < 0 ? 0 : static_cast<int>(m);
}

void CCoachExpGraspIcon::GetGraspInfo(int& nMinutes, std::int64_t& nExp, double& dShare) {
    IStatusIconHost* host = Host();
    dShare = host->GetGuideLevelShare();
    // The lambda lets LevelShareExp ask the host for the experience of whichever levels it needs.
    nExp = LevelShareExp(host->GetHeroLevel(), host->GetHeroExp(), dShare,
                         [host](int nLevel) { return host->GetLevelUpExp(nLevel); });
    nMinutes = GetMinutesLeft();
}

const char* CCoachExpGraspIcon::GetTip(std::string& text) {
    int nMinutes = 0;
    std::int64_t x = 0;
    double dShare = 0;
    GetGraspInfo(nMinutes, x, dShare);
    text = Formatted<256>(180047, nMinutes, x);
    return text.c_str();
}

// A nonzero flag arms the hint and restarts its clock; 0 disarms it and leaves the clock alone.
void CCoachExpGraspIcon::SetOpen(int nFlag) {
    m_bHintArmed = nFlag != 0;
    if (m_bHintArmed)
        m_dwStart = timeGetTime();
}

void CCoachExpGraspIcon::Process() {
    const DWORD d = timeGetTime() - m_dwStart;
    // The hint goes out on a call that falls between 5 and 6 seconds after arming. Clearing
    // m_bHintDue keeps later calls in that second from repeating it.
    if (m_bHintDue && m_bHintArmed && d > 5000 && d < 6000) {
        PostCmdToMainWnd(UICMD_COACH_HINT, 1);
        m_bHintDue = false;
    }
    // Past 6 seconds the hint is due again, but it needs SetOpen to restart the clock before it
    // can be posted.
    if (d > 6000)
        m_bHintDue = true;
}

void CCoachExpGraspIcon::OnLButtonDown() {
    PostCmdToMainWnd(UICMD_COACH_HINT_SHOW, 0);
}

// More than a query: when no guide minutes are left it also posts the hint command with 0, at each
// call.
bool CCoachExpGraspIcon::IsExpired() {
    if (Host()->GetGuideMinutes() != 0)
        return false;
    PostCmdToMainWnd(UICMD_COACH_HINT, 0);
    return true;
}

// ---------------------------------------------------------------------------

CStatusIcon* CreateBoyFlowerIcon() {
    // Like the other Create functions, returns null when memory runs out, and the caller owns the
    // icon.
    return new (std::nothrow) CBoyFlowerIcon();
}

CStatusIcon* CreateTitleContributeIcon() {
    return new (std::nothrow) CTitleContributeIcon();
}

CStatusIcon* CreateCoachExpGraspIcon() {
    return new (std::nothrow) CCoachExpGraspIcon();
}

CStatusIcon* CreateGirlFlowerIcon() {
    return new (std::nothrow) CGirlFlowerIcon();
}

CStatusIcon* CreateBuffStatusIcon(int nStatus) {
    return new (std::nothrow) CBuffStatusIcon(nStatus);
}

CStatusIcon* CreateCoachChanceIcon() {
    return new (std::nothrow) CCoachChanceIcon();
}

CStatusIcon* CreateFacCoachChanceIcon() {
    return new (std::nothrow) CFacCoachChanceIcon();
}
