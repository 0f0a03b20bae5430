// The quit path of the main dialog and the wish to leave that leads to it.
#include "shell/Quit.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "shell/ShellShared.h"

#include "battle/Battle.h"
#include "browser/Browser.h"
#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "feature/Auction.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/OtherItem.h"
#include "feature/RegionMusic.h"
#include "foundation/BaseFunc.h"
#include "network/Network.h"
#include "profile/Profile.h"
#include "role/Hero.h"
#include "role/MiniMap.h"
#include "roledata/RoleData.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/ShellTrace.h"
#include "sound/Sound.h"
#include "ui/main/AwardStage.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "world/WorldScene.h"

#include <cstring>
#include <string>

using namespace shellshared;

namespace {

constexpr std::size_t kMaxHostName = 253;
constexpr std::array<const char*, QUIT_STEP_COUNT> kStepNames = {
    "settings", "battle", "hook", "network", "font",      "brush",      "music",
    "sound",    "chat",   "data", "globals", "exit page", "end dialog", "end loop"};

} // namespace

const char* QuitStepName(QuitStep step) {
    const auto n = static_cast<std::size_t>(step);
    return n < kStepNames.size() ? kStepNames[n] : "?";
}

bool IsPlainHostName(const char* pszHost) {
    if (pszHost == nullptr || *pszHost == '\0')
        return false;
    const std::size_t n = std::strlen(pszHost);
    if (n > kMaxHostName || pszHost[0] == '.' || pszHost[0] == '-')
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = pszHost[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

void COrlentDlg::SetQuitAction(QuitStep step, std::function<void()> fn) {
    const auto n = static_cast<std::size_t>(step);
    if (n < m_quitActions.size())
        m_quitActions[n] = std::move(fn);
}

void COrlentDlg::SetQuitCommands() {
    SetCommand(UICMD_SYSTEM, [this](int nParam) { RunSystemCommand(nParam); });
}

void COrlentDlg::RunSystemCommand(int nCommand) {
    constexpr int kSystemLogOut = 3;
    if (nCommand >= 0 && nCommand <= 2) {
        Quit();
        return;
    }
    if (nCommand != kSystemLogOut)
        return;
    WipeSecurityCode();
    // The place search's marks and every other mark belong to this
    // character.
    g_objHero.GetMiniMap().DelMark(MINIMAP_MARK_ANY);
    const bool bWasInGame = m_bEnteredGame;
    if (m_bEnteredGame) {
        CloseCurrentToolbarWindow();
        m_dlgHeroBag.ShowDialog(false);
        m_dlgGameInterface.m_CDlgChatInput.SetLineText("");
        SaveCharacterSettings();
        if (g_objHero.GetTeamMemberAmount() > 0)
            g_objHero.ClearTeam();
        CloseGameWindows();
        ClearGameData();
        if (CBattle* pBattle = PeekDefaultBattle(); pBattle != nullptr && pBattle->IsActive())
            pBattle->End();
    }
    if (IChatMgr* pChatExt = ChaterInfoMgrQuery())
        pChatExt->CleanUp();
    m_bExitConfirmReady = false;
    m_bSellMode = false;
    m_dragMgr.Reset();
    m_bEnteredGame = false;
    g_bGameEntered = false;
    SetMouseMode(1, 1);
    g_objNetwork.Destroy();
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    m_dlgRoleCreate.ShowDialog(false);
    m_dlgLogin.EnableWindow(true);
    m_wndLogin.ShowDialog(true);
    // The map's music stops as before any new music.
    g_objHero.GetRegionMusic().Stop();
    QuerySoundManagerInstance()->StopMusic();
    ShellTrace("logged out");
    // Headless nobody can log in again: a visit the player ended himself
    // ends the run, as it went well.
    if (bWasInGame && m_bHeadless && m_fnRunEnd)
        m_fnRunEnd(0);
}

void COrlentDlg::CloseGameWindows() {
    m_bBattleTarget = false;
    m_dlgGameInterface.m_CDlgChat.Layout();
    m_dlgMainButtons.HideAll();
    m_dlgMainButtons.ResetButtonGroup();
    m_dlgMainButtons.HideGroupButton();
    m_helpFrame.ShowWindow(0);
    // The XP skill bar and the second-client link's switch window.
    for (unsigned id : {IDD_CDlgXpSkillBar, IDD_CFloatWnd})
        if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id))
            pDlg->ShowDialog(kHideCmd);
    m_dlgGameInterface.m_CDlgExamA.CloseIfOpen();
    m_dlgGameInterface.m_CDlgExamB.CloseIfOpen();
    CAwardStage::GetInstance().End();
    if (COtherItem* pOther = g_objHero.GetOtherItem())
        pOther->Clear();
    if (CAuction* pAuction = g_objHero.GetAuction())
        pAuction->Reset();
    g_objWorldScene.Reset();
    // Every game window the GUI library may close goes; the windows that
    // refuse a bulk close (the interface strip, the box) stay for the next
    // entry, which shows its windows again.
    GetGuiMgr()->CloseWindows(m_bRestoringAfterBattle ? 3 : 0);
}

void COrlentDlg::ClearGameData() {
    m_bStatusRegionSilenced = false;
    m_bInStatusRegion = false;
    m_nStatusRegionMap = 0;
    g_objHero.GetRegionMusic().Stop();
    m_systemHints.Clear();
    m_effectSet.RemoveEffect("autoseek");
    m_effectSet.RemoveEffect("arrivetermini");
    m_dlgMainButtons.ResetButtonGroup();
    m_dlgMainButtons.HideGroupButton();
    m_webLink.Stop();
    m_webLink.Reset();
    m_dlgGameInterface.m_CDlgNewsList.Clear();
    m_dlgGameInterface.m_CDlgBattleCmdHero.ClearQuickMagic();
    g_objHero.SetFlowerShow(0);
    m_dlgGameInterface.m_CDlgPhantlingHost.ClearLineup();
    g_objHero.GetBooth().Reset();
    g_objHero.ClearPhantlings();
    g_objChatMsgList.Clear();
    m_dlgGameInterface.m_CDlgHeroBag.ItemGrid().ClearPutInItems();
    ICorvelManager* pChat = QueryCorvelManager();
    if (pChat != nullptr && pChat->IsWindowActive())
        pChat->LeaveGame();
}

