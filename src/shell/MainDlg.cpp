#include "shell/MainDlg.h"

#include "feature/Newbie.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/MiniMap.h"
#include "role/SayHelloMgr.h"
#include "shell/GameHooks.h"
#include "shell/ScriptedInput.h"
#include "shell/ShellShared.h"
#include "ui/main/AwardStage.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "display/TextMetrics.h"
#include "feature/Auction.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/Item.h"
#include "feature/Nobility.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SettingRange.h"
#include "foundation/gametext/GameText.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "logic/VornLogic.h"
#include "network/Network.h"
#include "network/msg/MsgBattle.h"
#include "profile/Profile.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/ClientLink.h"
#include "shell/GameState.h"
#include "shell/ProgramPath.h"
#include "shell/ShellTrace.h"
#include "shell/WorldClick.h"
#include "sound/Sound.h"
#include "text/CodePage.h"
#include "ui/base/StatusIcon.h"
#include "ui/base/TipLayer.h"
#include "ui/base/TipWnd.h"
#include "ui/battle/BattleUI.h"
#include "ui/chat/VentickSink.h"
#include "ui/login/DlgLogo.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/MainWindowIds.h"
#include "window/Window.h"
#include "world/AutoRun.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"
#include "world/LoginSession.h"
#include "world/TextQueue.h"
#include "world/WorldScene.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string.h>
#include <strings.h>

DWORD g_dwLastFrameTime = 0;
unsigned g_nTickCount = 0;
DWORD g_dwLastBattleStep = 0;
unsigned g_nBattleFps = 0;
unsigned g_nBattleFrameFps = 0;
DWORD g_dwLastBattleFrame = 0;
unsigned g_nWorldFps = 0;
DWORD g_dwLastWorldFrame = 0;
bool g_bInGameStateStep = false;
bool g_bGameEntered = false;
int g_nGameFontSize = 14;
COrlentDlg* g_pMainDlg = nullptr;
char g_szControlAni[32] = "ani/Control.Ani";
CDlgGameInterface* g_pGameInterface = nullptr;

using namespace shellshared;

namespace {

// The highest interface skin a setting may name (its files are numbered).
constexpr int MAX_SKIN = 99;

constexpr std::uint32_t TEXT_FRAME_TITLE = 10375;
// The world's card area: a large card's size, standing on its top edge.
constexpr int CARD_AREA_LEFT = 620;
constexpr int CARD_AREA_TOP = 600;
constexpr int CARD_WIDTH = 120;
constexpr int CARD_HEIGHT = 156;
constexpr std::uint32_t TEXT_FONT_SIZE = 10461;
constexpr std::uint32_t TEXT_ENTERING_MAP = 10057;
constexpr std::uint32_t TEXT_NO_SOUND = 10048;
constexpr std::uint32_t TEXT_LARGE_FONTS = 10407;
constexpr float SOUND_START_VOLUME = 100.0f;
constexpr int FONT_SIZE_MIN = 12;
constexpr int FONT_SIZE_MAX = 18;
constexpr int FONT_SIZE_DEFAULT = 14;
// Ticks of a frame window in the background (minimised) that reach the
// state machine: every 5th (7th).
constexpr unsigned BACKGROUND_TICK_EVERY = 5;
constexpr unsigned MINIMISED_TICK_EVERY = 7;
constexpr int BATTLE_SETTING = 20;

// The window commands of ShowDialog.

bool IsLocalMode() {
    return RoleDataQuery()->IsLocalMode() != 0;
}

// Half the world view: the hero stands at this offset from the view origin.

// Keeps g_bInGameStateStep set for one state step, on every path out.
class CStateStepFlag {
public:
    CStateStepFlag() { g_bInGameStateStep = true; }
    ~CStateStepFlag() { g_bInGameStateStep = false; }
    CStateStepFlag(const CStateStepFlag&) = delete;
    CStateStepFlag& operator=(const CStateStepFlag&) = delete;
};

// The small cage stands beside every battle until the battle is wound up;
// asked each frame, it runs its showing only when it was hidden.
void KeepBattleCage(CDlgGameInterface& ui) {
    CMyYvDialog* pCards = ui.GetWindow(IDD_CDlgCardBook);
    const bool bCardsShown = pCards != nullptr && pCards->IsWindowVisible();
    if (!CBattleUI::Instance().IsBattleOver()) {
        if (!bCardsShown && !ui.m_CDlgCageSmall.IsWindowVisible()) {
            ui.m_CDlgCageSmall.ShowDialog(5);
            ShellTrace("show %u CDlgCageSmall", CDlgCageSmall::IDD);
        }
    } else if (bCardsShown) {
        ui.m_CDlgCageSmall.ShowDialog(0);
        pCards->ShowDialog(0);
    }
}

} // namespace

void CShellWindow::ShowDialog(bool bShow) {
    const bool bWas = IsShown();
    if (m_pDlg != nullptr)
        m_pDlg->ShowDialog(bShow ? kShowCmd : kHideCmd);
    m_bShown = bShow;
    if (bWas != IsShown())
        ShellTrace("%s %d %s", bShow ? "show" : "hide", m_nId, m_pszClass);
}

bool CShellWindow::IsShown() const {
    return m_pDlg != nullptr ? m_pDlg->IsWindowVisible() : m_bShown;
}

COrlentDlg::COrlentDlg() : m_pLogic(CreateNewVornLogic()) {
    g_pMainDlg = this;
    SetAutoRunCommands();
    SetLoginCommands();
    SetQuitCommands();
    SetDragCommands();
    SetBoxCommands();
    SetTitleDragCommands();
    SetStatusIconCommands();
    SetOverlayCommands();
    SetTipCommands();
    SetBattleCommands();
    SetEntryCommands();
    SetWindowCommands();
    SetHeroCommands();
    SetItemCommands();
    SetTradeCommands();
    SetTeamCommands();
    SetSocialCommands();
    SetLegionCommands();
    SetFamilyWindowCommands();
    SetPhantlingCommands();
    SetBattleWindowCommands();
    SetQuestCommands();
    SetRewardStageCommands();
    SetChatCommands();
    SetShellServiceCommands();
    m_chatPanelSwitch.SetWindowFinder(
        [](void* pOwner, unsigned nId) {
            return static_cast<CDlgGameInterface*>(pOwner)->GetWindow(nId);
        },
        &m_dlgGameInterface);
    m_chatPanelSwitch.SetResizeQuery([](void*) {
        return g_pMainDlg != nullptr && g_pMainDlg->m_dlgMainButtons.IsChatDragging();
    });
    m_dlgMainButtons.SetInterface(&m_dlgGameInterface);
    CBattleUI::Instance().SetShowGameWindows([this] { RestoreGameWindowsAfterBattle(); });
    CBattleUI::Instance().SetGameInterface(&m_dlgGameInterface);
}

