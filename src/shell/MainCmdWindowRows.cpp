// The command rows of the interface's windows: the tables of rows that only
// start a target pick, ask through the shared box, show, hide or refresh a
// window or write a red line, and the rows of the interface's own windows
// (help tip, maps, input line, name filter, model turn, floating buttons,
// revive, the danger edge, the player menu).
#include "battle/Battle.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/PointReset.h"
#include "feature/Safeguard.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgPublishBoard.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/RideSwordFly.h"
#include "roledata/RoleData.h"
#include "shell/GameKeys.h"
#include "shell/MainDlg.h"
#include "shell/MouseModes.h"
#include "shell/SetupIni.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "shell/WorldClick.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/chat/VentickSink.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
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
// Windows refreshed by their row, whether shown or not.
struct SFeatureRefreshRow {
    std::uint32_t nCmd;
    unsigned nDialogId[2]; // 0: none
};
constexpr SFeatureRefreshRow kFeatureRefreshRows[] = {
    {UICMD_EXAM_B_REFRESH, {IDD_CDlgExamB, 0}},                    // practice question
    {UICMD_SYN_DIPLOMACY_LIST, {IDD_CDlgCorpsDiplomacy, 0}},       // legion diplomacy list
    {UICMD_SYN_CONTRIBUTE_LIST, {IDD_CDlgCorpsContributeList, 0}}, // legion contribution list
    {UICMD_BOOTH_SETTLE_REFRESH, {IDD_CDlgBoothSettle, 0}},        // stall settlement
    {UICMD_SYN_CONTRIBUTE_RANK, {IDD_CDlgCorpsContributeRank, 0}}, // legion contribution ranking
    {UICMD_SYN_TOTEM_LIST, {IDD_CDlgCorpsTotem, 0}},               // legion totem list
    {UICMD_MERIT_RANK_LIST, {IDD_CDlgMeritRank, 0}},               // merit ranking list
    {UICMD_RELATION_LIST,
     {IDD_CDlgRelationList, IDD_CDlgListView}},        // relation list and its list view
    {UICMD_RELATION_LIST_VIEW, {IDD_CDlgListView, 0}}, // the list view alone
    {UICMD_BREW_REFRESH,
     {IDD_CDlgBrewSlots, IDD_CDlgListSelect}},          // brewing slots and the list selection
    {UICMD_BREW_LIST, {IDD_CDlgListSelect, 0}},         // the list selection
    {UICMD_BREW_MISSING, {IDD_CDlgMissingMaterial, 0}}, // missing materials
    {UICMD_FRIENDS_REFRESH,
     {IDD_CDlgFriend, IDD_CDlgFriendWordView}},            // friends and the friend words view
    {UICMD_FRIEND_INFO, {IDD_CDlgFriendInfo, 0}},          // friend detail
    {UICMD_HERO_ATTR_REFRESH, {IDD_CDlgHeroAttribute, 0}}, // hero attributes
    {UICMD_FUNC_MENU_REFRESH, {IDD_CDlgFuncMenu, 0}},      // function menu
    {UICMD_FLOWER_RANK_REFRESH, {IDD_CDlgFlowerRank, 0}},  // flower ranking
    {UICMD_PHANTLING_POWER, {IDD_CDlgPhantlingPower, 0}},  // Phantling power
    {UICMD_NOBLE_MINI, {IDD_CDlgNobleMini, 0}},            // nobility small window
};

struct SFeatureLineRow {
    std::uint32_t nCmd;
    std::uint32_t idText;
    int nChannel;
};
// The rows that only write a red line.
constexpr SFeatureLineRow kFeatureLineRows[] = {
    {UICMD_SELL_LIMIT, 160319, CHAT_CHANNEL_SYSTEM},
    {UICMD_TRAIN_HINT, 170061, CHAT_CHANNEL_HINT_SECOND},
    {UICMD_TRAIN_END, 170074, CHAT_CHANNEL_SYSTEM},
};

// The danger of a special region: the red edge stays while the hero is in
// it; the entry and the exit each play once.
constexpr char kDangerIn[] = "danger_in";
constexpr char kDangerRed[] = "danger_red";
constexpr char kDangerOut[] = "danger_out";

constexpr std::uint32_t TEXT_KO_MESSAGE = 10399;
constexpr std::uint32_t TEXT_KO_MESSAGE_ARG = 10117;