void COrlentDlg::RequestExit(int nReason) {
    m_nExitRequest = nReason;
    ShellTrace("exit request %d", nReason);
    if (nReason == 1) {
        Quit();
        return;
    }
    // The exit confirmation window decides when it can be shown: the player
    // answers it, and only the answer ends the client.
    auto confirmShown = [this] {
        CMyYvDialog* pConfirm =
            m_bInterfaceCreated ? m_dlgGameInterface.GetWindow(IDD_CDlgTimedConfirm) : nullptr;
        if (pConfirm == nullptr)
            return false;
        pConfirm->ShowDialog(kShowCmd);
        // A question waits for its answer: over every window open, also
        // when it was open already under them.
        if (pConfirm->IsWindowVisible())
            pConfirm->BringWindowToTop();
        return pConfirm->IsWindowVisible();
    };
    const bool bPlaying =
        m_bEnteredGame && GameState() == GAMESTATE_IN_GAME && !m_dlgLoading.IsShown();
    const bool bLoginSide =
        m_wndLogin.IsShown() || m_dlgRoleCreate.IsShown() || m_dlgLoading.IsShown();
    if ((bPlaying || !bLoginSide) && confirmShown())
        return;
    Quit();
    m_bExitConfirmReady = 0;
}

void COrlentDlg::RunOwnQuitAction(QuitStep step) {
    switch (step) {
    case QuitStep::Settings:
        // The hot-keys first, then every other setting.
        SaveHotKeys();
        break;
    case QuitStep::Battle:
        if (CBattle* pBattle = PeekDefaultBattle())
            pBattle->Release();
        break;
    case QuitStep::Hook:
        RemoveKeyboardHook();
        break;
    case QuitStep::Network:
        g_objNetwork.Destroy();
        break;
    case QuitStep::Font:
    case QuitStep::Brush:
        // Nothing of these outlives the frame here: the font and the brush
        // live in the drawing backend.
        break;
    case QuitStep::Music:
        g_objHero.GetRegionMusic().Release();
        break;
    case QuitStep::Sound:
        QuerySoundManagerInstance()->StopAll();
        break;
    case QuitStep::Chat:
        ChaterInfoMgrQuery()->CleanUp();
        g_objChatMsgList.Clear();
        break;
    case QuitStep::Data:
        GameDataSetDestroy();
        RoleDataDestroy(); // the extended tables go with it
        break;
    case QuitStep::Globals:
        if (g_pGameInterface == &m_dlgGameInterface)
            g_pGameInterface = nullptr;
        if (g_pMainDlg == this)
            g_pMainDlg = nullptr;
        break;
    case QuitStep::ExitPage:
        // Chosen before the data libraries went (the link keys live there);
        // the same opener as every link: the browser with the address as
        // its one argument, never a shell.
        if (!m_strExitPage.empty())
            plat::browser::ShellExecuteAsync(m_hWnd, nullptr, m_strExitPage.c_str(), nullptr,
                                             nullptr, kShowCmd);
        break;
    case QuitStep::EndDialog:
        // The dialog's window goes with the frame window that owns it, when
        // the application object lets go of both after the loop.
        break;
    case QuitStep::EndLoop:
        if (m_fnRunEnd)
            m_fnRunEnd(QUIT_EXIT_CODE);
        break;
    case QuitStep::Count:
        break;
    }
}

std::string COrlentDlg::ChooseExitPage() const {
    // A page on a host the player set, only where a screen shows it, and
    // only when it passes the web link gate's key check.
    char szHost[kMaxHostName + 2] = {};
    GetPrivateProfileStringA(EXIT_PAGE_SECTION, EXIT_PAGE_KEY, "", szHost, sizeof szHost,
                             SETUP_INI);
    if (szHost[0] == '\0' || m_bHeadless)
        return {};
    if (!IsPlainHostName(szHost)) {
        LogMsg("The exit page host setting is not a plain host name; no page opens.");
        return {};
    }
    const std::string page = std::string("https://") + szHost + EXIT_PAGE_PATH;
    const std::string host = CWebLinkHelper::HostOf(page);
    for (const std::string& key : CWebLinkHelper::GetLinkKeys())
        if (CWebLinkHelper::HostMatches(host, key))
            return page;
    LogMsg("The exit page host is not among the allowed link keys; no page opens.");
    return {};
}

void COrlentDlg::Quit() {
    if (m_bQuit)
        return;
    m_bQuit = true;
    m_strExitPage = ChooseExitPage();
    for (std::size_t n = 0; n < QUIT_STEP_COUNT; ++n) {
        const auto step = static_cast<QuitStep>(n);
        ShellTrace("quit %s", QuitStepName(step));
        m_vecQuitSteps.emplace_back(QuitStepName(step));
        auto run = [this, step, n] {
            if (m_quitActions[n])
                m_quitActions[n]();
            else
                RunOwnQuitAction(step);
        };
        if (step != QuitStep::Battle) {
            run();
            continue;
        }
        // A battle that fails to let go must not keep the client open.
        try {
            run();
        } catch (...) {
            LogMsg("The battle's release threw while quitting; the quit goes on.");
        }
    }
}