COrlentDlg::~COrlentDlg() {
    // The sink outlives this dialog and its windows.
    VentickSink().SetHost({});
    VentickSink().SetChatInput(nullptr);
    if (IVornLogic* pLogic = m_pLogic) {
        m_pLogic = nullptr;
        try {
            pLogic->Release();
        } catch (...) {
            LogMsg("The game logic threw while it was released; the dialog goes on.");
        }
    }
    // The interface's window goes first, while the settings it writes are
    // still there.
    if (m_bInterfaceCreated)
        m_dlgGameInterface.SendMessageA(WM_DESTROY, 0, 0);
    RemoveKeyboardHook();
    EndChatManager();
    // The game this dialog entered ends with it.
    if (m_bEnteredGame)
        g_bGameEntered = false;
    // The battle's controller outlives this dialog: it keeps none of it.
    CBattleUI::Instance().SetShowGameWindows(nullptr);
    CBattleUI::Instance().SetGameInterface(nullptr);
    if (g_pGameInterface == &m_dlgGameInterface)
        g_pGameInterface = nullptr;
    InstallLoginShow(nullptr);
    InstallLoginMessageBox(nullptr);
    if (UiMainDlg() == this)
        InstallUiMainDlg(nullptr);
    if (g_hMainDlgWnd.load() == m_hWnd)
        g_hMainDlgWnd = nullptr;
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    if (g_pMainDlg == this)
        g_pMainDlg = nullptr;
}

bool COrlentDlg::Create(HWND hParent) {
    if (m_hWnd)
        return true;
    m_hFrameWnd = hParent;
    m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
        return WindowProc(msg, wParam, lParam);
    });
    // The frame comes up in front.
    m_hForegroundWnd = FrameWnd();
    if (OnInitDialog())
        return true;
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    return false;
}

bool COrlentDlg::OnInitDialog() {
    RegisterProgramPath();
    OpenClientLink();
    m_updateStarter.LoadSettings();
    // The chat extension sees the dialog's window and masks what it shows
    // with the game's own word filter.
    ChaterInfoMgrQuery()->Attach(m_hWnd, &MaskForbiddenWords);
    m_vecStartup.emplace_back("ChatExtension");
    // Screen mode (checked against the desktop), then the quality, before
    // the game layer makes the 3D device.
    ChooseScreenMode();
    ApplyGraphicQuality();
    m_vecStartup.emplace_back("ScreenMode");

    m_strFrameTitle = GameDataSetQuery()->GetStr(TEXT_FRAME_TITLE);
    m_vecStartup.emplace_back("FrameTitle");

    SetShippedLocalMap(ProgramFile(PROGRAM_LOCAL_MAP_FILE).c_str());
    if (!GameInit(m_hWnd)) {
        LogMsg("The game layer could not start; the main dialog ends.");
        m_vecStartup.emplace_back("GameInitFailed");
        return false;
    }
    m_vecStartup.emplace_back("GameInit");

    // The logo covers the rest of the start-up.
    CDlgLogo logo;
    logo.Create();
    logo.ShowWindow(kShowCmd);
    logo.PresentNow();
    m_vecStartup.emplace_back("Logo");

    // The windows reach this dialog for their GUI manager and the clicks
    // they pass on; their layouts come from the shipped layout file.
    YvGuiMgrQuery()->LoadLayoutFile(ProgramFile(PROGRAM_LAYOUT_FILE));
    YvGuiMgrQuery()->SetButtonSounds("ButtonNormal", "ButtonClick");
    InstallUiMainDlg(this);
    m_dlgMainButtons.PlaceControls();
    InitCards();
    m_vecStartup.emplace_back("GuiMgr");

    // From here on the UI command bus reaches this dialog.
    g_hMainDlgWnd = m_hWnd;
    m_vecStartup.emplace_back("MainWndHandle");

    StartSound();
    m_vecStartup.emplace_back("Sound");

    // The help frame and the title bar above the frame window, in the
    // interface skin of the settings.
    m_helpFrame.Create();
    m_titleBar.Create();
    m_titleBar.SetFrameWnd(FrameWnd());
    SetTitleBar(&m_titleBar);
    PlaceTitleBar();
    ApplyInterfaceSkin();
    m_vecStartup.emplace_back("TitleBar");

    // The login layer's windows show and hide through their entries here,
    // so the trace sees every change.
    InstallLoginShow([this](CMyYvDialog& dlg, bool bShow) {
        if (CShellWindow* pWnd = LoginLayerWindow(dlg))
            pWnd->ShowDialog(bShow);
        else
            dlg.ShowDialog(bShow ? kShowCmd : kHideCmd);
    });
    InstallLoginMessageBox([](unsigned nText, unsigned nCaption) {
        ShellErrorBox(nText, GameDataSetQuery()->GetStr(nText),
                      GameDataSetQuery()->GetStr(nCaption));
    });
    m_dlgLoadingWnd.Create();
    m_dlgLoadingWnd.SetMapEnteredSource([] { return GameState() == GAMESTATE_IN_GAME; });
    m_dlgLogin.SetLoadingScreen(&m_dlgLoadingWnd);
    m_roleCreate.SetAccountIdSource(&GetLoginAccountId);
    m_roleCreate.SetLoadingScreen(&m_dlgLoadingWnd);
    m_roleCreate.Create();
    if (m_nScreenMode == SCREEN_MODE_NORMAL)
        FitRoleCreateScreen();
    m_dlgLogin.Create();
    m_vecStartup.emplace_back("LoginWindows");

    RegisterStartupWindows();
    m_vecStartup.emplace_back("StartupWindows");
    if (!IsLocalMode()) {
        m_wndLogin.ShowDialog(true);
        m_vecStartup.emplace_back("ShowLogin");
    }

    const int nFont = std::atoi(GameDataSetQuery()->GetStr(TEXT_FONT_SIZE));
    g_nGameFontSize = nFont < FONT_SIZE_MIN || nFont > FONT_SIZE_MAX ? FONT_SIZE_DEFAULT : nFont;
    m_vecStartup.emplace_back("GameFont");

    if (HasLargeDesktopFonts()) {
        // The game's texts do not fit a desktop drawn with large fonts.
        char szText[512] = {};
        std::snprintf(szText, sizeof szText, "%s", GameDataSetQuery()->GetStr(TEXT_LARGE_FONTS));
        ConvertText(szText, 0);
        ShellErrorBox(TEXT_LARGE_FONTS, szText, m_strFrameTitle.c_str());
        m_vecStartup.emplace_back("LargeFonts");
        Quit();
        return true;
    }

    if (m_pLogic) {
        m_pLogic->Start();
        m_pLogic->SetRunning(1);
    }
    m_vecStartup.emplace_back("Logic");

    logo.ShowWindow(kHideCmd);
    // The title bar stands right above the frame window.
    OnMove(m_rcFrame.left, m_rcFrame.top);

    m_bInitialised = true;
    m_vecStartup.emplace_back("Initialised");

    for (int nChannel : {2003, 2015, 2001, 2009, 2004, 2016, 2000, 2006})
        g_objChatMsgList.SetChannelShown(nChannel, true);

    CBattle* pBattle = QueryDefaultBattle();
    if (IsLocalMode())
        pBattle->SetHeroId(LOCAL_BATTLE_HERO_ID);
    pBattle->SetBattleSetting(BATTLE_SETTING);
    m_vecStartup.emplace_back("BattleSetting");
    StartChatManager();
    return true;
}

void COrlentDlg::StartSound() {
    if (!CreateSoundManagerInstance()) {
        // The game runs on without sound.
        ShellErrorBox(TEXT_NO_SOUND, GameDataSetQuery()->GetStr(TEXT_NO_SOUND), "Error");
        return;
    }
    ISoundManager* pSound = QuerySoundManagerInstance();
    pSound->Start();
    pSound->SetVolume(SOUND_START_VOLUME);
}

