// The window rows of the command table: the team answers of the shared
// confirmation box, its questions for a team request, the player pick, the
// per-character settings' removal, the security code, the link opener and
// the drop box's OK.
#include "foundation/uicmd/UiCommandIds.h"
#include "shell/MainDlg.h"

#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/ScrambledInt.h"
#include "foundation/uicmd/UiCmdText.h"
#include "network/msg/MsgSecurityCode.h"
#include "role/Hero.h"
#include "shell/SetupIni.h"
#include "shell/WorldClick.h"
#include "ui/login/LoginLinks.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kMousePlayerPick = 16;
constexpr int kBoxTeamApply = 1;
constexpr int kBoxTeamInvite = 2;
constexpr std::size_t TEAM_APPLICANT_SHOWN = 16;

constexpr int SECURITY_CHECK = 2;
constexpr int SECURITY_SET = 3;
constexpr int SECURITY_6 = 6;
constexpr int SECURITY_7 = 7;

// The security code the prompt checked last: kept scrambled, read only to
// send it, wiped once it went out.
CScrambledInt& SecurityCode() {
    static CScrambledInt s_code;
    return s_code;
}

std::uint8_t Byte(int nValue, int nIndex) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(nValue) >> (8 * nIndex));
}

// Only a settings file is removed: a path that was cut short could name a
// folder, which remove() would take when it is empty.
void RemoveSettingsFile(const char* pszPath) {
    static constexpr char kFile[] = "/Setup.ini";
    const std::size_t n = std::strlen(pszPath);
    if (n < sizeof kFile - 1 || std::strcmp(pszPath + n - (sizeof kFile - 1), kFile) != 0) {
        LogMsg("settings path %s refused", pszPath);
        return;
    }
    if (std::remove(pszPath) != 0)
        LogMsg("settings file %s not deleted", pszPath);
}

void SendSecurity(int nAction, int nValue) {
    CMsgSecurityCode msg;
    if (msg.Create(nAction, Byte(nValue, 0), Byte(nValue, 1), Byte(nValue, 2)))
        msg.Send();
}

} // namespace

void COrlentDlg::WipeSecurityCode() {
    SecurityCode().Set(0);
    CDlgSecurityInput::Wipe();
}

void COrlentDlg::SetWindowCommands() {
    SetCommand(UICMD_TEAM_APPLY_REFUSE, [](int) { g_objHero.RefuseTeamApply(); });
    SetCommand(UICMD_TEAM_INVITE_ACCEPT, [](int) { g_objHero.AcceptTeamInvite(); });
    SetCommand(UICMD_TEAM_INVITE_REFUSE, [](int) { g_objHero.RefuseTeamInvite(); });
    SetCommand(UICMD_TEAM_INVITE_ASK, [this](int) {
        SMsgBoxParam param;
        param.nKind = kBoxTeamInvite;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_TEAM_APPLY_ASK, [this](int) {
        std::string name = g_objHero.GetTeamApplicantName();
        if (name.size() > TEAM_APPLICANT_SHOWN)
            name.resize(DbcsFitLength(name.c_str(), name.size(), TEAM_APPLICANT_SHOWN));
        SMsgBoxParam param;
        param.nKind = kBoxTeamApply;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_TOGGLE_PLAYER_PICK, [this](int) {
        m_nMouseMode = m_nMouseMode == kMousePlayerPick ? 1 : kMousePlayerPick;
    });
    // The server and character names come from outside: the path keeps each
    // of them as one safe component under "Log/".
    SetCommand(UICMD_DELETE_SETTINGS, [](int nValue) {
        g_objHero.SendAction95(static_cast<std::uint32_t>(nValue));
        const std::string path = CharacterSetupPath(g_objHero.GetName());
        RemoveSettingsFile(path.c_str());
        // The settings live under the hash of the name too; that file goes
        // with the older one.
        char szHashPath[SETTINGS_PATH_SIZE];
        CharacterSettingsPath(szHashPath, CurrentServerName(), g_objHero.GetName());
        RemoveSettingsFile(szHashPath);
    });
    SetCommand(UICMD_SECURITY_CHECK, [](int nValue) {
        SecurityCode().Set(nValue);
        CMsgSecurityCode msg;
        if (msg.Create(SECURITY_CHECK, static_cast<std::uint32_t>(nValue)))
            msg.Send();
    });
    SetCommand(UICMD_SECURITY_SET, [](int nValue) {
        CMsgSecurityCode msg;
        if (msg.Create(SECURITY_SET, static_cast<std::uint32_t>(SecurityCode().Get()),
                       Byte(nValue, 0), Byte(nValue, 1), Byte(nValue, 2)))
            msg.Send();
        SecurityCode().Set(0);
    });
    SetCommand(UICMD_SECURITY_7, [](int nValue) { SendSecurity(SECURITY_7, nValue); });
    SetCommand(UICMD_SECURITY_6, [](int nValue) { SendSecurity(SECURITY_6, nValue); });
    SetCommand(UICMD_DROP_CONFIRMED, [this](int nContent) { OnDropConfirmed(nContent); });
    // A link from a talk line: the command carries the key of the program's
    // own copy, and the link opens only through the web-link gate.
    SetCommand(UICMD_OPEN_LINK, [this](int nKey) {
        std::string link;
        if (TakeUiCmdText(nKey, link) && !link.empty())
            m_webLink.OpenWebLink(link.c_str());
    });
}
