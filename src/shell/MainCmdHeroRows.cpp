// The command rows of the hero's own windows and values: attributes and the
// status head, HP and MP reserves, experience balls and the experience
// return, combat power, double experience and the away-training settlement.
#include "crt/CrtRand.h"
#include "feature/Item.h"
#include "feature/SynData.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgPublishBoard.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/SetupIni.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

using namespace shellshared;

namespace {
constexpr int BOXROW_DOUBLEEXP_SWITCH = 2;
constexpr std::uint32_t TEXT_BOXROW_NOT_IN_BATTLE = 250101;

// The windows that show the hero's attributes, refreshed together when
// they change.
constexpr unsigned kHeroAttrDlgs[] = {
    IDD_CDlgSkillTree,     IDD_CDlgStatusHead,  IDD_CDlgHeroBag,        IDD_CDlgEquipment,
    IDD_CDlgHeroAttribute, IDD_CDlgBattlePower, IDD_CDlgPhantlingPower, IDD_CDlgPetOfficialBoard,
    IDD_CDlgPhantlingMain, IDD_CDlgExpBall};

// The away-training settlement's steps.
constexpr int AFK_ASK = 0;
constexpr int AFK_SHOW_COSTS = 1;
constexpr int AFK_SETTLE = 3;
constexpr int AFK_CONFIRM = 4;
constexpr int AFK_END = 5;
constexpr int AFK_TIMED_CONFIRM = 6;
constexpr int MSGBOX_AFK_SETTLE = 28;
constexpr std::uint32_t TEXT_AFK_SETTLE = 11001;

constexpr int MSGBOX_EXP_BALL = 58;

constexpr std::uint32_t TEXT_NOT_IN_BATTLE = 250101;
constexpr int MSGBOX_DOUBLE_EXP = 40;

constexpr int MSGBOX_AFK_SETTLE_ASK = 28;
constexpr std::uint32_t TEXT_AFK_HOURS = 11015;

constexpr std::uint32_t AFK_MINUTES_PER_HOUR = 60;

// The experience ball's talk: the longer the ball waited, the later the
// text range the line is drawn from.
struct SExpBallTalkRange {
    std::uint32_t dwUpTo; // seconds, inclusive
    std::uint32_t idFirst;
    std::uint32_t idLast;
};
constexpr SExpBallTalkRange kExpBallTalk[] = {{300, 160423, 160424},
                                              {1800, 160425, 160426},
                                              {3000, 160427, 160429},
                                              {18000, 160430, 160431},
                                              {UINT32_MAX, 160432, 160434}};

// The talk range the ball's time falls in.
const SExpBallTalkRange& ExpBallTalkRange(std::uint32_t dwTime) {
    for (const SExpBallTalkRange& range : kExpBallTalk)
        if (dwTime <= range.dwUpTo)
            return range;
    return kExpBallTalk[std::size(kExpBallTalk) - 1];
}

// The windows that show what the hero's attributes feed: the skill tree,
// the status head, the bag's money, the equipment, the attribute sheet,
// the combat power, the Phantling power, official board and main window,
// the experience balls and the point reset.
constexpr unsigned kSocialHeroAttrWindows[] = {
    IDD_CDlgSkillTree,     IDD_CDlgStatusHead,  IDD_CDlgHeroBag,        IDD_CDlgEquipment,
    IDD_CDlgHeroAttribute, IDD_CDlgBattlePower, IDD_CDlgPhantlingPower, IDD_CDlgPetOfficialBoard,
    IDD_CDlgPhantlingMain, IDD_CDlgExpBall};

} // namespace

std::uint32_t COrlentDlg::ExpBallTalkText(std::uint32_t dwTime, int nRand) {
    const SExpBallTalkRange& range = ExpBallTalkRange(dwTime);
    const std::uint32_t nSpan = range.idLast - range.idFirst + 1;
    return range.idFirst + static_cast<std::uint32_t>(nRand < 0 ? 0 : nRand) % nSpan;
}

