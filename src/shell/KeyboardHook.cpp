// The keys of the game. The message pump hands every key to the main
// dialog's key filter before its window sees it (platform/window KeyFilter):
// the focus rule, the repeat guard, the hot-keys, then the keys that work
// everywhere, in battle and in the world. A key no rule takes goes on to the
// focused window.
#include "battle/Battle.h"
#include "foundation/uicmd/UiCommand.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "shell/GameKeys.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "tessary/ITessary.h"
#include "window/Clipboard.h"
#include "window/KeyFilter.h"

#include <cstdio>
#include <cstring>

int g_nLastKey = 0;
DWORD g_dwLastKeyTime = 0;

namespace {

constexpr unsigned DLG_EMOTION = 140;
constexpr unsigned DLG_FRIEND = 160;
constexpr unsigned DLG_AUTO_BATTLE = 307;
constexpr unsigned DLG_WORLD_MAP = 328;
constexpr unsigned DLG_SYSTEM_SETTINGS = 331;
constexpr unsigned DLG_PHANTLING_MAIN = 379;
constexpr unsigned DLG_FAMILY_SWITCH = 390;
constexpr unsigned DLG_EQUIPMENT = 453;
constexpr unsigned DLG_TASK_PANEL = 550;
constexpr unsigned DLG_HOTKEY = 231;
constexpr DWORD STATUS_NO_TRADE = 0x800000;
constexpr int UICMD_PICK_TRADE_PARTNER = 21;

bool IsDigitOrLetter(int vk) {
    return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
}

bool Held(const unsigned char* keys, int vk) {
    return (keys[vk] & VK_HELD) != 0;
}

// The keys the hot-key window may want to see untouched while it is open.
bool IsBindableKey(int vk) {
    return (vk >= VK_SHIFT && vk <= VK_MENU) || (vk >= VK_LEFT && vk <= VK_DOWN) ||
           vk == VK_SNAPSHOT || (vk >= '0' && vk <= 'Z') || (vk >= VK_ADD && vk <= VK_F12);
}

bool IsBattleShown() {
    CBattle* pBattle = QueryDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive() && !g_objHero.IsEnteringBattle();
}

} // namespace

int StepChatChannel(int nChannel, bool bForward) {
    constexpr int kSkipped = 5006;
    int n = nChannel;
    do {
        if (bForward)
            n = n >= CHAT_CHANNEL_LAST || n < CHAT_CHANNEL_FIRST ? CHAT_CHANNEL_FIRST : n + 1;
        else
            n = n <= CHAT_CHANNEL_FIRST || n > CHAT_CHANNEL_LAST ? CHAT_CHANNEL_LAST : n - 1;
    } while (n == kSkipped);
    return n;
}

void COrlentDlg::InstallKeyboardHook() {
    plat::window::SetKeyFilter([this](UINT msg, WPARAM wParam, LPARAM lParam) {
        return OnKeyboardHook(msg, wParam, lParam);
    });
    m_bKeyboardHook = true;
}

void COrlentDlg::RemoveKeyboardHook() {
    if (!m_bKeyboardHook)
        return;
    plat::window::SetKeyFilter(nullptr);
    m_bKeyboardHook = false;
}

bool COrlentDlg::OnKeyboardHook(UINT /*msg*/, WPARAM wParam, LPARAM /*lParam*/) {
    if (g_pMainDlg != this || g_pGameInterface == nullptr || m_dlgRoleCreate.IsShown())
        return false;
    // Typing goes to a native edit control when one has the focus, else to
    // the chat input.
    const char* pszFocus = plat::window::GetFocusClass();
    if (std::strcmp(pszFocus, "RICHEDIT") == 0 || std::strcmp(pszFocus, "Edit") == 0)
        m_bChatEditFocus = false;
    else if (m_wndGameInterface.IsShown())
        m_bChatEditFocus = true;

    const int vk = static_cast<int>(wParam & 0xFF);
    if (vk == VK_ESCAPE) {
        if (m_dlgLoading.IsShown())
            m_dlgLoadingWnd.SetFlashVar("VAR_SETKEYDOWN", "0");
    }
    if (vk == VK_ESCAPE || IsBindableKey(vk)) {
        CMyYvDialog* pHotKeys = m_dlgGameInterface.GetWindow(DLG_HOTKEY);
        if (pHotKeys != nullptr && pHotKeys->IsWindowVisible())
            return false;
    } else if (vk != VK_TAB) {
        return false;
    }

    unsigned char keys[256];
    GetKeyboardState(keys);
    if (Held(keys, VK_SHIFT) && vk == '5')
        return true;
    const bool bModifier = Held(keys, VK_SHIFT) || Held(keys, VK_CONTROL) || Held(keys, VK_MENU);
    if (IsDigitOrLetter(vk) && !bModifier)
        return false;

    // One press and its release, or a held key's repeats, act once per
    // guard time.
    const DWORD now = timeGetTime();
    if (vk == g_nLastKey && now - g_dwLastKeyTime < KEY_REPEAT_GUARD_MS)
        return false;
    g_nLastKey = vk;
    g_dwLastKeyTime = now;

    if (IsDigitOrLetter(vk) && HandleHotKey(vk) != 0)
        return true;
    if (HandleCommonKey(vk, keys))
        return true;
    if (IsRewardStageActive())
        return false;
    if (IsBattleShown())
        return HandleBattleKey(vk, keys);
    return HandleWorldKey(vk, keys);
}

