// The keys of the game. The message pump hands every key to the main
// dialog's key filter before its window sees it (platform/window KeyFilter):
// the focus rule, the repeat guard, the hot-keys, then the keys that work
// everywhere, in battle and in the world. A key no rule takes goes on to the
// focused window.
#include "battle/Battle.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgItem.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "shell/GameKeys.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "shell/WorldClick.h"
#include "tessary/ITessary.h"
#include "ui/base/ItemTypes.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/MainWindowIds.h"
#include "window/Clipboard.h"
#include "window/KeyFilter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int g_nLastKey = 0;
DWORD g_dwLastKeyTime = 0;

using namespace shellshared;

namespace {
// The item request that uses an item on a target, and its value.
constexpr std::uint32_t USE_ON_TARGET_VALUE = 2;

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

// The battle's Alt letters and the command each gives: A attack the
// nearest enemy, D defend, E use an item, G capture, Q the quick magic, T
// protect, W choose a skill.
struct SBattleLetter {
    int vk;
    int (CBattleUI::*pCommand)();
};
constexpr SBattleLetter kBattleLetters[] = {
    {'A', &CBattleUI::QuickAttack},  {'D', &CBattleUI::Defend},     {'E', &CBattleUI::EnterItem},
    {'G', &CBattleUI::EnterCapture}, {'Q', &CBattleUI::QuickMagic}, {'T', &CBattleUI::EnterProtect},
    {'W', &CBattleUI::EnterMagic},
};

const SBattleLetter* FindBattleLetter(int vk) {
    for (const SBattleLetter& letter : kBattleLetters)
        if (letter.vk == vk)
            return &letter;
    return nullptr;
}

} // namespace

std::string ItemLinkText(std::uint32_t idItem) {
    const CItem* pItem = idItem != 0 ? g_objHero.FindItem(idItem) : nullptr;
    if (pItem == nullptr)
        return {};
    std::string text;
    pItem->CopyQualityText(text);
    text.append(pItem->m_szName, ::strnlen(pItem->m_szName, sizeof pItem->m_szName));
    return text;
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
    // Typing goes to a field when one has the focus, else to the chat
    // input. While the reward stage runs its arrows and space steer the
    // protagonist: the chat input takes the keys only when clicked (its
    // history would step with every arrow).
    CDlgChatInput& chat = m_dlgGameInterface.m_CDlgChatInput;
    const char* pszFocus = plat::window::GetFocusClass();
    if (std::strcmp(pszFocus, "RICHEDIT") == 0 || std::strcmp(pszFocus, "Edit") == 0)
        chat.LoseEditFocus();
    else if (m_wndGameInterface.IsShown() && chat.IsWindowVisible() && !IsRewardStageActive())
        chat.GiveEditFocus();

    const int vk = static_cast<int>(wParam & 0xFF);
    if (vk == VK_ESCAPE) {
        if (m_dlgLoading.IsShown())
            m_dlgLoadingWnd.SetFlashVar("VAR_SETKEYDOWN", "0");
    }
    if (vk == VK_ESCAPE || IsBindableKey(vk)) {
        if (m_dlgGameInterface.m_CDlgHotKey.IsWindowVisible())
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
    // The stage reads the other keys itself: no battle or world key takes
    // one.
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
        m_bTipShown = false;
        CMyYvDialog* pAuto = m_dlgGameInterface.GetWindow(IDD_CDlgAutoBattle);
        if (pAuto == nullptr || !pAuto->IsWindowVisible())
            return false;
        pAuto->ShowDialog(0);
        return true;
    }
    if ((vk == VK_UP || vk == VK_DOWN) && Held(keys, VK_CONTROL)) {
        m_dlgGameInterface.m_CDlgChatInput.CycleChannel(vk == VK_DOWN ? CHATINPUT_FORWARD
                                                                      : CHATINPUT_BACK);
        return true;
    }
    if ((vk == VK_LEFT || vk == VK_RIGHT) && Held(keys, VK_CONTROL)) {
        m_dlgGameInterface.m_CDlgChatInput.CycleRecentTarget(vk == VK_RIGHT ? CHATINPUT_FORWARD
                                                                            : CHATINPUT_BACK);
        return true;
    }
    if (vk == VK_ADD || vk == VK_SUBTRACT) {
        CDlgZoomMap& zoom = m_dlgGameInterface.m_CDlgZoomMap;
        if (!zoom.IsWindowVisible())
            return false;
        zoom.Zoom(vk == VK_ADD, ZOOM_MAP_KEY_STEP);
        return true;
    }
    return false;
}

bool COrlentDlg::UseSkillKey(int nCell) {
    if (nCell < 0 || nCell >= SKILL_KEY_CELLS)
        return false;
    const int idSkill = m_dlgGameInterface.m_CDlgSkillShortcut.GetIdAt(nCell);
    if (idSkill <= 0)
        return true; // an empty cell takes the key
    const CRoleRecord* pSkill = g_objHero.GetMagicSet().Find(idSkill);
    if (pSkill == nullptr)
        return true; // a skill the hero no longer has: as empty
    const int nKind = static_cast<int>(pSkill->U32(MAGICTYPE_TYPE) % 10000 / 1000);
    CBattle* pBattle = QueryDefaultBattle();
    const bool bBattle = pBattle != nullptr && pBattle->IsActive();
    if ((nKind == 1 && !bBattle) || (nKind == 2 && bBattle))
        return false;
    if (bBattle)
        CBattleUI::Instance().SelectSkill(idSkill);
    else
        UseSkillIcon(idSkill);
    return true;
}