// A flower gift is refused while the hero is bound.
constexpr int HERO_SEX_FLOWER_GIVER = 1;
constexpr DWORD HERO_STATUS_BOUND = 0x400;
constexpr std::uint32_t TEXT_FLOWER_STATUS_HINT = 201646;

// The NPC the hero talked to when a service kept it (UI 1111).
std::uint32_t g_idHeroStoredNpc = 0;

struct SPickRow {
    std::uint32_t nCmd;
    int nMode;
};
// The rows that only set a mouse mode: the target picks, the coach picks
// and the normal cursor.
constexpr SPickRow kPickRows[] = {
    {UICMD_PICK_TEAM_INVITE, 6}, {UICMD_PICK_TEAM_KICK, 7}, {UICMD_PICK_SYN_9, 9},
    {UICMD_PICK_SYN_8, 8},       {UICMD_PICK_FRIEND, 5},    {UICMD_PICK_MODE_30, 30},
    {UICMD_PICK_MODE_31, 31},    {UICMD_PICK_MODE_32, 32},  {UICMD_PICK_MODE_10, 10},
    {UICMD_PICK_MODE_11, 11},    {UICMD_PICK_MODE_33, 33},  {UICMD_PICK_MODE_34, 34},
    {UICMD_PICK_MODE_14, 14},    {UICMD_PICK_MODE_13, 13},  {UICMD_PICK_MODE_24, 24},
    {UICMD_PICK_MODE_25, 25},    {UICMD_PICK_MODE_28, 28},  {UICMD_PICK_MODE_29, 29},
    {UICMD_MOUSE_NORMAL, 1},
};

struct SAskRow {
    std::uint32_t nCmd;
    int nKind;
    std::uint32_t idText; // 0: the box shows no text
};
// The rows that only ask through the shared box.
constexpr SAskRow kAskRows[] = {
    {UICMD_ASK_CHAT_CLEAR, 7, 10008},
    {UICMD_ASK_SYN_9, 9, 0},
    {UICMD_ASK_SYN_8, 8, 10009},
    {UICMD_ASK_FILTER, 31, 0},
    {UICMD_ASK_42, 42, 0},
    {UICMD_ASK_BOOTH_44, 44, 0},
    {UICMD_ASK_BOOTH_45, 45, 0},
    {UICMD_ASK_BOOTH_46, 46, 0},
    {UICMD_ASK_BOOTH_47, 47, 0},
    {UICMD_ASK_BOOTH_48, 48, 0},
    {UICMD_ASK_BOOTH_51, 51, 0},
    {UICMD_ASK_BOOTH_52, 52, 0},
    {UICMD_ASK_BOOTH_49, 49, 0},
    {UICMD_ASK_BOOTH_50, 50, 0},
    {UICMD_ASK_55, 55, 0},
    {UICMD_ASK_38, 38, 250372},
    {UICMD_SECURITY_ASK, 38, 250340},
    {UICMD_SECURITY_ASK_70, 70, 0},
    {UICMD_SECURITY_ASK_71, 71, 0},
    {UICMD_ASK_37, 37, 0},
    {UICMD_ASK_KIND23, 23, 0},
    {UICMD_ASK_KIND60, 60, 0},
    {UICMD_CAGE_FULL_ASK, 150, 201621},
    {UICMD_ASK_KIND205, 205, 251085},
};

struct SWindowRow {
    std::uint32_t nCmd;
    unsigned nDialogId;
};
// The rows that show a window unless the argument is 0, which hides it.
constexpr SWindowRow kSwitchRows[] = {{UICMD_FIND_POS_WINDOW, IDD_CDlgFindPos},
                                      {UICMD_HERO_ATTR_WINDOW, IDD_CDlgHeroAttribute}};

