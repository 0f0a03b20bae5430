// Entering the game: the enter-game initialisation, the in-game windows it
// shows (the battle windows show them again after a battle) and the value
// changes the battle sends for the hero and its Phantlings.
#include "shell/MainDlg.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "display/TextMetrics.h"
#include "feature/Auction.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/Newbie.h"
#include "feature/Nobility.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SettingRange.h"
#include "foundation/gametext/GameText.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "logic/VornLogic.h"
#include "network/Network.h"
#include "network/msg/MsgBattle.h"
#include "profile/Profile.h"
#include "role/Hero.h"
#include "role/MiniMap.h"
#include "role/SayHelloMgr.h"
#include "roledata/RoleData.h"
#include "shell/ClientLink.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/ProgramPath.h"
#include "shell/ScriptedInput.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "shell/WorldClick.h"
#include "sound/Sound.h"
#include "text/CodePage.h"
#include "ui/base/StatusIcon.h"
#include "ui/base/TipWnd.h"
#include "ui/battle/BattleUI.h"
#include "ui/chat/VentickSink.h"
#include "ui/login/DlgLogo.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/AwardStage.h"
#include "ui/main/MainWindowIds.h"
#include "window/Window.h"
#include "world/AutoRun.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"
#include "world/LoginSession.h"
#include "world/TextQueue.h"
#include "world/WorldScene.h"
#include <algorithm>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace shellshared;