void COrlentDlg::ApplyInterfaceSkin() {
    const int nSkin = SettingOrDefault(
        SETUP_INI, "Interface", "InterfaceRecord",
        GetPrivateProfileIntA("Interface", "InterfaceRecord", -1, SETUP_INI), -1, -1, MAX_SKIN);
    m_nInterfaceSkin = 0;
    if (nSkin == 0) {
        std::snprintf(g_szControlAni, sizeof g_szControlAni, "%s", "ani/Control.Ani");
    } else if (nSkin >= 1) {
        std::snprintf(g_szControlAni, sizeof g_szControlAni, "ani/Control%d.Ani", nSkin + 1);
        m_nInterfaceSkin = nSkin;
    }
    m_titleBar.SetSkin(m_nInterfaceSkin);
    m_helpFrame.SetSkin(m_nInterfaceSkin);
}

void COrlentDlg::RegisterStartupWindows() {
    // The shared box is there for the login layer too; the login layer's
    // screens start hidden.
    m_dlgMsgBox.Create();
    m_dlgRoleCreate.ShowDialog(false);
    m_wndLogin.ShowDialog(false);
    m_dlgLoading.ShowDialog(false);
}

bool COrlentDlg::HasLargeDesktopFonts() {
    const char* pszLanguage = GameDataSetQuery()->GetLanguageName();
    if (pszLanguage != nullptr && std::strcmp(pszLanguage, "English") == 0)
        return false;
    TEXTMETRICA metrics;
    return GetDesktopTextMetricsA(&metrics) != 0 &&
           metrics.tmDigitizedAspectX > plat::display::NORMAL_FONT_DPI;
}

void COrlentDlg::OnTimer(std::uintptr_t nIdEvent) {
    if (nIdEvent == TIMER_TITLE_DRAG) {
        DragTick();
        return;
    }
    ++g_nTickCount;
    if (GameState() == GAMESTATE_IN_GAME) {
        CBattle* pBattle = QueryDefaultBattle();
        if (pBattle->IsActive() && !g_objHero.IsEnteringBattle()) {
            const DWORD now = timeGetTime();
            if (g_dwLastBattleStep != 0) {
                // However long the last tick took, one tick catches up at
                // most this many steps.
                unsigned n = (now - g_dwLastBattleStep) / BATTLE_STEP_MS;
                n = std::clamp(n, 1u, MAX_BATTLE_STEPS_PER_TICK);
                for (unsigned i = 0; i < n; ++i)
                    BattleStep();
            }
            const DWORD elapsed = std::max<DWORD>(1, now - g_dwLastBattleStep);
            g_nBattleFps = (1000 / elapsed + g_nBattleFps) >> 1;
            g_dwLastBattleStep = now;
        }
        // In the background the frames thin out: every 7th tick while the
        // frame window is minimised, every 5th while another program is in
        // front (the battle steps above have run all the same).
        if (m_bFrameMinimised) {
            if (g_nTickCount % MINIMISED_TICK_EVERY != 0)
                return;
        } else {
            m_hForegroundWnd = m_bFrameForeground ? FrameWnd() : nullptr;
            if (!m_bFrameForeground && g_nTickCount % BACKGROUND_TICK_EVERY != 0)
                return;
        }
    }
    if (nIdEvent == 1)
        RunGameState();
}

void COrlentDlg::BattleStep() {
    // Counted so the pacing stays observable.
    ++m_nBattleSteps;
    CBattle* pBattle = QueryDefaultBattle();
    pBattle->Process();
    // The battle field steps its objects, the fighters among them. Without
    // the field (its library missing) the fighters are stepped here, so they
    // still take their places and play their rounds.
    if (ITessary* pField = pBattle->GetBattleMap())
        pField->BuildCamera();
    else
        pBattle->ForEachFighter([](CFighter* p) { p->Process(); });
    TraceBattleState();
}

void COrlentDlg::TraceBattleState() {
    const int nState = QueryDefaultBattle()->GetState();
    if (TracedChange(m_nTracedBattleState, nState))
        ShellTrace("battle state %d", nState);
}

void COrlentDlg::RunGameState() {
    if (g_bInGameStateStep)
        return;
    CStateStepFlag flag;
    ++m_nStateSteps;
    if (m_pClientLink)
        m_pClientLink->Pump();
    if (RefuseCommandLineLogin())
        return;
    switch (GameState()) {
    case GAMESTATE_LOGIN:
        StepLoginScreen();
        break;
    case GAMESTATE_ACCOUNT_ANSWER:
        StepAccountAnswer();
        break;
    case GAMESTATE_REGISTER_ANSWER:
        StepRegisterAnswer();
        break;
    case GAMESTATE_ENTERING_MAP:
        ShowCenteredText(GameDataSetQuery()->GetStr(TEXT_ENTERING_MAP));
        ProcessNetwork();
        break;
    case GAMESTATE_IN_GAME:
        RunGameFrame();
        break;
    case GAMESTATE_BACK_TO_LOGIN:
        StepBackToLogin();
        break;
    default: // no handler: nothing at all
        break;
    }
    // Whatever the state's step did, the link is read once a frame, so a
    // close is always seen; then the waits on the server are checked.
    if (!m_bNetworkRan && GameState() != GAMESTATE_BACK_TO_LOGIN && !IsLocalMode() &&
        g_objNetwork.GetSocket() != nullptr)
        ProcessNetwork();
    m_bNetworkRan = false;
    WatchServer();
    // Outside the game world the windows (login, loading, character
    // creation) are all there is to draw; in it the frame draws them.
    if (GameState() != GAMESTATE_IN_GAME)
        DrawWindows();
    else {
        TraceRolesInView();
        TraceHeroBag();
        TraceWindowContents();
        TraceStatusClock();
    }
}

void COrlentDlg::TraceRolesInView() {
    const int nAmount = g_objPlayerSet.GetPlayerAmount();
    if (TracedChange(m_nTracedRoles, nAmount))
        ShellTrace("roles in view %d", nAmount);
}

void COrlentDlg::TraceHeroBag() {
    const CDlgHeroBag& bag = m_dlgGameInterface.m_CDlgHeroBag;
    int nItems = -1;
    if (bag.IsWindowVisible()) {
        nItems = 0;
        for (int i = 0; i < HEROBAG_CELLS; ++i)
            nItems += bag.ItemGrid().GetIdAt(i) != 0 ? 1 : 0;
    }
    if (TracedChange(m_nTracedBagItems, nItems) && nItems >= 0)
        ShellTrace("bag %u shows %d items", CDlgHeroBag::IDD, nItems);
    // What the hero wears in hand and its life, as the head panel and the
    // hero's look show them.
    const CItem* pWeapon = m_bEnteredGame ? g_objHero.GetWeapon() : nullptr;
    const std::uint32_t idWeapon = pWeapon != nullptr ? pWeapon->GetType() : 0;
    if (TracedChange(m_idTracedWeaponType, idWeapon) && m_bEnteredGame)
        ShellTrace("hero wears weapon %u", idWeapon);
    POINT cell{-1, -1};
    if (m_bEnteredGame)
        g_objHero.GetCellPos(&cell);
    const long long llCell = (static_cast<long long>(cell.x) << 32) ^ (cell.y & 0xFFFFFFFF);
    if (TracedChange(m_llTracedHeroCell, llCell) && m_bEnteredGame)
        ShellTrace("hero at cell (%ld, %ld)", static_cast<long>(cell.x), static_cast<long>(cell.y));
    const int nLife = m_bEnteredGame ? g_objHero.GetHeroLife() : -1;
    if (TracedChange(m_nTracedHeroLife, nLife) && nLife >= 0)
        ShellTrace("hero life %d of %d", nLife, g_objHero.GetMaxLife());
}