// The rows that only show one window.
constexpr SWindowRow kShowRows[] = {
    {UICMD_SHOW_BOOTH_INVESTMENT, IDD_CDlgBoothInvest},   // booth business: investment
    {UICMD_SHOW_BOOTH_MERGER, IDD_CDlgBoothMerge},        // merger
    {UICMD_SHOW_BOOTH_RENT_SECOND, IDD_CDlgBoothRent2},   // second rent
    {UICMD_SHOW_BOOTH_RENT, IDD_CDlgBoothRent},           // rent
    {UICMD_SHOW_BOOTH_AMOUNT, IDD_CDlgBoothAmount},       // amount
    {UICMD_SHOW_SECURITY_PROMPT, IDD_CDlgSecurityPrompt}, // the security prompt
    {UICMD_REVIVE_SHOW, IDD_CDlgRevive},                  // revive
    {UICMD_GEM_INLAY_SHOW, IDD_CDlgGemInlay},             // gem inlay
    {UICMD_AUCTION_SELL_SHOW, IDD_CDlgAuctionSell},       // auction sell page
    {UICMD_TIP_SHOW, IDD_CDlgTip},                        // tip
    {UICMD_AUCTION_INCOME_SHOW, IDD_CDlgAuctionIncome},   // auction income
    {UICMD_AUCTION_PENDING_SHOW, IDD_CDlgAuctionPending}, // auction pending items
    {UICMD_ALCHEMY_SHOW, IDD_CDlgQiAlchemy},              // alchemy
    {UICMD_FUSION_SHOW, IDD_CDlgPetFusion},               // fusion
};

constexpr int MSGBOX_PLAYER_ASK = 36;

constexpr int SOUND_NAME_NOTICE = 50007;

// A page or window of the table that re-reads its data, whether shown or
// not.
struct SRefreshRow {
    std::uint32_t nCmd;
    unsigned nDialogId;
};
constexpr SRefreshRow kRefreshRows[] = {
    {UICMD_ALCHEMY_REFRESH, IDD_CDlgQiAlchemy},
    {UICMD_PET_POSITION_REFRESH, IDD_CDlgPetPosition},
    {UICMD_PET_OFFICIAL_REFRESH, IDD_CDlgPetOfficialBoard},
    {UICMD_POINT_RESET_REFRESH_HERO, CDlgPointReset::IDD},
    {UICMD_POINT_RESET_REFRESH_PHANTLING, CDlgPointReset::IDD},
    {UICMD_TRAIN_MEMBERS, CDlgTrainMembers::IDD},
    {UICMD_AUCTION_HISTORY, CDlgAuctionHistory::IDD},
    {UICMD_AUCTION_CURRENT, CDlgAuctionCurrent::IDD},
    {UICMD_AUCTION_DEPOT, IDD_CDlgAuctionDepot},
    {UICMD_AUCTION_UPCOMING, IDD_CDlgAuctionUpcoming},
};

struct SShownRefreshRow {
    std::uint32_t nCmd;
    unsigned nDialogId;
    bool bOnlyShown;
};
// The rows that only refresh a window.
constexpr SShownRefreshRow kShownRefreshRows[] = {
    {UICMD_AUCTION_LIST_REFRESH, IDD_CDlgAuctionList, false},       // auction list page
    {UICMD_AUCTION_INCOME_REFRESH_A, IDD_CDlgAuctionIncome, false}, // auction income
    {UICMD_AUCTION_QUEUE_REFRESH, IDD_CDlgAuctionQueue, false},     // auction queue page
    {UICMD_AUCTION_INCOME_REFRESH_B, IDD_CDlgAuctionIncome, false}, // auction income
    {UICMD_AUCTION_PENDING_REFRESH, IDD_CDlgAuctionPending, true},  // auction pending items
    {UICMD_NOBILITY_RANK_REFRESH, IDD_CDlgTeamHeads, false}, // the team's heads (the team posts it)
    {UICMD_VALUE_PANEL_REFRESH, IDD_CDlgValuePanel, false},  // hero value panel
    {UICMD_PET_SELECT_REFRESH, IDD_CDlgPetSelect, false},    // Phantling select
};

// The fly button of the skill bar.
constexpr int FLY_PROFESSION_GROUP = 1;
constexpr DWORD STATUS_SPECIAL_REGION = 0x400;
constexpr std::uint32_t TEXT_FLY_IN_REGION_TIP = 251397;
constexpr std::uint32_t TEXT_FLY_GRADE_OTHER = 200578;
constexpr std::uint32_t TEXT_FLY_VALUE = 251380;
constexpr std::uint32_t TEXT_FLY_VALUE_B = 251381;
constexpr std::uint32_t TEXT_FLY_VALUE_TOP = 251382;
constexpr std::uint32_t TEXT_FLY_READY = 251383;
constexpr std::uint32_t TEXT_FLY_WAIT = 251384;
constexpr std::uint32_t TEXT_FLY_RIDING = 251385;
constexpr std::uint32_t TEXT_FLY_RIDING_END = 251386;
constexpr std::uint32_t TEXT_FLY_NO_REGION = 251387;
constexpr std::uint32_t TEXT_FLY_NO_WEAPON = 251388;
constexpr std::uint32_t TEXT_FLY_NO_BATTLE = 251389;
constexpr std::uint32_t TEXT_FLY_NO_MOUNT = 251393;