void COrlentDlg::EnterGame() {
    m_bBattleTarget = false;
    m_bRestoringAfterBattle = false;
    m_bRightHeld = false;
    m_dwRightDownTick = 0;
    m_ptLastMouse = POINT{};
    // Bubbles of an earlier stay in the world mean nothing now.
    if (CSayHelloMgr* pBubbles = g_objHero.GetSayHelloMgr())
        pBubbles->Reset();
    m_dragMgr.Reset();
    m_bEnteredGame = true;
    g_bGameEntered = true;
    SetLoginAnswered(true);
    g_objHero.GetMiniMap().DelMark(MINIMAP_MARK_ANY);
    ResetMapLight();
    m_bStatusRegionSilenced = false;
    m_bInStatusRegion = false;
    m_nStatusRegionMap = 0;
    m_nTeamPanel = IDD_CDlgTeamCreate;
    // A battle cut short by the last log-out leaves no lock behind.
    m_dlgGameInterface.m_CDlgTeamCreate.SetBattleLock(false);
    m_dlgGameInterface.m_CDlgTeamLeader.SetBattleLock(false);
    m_dlgGameInterface.m_CDlgTeamMember.SetBattleLock(false);
    // The monitor hears the accounts of this machine as the game begins.
    m_dlgLogin.ReportAccounts();
    // The login movies are not needed in the game.
    m_dlgLogin.DestroyMovie();
    m_roleCreate.DestroyMovie();
    m_dwEnterGameTime = timeGetTime();
    m_dwLastDurabilityCheck = m_dwEnterGameTime;
    m_dwLastSupplyTime = 0;
    // Souls still flying to the grave of a battle before the last log-out,
    // and an auto-run that was waiting, end with that stay.
    m_listSoulFly.clear();
    m_bSeekPending = false;
    HideGraveButton();
    if (m_bInterfaceCreated) {
        m_dlgGameInterface.EnableToolbarButtons(kToolbarToolWindows,
                                                static_cast<int>(std::size(kToolbarToolWindows)));
        StatusIconBar().Clear();
        m_bTipShown = false;
    } else {
        m_bInterfaceCreated = true;
        m_dlgGameInterface.Create();
        m_dlgMsgBox.Create();
        // The security windows the server's prompt opens: the interface
        // owns them without registering them, so they are created here.
        m_dlgGameInterface.m_CDlgSecurityPrompt.Create();
        m_dlgGameInterface.m_CDlgSecurityInput.Create();
        m_dlgNpcTalk.Create(0);
        // The task panel's cues play at the screen's centre; its
        // recommendations open their window.
        m_dlgGameInterface.m_CDlgTaskPanel.SetCueHandler([this](const char* pszEffect) {
            const int at[2] = {m_ptScreenCentre.x, m_ptScreenCentre.y};
            m_effectSet.AddEffect(at, pszEffect, true);
        });
        // A claimed reward flies to the bag's toolbar button (1007).
        m_dlgGameInterface.m_CDlgTaskPanel.SetFlyTarget(m_dlgGameInterface.GetToolbarButton(1007));
        m_dlgGameInterface.m_CDlgTaskPanel.SetRecommendHandler([this] {
            if (!GameWindowShown(IDD_CDlgTaskRecommend))
                ShowGameWindow(IDD_CDlgTaskRecommend, true);
        });
        auto recommendChanged = [this] {
            if (m_dlgGameInterface.m_CDlgTaskRecommend.IsWindowVisible())
                m_dlgGameInterface.m_CDlgTaskRecommend.Refresh();
        };
        m_dlgGameInterface.m_CDlgTaskPanel.SetRecommendChangedHandler(recommendChanged);
        m_dlgGameInterface.m_CDlgTaskList.SetRecommendChangedHandler(recommendChanged);
        // A right-click on a team head opens the menu that fits the hero's
        // place, its top at the head's bottom.
        m_dlgGameInterface.m_CDlgTeamHeads.SetMenuHandler(
            [this](bool bLeader, std::uint32_t idMember, const RECT& rcHead) {
                CTeamMemberMenu& menu =
                    bLeader
                        ? static_cast<CTeamMemberMenu&>(m_dlgGameInterface.m_CDlgTeamLeaderMenu)
                        : static_cast<CTeamMemberMenu&>(m_dlgGameInterface.m_CDlgTeamMemberMenu);
                menu.Open(idMember);
                RECT rc{};
                menu.GetWindowRect(rc);
                menu.MoveWindow(rc.left, rcHead.bottom, rc.right - rc.left, rc.bottom - rc.top);
            });
        STeamMenuHost host;
        host.fnAddFriend = [this](std::uint32_t id) {
            m_dlgGameInterface.m_CDlgFriend.OnClickAddFriend(id, false);
        };
        host.fnWhisper = [this](const char* pszName) {
            CDlgChatInput& input = m_dlgGameInterface.m_CDlgChatInput;
            input.SetTargetText(pszName);
            input.SetChannel(CHATCODE_PRIVATE);
            input.FocusEdit();
        };
        host.fnViewInfo = [this](std::uint32_t id) {
            g_objHero.GetDummy(0).CopyPlayerLook(id);
            m_idEquipViewPlayer = id;
            m_dlgEquipView.ShowDialog(true);
            m_dlgGameInterface.m_CDlgEquipView.ShowTargetPlayer();
            m_dlgGameInterface.m_CDlgPhantlingHost.ClearEditLineup();
        };
        CTeamMemberMenu::SetHost(std::move(host));
        // The training ground's member list looks at a player in view and
        // whispers as the team menu does.
        CDlgTrainMembers& trainMembers = m_dlgGameInterface.m_CDlgTrainMembers;
        trainMembers.SetLookHandler([this](std::uint32_t id) {
            g_objHero.GetDummy(0).CopyPlayerLook(id);
            m_idEquipViewPlayer = id;
            m_dlgGameInterface.m_CDlgEquipView.ShowTargetPlayer();
            m_dlgGameInterface.m_CDlgPhantlingHost.ClearEditLineup();
        });
        trainMembers.SetEquipViewHider([this] {
            if (m_dlgGameInterface.m_CDlgEquipView.IsWindowVisible())
                m_dlgGameInterface.m_CDlgEquipView.ShowDialog(0);
        });
        m_dlgGameInterface.m_CDlgSpeciesHold.SetListWindow(&m_dlgGameInterface.m_CDlgSpeciesList);
        trainMembers.SetWhisperHandler([this](const char* pszName) {
            CDlgChatInput& input = m_dlgGameInterface.m_CDlgChatInput;
            input.SelectChannel(CHATCODE_PRIVATE);
            input.SetWhisperTarget(pszName);
        });
        // The chat extension's sink, registered with the extension from
        // here on.
        SVentickSinkHost sinkHost;
        sinkHost.fnStateStep = [this] { RunGameState(); };
        sinkHost.fnObserve = [this](std::uint32_t id) {
            g_objHero.GetDummy(0).CopyPlayerLook(id);
            m_idEquipViewPlayer = id;
            m_dlgEquipView.ShowDialog(true);
            m_dlgGameInterface.m_CDlgEquipView.ShowTargetPlayer();
            m_dlgGameInterface.m_CDlgPhantlingHost.ClearEditLineup();
        };
        sinkHost.fnOpenFriendWords = [this] { m_dlgGameInterface.m_CDlgFriendWordView.Open(); };
        sinkHost.fnReadWord = [this](const char* pszSender, std::uint32_t) {
            m_dlgGameInterface.m_CDlgReadWord.Open(pszSender);
        };
        VentickSink().SetHost(std::move(sinkHost));
        VentickSink().SetChatInput(&m_dlgGameInterface.m_CDlgChatInput);
        CDlgFriend& friends = m_dlgGameInterface.m_CDlgFriend;
        friends.SetDetailWindow(&m_dlgGameInterface.m_CDlgFriendInfo);
        friends.SetDetailHandler(
            [this](std::uint32_t id) { m_dlgGameInterface.m_CDlgFriendInfo.Open(id); });
        friends.SetLeaveWordHandler([this](const char* pszName, std::uint32_t dwLook) {
            m_dlgGameInterface.m_CDlgFriendLeaveWord.Open(pszName, dwLook);
        });
        m_dlgGameInterface.m_CDlgFriendWordView.SetWriteWindow(
            &m_dlgGameInterface.m_CDlgFriendLeaveWord);
        m_dlgGameInterface.m_CDlgReadWord.SetReplyWindow(&m_dlgGameInterface.m_CDlgLeaveWord);
        m_dlgGameInterface.m_CDlgFamilyMember.SetChatHandler([this](const char* pszName) {
            CDlgChatInput& input = m_dlgGameInterface.m_CDlgChatInput;
            input.SelectFamilyChannel();
            input.SetWhisperTarget(pszName);
        });
        // The flower giver's contact button starts a private line, ready to type.
        m_dlgGameInterface.m_CDlgFlowerReceive.SetContactHandler([this](const char* pszName) {
            CDlgChatInput& input = m_dlgGameInterface.m_CDlgChatInput;
            input.SelectChannel(CHATCODE_PRIVATE);
            input.SetWhisperTarget(pszName);
            input.FocusEdit();
        });
        m_dlgGameInterface.m_CDlgNewsList.SetSettingsWindow(&m_dlgGameInterface.m_CDlgInfoFilter);
        friends.SetWhisperHandler([this](const char* pszName) {
            CDlgChatInput& input = m_dlgGameInterface.m_CDlgChatInput;
            input.SelectChannel(CHATCODE_PRIVATE);
            input.SetWhisperTarget(pszName);
        });
        // The board's whisper names the author in the whisper field as it
        // stands, without the chat's notice line.
        m_dlgGameInterface.m_CDlgPublishBoard.SetWhisperHandler([this](const char* pszName) {
            CDlgChatInput& input = m_dlgGameInterface.m_CDlgChatInput;
            input.SetTargetText(pszName);
            input.SetChannel(CHATCODE_PRIVATE);
        });
        // A prepared command goes out as if the game master typed it.
        m_dlgGameInterface.m_CDlgGmCommand.SetSendHandler([this](const char* pszLine) {
            m_dlgGameInterface.m_CDlgChatInput.SendText(pszLine, 0);
        });
        // The relations window and the friend list open each other.
        CDlgRelationList& relations = m_dlgGameInterface.m_CDlgRelationList;
        relations.SetPartWindows(&m_dlgGameInterface.m_CDlgListView,
                                 &m_dlgGameInterface.m_CDlgDetailIntro);
        relations.SetFriendsOpener([this] { m_dlgGameInterface.m_CDlgFriend.Open(); });
        relations.SetWhisperHandler([this](const char* pszName) {
            CDlgChatInput& input = m_dlgGameInterface.m_CDlgChatInput;
            input.SelectChannel(CHATCODE_PRIVATE);
            input.SetWhisperTarget(pszName);
        });
        // The nobility windows: the short list beside the donation window,
        // its more button on to the merit ranking.
        m_dlgGameInterface.m_CDlgNobleDonate.SetMiniWindow(&m_dlgGameInterface.m_CDlgNobleMini);
        m_dlgGameInterface.m_CDlgNobleDonate.AttachWindows(&m_dlgGameInterface.m_CDlgNobleMini,
                                                           nullptr);
        m_dlgGameInterface.m_CDlgNobleMini.SetMoreWindows(&m_dlgGameInterface.m_CDlgNobleDonate,
                                                          &m_dlgGameInterface.m_CDlgMeritRank);
        friends.SetRelationsOpener([this] {
            m_dlgGameInterface.m_CDlgFriend.ShowDialog(0);
            m_dlgGameInterface.m_CDlgRelationList.Reshow();
        });
        // The popups' private lines, the greeting's banner and the coach
        // icon the hint reads.
        auto whisper = [this](const char* pszName, bool bFocus) {
            CDlgChatInput& input = m_dlgGameInterface.m_CDlgChatInput;
            input.SelectChannel(CHATCODE_PRIVATE);
            if (pszName != nullptr)
                input.SetWhisperTarget(pszName);
            if (bFocus)
                input.FocusEdit();
        };
        m_dlgGameInterface.m_CDlgPrivateChatNotice.SetWhisperHandler(whisper);
        m_dlgGameInterface.m_CDlgContactRequest.SetWhisperHandler(whisper);
        m_dlgGameInterface.m_CDlgGreetReply.SetImpartHandler([this](int nBody, int nAnswer) {
            m_impartEffect.Reset();
            m_impartEffect.SetRoleLevel(nBody);
            m_impartEffect.SetTitle(nAnswer);
            m_impartEffect.SetShowRole(true);
        });
        m_dlgGameInterface.m_CDlgCoachHint.SetIconSource(
            [this] { return static_cast<CCoachExpGraspIcon*>(StatusIconBar().FindIcon(8)); });
        m_dlgGameInterface.m_CDlgTaskRecommend.SetDetailsHandler([this](std::uint32_t idTask) {
            m_dlgGameInterface.m_CDlgTaskPanel.SelectTaskOnPage(CDlgTaskPanel::PAGE_ACCEPTABLE,
                                                                idTask);
        });
        PostMainDlgCmd(UICMD_HIDE_TIP, 0);
    }
    // Set on every entry: the game keys need no hook here to find them.
    g_pGameInterface = &m_dlgGameInterface;
    g_pMainDlg = this;
    if (!m_bKeyboardHook)
        InstallKeyboardHook();
    ShowGameWindows();
    // The stall settlement, the revive and the blessing account belong to
    // the last stay; the player set's team cache too.
    for (unsigned id : {IDD_CDlgBoothSettle, IDD_CDlgRevive, IDD_CDlgBlessAccount})
        if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id))
            pDlg->ShowDialog(kHideCmd);
    g_objPlayerSet.ClearTeams();
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->SetHeroLanded(1);
    // The help starts as its small icon.
    m_dlgGameInterface.m_CDlgHelpTip.Collapse();
    m_chatPanelSwitch.ShowChat(true);
    m_wndLogin.ShowDialog(false);
    m_dlgRoleCreate.ShowDialog(false);
    m_dlgGameInterface.PlaceStageMiniMaps();
}