void COrlentDlg::TraceStatusClock() {
    int hour = -1;
    int minute = -1;
    StatusIconHost()->GetServerTime(hour, minute);
    const int nMinute = hour < 0 || minute < 0 ? -1 : hour * 60 + minute;
    if (TracedChange(m_nTracedClockMinute, nMinute) && nMinute >= 0)
        ShellTrace("status bar clock %02d:%02d", hour, minute);
}

void COrlentDlg::DrawWindows() {
    // The floating buttons are the main dialog's own surface: every window
    // lies over them.
    m_dlgMainButtons.DrawButtons();
    // The card pile lies on its button, under the windows as well.
    if (CCardManager* pCards = g_objHero.GetCardManager();
        pCards != nullptr && GameState() == GAMESTATE_IN_GAME)
        pCards->ShowPile();
    {
        // The tips the windows show lie over all of them.
        const uibase::CTipLayer tips;
        GetGuiMgr()->Show();
    }
    VentickSink().ShowHighlight();
    m_chatPanelSwitch.DrawLines();
    if (m_bTipShown && !m_dragMgr.IsDragging())
        ShowHoverTip();
    else if (!m_dragMgr.IsDragging() && !m_dlgMainButtons.ShowTipAt(GetGuiMgr()->GetCursorPos()))
        ShowControlTip();
    // The dragged content follows the cursor, over the windows.
    const POINT cursor = GetGuiMgr()->GetCursorPos();
    m_dragMgr.ShowDragIcon(cursor.x, cursor.y);
}

void COrlentDlg::InitCards() {
    LoadCardTimes();
    // The pile is the small card button; new cards stand on the area's top
    // edge, left of the buttons.
    const RECT rcPile = m_dlgMainButtons.GetButtonRect(MAINBTN_SMALL_CARD);
    SetCardPoints(POINT{rcPile.left, rcPile.top}, POINT{rcPile.right, rcPile.bottom});
    SetCardArea(POINT{CARD_AREA_LEFT, CARD_AREA_TOP},
                POINT{CARD_AREA_LEFT + CARD_WIDTH, CARD_AREA_TOP + CARD_HEIGHT});
}

void COrlentDlg::ShowCardTray() {
    CCardManager* pCards = g_objHero.GetCardManager();
    if (pCards == nullptr || pCards->GetCardAmount() == 0)
        return;
    m_dlgMainButtons.ShowButton(MAINBTN_SMALL_CARD, true);
    const RECT rc = m_dlgMainButtons.GetButtonRect(MAINBTN_SMALL_CARD);
    pCards->SetPathAll(POINT{rc.left, rc.top}, POINT{rc.right, rc.bottom});
}

void COrlentDlg::StepCards(bool bShow) {
    CCardManager* pCards = g_objHero.GetCardManager();
    if (pCards == nullptr)
        return;
    pCards->Process(GetGuiMgr()->GetCursorPos());
    // The pile was drawn with the windows, under them.
    if (bShow)
        pCards->ShowMoving();
}

void COrlentDlg::DrawScreenEffects() {
    DrawAuctionNotice();
    // The screen's effects are placed by screen points, not through the
    // scene's camera.
    CMyBitmap::SetFlatCamera(0, 0, 100);
    m_effectSet.Process();
    m_effectSet.Show();
    if (m_bShowWearIcons) {
        DrawWearIcons();
        ShowWearTip();
    }
    DrawSafeguardWarning();
    DrawWindows();
    m_impartEffect.ShowTeacher();
    m_impartEffect.ShowRole();
    m_flyEffect.Update();
    DrawSoulEffects();
    m_systemHints.ShowCentered();
    PollGuiReset();
}

void COrlentDlg::StepLoginScreen() {
    m_dwMapColour = 0;
    g_bGameEntered = false;
    m_bEnteredGame = false;
    SetLoginAnswered(false);
    if (IsLocalMode()) {
        // The game without a server: entered at once, inside one scene.
        BeginScene(false);
        EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        EndScene();
        return;
    }
    // The screen whose movie is loaded is the one the player sees: the
    // login, or the character creation that replaced it.
    if (m_dlgLogin.GetMovie() != nullptr && !m_dlgRoleCreate.IsShown()) {
        if (!m_wndLogin.IsShown())
            m_wndLogin.ShowDialog(true);
        m_dlgLogin.Process();
        return;
    }
    if (m_roleCreate.GetMovie() != nullptr) {
        if (!m_dlgRoleCreate.IsShown())
            m_dlgRoleCreate.ShowDialog(true);
        m_roleCreate.ShowScreen();
    }
}

void COrlentDlg::StepAccountAnswer() {
    if (!m_dlgLogin.ConnectServer()) {
        // The wait for the answer starts with the connection.
        RestartServerWait();
        return;
    }
    ProcessNetwork();
    const char* pszText = g_objLoginTextQueue.GetNextText();
    if (pszText == nullptr)
        return;
    ShellTrace("account answer: %s", plat::text::ToUtf8(pszText).c_str());
    if (strcasecmp(pszText, "ANSWER_OK") == 0) {
        // The state stays until the action message enters the map, which
        // has a wait of its own.
        RestartServerWait();
        m_dlgLogin.ClearPassword();
        m_dlgLoadingWnd.Resume();
        EnterGame();
        m_dlgLoadingWnd.Resume();
        return;
    }
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    m_dlgLoading.ShowDialog(false);
    if (strcasecmp(pszText, "NEW_ROLE") == 0) {
        m_wndLogin.ShowDialog(false);
        PostMainDlgCmd(UICMD_SHOW_ROLE_CREATE, 0);
        return;
    }
    m_wndLogin.ShowDialog(true);
    ShowLoginText(pszText);
    // In a window the person reads the text and may try again.
    if (m_bHeadless && m_bCommandLineLogin && !m_bEnteredGame && m_fnRunEnd)
        m_fnRunEnd(1);
}

void COrlentDlg::StepRegisterAnswer() {
    ProcessNetwork();
    const char* pszText = g_objRegisterTextQueue.GetNextText();
    if (pszText == nullptr)
        return;
    if (strcasecmp(pszText, "ANSWER_OK") == 0) {
        // A character just made: the newbie guidance starts whole.
        if (CNewbie* pNewbie = g_objHero.GetNewbie()) {
            pNewbie->SetGuideState(1);
            pNewbie->SetLandingHint(1);
        }
        g_dwLastFrameTime = timeGetTime();
        m_dlgLoadingWnd.Resume();
        EnterGame();
        m_dlgLoadingWnd.Resume();
        m_dlgLogin.ClearPassword();
        GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
        return;
    }
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    m_dlgLoading.ShowDialog(false);
    // The buffer keeps its terminator: at most 255 characters of the text.
    std::memset(m_szRegisterError, 0, sizeof m_szRegisterError);
    std::strncpy(m_szRegisterError, pszText, sizeof m_szRegisterError - 1);
    m_dlgRoleCreate.ShowDialog(true);
    m_roleCreate.SetFlashVar("VAR_REGISTERROR", m_szRegisterError);
}

void COrlentDlg::ShowLoginText(const char* pszText) {
    // The text the login screen shows the player, so a headless run tells it.
    ShellTrace("login text: %s", plat::text::ToUtf8(pszText ? pszText : "").c_str());
    m_dlgLogin.SetLoginError(pszText);
}