std::string FlyText(std::uint32_t idText) {
    return CHero::DataSetText(idText);
}
template <class... A> std::string FlyFormat(std::uint32_t idText, const A&... args) {
    char szText[512];
    SafeFormat(szText, CHero::DataSetText(idText), args...);
    return szText;
}

// The tip of the button: the grade line by the weapon's grade digit, the
// value line by what the flight gives.
void UpdateFlyButton(CDlgSkillShortcut& bar) {
    if (static_cast<int>(g_objHero.GetProfession() / 10) != FLY_PROFESSION_GROUP) {
        bar.ShowFlyButton(false);
        return;
    }
    CBattle* pBattle = PeekDefaultBattle();
    const bool bBattle = pBattle != nullptr && pBattle->IsActive();
    bar.EnableFlyButton(!bBattle);
    CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
    if (pFly == nullptr)
        return;
    const bool bInRegion = g_objHero.TestStatus(STATUS_SPECIAL_REGION, 0);
    if (pFly->IsFlyProfession()) {
        bar.ShowFlyButton(true);
        if (bInRegion)
            bar.SetFlyTip(FlyText(TEXT_FLY_IN_REGION_TIP).c_str());
    }
    const CItem* pWeapon = g_objHero.GetWeapon();
    const int nGrade = pWeapon ? static_cast<int>(pWeapon->GetType() % 10) : 0;
    const std::string grade = FlyText(
        nGrade >= 1 && nGrade <= 4 ? TEXT_FLY_GRADE_OTHER + static_cast<std::uint32_t>(nGrade)
                                   : TEXT_FLY_GRADE_OTHER);
    if (pFly->IsFlying()) {
        bar.SetFlyPicture("Main-drop_Btn");
        if (pWeapon == nullptr)
            return;
        const int nValue = static_cast<int>(pFly->GetFlyTime());
        if (nValue > 0) {
            const std::string value =
                nGrade == 4 ? FlyText(TEXT_FLY_VALUE_TOP) : FlyFormat(TEXT_FLY_VALUE, nValue);
            bar.SetFlyTip(FlyFormat(TEXT_FLY_RIDING, grade.c_str(), value.c_str()).c_str());
        } else {
            bar.SetFlyTip(FlyText(TEXT_FLY_RIDING_END).c_str());
        }
        return;
    }
    if (pFly->CanFly()) {
        bar.SetFlyPicture("Main-fly_Btn");
        if (pWeapon == nullptr)
            return;
        std::string value;
        switch (nGrade) {
        case 1:
            value = FlyFormat(TEXT_FLY_VALUE, 30);
            break;
        case 2:
            value = FlyFormat(TEXT_FLY_VALUE_B, 1);
            break;
        case 3:
            value = FlyFormat(TEXT_FLY_VALUE_B, 5);
            break;
        case 4:
            value = FlyText(TEXT_FLY_VALUE_TOP);
            break;
        default:
            value = FlyFormat(TEXT_FLY_VALUE, 10);
            break;
        }
        bar.SetFlyTip(FlyFormat(TEXT_FLY_READY, grade.c_str(), value.c_str()).c_str());
        return;
    }
    bar.SetFlyPicture("fly_Grey");
    if (bInRegion)
        bar.SetFlyTip(FlyText(TEXT_FLY_NO_REGION).c_str());
    else if (g_objHero.GetMount() != 0)
        bar.SetFlyTip(FlyText(TEXT_FLY_NO_MOUNT).c_str());
    else if (pWeapon == nullptr)
        bar.SetFlyTip(FlyText(TEXT_FLY_NO_WEAPON).c_str());
    else if (pFly->GetCoolDown() != 0)
        bar.SetFlyTip(FlyFormat(TEXT_FLY_WAIT, static_cast<int>(pFly->GetCoolDown())).c_str());
    else if (bBattle)
        bar.SetFlyTip(FlyText(TEXT_FLY_NO_BATTLE).c_str());
}

constexpr int kMousePlayerPick = 16;

} // namespace

