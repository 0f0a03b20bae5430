/*
 * Connects the settings controls to the hero, the role data and the main dialog in both
 * directions. A click or slider move enters through WindowProc, which counts it and applies slider
 * moves itself, while the handlers registered in MessageMap do the work of the buttons and boxes.
 * The Set methods go the other way: they put a given value into the controls and, for music, sound
 * and names, apply it at once. The controls are the only store for these values here, and
 * m_nChanges is the one piece of state kept beside them.
 */
#include "ui/main/DlgSystemSettings.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/RegionMusic.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgTeam.h"
#include "role/Hero.h"
#include "role/Role.h"
#include "roledata/RoleData.h"
#include "ui/base/CaptionedButtons.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <algorithm>

namespace {

constexpr std::uint32_t TEXT_NEWS_CHANNELS = 201685;
constexpr int TEAMACT_AUTO_JOIN_ON = 17;
constexpr int TEAMACT_AUTO_JOIN_OFF = 18;
// Serves as the slider range, the upper clamp of both volume setters and the level SetMusicOn
// plays at, so the three stay in step.
constexpr int VOLUME_MAX = 100;

// The captions (the sliders have none).
constexpr uibase::SCaptionedButton kCaptions[] = {
    {CDlgSystemSettings::IDC_SHOW_NAMES, "Show names"},
    {CDlgSystemSettings::IDC_NEWS, "News channels"},
    {CDlgSystemSettings::IDC_SECURITY, "Login security"},
    {CDlgSystemSettings::IDC_AUTO_TEAM, "Auto team"},
    {CDlgSystemSettings::IDC_FULL_SCREEN, "Full screen"},
    {CDlgSystemSettings::IDC_WINDOWED, "Window"},
    {CDlgSystemSettings::IDC_MUSIC_ON, "Music"},
    {CDlgSystemSettings::IDC_SHADOW_SIMPLE, "Simple shadows"},
    {CDlgSystemSettings::IDC_SOUND_ON, "Sound"},
    {CDlgSystemSettings::IDC_QUIT, "Quit game"},
    {CDlgSystemSettings::IDC_DELETE_ROLE, "Delete hero"},
    {CDlgSystemSettings::IDC_SHADOW_COMPLEX, "Full shadows"},
    {CDlgSystemSettings::IDC_CLOSE, "Close"},
    {CDlgSystemSettings::IDC_X, "X"},
};

} // namespace

void CDlgSystemSettings::DoDataExchange() {
    DDX_Control(IDC_MUSIC_VOLUME, m_sldMusic);
    DDX_Control(IDC_SOUND_VOLUME, m_sldSound);
    DDX_Control(IDC_SHOW_NAMES, m_chkShowNames);
    DDX_Control(IDC_AUTO_TEAM, m_chkAutoTeam);
    DDX_Control(IDC_FULL_SCREEN, m_chkFullScreen);
    DDX_Control(IDC_WINDOWED, m_chkWindowed);
    DDX_Control(IDC_MUSIC_ON, m_chkMusic);
    DDX_Control(IDC_SOUND_ON, m_chkSound);
    DDX_Control(IDC_SHADOW_SIMPLE, m_chkShadowSimple);
    DDX_Control(IDC_SHADOW_COMPLEX, m_chkShadowComplex);
    DDX_Control(IDC_NEWS, m_btnNews);
    DDX_Control(IDC_SECURITY, m_btnSecurity);
    DDX_Control(IDC_QUIT, m_btnQuit);
    DDX_Control(IDC_DELETE_ROLE, m_btnDeleteRole);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_X, m_btnX);
}