void COrlentDlg::StepBackToLogin() {
    SaveCharacterSettings();
    WipeSecurityCode();
    const char* pszText = g_objLoginTextQueue.GetNextText();
    if (pszText == nullptr)
        return;
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    m_bWalkHoldReady = false;
    m_bLeftHeld = false;
    StatusIconBar().Clear();
    // Whatever brought the client back (a refusal, a lost or silent link),
    // the connection has nothing more to say.
    g_objNetwork.Destroy();
    SetLoginAnswered(false);
    m_dlgLoading.ShowDialog(false);
    m_wndLogin.ShowDialog(true);
    ShowLoginText(pszText);
    const bool bWasInGame = m_bEnteredGame;
    if (bWasInGame) {
        // A battle the link left behind ends with it: its fighters go now.
        if (CBattle* pBattle = PeekDefaultBattle(); pBattle != nullptr && pBattle->IsActive())
            pBattle->End();
        // Nothing of the game stays behind for the next login: its windows
        // close, its data goes.
        m_dragMgr.Reset();
        m_dlgHeroBag.ShowDialog(false);
        m_dlgEquipView.ShowDialog(false);
        CloseCurrentToolbarWindow();
        CloseGameWindows();
        // The settings were saved on the way here.
        m_dlgGameInterface.m_CDlgSkillShortcut.RemoveGridItem();
        ClearGameData();
        m_bEnteredGame = false;
        g_bGameEntered = false;
    }
    m_dlgMainButtons.HideOnLogout();
    m_dlgLogin.SetLoginUnderWay(false);
    if (IChatMgr* pChat = ChaterInfoMgrQuery())
        pChat->LeaveGame();
    // Headless nobody can log in again: the run ends here. In a window the
    // login screen stays with its text, and the person may log in again.
    if (!m_bHeadless || !m_fnRunEnd)
        return;
    if (bWasInGame)
        m_fnRunEnd(0);
    else if (m_bCommandLineLogin)
        m_fnRunEnd(1);
}

void COrlentDlg::RunGameFrame() {
    ++m_nGameFrames;
    UpdateSoundFocus();
    UpdateMapLight();
    UpdateCursorTargets();
    CBattleUI::Instance().ProcessInput();
    ProcessGameInterface();
    // The hero's movement requests leave one a frame, never in the frame
    // that queued them.
    if (CJumpMessage* pJumps = g_objHero.GetJumpMessage())
        pJumps->Process();
    if (CAuction* pAuction = g_objHero.GetAuction())
        pAuction->UpdateCryText(g_objHero.GetServerTime(), g_objHero.GetOtherItem(),
                                g_objHero.GetOtherPet());
    TraceBattleState();
    if (m_dlgLoading.IsShown())
        return;
    CBattle* pBattle = QueryDefaultBattle();
    if (pBattle->IsActive() && !g_objHero.IsEnteringBattle()) {
        ScriptedInput().Step(*this);
        m_dlgGameInterface.m_CDlgBattleTarget.UpdateTarget();
        KeepBattleCage(m_dlgGameInterface);
        const bool bScene = BeginScene(true);
        ShowBattleFrame(!bScene);
        StepRegionMusic();
        m_cellTrigger.Fire(m_bWalkHoldReady || m_bLeftHeld ? CELL_TRIGGER_HOLD : CELL_TRIGGER_HOVER,
                           m_ptLastMouse);
        if (bScene) {
            pBattle->ShowScreenPass();
            // A fighter picked up in the field follows the cursor.
            const POINT cursor = GetGuiMgr()->GetCursorPos();
            pBattle->SetMousePos(cursor.x, cursor.y);
            ShowGreetingBubbles();
            DrawPublishNotice();
            CBattleUI::Instance().ShowSkillStatus();
            DrawScreenEffects();
        }
        StepCards(bScene);
        if (bScene)
            DrawSoftCursor();
        EndScene();
        PresentLinkFrame();
        // The result's two seconds, then the battle's end, which leaves the
        // scene: the next frame is the world's.
        CBattleUI::Instance().ProcessResult();
        // A battle does not count against the special region's countdown.
        m_dwRegionWarnTime = timeGetTime();
        return;
    }
    if (IsRewardStageActive()) {
        RunRewardStageFrame();
        return;
    }
    // A held left button keeps the hero walking toward the cursor; the map
    // cell trigger hears the hold, else the cursor's hover.
    if (m_bWalkHoldReady || m_bLeftHeld) {
        FollowCursorWalk();
        m_cellTrigger.Fire(CELL_TRIGGER_HOLD, m_ptLastMouse);
    } else {
        m_cellTrigger.Fire(CELL_TRIGGER_HOVER, m_ptLastMouse);
    }
    StepRegionMusic();
    QueryDefaultGamemap()->Process();
    CheckEquipDurability();
    AutoSupply(false);
    const bool bScene = BeginScene(false);
    ShowWorldFrame(!bScene);
    if (bScene) {
        ShowGreetingBubbles();
        if (!m_bBattleTarget) {
            UpdateStatusRegion();
            DrawPublishNotice();
            CloseNpcWindowsWhenAway();
            RunTaskGuidance();
        }
        DrawScreenEffects();
        StepCards(true);
        // The pick hints beside the cursor, then the software cursor on top.
        ShowLegionModeHint();
        ShowFamilyModeHint();
        ShowGatherTip();
        DrawFlyCount();
        DrawSoftCursor();
    }
    EndScene();
    PresentLinkFrame();
}

bool COrlentDlg::IsRewardStageActive() const {
    return CAwardStage::GetInstance().IsRunning();
}

void COrlentDlg::RunRewardStageFrame() {
    CAwardStage& stage = CAwardStage::GetInstance();
    // A held button steers towards the cursor; the right one jumps too.
    if (m_bLeftHeld || m_bRightHeld) {
        POINT cursor{};
        GetMousePick(&cursor.x, &cursor.y);
        stage.SteerByMouse(cursor, m_bRightHeld);
    }
    const bool bScene = BeginScene(false);
    if (bScene) {
        stage.Process();
        stage.Show();
        if (!IsLocalMode())
            ProcessNetwork();
        ShowGreetingBubbles();
        DrawWindows();
        DrawSoftCursor();
    }
    EndScene();
    PresentLinkFrame();
}

namespace {

// A smoothed frame rate: the mean of the last rate and this frame's.
void UpdateFrameRate(unsigned& nFps, DWORD& dwLast) {
    const DWORD now = timeGetTime();
    const DWORD elapsed = std::max<DWORD>(1, now - dwLast);
    nFps = (1000 / elapsed + nFps) >> 1;
    dwLast = now;
}

} // namespace

void COrlentDlg::ShowBattleFrame(bool bSceneFailed) {
    UpdateFrameRate(g_nBattleFrameFps, g_dwLastBattleFrame);
    g_objPlayerSet.Process();
    g_objWorldScene.Process();
    QueryDefaultGamemap()->Process();
    BattleStep();
    StepSoulFlyEffects();
    CBattle* pBattle = QueryDefaultBattle();
    if (ITessary* pField = pBattle->GetBattleMap())
        pField->Show();
    pBattle->Show();
    ShowBattleDebugLine(!bSceneFailed);
    if (!IsLocalMode())
        ProcessNetwork();
}

