// The command rows of starting, entering and leaving the game: Esc and the
// exit confirmation, minimising, the log-out, the per-character settings, the
// hero's reset on a new entry, and the security password's requests,
// answers and input.
#include "battle/Battle.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/ScrambledInt.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgSecurityCode.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/SetupIni.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "shell/WorldClick.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/battle/BattleUI.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/MainWindowIds.h"
#include "window/Window.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace shellshared;

namespace {
// The security password failed: a box, and for the last try a log-out.
constexpr std::uint32_t TEXT_SECURITY_ERROR = 250347;
constexpr std::uint32_t TEXT_SECURITY_FATAL = 250346;
constexpr int LOG_OUT_SECURITY = 3;

// The three modes of the security card entry.
constexpr std::uint32_t kHeroSecurityInputRows[] = {1223, 1224, 1225};

std::uint8_t HeroInfoByte(int nValue, int nIndex) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(nValue) >> (8 * nIndex));
}

constexpr int SECURITY_QUERY = 1;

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

// The system command's argument that logs out (0-2 quit).
constexpr int SYSTEM_LOG_OUT = 3;
// The exit request that Esc and the leave buttons make: one the rule
// decides, so that in the game the leave-game choice asks first (1 would
// quit at once).
constexpr int EXIT_BY_COMMAND = 0;

} // namespace

void COrlentDlg::WipeSecurityCode() {
    SecurityCode().Set(0);
    CDlgSecurityInput::Wipe();
}

void COrlentDlg::SetEntryCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    // The cell names the server asks for stay out of every trace.
    for (int nMode = 0; nMode < CDlgSecurityInput::MODE_COUNT; ++nMode)
        SetCommand(kHeroSecurityInputRows[nMode], [&ui, nMode](int nCells) {
            ui.m_CDlgSecurityInput.SetMode(nMode);
            ui.m_CDlgSecurityInput.SetLabels(HeroInfoByte(nCells, 0), HeroInfoByte(nCells, 1),
                                             HeroInfoByte(nCells, 2));
        });
    // Esc, or the leave buttons of the login layer (argument non-zero).
    SetCommand(UICMD_ESCAPE, [this](int nParam) {
        if (m_bExitConfirmReady)
            return;
        if (!m_bEnteredGame && nParam == 0) {
            // The first login-layer screen that is up takes the key.
            if (m_wndLogin.IsShown())
                m_dlgLogin.SendEscapeKey();
            else if (m_dlgRoleCreate.IsShown())
                m_roleCreate.SetFlashVar("VAR_SETKEYDOWN", "0");
            else if (m_dlgLoading.IsShown())
                m_dlgLoadingWnd.SetFlashVar("VAR_SETKEYDOWN", "0");
            else
                RequestExit(EXIT_BY_COMMAND);
            return;
        }
        if (nParam == 0 && m_dlgLoading.IsShown()) {
            m_dlgLoadingWnd.SetFlashVar("VAR_SETKEYDOWN", "0");
            return;
        }
        SaveCharacterSettings();
        RequestExit(EXIT_BY_COMMAND);
        if (!m_bEnteredGame && m_fnRunEnd)
            m_fnRunEnd(0);
    });
    SetCommand(UICMD_MINIMIZE, [this](int) {
        if (m_bExitConfirmReady)
            return;
        m_bFrameMinimised = true;
        plat::window::MinimiseScreenWindow();
        if (m_pTitleBar != nullptr)
            m_pTitleBar->ShowWindow(0);
    });
    SetCommand(UICMD_EXIT_CONFIRM_CLOSED, [this](int) {
        m_bExitConfirmReady = false;
        if (m_bEnteredGame || m_dlgLogin.IsWindowEnabled())
            return;
        m_dlgLogin.EnableWindow(true);
        m_wndLogin.ShowDialog(true);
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
    // Log-out is the system command's fourth choice; it runs after this one.
    SetCommand(UICMD_LOG_OUT, [](int) { PostMainDlgCmd(UICMD_SYSTEM, SYSTEM_LOG_OUT); });
    SetCommand(UICMD_SECURITY_6, [](int nValue) { SendSecurity(SECURITY_6, nValue); });
    SetCommand(UICMD_SHOW_SECURITY_SWITCH,
               [this](int) { ShowGameWindow(IDD_CDlgSecuritySwitch, true); });
    SetCommand(UICMD_SECURITY_QUERY, [](int) {
        CMsgSecurityCode msg;
        if (msg.Create(SECURITY_QUERY))
            msg.Send();
    });
    // The settings make their section name from the hero's name each time
    // they read or write it; nothing is kept here.
    SetCommand(UICMD_SETTINGS_KEY_FIX,
               [](int) { (void)CharacterSettingsSection(g_objHero.GetName()); });
    SetCommand(UICMD_SETTINGS_LOAD, [this](int) { LoadCharacterSettings(); });
    SetCommand(UICMD_HERO_RESET, [this](int) {
        QueryDefaultBattle()->Reset();
        CBattleUI::Instance().Reset();
        CloseCurrentToolbarWindow();
        if (m_dlgHeroBag.IsShown())
            m_dlgHeroBag.ShowDialog(false);
        // The last character's walk target goes with it.
        m_dlgGameInterface.m_CDlgTaskPanel.ClearTarget();
    });
    SetCommand(UICMD_SECURITY_ERROR, [](int) {
        ShellErrorBox(TEXT_SECURITY_ERROR, CHero::DataSetText(TEXT_SECURITY_ERROR), "");
    });
    SetCommand(UICMD_SECURITY_FATAL, [](int) {
        ShellErrorBox(TEXT_SECURITY_FATAL, CHero::DataSetText(TEXT_SECURITY_FATAL), "");
        PostMainDlgCmd(UICMD_SYSTEM, LOG_OUT_SECURITY);
    });
}