void COrlentDlg::ShowGameWindows() {
    // A line-up edited before (or during) the battle is not kept.
    m_dlgGameInterface.m_CDlgPhantlingHost.ClearEditLineup();
    m_dlgMainButtons.ShowInGameButtons();
    m_wndGameInterface.ShowDialog(true);
    // The chat, the mini-map, the status head, the skill bar, the combat
    // power bar, the function menu and the chat input; not the card book, the
    // battle target panel or the blank panel. After a battle begun from a
    // player-kill choice the mini-map stays away.
    for (unsigned id : {IDD_CDlgChat, IDD_CDlgMiniMap, IDD_CDlgStatusHead, IDD_CDlgSkillShortcut,
                        IDD_CDlgBattlePowerBar, IDD_CDlgFuncMenu, IDD_CDlgChatInput}) {
        if (id == IDD_CDlgMiniMap && m_bRestoringAfterBattle)
            continue;
        if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id))
            pDlg->ShowDialog(kShowCmd);
    }
    // The chat input is on top with the keyboard.
    m_dlgGameInterface.m_CDlgChatInput.FocusEdit();
    for (unsigned id : {IDD_CDlgCardBook, IDD_CDlgBattleTarget, IDD_CDlgBlank})
        if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id))
            pDlg->ShowDialog(kHideCmd);
    // The team's heads come back with the game's windows, at entry and
    // after each battle, in the team's order of now.
    m_dlgGameInterface.m_CDlgTeamHeads.ShowDialog(kShowCmd);
    m_dlgGameInterface.m_CDlgTeamHeads.Refresh();
    m_bShowWearIcons = true;
    // The news buttons come back as the information filter wants them.
    if (m_dlgGameInterface.m_CDlgInfoFilter.GetShowFlag())
        PostMainDlgCmd(UICMD_RESET_MAIN_BUTTONS, 0);
}

