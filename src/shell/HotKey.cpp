// The hot-keys the player bound: the main dialog carries out seven of the
// actions; the table and its file live in SetupIni.
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "window/KeyFilter.h"

using namespace shellshared;

namespace {

// These values are positions in the hot-key table: 30 is row 2, column 0, and 63 is row 5, column
// 3. Moving an entry there changes which action its key starts.
constexpr int HOTKEY_FRIEND_LIST = 30;
constexpr int HOTKEY_PICK_FRIEND = 31;
constexpr int HOTKEY_FAMILY_SWITCH = 41;
constexpr int HOTKEY_TRADE = 42;
constexpr int HOTKEY_HERO_BAG = 44;
constexpr int HOTKEY_SYSTEM_SETTINGS = 45;
constexpr int HOTKEY_CLEAR_CHAT = 63;

constexpr std::uint32_t TEXT_PICK_FRIEND = 10345;
constexpr int MOUSE_MODE_PICK_FRIEND = 5;
// The hero may not trade while this status is set.

} // namespace

int HotKeyModifier() {
    // Each modifier has its own bit, so every combination gives a different sum: Ctrl with Alt is
    // 2 + 4 = 6.
    return (plat::window::IsVirtualKeyDown(VK_SHIFT) ? 1 : 0) +
           (plat::window::IsVirtualKeyDown(VK_CONTROL) ? 2 : 0) +
           (plat::window::IsVirtualKeyDown(VK_MENU) ? 4 : 0);
}

int HotKeyAction(int nCode) {
    // When two entries hold the same code, the lower row wins, then the lower column.
    for (int r = 0; r < HOTKEY_ROWS; ++r)
        for (int c = 0; c < HOTKEY_COLUMNS; ++c)
            if (g_anHotKey[r][c] == nCode)
                return (r + 1) * 10 + c;
    // No entry can yield 0, since the first one already gives 10.
    return 0;
}

void COrlentDlg::ToggleGameWindow(unsigned nDialogId) {
    CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nDialogId);
    if (pDlg == nullptr)
        return;
    // The arguments match SW_HIDE (0) and SW_SHOW (5).
    pDlg->ShowDialog(pDlg->IsWindowVisible() ? 0 : 5);
}

int COrlentDlg::HandleHotKey(int nVirtualKey) {
    const int nModifier = HotKeyModifier();
    // A key pressed alone leaves before the look-up, so an entry bound without a modifier does
    // nothing here.
    if (nModifier == 0)
        return 0;
    // The modifier goes in the hundreds: Ctrl+F is 70 + 2 * 100 = 270, and the table must hold
    // that same sum to match.
    switch (HotKeyAction(nVirtualKey + nModifier * 100)) {
    case HOTKEY_FRIEND_LIST:
        m_dlgGameInterface.OnToolbarFriends();
        return 1;
    case HOTKEY_PICK_FRIEND:
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_PICK_FRIEND),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED, 0, 0);
        SetMouseMode(MOUSE_MODE_PICK_FRIEND, 1, nullptr);
        return 1;
    case HOTKEY_FAMILY_SWITCH:
        m_dlgGameInterface.OnToolbarGuild();
        return 1;
    case HOTKEY_TRADE:
        m_dlgGameInterface.OnToolbarTrade();
        return 1;
    case HOTKEY_HERO_BAG:
        m_dlgGameInterface.OnToolbarItems();
        return 1;
    case HOTKEY_SYSTEM_SETTINGS:
        m_dlgGameInterface.OnToolbarSettings();
        return 1;
    case HOTKEY_CLEAR_CHAT:
        g_objChatMsgList.ClearLines();
        return 1;
    default:
        return 0; // not bound, or bound to an action of another window
    }
}