void COrlentDlg::ShowWorldFrame(bool bSceneFailed) {
    UpdateFrameRate(g_nWorldFps, g_dwLastWorldFrame);
    IGamemap* pMap = QueryDefaultGamemap();
    g_objPlayerSet.Process();
    g_objWorldScene.Process();

    // The hero at the screen's centre: its world point less half the view.
    POINT hero{};
    g_objHero.GetWorldPos(&hero);
    hero = ApplyViewRegion(pMap, hero);
    const POINT target{hero.x - WORLD_VIEW_HALF_WIDTH, hero.y - WORLD_VIEW_HALF_HEIGHT};
    UpdateRegionHint();
    if (!bSceneFailed) {
        CMapViewCamera camera(*pMap);
        FollowView(camera, target, g_objHero.IsJumping() ? VIEW_STEP_JUMPING : VIEW_STEP_WALKING);
    }
    pMap->Show();
    // The hero's info lines start where the mini-map stands.
    int nInfoRight = 0;
    if (const CDlgMiniMap& miniMap = m_dlgGameInterface.m_CDlgMiniMap; miniMap.IsWindowVisible()) {
        RECT rc{};
        miniMap.GetWindowRect(rc);
        nInfoRight = rc.left;
    }
    g_objHero.SetScreenInfoRight(nInfoRight);
    g_objWorldScene.Show();
    DrawRegionEditor();
    ShowWorldDebugLine(!bSceneFailed);
    // The network last, inside the hero's guard: a slow frame is no lost
    // link. The test mode has no server.
    if (!IsLocalMode())
        ProcessNetwork();
    // A map that came back smaller than the wheel's zoom (a new map) eases
    // out to it a step a frame; a larger one is left alone. The wheel's
    // nearest zoom is the map's own normal scale.
    const int nTarget = m_nZoom <= ZOOM_MIN ? pMap->GetNormalViewScale() : m_nZoom;
    if (const int nScale = pMap->GetViewScale(); nScale < nTarget)
        pMap->SetViewScale(nScale + 1);
}

namespace {

// One axis of the follow: bigger steps the farther the view is.
int FollowAxis(int d, int nStep, const int (&limits)[4]) {
    const int a = d < 0 ? -d : d;
    const int sign = d < 0 ? -1 : 1;
    if (a > limits[0])
        return sign * 5 * nStep;
    if (a > limits[1])
        return sign * 4 * nStep;
    if (a > limits[2])
        return sign * 3 * nStep;
    if (a > limits[3])
        return sign * 2 * nStep;
    if (a >= nStep)
        return sign * nStep;
    return d;
}

} // namespace

POINT CMapViewCamera::GetView() {
    POINT pt{};
    m_map.ScreenToWorld(0, 0, &pt.x, &pt.y);
    return pt;
}

void CMapViewCamera::SetView(const POINT& pt) {
    m_map.SetViewOrigin(&pt);
}

int FollowView(IViewCamera& camera, const POINT& target, int nStep) {
    static constexpr int kLimitsX[4] = {300, 250, 160, 80};
    static constexpr int kLimitsY[4] = {250, 220, 180, 60};
    constexpr int kFarX = 400;
    constexpr int kFarY = 300;
    int nSteps = 0;
    for (;;) {
        const POINT view = camera.GetView();
        const int dx = target.x - view.x;
        const int dy = target.y - view.y;
        if (dx == 0 && dy == 0)
            break;
        const POINT next{view.x + FollowAxis(dx, nStep, kLimitsX),
                         view.y + FollowAxis(dy, nStep, kLimitsY)};
        camera.SetView(next);
        ++nSteps;
        const POINT after = camera.GetView();
        if (after.x == view.x && after.y == view.y)
            break; // the map holds the view where it was
        if (std::abs(dx) < kFarX && std::abs(dy) < kFarY)
            break;
    }
    return nSteps;
}

namespace {
bool g_bSceneFailed = true;
}

bool BeginScene(bool bBattleShown) {
    g_bSceneFailed = true;
    // A lost device draws nothing until it works again; one that can be
    // reset is reset now, for the next frame.
    switch (CMyBitmap::IfDeviceLost()) {
    case 1:
        return false;
    case 2:
        CMyBitmap::ResetDevice();
        return false;
    default:
        break;
    }
    if (g_pMainDlg)
        g_pMainDlg->RenderChatWindow();
    if (!CMyBitmap::Begin3D())
        return false;
    CMyBitmap::ClearBuffer(1, bBattleShown ? 1 : 0, 0xFF000000);
    g_bSceneFailed = false;
    return true;
}

void EndScene() {
    if (g_bSceneFailed)
        return;
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
}

IYvGuiMgr* COrlentDlg::GetGuiMgr() {
    return YvGuiMgrQuery();
}

void COrlentDlg::TakeSystemSettings() {
    SCharacterValues& v = m_characterSettings.Values();
    const CDlgSystemSettings& settings = m_dlgGameInterface.m_CDlgSystemSettings;
    v.nShadowChoice = settings.GetShadowMode();
    v.bMusicOn = settings.IsMusicOn();
    v.bSoundOn = settings.IsSoundOn();
    v.bShowNames = settings.IsShowNames();
    v.nMusicVolume = settings.GetMusicVolume();
    v.nSoundVolume = settings.GetSoundVolume();
    m_nSettingsChangesSeen = settings.GetChangeCount();
}

void COrlentDlg::SaveCharacterSettings() {
    ++m_nSettingsSaves;
    // The windows hold these while the game runs; after it the settings
    // keep what was last saved.
    if (m_bEnteredGame) {
        m_dlgGameInterface.m_CDlgSkillShortcut.SaveCells(m_characterSettings.Values().anShortcut,
                                                         SHORTCUT_CELLS);
        m_characterSettings.Values().nRadarMode = m_dlgGameInterface.m_CDlgMiniMap.GetViewMode();
        m_characterSettings.Values().vecTalkPartners =
            m_dlgGameInterface.m_CDlgChatDropList.GetSavedNames();
        TakeSystemSettings();
        // The information filter's confirmed ticks and switch.
        const CDlgInfoFilter& filter = m_dlgGameInterface.m_CDlgInfoFilter;
        m_characterSettings.Values().vecNews = NewsCategoriesOf(filter.GetSavedNodes());
        m_characterSettings.Values().bShowNews = filter.GetShowFlag();
    }
    m_characterSettings.Save();
}

void COrlentDlg::CloseCurrentToolbarWindow() {
    if (m_pCurrentToolbarWnd != nullptr)
        m_pCurrentToolbarWnd->ShowDialog(false);
    m_pCurrentToolbarWnd = nullptr;
}

CShellWindow* COrlentDlg::LoginLayerWindow(const CMyYvDialog& dlg) {
    if (&dlg == &m_dlgLogin)
        return &m_wndLogin;
    if (&dlg == &m_dlgLoadingWnd)
        return &m_dlgLoading;
    if (&dlg == &m_roleCreate)
        return &m_dlgRoleCreate;
    return nullptr;
}