bool COrlentDlg::HandleCommonKey(int vk, const unsigned char* keys) {
    if (vk == VK_SNAPSHOT) {
        OnPrintScreen();
        return true;
    }
    if (vk == VK_ESCAPE) {
        CMyYvDialog* pAuto = m_dlgGameInterface.GetWindow(DLG_AUTO_BATTLE);
        if (pAuto == nullptr || !pAuto->IsWindowVisible())
            return false;
        pAuto->ShowDialog(0);
        return true;
    }
    if ((vk == VK_UP || vk == VK_DOWN) && Held(keys, VK_CONTROL)) {
        m_nChatChannel = StepChatChannel(m_nChatChannel, vk == VK_DOWN);
        return true;
    }
    return false;
}

std::string BattleCameraText(const CameraRecord& c) {
    char szText[256];
    std::snprintf(szText, sizeof szText, "%f %f %f %f %f %f %f %f %f ", c.fEyeX, c.fEyeY, c.fEyeZ,
                  c.fLookX, c.fLookY, c.fLookZ, c.fAngleX, c.fAngleY, c.fAngleZ);
    return szText;
}

bool COrlentDlg::HandleBattleKey(int vk, const unsigned char* /*keys*/) {
    if (vk == VK_F1 + 8) { // F9: the camera to the clipboard
        ITessary* pField = QueryDefaultBattle()->GetBattleMap();
        if (const CameraRecord* pCamera = pField != nullptr ? pField->GetCamera() : nullptr)
            plat::window::SetClipboardText(BattleCameraText(*pCamera));
        return true;
    }
    return false;
}

bool COrlentDlg::HandleWorldKey(int vk, const unsigned char* keys) {
    const bool bAlt = Held(keys, VK_MENU);
    if (vk == VK_TAB) {
        if (GameStateMachine().GetGameState() != GAMESTATE_IN_GAME)
            return false;
        if (Held(keys, VK_SHIFT) || Held(keys, VK_CONTROL) || bAlt)
            return true;
        CMyYvDialog* pMap = m_dlgGameInterface.GetWindow(DLG_WORLD_MAP);
        if (pMap == nullptr)
            return true;
        if (!pMap->IsWindowVisible()) {
            m_nWorldMapAlpha = WORLD_MAP_ALPHA_OPAQUE;
            pMap->ShowDialog(5);
        } else if (m_nWorldMapAlpha == WORLD_MAP_ALPHA_OPAQUE) {
            m_nWorldMapAlpha = WORLD_MAP_ALPHA_SEE_THROUGH;
        } else {
            m_nWorldMapAlpha = 0;
            pMap->ShowDialog(0);
        }
        return true;
    }
    if (vk >= '0' && vk <= '9') {
        // Any bit of Alt's state byte counts here.
        if (keys[VK_MENU] == 0)
            return false;
        g_objHero.DoAction(ALT_DIGIT_POSE[vk - '0'], nullptr, false);
        return true;
    }
    if (vk >= 'A' && vk <= 'Z') {
        if (!bAlt)
            return false;
        switch (vk) {
        case 'A':
            return true;
        case 'B':
            ToggleGameWindow(DLG_FAMILY_SWITCH);
            return true;
        case 'D':
            ToggleGameWindow(DLG_EMOTION);
            return true;
        case 'E':
            m_dlgHeroBag.ShowDialog(!m_dlgHeroBag.IsShown());
            return true;
        case 'F':
            ToggleGameWindow(DLG_FRIEND);
            return true;
        case 'P':
            ToggleGameWindow(DLG_PHANTLING_MAIN);
            return true;
        case 'Q':
            ToggleGameWindow(DLG_TASK_PANEL);
            return true;
        case 'S':
            ToggleGameWindow(DLG_SYSTEM_SETTINGS);
            return true;
        case 'W':
            if (QueryDefaultBattle()->IsActive())
                return false;
            ToggleGameWindow(DLG_EQUIPMENT);
            return true;
        case 'X':
            if (!g_objHero.TestStatus(STATUS_NO_TRADE, 0))
                PostMainDlgCmd(UICMD_PICK_TRADE_PARTNER, 0);
            return true;
        default:
            return false;
        }
    }
    if (vk == VK_F1 + 8) { // F9
        m_bHideCharacters = !m_bHideCharacters;
        if (m_bHideCharacters)
            m_effectSet.RemoveEffect("hidechar");
        return true;
    }
    if (vk == VK_F1 + 9) { // F10
        g_bShowAllNames = !g_bShowAllNames;
        return true;
    }
    return false;
}