void COrlentDlg::RestoreGameWindowsAfterBattle() {
    // A game master's battle begun from a player-kill choice: the choice
    // ends, and the windows come back without the mini-map.
    const bool bFromPkChoice = m_bBattleTarget && g_objHero.IsGameMaster();
    if (bFromPkChoice)
        m_bBattleTarget = false;
    m_bRestoringAfterBattle = bFromPkChoice;
    ShowGameWindows();
    m_bRestoringAfterBattle = false;
}

void COrlentDlg::ApplyFighterValue(const SFighterValue* pRecord) {
    if (pRecord == nullptr)
        return;
    auto report = [] {
        LogMsg(BRISEL_LOG_STAR "ASSERT(false) in %d line of %s" BRISEL_LOG_STAR, __LINE__,
               "OrlentDlg");
    };
    if (pRecord->nType == 2) {
        ApplyPhantlingValue(*pRecord, report);
        return;
    }
    // The hero's own values; any other role's are not kept here.
    if (pRecord->nType != 1 || static_cast<std::uint32_t>(pRecord->idFighter) != g_objHero.GetID())
        return;
    const int v = pRecord->nValue;
    switch (pRecord->nCode) {
    case 0: {
        const long long life = static_cast<long long>(g_objHero.GetHeroLife()) + v;
        if (life < 0)
            report();
        g_objHero.SetLife(life < 0 ? 0 : static_cast<int>(std::min<long long>(life, INT32_MAX)));
        break;
    }
    case 1:
        g_objHero.AddBattleLifeBonus(v);
        break;
    case 2: {
        long long mana = static_cast<long long>(g_objHero.GetMana()) + v;
        if (mana < 0)
            report();
        mana = std::clamp<long long>(mana, 0, std::max(0, g_objHero.GetMaxMana()));
        g_objHero.SetMana(static_cast<int>(mana));
        break;
    }
    case 3:
        g_objHero.AddBattleManaBonus(v);
        break;
    case 4:
        g_objHero.SetLife(v < 0 ? 0 : v);
        break;
    case 5:
        g_objHero.SetBattleMaxLife(v);
        break;
    case 6:
        if (v < 0)
            report();
        g_objHero.SetMana(v < 0 ? 0 : v);
        break;
    case 7:
        g_objHero.SetBattleManaBonus(std::max(v, -g_objHero.GetMaxManaRaw()));
        break;
    default:
        return;
    }
    PostMainDlgCmd(UICMD_HERO_ATTR_CHANGED2, 0);
}