std::uint32_t COrlentDlg::GetStoredNpc() {
    return g_idHeroStoredNpc;
}

void COrlentDlg::ShowGameWindow(unsigned nDialogId, bool bShow) {
    if (!m_bInterfaceCreated)
        return;
    if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nDialogId))
        pDlg->ShowDialog(bShow ? kShowCmd : 0);
}

void COrlentDlg::SetWindowCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    for (const SFeatureRefreshRow& row : kFeatureRefreshRows)
        SetCommand(row.nCmd, [this, row](int) {
            for (unsigned nId : row.nDialogId)
                if (nId != 0)
                    if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nId))
                        pDlg->Refresh();
        });
    for (const SFeatureLineRow& row : kFeatureLineRows)
        SetCommand(row.nCmd, [idText = row.idText, nChannel = row.nChannel](int) {
            g_objChatMsgList.AddMsg(CHero::DataSetText(idText), nChannel, CHAT_COLOUR_RED);
        });
    for (const SPickRow& row : kPickRows)
        SetCommand(row.nCmd, [this, nMode = row.nMode](int) { SetMouseMode(nMode, 1); });
    for (const SAskRow& row : kAskRows)
        SetCommand(row.nCmd, [this, nKind = row.nKind, idText = row.idText](int) {
            AskInBox(nKind, idText);
        });
    for (const SWindowRow& row : kSwitchRows)
        SetCommand(row.nCmd,
                   [this, nId = row.nDialogId](int nShow) { ShowGameWindow(nId, nShow != 0); });
    for (const SWindowRow& row : kShowRows)
        SetCommand(row.nCmd, [this, nId = row.nDialogId](int) { ShowGameWindow(nId, true); });
    for (const SRefreshRow& row : kRefreshRows)
        SetCommand(row.nCmd, [this, nId = row.nDialogId](int) {
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nId))
                pDlg->Refresh();
        });
    for (const SShownRefreshRow& row : kShownRefreshRows)
        SetCommand(row.nCmd, [this, nId = row.nDialogId, bOnlyShown = row.bOnlyShown](int) {
            CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(nId);
            if (pDlg && (!bOnlyShown || pDlg->IsWindowVisible()))
                pDlg->Refresh();
        });
    // The main interface's handler for it does nothing.
    SetCommand(UICMD_INTERFACE_NOTIFY_3, [](int) {});
    SetCommand(UICMD_USE_SKILL_ICON, [this](int idSkill) { UseSkillIcon(idSkill); });
    for (std::uint32_t nCmd :
         {UICMD_CLEAR_CURRENT_WINDOW_SIX_CHOICE, UICMD_CLEAR_CURRENT_WINDOW_GEM_INLAY,
          UICMD_CLEAR_CURRENT_WINDOW_MODEL_TURN})
        SetCommand(nCmd, [this](int) { m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE); });
    SetCommand(UICMD_APPROACH_PLAYER, [](int idPlayer) {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
        if (pPlayer != nullptr && !g_objHero.IsSeekLocked())
            g_objHero.GoToRole(pPlayer);
    });
    SetCommand(UICMD_SHOW_INPUT_LINE, [this](int) { ShowGameWindow(IDD_CDlgInputLine, true); });
    SetCommand(UICMD_SHOW_NAME_FILTER, [this](int) { ShowGameWindow(IDD_CDlgNameFilter, true); });
    SetCommand(UICMD_TOGGLE_PLAYER_PICK, [this](int) {
        if (m_nMouseMode == kMousePlayerPick)
            ResetMouseMode();
        else
            SetMouseMode(kMousePlayerPick, 1, nullptr);
    });
    // Posted by the help panel as it opens: the channel switches give it
    // room (hiding the help window itself would undo its own opening).
    SetCommand(UICMD_HIDE_HELP_TIP, [&ui](int) { ui.HideChatChannelShow(); });
    SetCommand(UICMD_MINIMAP_OPEN, [&ui](int) {
        // A map never opened by its own button has no opacity yet: drawn
        // with none it would not show at all, leaving the roles and the
        // windows behind it where the searched place should be seen.
        if (!ui.m_CDlgMipMap.IsWindowVisible() && ui.m_CDlgMipMap.GetOpacity() == 0)
            ui.m_CDlgMipMap.SetOpacity(WORLD_MAP_ALPHA_OPAQUE);
        if (ui.m_CDlgMipMap.Open())
            ShellTrace("show %u CDlgMipMap", CDlgMipMap::IDD);
    });
    // The interface's notices that it has nothing to do for.
    for (std::uint32_t nCmd : {UICMD_INTERFACE_NOTIFY_1051, UICMD_INTERFACE_NOTIFY_1054})
        SetCommand(nCmd, [](int) {});
    SetCommand(UICMD_INTERFACE_LAYOUT, [&ui](int) { ui.ResetXpSkillBar(); });
    SetCommand(UICMD_MODEL_TURN_OPEN, [this](int) {
        if (!GameWindowShown(IDD_CDlgModelTurn))
            m_dlgGameInterface.OpenModelTurn();
    });
    SetCommand(UICMD_EQUIP_VIEW_CHANGED, [&ui](int idRole) {
        if (idRole != 0)
            ui.m_CDlgEquipView.SetRoleId(static_cast<std::uint32_t>(idRole));
        ui.m_CDlgEquipView.RefreshEquipment();
    });
    // Names the observe and name records brought in.
    SetCommand(UICMD_FAMILY_CHANGED, [&ui](int) {
        if (ui.m_CDlgEquipView.IsWindowVisible())
            ui.m_CDlgEquipView.RefreshNames();
    });
    SetCommand(UICMD_KO_MESSAGE, [](int) {
        char szText[512];
        SafeFormat(szText, CHero::DataSetText(TEXT_KO_MESSAGE),
                   CHero::DataSetText(TEXT_KO_MESSAGE_ARG));
        ShellErrorBox(TEXT_KO_MESSAGE, szText, "");
    });
    SetCommand(UICMD_STATUS_HINT, [this](int) {
        if (g_objHero.GetSex() == HERO_SEX_FLOWER_GIVER &&
            g_objHero.TestStatus(HERO_STATUS_BOUND, 0)) {
            g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_FLOWER_STATUS_HINT),
                                    CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
            return;
        }
        SetMouseMode(MOUSE_MODE_FLOWER, 1);
    });
    SetCommand(UICMD_STORE_NPC, [this](int nStore) {
        if (nStore != 0)
            g_idHeroStoredNpc = m_idCurrentNpc;
    });
    SetCommand(UICMD_PLAYER_ASK, [this](int idPlayer) {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
        if (pPlayer == nullptr)
            return;
        SMsgBoxParam param;
        param.nKind = MSGBOX_PLAYER_ASK;
        param.pszText = pPlayer->GetName();
        param.nParam1 = idPlayer;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_HIDE_WORLD_MAP, [this](int) {
        ShowGameWindow(IDD_CDlgMipMap, false);
        ShowGameWindow(IDD_CDlgFindPos, false);
    });
    SetCommand(UICMD_GRADE_GRID_OPEN_1, [this](int) {
        m_dlgGameInterface.m_CDlgGradeGrid.Open(GRADEGRID_MODE_EXAM, m_idCurrentNpc);
    });
    SetCommand(UICMD_GRADE_GRID_OPEN_0, [this](int) {
        m_dlgGameInterface.m_CDlgGradeGrid.Open(GRADEGRID_MODE_LIST, m_idCurrentNpc);
    });
    SetCommand(UICMD_REVIVE_CLOSE, [this](int) {
        ShowGameWindow(IDD_CDlgRevive, false);
        ShowGameWindow(IDD_CDlgBlessAccount, false);
    });
    // The five-element message's notice: the windows read the values when
    // they next open.
    SetCommand(UICMD_INTERFACE_NOTIFY_1360, [](int) {});
    SetCommand(UICMD_SAFEGUARD_RECALL, [this](int) {
        const CSafeguard* pGuard = g_objHero.GetSafeguard();
        for (int i = 0; i < 2; ++i) {
            const bool bSet = pGuard && pGuard->GetGuard(i) != 0;
            m_dlgMainButtons.ShowButton(i == 0 ? MAINBTN_RECALL_1 : MAINBTN_RECALL_2, bSet);
            m_dlgMainButtons.ShowButton(i == 0 ? MAINBTN_PORTRAIT_1 : MAINBTN_PORTRAIT_2, bSet);
            if (bSet)
                m_dlgMainButtons.SetRecallTip(i);
            else
                m_dlgMainButtons.ClearRecallTip(i);
            m_dlgMainButtons.Refresh();
        }
    });
    SetCommand(UICMD_SAFEGUARD_PROTECT, [this](int) {
        const CSafeguard* pGuard = g_objHero.GetSafeguard();
        if (pGuard && pGuard->GetRegion() != 0) {
            m_dlgMainButtons.ShowButton(MAINBTN_PROTECT_1, true);
            m_dlgMainButtons.ShowButton(MAINBTN_PROTECT_2, true);
        } else {
            for (unsigned id : {MAINBTN_PROGRESS, MAINBTN_RECALL_1, MAINBTN_RECALL_2,
                                MAINBTN_PROTECT_1, MAINBTN_PROTECT_2})
                m_dlgMainButtons.ShowButton(id, false);
            ShowGameWindow(IDD_CDlgPhantlingLineupEx, false);
        }
        PostMainDlgCmd(UICMD_SAFEGUARD_RECALL, 0);
    });
    SetCommand(UICMD_MAIN_BUTTONS_159, [this](int) { m_dlgMainButtons.SendCopiedNews(); });
    SetCommand(UICMD_MAIN_BUTTONS_GM, [this](int) {
        m_dlgMainButtons.ShowButton(MAINBTN_ADVICE, true);
        if (g_objHero.IsGameMaster()) {
            m_dlgMainButtons.ShowButton(MAINBTN_COMMAND, true);
            m_dlgMainButtons.ShowButton(MAINBTN_UPDATE, true);
        }
    });
    SetCommand(UICMD_MINIMAP_FIGHTER,
               [this](int nLook) { m_dlgGameInterface.m_CDlgMiniMap.AddRoleMark(nLook); });
    SetCommand(UICMD_SKILL_BAR_STATE, [this](int) {
        CDlgSkillShortcut& bar = m_dlgGameInterface.m_CDlgSkillShortcut;
        if (bar.IsWindowVisible())
            UpdateFlyButton(bar);
    });
    SetCommand(UICMD_DANGER_ENTER, [this](int) {
        const int at[2] = {m_ptScreenCentre.x, m_ptScreenCentre.y};
        m_effectSet.AddEffect(at, kDangerIn, false);
        m_effectSet.AddEffect(at, kDangerRed, true);
        g_objHero.SetDanger();
    });
    SetCommand(UICMD_DANGER_EFFECT, [this](int) {
        if (g_objHero.IsInDanger()) {
            const int at[2] = {m_ptScreenCentre.x, m_ptScreenCentre.y};
            m_effectSet.AddEffect(at, kDangerOut, false);
        }
        m_effectSet.RemoveEffect(kDangerRed);
        g_objHero.ClearDanger();
    });
    SetCommand(UICMD_MAP_CHANGED_CLOSE, [&ui](int) {
        if (g_objHero.IsTradeOpen()) {
            // A shown trade window calls the trade off as it hides.
            CMyYvDialog* pTrade = ui.GetWindow(IDD_CDlgTrade);
            if (pTrade->IsWindowVisible())
                pTrade->ShowDialog(0);
            else
                g_objHero.CancelTrade();
        }
        CMyYvDialog* pDice = ui.GetWindow(IDD_CDlgPetGrowthDice);
        if (ui.m_CDlgPetFusion.IsWindowVisible() || pDice->IsWindowVisible()) {
            ui.m_CDlgPetFusion.ShowDialog(0);
            pDice->ShowDialog(0);
        }
    });
    SetCommand(UICMD_SOUND_50007, [](int) { MsgBoxHost()->PlayEffectSound(SOUND_NAME_NOTICE); });
    SetCommand(UICMD_USE_ITEM_PICK, [this](int) {
        if (g_objHero.FindItem(g_objHero.GetSpecialUseItem()) != nullptr)
            SetMouseMode(MOUSE_MODE_ITEM_CURSOR, 1);
    });
    SetCommand(UICMD_CENTRE_EFFECT, [this](int) {
        const char* pszEffect = g_objHero.GetFlowerEffect();
        if (pszEffect == nullptr)
            return;
        const std::string name = pszEffect;
        const int at[2] = {m_ptScreenCentre.x, m_ptScreenCentre.y};
        m_effectSet.RemoveEffect(name.c_str());
        m_effectSet.AddEffect(at, name.c_str(), false);
    });
    SetCommand(UICMD_COMPANION_EFFECTS, [](int nPlayer) {
        if (CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(nPlayer), 1))
            pPlayer->PlayCompanionEffects();
    });
}