void CDlgSystemSettings::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_X, [this] { Close(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { Close(); });
    // Only posts the request and closes the window; nothing is deleted here.
    PushMsgMap(WM_COMMAND, IDC_DELETE_ROLE, [this] {
        PostMainDlgCmd(UICMD_ASK_42, 0);
        Close();
    });
    PushMsgMap(WM_COMMAND, IDC_QUIT, [this] {
        // The main dialog's Escape asks whether to quit.
        PostMainDlgCmd(UICMD_ESCAPE, 0);
        Close();
    });
    PushMsgMap(WM_COMMAND, IDC_SHADOW_COMPLEX, [this] { OnShadow(2); });
    PushMsgMap(WM_COMMAND, IDC_SHADOW_SIMPLE, [this] { OnShadow(1); });
    PushMsgMap(WM_COMMAND, IDC_MUSIC_ON, [this] { OnMusicCheck(); });
    PushMsgMap(WM_COMMAND, IDC_SOUND_ON, [this] { OnSoundCheck(); });
    PushMsgMap(WM_COMMAND, IDC_WINDOWED, [this] { OnScreenMode(false); });
    PushMsgMap(WM_COMMAND, IDC_FULL_SCREEN, [this] { OnScreenMode(true); });
    PushMsgMap(WM_COMMAND, IDC_AUTO_TEAM, [this] { OnAutoTeam(); });
    PushMsgMap(WM_COMMAND, IDC_SECURITY, [] { PostMainDlgCmd(UICMD_SHOW_SECURITY_SWITCH, 0); });
    // Opens no window: it adds one hint line in red to the chat list.
    PushMsgMap(WM_COMMAND, IDC_NEWS, [] {
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_NEWS_CHANNELS),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
    });
    // Passes on the state the box has when the command arrives, so the tick must already have
    // flipped by then.
    PushMsgMap(WM_COMMAND, IDC_SHOW_NAMES,
               [this] { g_objHero.SetShowAllNames(m_chkShowNames.IsChecked()); });
}

int CDlgSystemSettings::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // The set-up below runs on the first call only; later calls leave at this point.
    if (!FirstInit())
        return 1;
    AddShown(m_btnX, m_btnClose, m_btnDeleteRole, m_btnQuit, m_sldMusic, m_chkShowNames,
             m_chkShadowComplex, m_chkShadowSimple, m_chkMusic, m_chkSound, m_chkWindowed,
             m_chkFullScreen, m_chkAutoTeam, m_btnSecurity, m_btnNews, m_sldSound);
    // The owner is set so that slider moves reach this window's WindowProc as WM_HSCROLL.
    for (CYvSlider* pSlider : {&m_sldMusic, &m_sldSound}) {
        pSlider->SetRange(VOLUME_MAX);
        pSlider->SetOwner(this);
    }
    // A caption is filled in only where the control exists and has no text yet, so text that is
    // already there wins over this table.
    for (const uibase::SCaptionedButton& caption : kCaptions)
        if (CYvCtrl* pCtrl = GetCtrl(caption.nId);
            pCtrl != nullptr && pCtrl->GetWindowText().empty())
            pCtrl->SetWindowTextA(caption.pszCaption);
    m_chkAutoTeam.ShowWindow(0);
    return 1;
}