// The login layer's rows of the command table.
void COrlentDlg::SetLoginCommands() {
    SetCommand(UICMD_LOGIN_SEED_READY, [this](int) { m_dlgLogin.SendLogin(); });
    // Character creation after "NEW_ROLE": the screen gets the login's
    // account and whether a password was given; the password itself stays
    // scrambled in the login window.
    SetCommand(UICMD_SHOW_ROLE_CREATE, [this](int) {
        m_roleCreate.CreateMovie();
        m_dlgRoleCreate.ShowDialog(true);
        char szAccount[MAXESTR];
        m_roleCreate.SetAccount(m_dlgLogin.GetAccount().GetString(szAccount, sizeof szAccount),
                                m_dlgLogin.GetPassword().GetLength() > 0);
        explicit_bzero(szAccount, sizeof szAccount);
        m_roleCreate.BringWindowToTop();
    });
    // Back from character creation to the login screen.
    SetCommand(UICMD_BACK_TO_LOGIN, [this](int) {
        g_objNetwork.Destroy();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        m_dlgLogin.ClearPassword();
        m_dlgLogin.SetFlashVar("VAR_LOGINRETURN", "");
        m_wndLogin.ShowDialog(true);
        m_dlgRoleCreate.ShowDialog(false);
    });
}

bool COrlentDlg::PreTranslateMessage(UINT msg, WPARAM /*wParam*/, LPARAM lParam) {
    const POINT pt{static_cast<std::int16_t>(LOWORD(lParam)),
                   static_cast<std::int16_t>(HIWORD(lParam))};
    // The floating buttons lie under the windows: their own controls take
    // the clicks that land on them where no window covers them.
    if (msg != WM_LBUTTONDOWN && m_dlgMainButtons.RouteMouse(msg, pt))
        return true;
    switch (msg) {
    case WM_MOUSEMOVE:
        m_dlgMainButtons.DragChatSize(pt.y);
        break;
    case WM_LBUTTONDOWN: {
        const RECT rc = m_dlgMainButtons.GetButtonRect(MAINBTN_CHAT_SIZE);
        if (m_dlgMainButtons.IsButtonShown(MAINBTN_CHAT_SIZE) && pt.x >= rc.left &&
            pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) {
            m_dlgMainButtons.BeginChatDrag(pt.y);
            break;
        }
        if (m_dlgMainButtons.RouteMouse(msg, pt))
            return true;
        break;
    }
    case WM_LBUTTONUP:
        m_dlgMainButtons.EndChatDrag();
        break;
    default:
        break;
    }
    return false;
}

LRESULT COrlentDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    constexpr WPARAM IDOK = 1;
    constexpr WPARAM IDCANCEL = 2;
    constexpr WPARAM ID_HELP = 0xE146;
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        SendSetCursor(msg, POINT{static_cast<std::int16_t>(LOWORD(lParam)),
                                 static_cast<std::int16_t>(HIWORD(lParam))});
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)
            OnLeftButton(msg == WM_LBUTTONDOWN);
        break;
    case WM_SETCURSOR:
        // wParam names the window under the cursor: only compared, never
        // used.
        return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    default:
        break;
    }
    switch (msg) {
    case WM_MAINCMD:
        OnMainCommand(static_cast<std::uint32_t>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_CHATPANEL:
        // The chat panel's, then the windows' and the default handling. The
        // panel is the game's: what it posted on the way out (the chat's
        // placing, which shows the chat) finds no chat on the login screen.
        if (m_bEnteredGame)
            m_chatPanelSwitch.OnPanelMessage(static_cast<int>(wParam), static_cast<int>(lParam));
        break;
    case WM_ACTIVATE:
        // What the window system says of the frame: in front with the
        // keyboard, or behind another program (and maybe minimised).
        m_bFrameForeground = LOWORD(wParam) != WA_INACTIVE;
        if (m_bFrameForeground)
            m_bFrameMinimised = HIWORD(wParam) != 0;
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) {
            m_bFrameMinimised = true;
        } else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) {
            // Back from the taskbar the frame has moved: its title bar comes
            // back with it.
            if (m_bFrameMinimised && m_pTitleBar != nullptr && !IsHiddenByLink())
                OnMove(m_rcFrame.left, m_rcFrame.top);
            m_bFrameMinimised = false;
        }
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: // the dialog never ends on Enter
        case ID_HELP:
            return 1;
        case IDCANCEL: // Esc closes one thing at a time, then asks to quit
            if (m_bEnteredGame && EndSpecialMouseMode()) {
                // A pick (a trade partner, a target) is left first, as a
                // right press leaves it: Esc never quits from a half-made
                // choice.
            } else if (m_dlgHeroBag.IsShown()) {
                m_dlgHeroBag.ShowDialog(false);
                CloseCurrentToolbarWindow();
            } else if (m_dlgEquipView.IsShown()) {
                m_dlgEquipView.ShowDialog(false);
            } else if (m_pCurrentToolbarWnd != nullptr && m_pCurrentToolbarWnd->IsShown()) {
                CloseCurrentToolbarWindow();
            } else {
                RequestExit(2);
            }
            return 1;
        default:
            return 0;
        }
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A press on a centre-screen hint closes it and goes no further.
        if (m_systemHints.OnClick(0, static_cast<std::int16_t>(LOWORD(lParam)),
                                  static_cast<std::int16_t>(HIWORD(lParam))))
            return 1;
        break;
    case WM_TIMER:
        if (wParam == TIMER_TITLE_DRAG) {
            OnTimer(wParam);
            return 0;
        }
        break;
    case WM_MOVE:
        OnMove(static_cast<std::int16_t>(LOWORD(lParam)),
               static_cast<std::int16_t>(HIWORD(lParam)));
        break;
    case WM_PAINT:
    case 0x0085: // WM_NCPAINT: no frame is painted
        return 0;
    case 0x0014: // WM_ERASEBKGND: never erased
        return 1;
    default:
        break;
    }
    // Esc in the game: the top window hears it first (a warehouse closes
    // itself on it); when it did not close, the key is the dialog's cancel,
    // as the system's dialog handling makes it: one thing closes, or the
    // quit question comes.
    const CYvDialog* pEscTop = nullptr;
    const bool bEsc = msg == WM_KEYDOWN && (wParam & 0xFF) == VK_ESCAPE &&
                      (lParam & (1L << 30)) == 0 && m_bEnteredGame;
    if (bEsc)
        for (const CYvDialog* pDlg : GetGuiMgr()->GetDialogs())
            if (GetGuiMgr()->IsOnScreen(pDlg))
                pEscTop = pDlg;
    // Everything else is offered to the windows first; a crash in them is
    // logged and the message counts as not taken.
    bool bTaken = false;
    try {
        bTaken = GetGuiMgr()->DispatchMessage(msg, wParam, lParam) != 0;
    } catch (const _EXCEPTION_POINTERS& ep) {
        LogCatch(&ep, "CATCH: *** %s %d {YvGui::MsgDispatcher} crash! ***", __FILE__, __LINE__);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        char stack[STACK_TEXT_SIZE];
        const char* text = StackWalkText(CATCH_STACK_DEPTH, stack, sizeof stack);
        LogCatch(nullptr, "CATCH(...): *** %s %d {YvGui::MsgDispatcher} crash! %s***", __FILE__,
                 __LINE__, text ? text : "");
    }
    if (bTaken && msg == WM_MOUSEMOVE)
        SetMousePick(0, 0, -1);
    if (bEsc && (pEscTop == nullptr || GetGuiMgr()->IsOnScreen(pEscTop)))
        return WindowProc(WM_COMMAND, IDCANCEL, 0);
    // What no window took is the main dialog's own press or move.
    if (!bTaken) {
        const POINT pt{static_cast<std::int16_t>(LOWORD(lParam)),
                       static_cast<std::int16_t>(HIWORD(lParam))};
        const unsigned nFlags = LOWORD(wParam);
        switch (msg) {
        case WM_LBUTTONDOWN:
            OnLButtonDown(nFlags, pt);
            break;
        case WM_LBUTTONUP:
            OnLButtonUp(nFlags, pt);
            break;
        case WM_RBUTTONDOWN:
            OnRButtonDown(nFlags, pt);
            break;
        case WM_RBUTTONUP:
            OnRButtonUp(nFlags, pt);
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(nFlags, pt);
            break;
        case WM_MOUSEWHEEL:
            OnMouseWheel(nFlags, static_cast<short>(HIWORD(wParam)), pt);
            break;
        default:
            break;
        }
    }
    return 0;
}