void COrlentDlg::SetHeroCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    // The experience-ball window follows the server's answers while shown.
    SetCommand(UICMD_EXPRETURN_HERO_USES, [&ui](int) {
        if (ui.m_CDlgExpReturn.IsWindowVisible())
            ui.m_CDlgExpReturn.UpdateHeroUses();
    });
    SetCommand(UICMD_EXPRETURN_PET_USES, [&ui](int idPhantling) {
        if (ui.m_CDlgExpReturn.IsWindowVisible())
            ui.m_CDlgExpReturn.UpdatePhantlingUses(static_cast<std::uint32_t>(idPhantling));
    });
    SetCommand(UICMD_EXPRETURN_BALLS, [&ui](int) {
        if (ui.m_CDlgExpReturn.IsWindowVisible())
            ui.m_CDlgExpReturn.UpdateBallCount();
    });
    SetCommand(UICMD_EXPRETURN_REFRESH, [&ui](int) {
        if (ui.m_CDlgExpReturn.IsWindowVisible())
            ui.m_CDlgExpReturn.Refresh();
    });
    SetCommand(UICMD_AFK_SETTLE_ASK, [this](int) {
        const std::uint32_t nHours = g_objHero.GetAwayTrainingValue() / AFK_MINUTES_PER_HOUR;
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(TEXT_AFK_HOURS), static_cast<int>(nHours));
        SMsgBoxParam param;
        param.nKind = MSGBOX_AFK_SETTLE_ASK;
        param.pszText = szText;
        // The box's own line for the kind is the settlement's; this question
        // tells the hours instead.
        if (m_dlgMsgBox.ShowMsgBox(param) != 0)
            m_dlgMsgBox.Text().SetWindowTextA(szText);
    });
    SetCommand(UICMD_DOUBLE_EXP_SWITCH, [](int nKind) {
        if (InRunningBattle()) {
            RedHint(TEXT_BOXROW_NOT_IN_BATTLE);
            return;
        }
        CMsgDoubleExp msg;
        if (msg.Create(BOXROW_DOUBLEEXP_SWITCH, static_cast<std::uint32_t>(nKind)))
            msg.Send();
    });
    SetCommand(UICMD_HERO_ATTR_CHANGED, [&ui](int) {
        for (unsigned nId : kSocialHeroAttrWindows)
            RefreshWindow(ui, nId);
        ui.m_CDlgHeroBag.RefreshMoney(); // the money lines, while shown
        ui.m_CDlgPointReset.OnHeroChanged();
    });
    SetCommand(UICMD_SKILL_TREE_CHANGED, [&ui](int) { RefreshWindow(ui, IDD_CDlgSkillTree); });
    // The hero's figures came: the status head and the world's small
    // display of them, the experience line, show them from now on. A new
    // login starts without the last session's message icons.
    SetCommand(UICMD_STATUS_HEAD_CHANGED, [&ui](int) {
        RefreshWindow(ui, IDD_CDlgStatusHead);
        g_objWorldScene.SetShowExp(TRUE);
        VentickSink().ClearAll();
    });
    SetCommand(UICMD_AFK_SETTLE, [this, &ui](int nStep) {
        switch (nStep) {
        case AFK_ASK:
            ui.m_CDlgAfkSettleAsk.Open(g_objHero.GetAwayTrainingValue());
            break;
        case AFK_SHOW_COSTS:
            ui.m_CDlgAfkSettle.ShowCosts();
            break;
        case AFK_SETTLE:
            ui.m_CDlgAfkSettle.Settle(g_objHero.GetAwayTrainingTotal(),
                                      g_objHero.GetAwayTrainingBlessed());
            ui.m_CDlgAfkSettle.ShowCosts();
            break;
        case AFK_CONFIRM:
            AskInBox(MSGBOX_AFK_SETTLE, TEXT_AFK_SETTLE);
            m_bExitConfirmReady = false;
            break;
        case AFK_END:
            PostMainDlgCmd(UICMD_SYSTEM, g_objHero.GetAwayExitArgument());
            break;
        case AFK_TIMED_CONFIRM:
            ShowGameWindow(IDD_CDlgTimedConfirm, true);
            break;
        default:
            break;
        }
    });
    SetCommand(UICMD_HERO_ATTR_CHANGED2, [&ui](int) {
        RefreshWindows(ui, kHeroAttrDlgs);
        ui.m_CDlgHeroBag.RefreshMoney();
        ui.m_CDlgPointReset.OnHeroChanged();
    });
    // The hero's titles changed: the sheet's title window lists them anew.
    SetCommand(UICMD_HERO_INFO_CHANGED, [&ui](int) { ui.m_CDlgHeroAttribute.RefreshTitleList(); });
    SetCommand(UICMD_DOUBLE_EXP_ASK, [this](int nValue) {
        if (InRunningBattle()) {
            RedHint(TEXT_NOT_IN_BATTLE);
            return;
        }
        SMsgBoxParam param;
        param.nKind = MSGBOX_DOUBLE_EXP;
        param.nParam1 = nValue;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_EXPBALL_LEVEL, [this, &ui](int) {
        if (!ui.m_CDlgExpBall.IsLevelRequested()) {
            AskInBox(MSGBOX_EXP_BALL, 0);
            return;
        }
        // The answer's level is a 32-bit float in the record's last field.
        const CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
        float fLevel = 0;
        static_assert(sizeof fLevel == sizeof ball.dwValue2);
        std::memcpy(&fLevel, &ball.dwValue2, sizeof fLevel);
        ui.m_CDlgExpBall.SetExpectedLevel(ball.id, fLevel);
    });
    SetCommand(UICMD_HPMP_STATE_OFF, [this](int) {
        m_dlgGameInterface.m_CDlgHpMpState.ShowState(false, g_objHero.GetLevel());
    });
    SetCommand(UICMD_HPMP_STATE_ON, [this](int) {
        m_dlgGameInterface.m_CDlgHpMpState.ShowState(true, g_objHero.GetLevel());
    });
    SetCommand(UICMD_RESERVE_REFILL_HP, [this](int nAmount) {
        m_dlgGameInterface.m_CDlgHpMpState.UpdateStateIcons();
        m_dlgGameInterface.m_CDlgBlessSupply.OnLifeRefilled(static_cast<std::uint32_t>(nAmount));
    });
    SetCommand(UICMD_RESERVE_REFILL_MP, [this](int nAmount) {
        m_dlgGameInterface.m_CDlgHpMpState.UpdateStateIcons();
        m_dlgGameInterface.m_CDlgBlessSupply.OnManaRefilled(static_cast<std::uint32_t>(nAmount));
    });
    SetCommand(UICMD_RESERVE_TEXT, [this](int) {
        m_dlgGameInterface.m_CDlgHpMpState.UpdateStateIcons();
        m_dlgGameInterface.m_CDlgBlessSupply.Refresh();
    });
    SetCommand(UICMD_HERO_POWER_VALUE_A,
               [](int nValue) { g_objHero.SetAnnouncedPower(0, nValue); });
    SetCommand(UICMD_HERO_POWER_VALUE_B,
               [](int nValue) { g_objHero.SetAnnouncedPower(1, nValue); });
    SetCommand(UICMD_EXP_BALL_TALK, [&ui](int) {
        if (!ui.m_CDlgPhantlingMain.IsWindowVisible())
            return;
        const CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
        ui.m_CDlgPhantlingMain.AddBubbleText(
            ball.idSecond, CHero::DataSetText(ExpBallTalkText(ball.dwSecond, CrtRand())));
    });
}