// The count rises before the message is handled and for every command, Close included, so a higher
// count means that a value may have changed, not that one did.
LRESULT CDlgSystemSettings::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND || msg == WM_HSCROLL)
        ++m_nChanges;
    // For a scroll message lParam holds the slider's window handle, and zero means that no control
    // sent it. A move is applied only while the matching box is ticked; with music off the slider
    // just keeps its new position, which OnMusicCheck picks up when the box is ticked again.
    if (msg == WM_HSCROLL && lParam != 0) {
        const HWND hSlider = reinterpret_cast<HWND>(lParam);
        if (hSlider == m_sldSound.GetSafeHwnd() && m_chkSound.IsChecked())
            RoleDataQuery()->SetSoundEffectVolume(m_sldSound.GetPos());
        else if (hSlider == m_sldMusic.GetSafeHwnd() && m_chkMusic.IsChecked())
            g_objHero.GetRegionMusic().SetVolume(m_sldMusic.GetPos());
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

// Moves the two ticks as a pair, because GetShadowMode looks at the complex box alone. The drawing
// mode itself is not touched; OnShadow sets that first.
void CDlgSystemSettings::SetShadowChecks(bool bComplex) {
    ++m_nChanges;
    m_chkShadowSimple.SetChecked(!bComplex);
    m_chkShadowComplex.SetChecked(bComplex);
}

// Changes the ticks only and leaves m_nChanges alone; the request to switch the screen comes from
// OnScreenMode.
void CDlgSystemSettings::SetScreenModeChecks(bool bFull) {
    m_chkWindowed.SetChecked(!bFull);
    m_chkFullScreen.SetChecked(bFull);
}

// Writes the same music volume as SetMusicVolume, so the later call decides: SetMusicOn(true) and
// then SetMusicVolume(40) leaves 40, while the reverse order leaves 100.
void CDlgSystemSettings::SetMusicOn(bool bOn) {
    ++m_nChanges;
    m_chkMusic.SetChecked(bOn);
    g_objHero.GetRegionMusic().SetVolume(bOn ? VOLUME_MAX : 0);
}

void CDlgSystemSettings::SetSoundOn(bool bOn) {
    ++m_nChanges;
    m_chkSound.SetChecked(bOn);
    RoleDataQuery()->SetSoundEffectOn(bOn);
}

// A value of 130 becomes 100 for both the slider and the music; lower values pass unchanged.
void CDlgSystemSettings::SetMusicVolume(int nVolume) {
    nVolume = std::min(nVolume, VOLUME_MAX);
    m_sldMusic.SetPosNotify(nVolume);
    g_objHero.GetRegionMusic().SetVolume(nVolume);
}

void CDlgSystemSettings::SetSoundVolume(int nVolume) {
    nVolume = std::min(nVolume, VOLUME_MAX);
    m_sldSound.SetPosNotify(nVolume);
    RoleDataQuery()->SetSoundEffectVolume(nVolume);
}

void CDlgSystemSettings::SetShowNames(bool bOn) {
    ++m_nChanges;
    m_chkShowNames.SetChecked(bOn);
    g_objHero.SetShowAllNames(bOn);
}

// The information filter is found by its dialog number among all open dialogs, and empty entries
// in that list are skipped.
void CDlgSystemSettings::Close() {
    ShowDialog(0);
    for (CYvDialog* pDlg : uibase::GuiMgr()->GetDialogs())
        if (pDlg != nullptr && pDlg->GetDialogID() == IDD_CDlgInfoFilter)
            pDlg->ShowWindow(0);
}

void CDlgSystemSettings::OnShadow(int nMode) {
    SetShadowMode(nMode);
    SetShadowChecks(nMode == 2);
}

// Unlike SetMusicOn, ticking the box by hand brings the music back at the slider's position, so a
// slider at 35 gives 35.
void CDlgSystemSettings::OnMusicCheck() {
    g_objHero.GetRegionMusic().SetVolume(m_chkMusic.IsChecked() ? m_sldMusic.GetPos() : 0);
}

void CDlgSystemSettings::OnSoundCheck() {
    RoleDataQuery()->SetSoundEffectOn(m_chkSound.IsChecked());
}

// The ticks change at once, but the switch itself is only posted to the main dialog, with 1 for
// full screen and 0 for a window.
void CDlgSystemSettings::OnScreenMode(bool bFull) {
    SetScreenModeChecks(bFull);
    PostMainDlgCmd(UICMD_FULL_SCREEN_SWITCH, bFull ? 1 : 0);
}

// The request is the opposite of the hero's current flag, not of the check box: with auto join on,
// it sends 18. The flag is not changed here.
void CDlgSystemSettings::OnAutoTeam() {
    CMsgTeam msg;
    if (msg.Create(g_objHero.GetID(),
                   g_objHero.IsTeamAutoJoin() ? TEAMACT_AUTO_JOIN_OFF : TEAMACT_AUTO_JOIN_ON))
        msg.Send();
}