void COrlentDlg::DropOnTarget(int id) {
    if (id == DROP_END_DRAG)
        m_dragMgr.EndDrag();
    else
        m_dragMgr.DropOnTarget(id);
}

void COrlentDlg::SetDragCommands() {
    SetCommand(UICMD_DRAG_BEGIN, [this](int id) { m_dragMgr.BeginDragFrom(id); });
    SetCommand(UICMD_DRAG_DROP, [this](int id) { DropOnTarget(id); });
    SetCommand(UICMD_DRAG_DROP_DIALOG, [this](int id) {
        if (id == DROP_END_DRAG)
            m_dragMgr.EndDrag();
        else
            m_dragMgr.DropOnDialog(id);
    });
    SetCommand(UICMD_DRAG_SET_DATA, [this](int id) {
        SDragInfo info{};
        if (!m_dragMgr.GetDragInfo(&info))
            return;
        info.nId = id;
        m_dragMgr.StartDrag(1, &info);
    });
    SetCommand(UICMD_DRAG_END, [this](int) { DropOnTarget(DROP_END_DRAG); });
    SetCommand(UICMD_DRAG_RESET, [this](int) { m_dragMgr.Reset(); });
}

void COrlentDlg::SetBoxCommands() {
    // The game world was entered: the floating layer's news group starts
    // over; the gate keeps nothing to reset.
    SetCommand(UICMD_RESET_MAIN_BUTTONS, [this](int) {
        m_dlgMainButtons.ResetButtonGroup();
        m_webLink.Stop();
        m_webLink.Reset();
    });
    SetCommand(UICMD_IMPART_TEACHER, [this](int n) {
        m_impartEffect.Reset();
        m_impartEffect.SetShowTeacher(true);
        m_impartEffect.SetTeacherLevel(n);
    });
    SetCommand(UICMD_IMPART_ROLE, [this](int n) {
        m_impartEffect.Reset();
        m_impartEffect.SetRoleLevel(n % 10);
        m_impartEffect.SetTitle(n / 10);
        m_impartEffect.SetShowRole(true);
    });
    SetCommand(UICMD_SHOW_SYSTEM_HINT, [this](int) {
        const std::string& hint = g_objChatMsgList.GetHintText();
        if (hint.empty())
            return;
        m_systemHints.Add(hint.c_str(), g_objChatMsgList.GetHintColour(),
                          g_objChatMsgList.GetHintFlag());
        g_objChatMsgList.ClearHintText();
    });
    // A clicked link: the command carries the key of the link's own copy.
    SetCommand(UICMD_OPEN_WEB_LINK, [this](int nKey) {
        std::string link;
        if (TakeUiCmdText(nKey, link) && !link.empty())
            m_webLink.OpenWebLink(link.c_str());
    });
}

// The battle's rows of the command table.
void COrlentDlg::SetBattleCommands() {
    // Each row traces its command and the battle state it leaves.
    auto traced = [this](std::uint32_t nCmd, CommandFn fn) {
        SetCommand(nCmd, [this, nCmd, fn = std::move(fn)](int nParam) {
            ShellTrace("battle ui %u", static_cast<unsigned>(nCmd));
            fn(nParam);
            TraceBattleState();
        });
    };
    traced(UICMD_REWARD_TALLY, [](int) { CBattleUI::Instance().ShowResultWindows(); });
    // The grave's count as the grave message gives it.
    traced(UICMD_GRAVE_SHOW, [this](int nCount) { ShowGraveWithCount(nCount); });
    traced(UICMD_BATTLE_ROUND_NOTICE,
           [](int nSeconds) { CBattleUI::Instance().BeginCommandInput(nSeconds); });
    traced(UICMD_BATTLE_NEXT_ROUND, [](int) {
        QueryDefaultBattle()->NextRound();
        CBattleUI::Instance().OnRoundEnd();
    });
    traced(UICMD_BATTLE_ACTIONS_DONE, [](int) {
        CBattle* pBattle = QueryDefaultBattle();
        if (pBattle->GetWatchMode() != 0)
            return;
        CMsgBattle msg;
        if (msg.Create(BATTLE_ROUND_SHOWN, pBattle->GetRound(), g_objHero.GetID(), FIGHTER_PLAYER))
            msg.Send();
    });
    traced(UICMD_BATTLE_LEAVE, [this](int) {
        m_tBattleLeave = timeGetTime();
        CBattleUI::Instance().SetBattleOver();
        m_bBattleFlag = false;
    });
    traced(UICMD_BATTLE_ROUND_SHOWN, [](int) {
        CBattleUI::Instance().OnCommandInputEnd();
        QueryDefaultBattle()->SetWaiting();
    });
    traced(UICMD_BATTLE_BEGIN, [this](int) {
        m_bBattleFlag = false;
        CBattle* pBattle = QueryDefaultBattle();
        const int nWatch = pBattle->GetWatchMode();
        if (nWatch == 0) {
            const int at[2] = {GetEffectAnchor()->x, GetEffectAnchor()->y};
            m_effectSet.AddEffect(at, "allTransposition", false);
        }
        if (nWatch == 2 || nWatch == 3)
            PostMainDlgCmd(UICMD_BATTLE_WATCH_MODE3, 0);
        pBattle->Begin();
        m_dragMgr.Reset();
        CBattleUI::Instance().OnBattleBegin();
        // The battle ends the walk toward the cursor: back on the map the
        // hero stands until the player clicks again.
        m_bWalkHoldReady = false;
        m_bLeftHeld = false;
        // The region guard's buttons have no place on the battle field.
        for (unsigned nButton :
             {MAINBTN_PROTECT_1, MAINBTN_PROTECT_2, MAINBTN_WARNING, MAINBTN_RECALL_1,
              MAINBTN_RECALL_2, MAINBTN_PORTRAIT_1, MAINBTN_PORTRAIT_2})
            m_dlgMainButtons.ShowButton(nButton, false);
    });
    // Watching a battle: the watcher may leave the team it watches with.
    SetCommand(UICMD_BATTLE_WATCH_MODE3, [this](int) {
        QueryDefaultBattle()->SetWatchMode(3);
        m_dlgMainButtons.ShowButton(MAINBTN_LEAVE_TEAM, true);
    });
    // The record is read while the command is handled: the battle sends it.
    SetCommand(UICMD_FIGHTER_VALUES, [this](int) {
        const FighterNotice& notice = QueryDefaultBattle()->GetFighterNotice();
        const SFighterValue value{static_cast<std::int32_t>(notice.id), notice.nType, notice.nCode,
                                  notice.nValue};
        ApplyFighterValue(&value);
    });
    SetCommand(UICMD_ADD_CARD, [](int nCard) {
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->AddCard(nCard);
    });
}