bool COrlentDlg::UseCursorItemOn(std::uint32_t idTarget) {
    const std::uint32_t idItem = g_objHero.GetCursorItem();
    if (idItem == 0)
        return false;
    CMsgItem msg;
    if (msg.Create(idItem, USE_ON_TARGET_VALUE, idTarget, 0, ITEMACT_USE))
        msg.Send();
    ResetMouseMode();
    return true;
}

void COrlentDlg::ToggleTeamWindow() {
    // One of the three team windows stands for the team: close the one up,
    // else open the one the hero's place in a team asks for.
    for (unsigned id : {IDD_CDlgTeamCreate, IDD_CDlgTeamLeader, IDD_CDlgTeamMember}) {
        CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id);
        if (pDlg != nullptr && pDlg->IsWindowVisible()) {
            pDlg->ShowDialog(0);
            return;
        }
    }
    const unsigned id = g_objHero.GetTeamMemberAmount() == 0 ? IDD_CDlgTeamCreate
                        : g_objHero.IsTeamLeader()           ? IDD_CDlgTeamLeader
                                                             : IDD_CDlgTeamMember;
    if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id))
        pDlg->ShowDialog(5);
}

std::string BattleCameraText(const CameraRecord& c) {
    char szText[256];
    std::snprintf(szText, sizeof szText, "%f %f %f %f %f %f %f %f %f ", c.fEyeX, c.fEyeY, c.fEyeZ,
                  c.fLookX, c.fLookY, c.fLookZ, c.fAngleX, c.fAngleY, c.fAngleZ);
    return szText;
}

bool COrlentDlg::HandleBattleKey(int vk, const unsigned char* keys) {
    if (vk == 'S' && Held(keys, VK_MENU)) {
        if (m_idMarkedSkill != 0)
            CBattleUI::Instance().SelectSkill(m_idMarkedSkill);
        return true;
    }
    if (const SBattleLetter* pLetter = FindBattleLetter(vk)) {
        if (!Held(keys, VK_MENU))
            return false;
        (CBattleUI::Instance().*pLetter->pCommand)();
        return true;
    }
    if (vk >= VK_F1 && vk < VK_F1 + SKILL_KEY_CELLS)
        return UseSkillKey(vk - VK_F1);
    if (vk == VK_F1 + 8) { // F9: the camera to the clipboard
        ITessary* pField = QueryDefaultBattle()->GetBattleMap();
        if (const CameraRecord* pCamera = pField != nullptr ? pField->GetCamera() : nullptr)
            plat::window::SetClipboardText(BattleCameraText(*pCamera));
        return true;
    }
    return false;
}

void COrlentDlg::CycleWorldMap() {
    CDlgMipMap& map = m_dlgGameInterface.m_CDlgMipMap;
    if (!map.IsWindowVisible()) {
        map.SetOpacity(WORLD_MAP_ALPHA_OPAQUE);
        if (map.Open())
            ShellTrace("show %u CDlgMipMap", CDlgMipMap::IDD);
    } else if (map.GetOpacity() == WORLD_MAP_ALPHA_OPAQUE) {
        map.SetOpacity(WORLD_MAP_ALPHA_SEE_THROUGH);
    } else {
        map.ShowDialog(0);
    }
}

bool COrlentDlg::HandleWorldKey(int vk, const unsigned char* keys) {
    const bool bAlt = Held(keys, VK_MENU);
    if (vk == VK_TAB) {
        if (GameStateMachine().GetGameState() != GAMESTATE_IN_GAME)
            return false;
        if (!Held(keys, VK_SHIFT) && !Held(keys, VK_CONTROL) && !bAlt)
            CycleWorldMap();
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
            m_dlgGameInterface.OnToolbarGuild();
            return true;
        case 'D':
            ToggleGameWindow(IDD_CDlgEmotion);
            return true;
        case 'E':
            m_dlgGameInterface.OnToolbarItems();
            return true;
        case 'F':
            m_dlgGameInterface.OnToolbarFriends();
            return true;
        case 'P':
            if (m_nMouseMode == MOUSE_MODE_EAT_ITEM && g_objHero.IsPhantlingDeployed())
                UseCursorItemOn(g_objHero.GetDeployedPhantlingId());
            else
                ToggleGameWindow(IDD_CDlgPhantlingMain);
            return true;
        case 'Q':
            m_dlgGameInterface.OnToolbarTask();
            return true;
        case 'S':
            m_dlgGameInterface.OnToolbarSettings();
            return true;
        case 'T':
            ToggleTeamWindow();
            return true;
        case 'W':
            if (QueryDefaultBattle()->IsActive())
                return false;
            if (m_nMouseMode == MOUSE_MODE_EAT_ITEM)
                UseCursorItemOn(g_objHero.GetID());
            else
                ToggleGameWindow(IDD_CDlgEquipment);
            return true;
        case 'X':
            m_dlgGameInterface.OnToolbarTrade();
            return true;
        default:
            return false;
        }
    }
    if (vk == VK_SHIFT) {
        if (m_dragMgr.IsDragging())
            return false;
        const std::string link = ItemLinkText(m_dlgGameInterface.GetShownHoverItem());
        if (link.empty())
            return false;
        plat::window::SetClipboardText(link);
        return true;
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