void COrlentDlg::ApplyPhantlingValue(const SFighterValue& record,
                                     const std::function<void()>& report) {
    // Only the hero's own Phantlings are kept.
    CPhantling* pPhantling = g_objHero.GetPhantling(static_cast<OBJID>(record.idFighter));
    if (pPhantling == nullptr)
        return;
    const int v = record.nValue;
    auto clampInt = [](long long n) {
        return static_cast<std::int32_t>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
    };
    switch (record.nCode) {
    case 0: {
        const long long life = static_cast<long long>(pPhantling->GetLife()) + v;
        if (life < 0)
            report();
        pPhantling->SetLife(static_cast<std::uint32_t>(std::clamp<long long>(life, 0, UINT32_MAX)));
        break;
    }
    case 1:
        pPhantling->m_nBattleLifeBonus =
            clampInt(static_cast<long long>(pPhantling->m_nBattleLifeBonus) + v);
        break;
    case 4:
        pPhantling->SetLife(v < 0 ? 0 : static_cast<std::uint32_t>(v));
        break;
    case 5:
        pPhantling->m_nBattleLifeBonus =
            clampInt(static_cast<long long>(v) - static_cast<long long>(pPhantling->m_anAttr[0]));
        break;
    case 8:
        pPhantling->m_nBattleAttackBonus =
            clampInt(static_cast<long long>(pPhantling->m_nBattleAttackBonus) + v);
        break;
    case 9:
        pPhantling->m_nBattleAttackBonus = v;
        break;
    case 10:
        pPhantling->m_nBattleAgilityBonus =
            clampInt(static_cast<long long>(pPhantling->m_nBattleAgilityBonus) + v);
        break;
    case 11:
        pPhantling->m_nBattleAgilityBonus = v;
        break;
    default:
        return;
    }
    PostMainDlgCmd(UICMD_PHANTLING_CHANGED, 0);
}
