/*
 * Runs the main in-game interface: it holds the game's dialogs as members, wires them to one
 * another, registers them and opens or closes them on request. The constructor hands out most of
 * the links between dialogs, and OnInitDialog later registers the windows in a fixed order and
 * adds the links of the Phantling and auction groups. Each frame Process decides whether world
 * windows show, lets several dialogs work and brings the toolbar buttons in line with the windows.
 * Show, IsShown and Toggle take a dialog id and reach the member through GetWindow, so an id it
 * does not know has no effect and counts as hidden. The methods that open NPC services share
 * m_nNpcDlgMode, which tells CloseNpcWindow what to put away and IsNpcWindowShown what to look at.
 */
#include "ui/main/DlgGameInterface.h"

#include "ui/items/BagItemDrop.h"

#include "battle/Battle.h"
#include "feature/Booth.h"
#include "feature/Guide.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/MainWindowOwner.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The two values handed to ShowDialog and ShowWindow here; they equal Win32's SW_SHOW and SW_HIDE.
constexpr int kShow = 5;
constexpr int kHide = 0;
// Id of the system text that OpenShop shows when a trade keeps the shop from opening.
constexpr std::uint32_t TEXT_NOT_WHILE_TRADING = 10446;

// The toolbar's windows: each pair's button follows its window every frame.
// The team button (1011) has no window of its own and stays as it is.
struct SToolbarPair {
    unsigned nDialogId;
    unsigned nButtonId;
};
// Read by SyncToolbarButtons. Buttons 1012, 1014, 1024 and 1026 have press handlers of their own
// in MessageMap; the other six appear again in kToolbarToggles below. That table also holds
// TOOLBAR_REFINE and TOOLBAR_STALL, whose windows are not listed here, so this table does not make
// those two buttons follow them.
constexpr SToolbarPair kToolbarPairs[] = {
    {IDD_CDlgEquipment, 1509},   {IDD_CDlgPhantlingHost, 1012}, {IDD_CDlgPetOfficialBoard, 1013},
    {IDD_CDlgHeroBag, 1007},     {IDD_CDlgSkillTree, 1510},     {IDD_CDlgFamilyCorpsSwitch, 1024},
    {IDD_CDlgTaskPanel, 1507},   {IDD_CDlgFriend, 1026},        {IDD_CDlgSystemSettings, 1008},
    {IDD_CDlgSpeciesHold, 1014},
};
// The buttons whose press only shows or hides their window.
constexpr SToolbarPair kToolbarToggles[] = {
    {IDD_CDlgSkillTree, 1510},
    {IDD_CDlgEquipment, 1509},
    {IDD_CDlgPetOfficialBoard, 1013},
    {IDD_CDlgHeroBag, 1007},
    {IDD_CDlgPetRefine, TOOLBAR_REFINE},
    {IDD_CDlgTaskPanel, 1507},
    {IDD_CDlgSkillShortcut, TOOLBAR_STALL},
    {IDD_CDlgSystemSettings, 1008},
};

// The registration order of the interface's first creation: the seven
// windows registered with flag 1, then those with flag 0.
constexpr unsigned kRegisterShownFirst[] = {
    IDD_CDlgSystemSettings, IDD_CDlgChat,           IDD_CDlgFuncMenu,      IDD_CDlgStatusHead,
    IDD_CDlgStatusIconBar,  IDD_CDlgBattlePowerBar, IDD_CDlgTrainProgress,
};
constexpr unsigned kRegisterHidden[] = {
    IDD_CDlgCardBook,
    IDD_CDlgGradeGrid,
    IDD_CDlgBoothMergeAsk,
    IDD_CDlgBoothInvest,
    IDD_CDlgBoothMerge,
    IDD_CDlgBoothRent2,
    IDD_CDlgBoothIncome,
    IDD_CDlgBoothRent,
    IDD_CDlgBoothAmount,
    IDD_CDlgAmountInput,
    IDD_CDlgXpSkillBar,
    IDD_CDlgChatInput,
    IDD_CDlgChatChannel,
    IDD_CDlgChatDropList,
    IDD_CDlgHelpTip,
    IDD_CDlgEmotion,
    IDD_CDlgMagicBag,
    IDD_CDlgSixChoice,
    IDD_CDlgGemInlay,
    IDD_CDlgRefine,
    IDD_CDlgInputLine,
    IDD_CDlgModelTurn,
    IDD_CDlgItemPlace,
    IDD_CDlgEquipView,
    IDD_CDlgAfkSettleAsk,
    IDD_CDlgAfkSettle,
    IDD_CDlgSkillShortcut,
    IDD_CDlgEmotionPicker,
    IDD_CDlgActionPicker,
    IDD_CDlgPetRefine,
    IDD_CDlgTaskPanel,
    IDD_CDlgTaskReward,
    IDD_CDlgTaskRecommend,
    IDD_CDlgTaskDone,
    IDD_CDlgHeroBag,
    IDD_CDlgQiAlchemy,
    IDD_CDlgCorpsTotemSlot,
    IDD_CDlgCorpsMemberCard,
    IDD_CDlgTotemRegister,
    IDD_CDlgCorpsAppoint,
    IDD_CDlgCorpsContributeRank,
    IDD_CDlgCorpsTotem,
    IDD_CDlgContribution,
    IDD_CDlgMeritRank,
    IDD_CDlgNobleDonate,
    IDD_CDlgNobleMini,
    IDD_CDlgCorpsAffiche,
    IDD_CDlgCorpsBillboard,
    IDD_CDlgFamilyCorpsSwitch,
    IDD_CDlgFamilyPrompt,
    IDD_CDlgFamilyMemberInfo,
    IDD_CDlgFamilyInput,
    IDD_CDlgAnagenesis,
    IDD_CDlgAnagenesisExchange,
    IDD_CDlgAnagenesisResult,
    IDD_CDlgInfoFilter,
    IDD_CDlgNewsList,
    IDD_CDlgFlowerReceive,
    IDD_CDlgCoatExchange,
    IDD_CDlgItemModify,
    IDD_CDlgBoothSettle,
    IDD_CDlgNameInput,
    IDD_CDlgPhantlingLineup,
    IDD_CDlgEquipment,
    IDD_CDlgFlowerRank,
    IDD_CDlgRelationList,
    IDD_CDlgListView,
    IDD_CDlgDetailIntro,
    IDD_CDlgRevive,
    IDD_CDlgBlessAccount,
    IDD_CDlgHpMpState,
    IDD_CDlgBlessSupply,
    IDD_CDlgBrew,
    IDD_CDlgListSelect,
    IDD_CDlgMissingMaterial,
    IDD_CDlgBrewSlots,
    IDD_CDlgFriendLeaveWord,
    IDD_CDlgFriendWordView,
    IDD_CDlgLeaveWord,
    IDD_CDlgReadWord,
    IDD_CDlgBattlePower,
    IDD_CDlgBattlePowerDetail,
    IDD_CDlgBattlePowerOther,
    IDD_CDlgBattlePowerTip,
    IDD_CDlgPhantlingPower,
    IDD_CDlgPhantlingPowerTips,
    IDD_CDlgValuePanel,
    IDD_CDlgFiveElement,
    IDD_CDlgBuffAdvisor,
    IDD_CDlgGmCommand,
    IDD_CDlgBattleResult,
    IDD_CDlgPhantlingOperate,
    IDD_CDlgCageSmall,
    IDD_CDlgCageTips,
    IDD_CDlgCardView,
    IDD_CDlgBoothTextInput,
    IDD_CDlgLongBoothList,
    IDD_CDlgPhantlingRename,
    IDD_CDlgPhantlingElement,
    IDD_CDlgPhantlingInfo,
    IDD_CDlgForgetSkill,
    IDD_CDlgSecuritySwitch,
    IDD_CDlgHeroAttribute,
    IDD_CDlgVipService,
    IDD_CDlgLuckyBox,
    IDD_CDlgTitle,
    IDD_CDlgBooth,
    IDD_CDlgLongBooth,
    IDD_CDlgBoothBuy,
    IDD_CDlgLongBoothBuy,
    IDD_CDlgPublishBoard,
    IDD_CDlgFriend,
    IDD_CDlgFriendInfo,
    IDD_CDlgPetFusion,
    IDD_CDlgPetGrowthDice,
    IDD_CDlgShopSell,
    IDD_CDlgDepot,
    IDD_CDlgDepot2,
    IDD_CDlgTrade,
    IDD_CDlgBattleCmdHero,
    IDD_CDlgBattleCmdPhantling,
    IDD_CDlgBattleCmdEscape,
    IDD_CDlgAutoBattle,
    IDD_CDlgPetSummon,
    IDD_CDlgItemBar,
    IDD_CDlgChatChannelShow,
    IDD_CDlgNameFilter,
    IDD_CDlgChatFilter,
    IDD_CDlgSkillList,
    IDD_CDlgFindPos,
    IDD_CDlgPetAnima,
    IDD_CDlgMipMap,
    IDD_CDlgZoomMap,
    IDD_CDlgAuctionIncome,
    IDD_CDlgAuctionPending,
    IDD_CDlgAuctionSell,
    IDD_CDlgItemTip,
    IDD_CDlgTeamCreate,
    IDD_CDlgTeamLeader,
    IDD_CDlgTeamMember,
    IDD_CDlgTeamHeads,
    IDD_CDlgTeamLeaderMenu,
    IDD_CDlgTeamMemberMenu,
    IDD_CDlgItemGive,
    IDD_CDlgPetChoose,
    IDD_CDlgSkillTree,
    IDD_CDlgInfoLines,
    IDD_CDlgPetSelect,
    IDD_CDlgPkChoice,
    IDD_CDlgPhantlingLineupEx,
    IDD_CDlgWeaponMastery,
    IDD_CDlgEquipUpgrade,
    IDD_CDlgEquipImprove,
    IDD_CDlgImproveShop,
    IDD_CDlgUpgradeShop,
    IDD_CDlgPetInitScore,
    IDD_CDlgPetTransformAsk,
    IDD_CDlgWeaponCompose,
    IDD_CDlgTip,
    IDD_CDlgPetOfficialBoard,
    IDD_CDlgPetOfficialList,
    IDD_CDlgPetPosition,
    IDD_CDlgPositionCondition,
    IDD_CDlgPetAppoint,
    IDD_CDlgPetAppointAsk,
    IDD_CDlgChatButtons,
    IDD_CDlgBattleTarget,
    IDD_CDlgBlank,
    IDD_CDlgDeployedPets,
    IDD_CDlgEmoneyShop,
    IDD_CDlgEmoneyShopPage,
    IDD_CDlgExpReturn,
    IDD_CDlgExchangeAsk,
    IDD_CDlgCageLarge,
    IDD_CDlgPetAutoAppoint,
    IDD_CDlgGatherBag,
    IDD_CDlgGoodsOffer,
    IDD_CDlgRankQuery,
    IDD_CDlgPhantlingBag,
    IDD_CDlgExpBall,
    IDD_CDlgTextPrompt,
    IDD_CDlgInfoTable,
    IDD_CDlgGreetReply,
    IDD_CDlgCoachHint,
    IDD_CDlgPhantlingRank,
    IDD_CDlgContactRequest,
    IDD_CDlgPrivateChatNotice,
    IDD_CDlgHerbFurnaceEx,
    IDD_CDlgPlainPanel,
    IDD_CDlgRequestAsk,
    IDD_CDlgHerbFurnace,
    IDD_CDlgAuctionCountdown,
    IDD_CDlgTimedConfirm,
    IDD_CDlgTrainMembers,
    IDD_CDlgSpeciesHold,
    IDD_CDlgSpeciesList,
    IDD_CDlgTrainSettle,
    IDD_CDlgTrainSelect,
    IDD_CDlgTrainTeleport,
    IDD_CDlgPointReset,
    IDD_CDlgResetConfirm,
    IDD_CDlgMarryConfirm,
};

// Windows with child windows attached by the GUI library, their flags, and
// the children in order.
struct SChildGroup {
    // Registered before its children, so that it exists when they are attached and lies behind
    // them in the drawing order.
    unsigned nParent;
    // Recorded for the parent alone; the children are registered with flag 0.
    int nFlag;
    // The places a group does not fill are zero through aggregate initialisation, and OnInitDialog
    // skips zeros. The longest group uses seven of the fifteen, so a new child only has to be
    // added to its row.
    unsigned children[15];
};
constexpr SChildGroup kChildGroups[] = {
    {IDD_CDlgCorps,
     0,
     {IDD_CDlgTotemList, IDD_CDlgTotemInfo, IDD_CDlgCorpsMember, IDD_CDlgCorpsDiplomacy,
      IDD_CDlgCorpsBase, IDD_CDlgCorpsContributeList}},
    {IDD_CDlgFamily,
     0,
     {IDD_CDlgFamilyRelation, IDD_CDlgFamilyInfo, IDD_CDlgFamilyAffiche, IDD_CDlgFamilyMember}},
    {IDD_CDlgPhantlingHost,
     1,
     {IDD_CDlgPhantlingMain, IDD_CDlgPetAttribute, IDD_CDlgPhantlingHouse, IDD_CDlgPhantlingPoints,
      IDD_CDlgPhantlingInitAttr, IDD_CDlgPhantlingTalent, IDD_CDlgPhantlingSkill}},
    {IDD_CDlgAuctionFrame,
     0,
     {IDD_CDlgAuctionCurrent, IDD_CDlgAuctionHistory, IDD_CDlgAuctionUpcoming,
      IDD_CDlgAuctionDepot}},
    {CDlgAuction::IDD, 0, {CDlgAuctionBid::IDD, CDlgAuctionQueue::IDD, CDlgAuctionList::IDD}},
};

// The windows that stand over a battle field: its bars and windows, what a
// battle command opens, the head panel, chat and the boxes that may ask at
// any time. Every other window belongs to the world and is put away while
// the battle field shows (it comes back as it was when the battle ends).
constexpr unsigned kBattleTimeWindows[] = {
    IDD_CDlgChatInput,       IDD_CDlgChatDropList,
    IDD_CDlgChatChannel,     IDD_CDlgXpSkillBar,
    IDD_CDlgHotKey,          IDD_CDlgNameFilter,
    IDD_CDlgHelpTip,         IDD_CDlgEmotionPicker,
    IDD_CDlgMagicBag,        IDD_CDlgBattleCmdHero,
    IDD_CDlgStatusIconBar,   IDD_CDlgBattleCmdPhantling,
    IDD_CDlgAutoBattle,      IDD_CDlgPetSummon,
    IDD_CDlgItemBar,         IDD_CDlgChat,
    IDD_CDlgChatFilter,      IDD_CDlgChatChannelShow,
    IDD_CDlgActionPicker,    IDD_CDlgSkillList,
    IDD_CDlgSystemSettings,  IDD_CDlgSkillShortcut,
    IDD_CDlgBattleCmdEscape, IDD_CDlgSecurityPrompt,
    IDD_CDlgSecurityInput,   IDD_CDlgSecuritySwitch,
    IDD_CDlgCardBook,        IDD_CDlgItemTip,
    IDD_CDlgRevive,          IDD_CDlgBlessAccount,
    IDD_CDlgTeamCreate,      IDD_CDlgTeamLeader,
    IDD_CDlgTeamMember,      IDD_CDlgTeamHeads,
    IDD_CDlgTeamLeaderMenu,  IDD_CDlgTeamMemberMenu,
    IDD_CDlgHpMpState,       IDD_CDlgCardView,
    IDD_CDlgPhantlingLineup, IDD_CDlgFuncMenu,
    IDD_CDlgPetSelect,       IDD_CDlgPkChoice,
    IDD_CDlgFiveElement,     IDD_CDlgPhantlingLineupEx,
    IDD_CDlgCageSmall,       IDD_CDlgCageLarge,
    IDD_CDlgCageTips,        IDD_CDlgBattleResult,
    IDD_CFloatWnd,           IDD_CDlgPetInitScore,
    IDD_CDlgPetTransformAsk, IDD_CDlgTip,
    IDD_CDlgBattlePowerBar,  IDD_CDlgStatusHead,
    IDD_CDlgChatButtons,     IDD_CDlgBattleTarget,
    IDD_CDlgBlank,           IDD_CDlgDeployedPets,
    IDD_CDlgTimedConfirm,
};

// Register negates this answer to mark a window as one of the world's. A window left out of the
// list therefore disappears during battles by default, and one that must stay usable there has to
// be added. The linear search is cheap enough because it runs once for each registration, not for
// each frame.
bool StandsInBattle(unsigned nDialogId) {
    return std::find(std::begin(kBattleTimeWindows), std::end(kBattleTimeWindows), nDialogId) !=
           std::end(kBattleTimeWindows);
}

// The window a window belongs to in the interface's table; the interface
// itself for a window the table does not name (no row's owner is 0).
unsigned OwnerOf(unsigned nDialogId) {
    // Turning 0 into the interface's own id lets Register make a single comparison with
    // GetDialogID() to see that the table gives the window no other owner.
    const unsigned nOwner = MainWindowOwner(nDialogId);
    return nOwner != 0 ? nOwner : DLG_GAME_INTERFACE;
}

// The mode's window, for the modes whose window closes with the mode.
unsigned ModeWindow(int nMode) {
    switch (nMode) {
    case NPCDLG_SHOP:
        return IDD_CDlgShopSell;
    // Trade and depot are listed so that IsNpcWindowShown can ask for their windows.
    // CloseNpcWindow does not look them up here: it sends both modes to its default branch, which
    // leaves the windows open.
    case NPCDLG_TRADE:
        return IDD_CDlgTrade;
    case NPCDLG_DEPOT:
        return IDD_CDlgDepot;
    case NPCDLG_GEM_INLAY:
        return IDD_CDlgGemInlay;
    case NPCDLG_BOOTH:
        return IDD_CDlgBooth;
    case NPCDLG_BOOTH_BUY:
        return IDD_CDlgBoothBuy;
    case NPCDLG_MODEL_TURN:
        return IDD_CDlgModelTurn;
    case NPCDLG_REFINE:
        return IDD_CDlgRefine;
    case NPCDLG_ITEM_GIVE:
        return IDD_CDlgItemGive;
    case NPCDLG_PET_CHOOSE:
        return IDD_CDlgPetChoose;
    case NPCDLG_EMONEY_SHOP:
        return IDD_CDlgEmoneyShop;
    default:
        // Zero stands for no window, and IsNpcWindowShown tests for it before it asks whether
        // anything is shown.
        return 0;
    }
}

// Lets GetWindow treat a single dialog member and an array of dialogs alike: a type derived from
// CMyYvDialog yields its own address, anything else its element 0. The choice has to be made with
// if constexpr, since the branch not taken would fail to compile for the other kind of member.
// Later elements of an array cannot be reached by id.
template <class T> CMyYvDialog* First(T& member) {
    if constexpr (std::is_base_of_v<CMyYvDialog, T>)
        return &member;
    else
        return &member[0];
}

} // namespace

// Links the member dialogs before any of them gets its Create call, which comes later from
// OnInitDialog. The pointers handed out point at members of this object, so the dialogs must not
// use them once the interface is being destroyed. Links inside the Phantling host and auction
// groups are made in OnInitDialog instead.
CDlgGameInterface::CDlgGameInterface() : CMyYvDialog(DLG_GAME_INTERFACE) {
    // Items placed for the exchange are marked on the hero bag.
    m_CDlgExchangeAsk.SetBagGrid(&m_CDlgHeroBag.ItemGrid());
    m_CDlgExchangeAsk.SetBagWindow(&m_CDlgHeroBag);
    // Publishes the bag's item grid beyond this object, which is why the destructor has to
    // withdraw it.
    SetHeroBagGrid(&m_CDlgHeroBag.ItemGrid());
    // The equipment services keep their material shops beside them.
    m_CDlgEquipUpgrade.SetShop(&m_CDlgUpgradeShop);
    m_CDlgEquipImprove.SetShop(&m_CDlgImproveShop);
    // The bag's buttons open the reserve refill and the gathering backpack;
    // emoney goods dropped on it ask their amount.
    m_CDlgHeroBag.SetRefillWindow(&m_CDlgBlessSupply);
    m_CDlgHeroBag.SetGatherWindow(&m_CDlgGatherBag);
    m_CDlgHeroBag.SetAmountInput(&m_CDlgAmountInput);
    m_CDlgHeroBag.SetEquipmentWindow(&m_CDlgEquipment);
    m_CDlgEmoneyShop.SetSidePanel(&m_CDlgEmoneyShopPage);
    m_CDlgAnagenesis.SetWindows(&m_CDlgAnagenesisExchange, &m_CDlgAnagenesisResult);
    // The fusion shows the host beside it and hands over to the growth dice,
    // which open the fusion again near its NPC.
    m_CDlgPetFusion.SetWindows(&m_CDlgPhantlingHost, &m_CDlgPhantlingMain, &m_CDlgPetGrowthDice);
    m_CDlgPetGrowthDice.SetFusionWindow(&m_CDlgPetFusion);
    m_CDlgPhantlingMain.SetEffectButton(&PhantlingEffectButton());
    // The skill tree asks through its learning dialog, which confirms back.
    m_CDlgSkillTree.SetInfoLines(&m_CDlgInfoLines);
    m_CDlgInfoLines.SetSkillTree(&m_CDlgSkillTree);
    // The training progress changes a training through the species hold or
    // the selection; the settlement leads on to the ground's teleport.
    m_CDlgTrainProgress.SetWindows(&m_CDlgSpeciesHold, &m_CDlgTrainSelect);
    // GetWindow already works here: it only takes the address of a member, and the members are
    // built before this body runs.
    m_CDlgTrainSettle.SetTeleportWindow(GetWindow(IDD_CDlgTrainTeleport));
    m_CDlgGatherBag.SetWindows(&m_CDlgHeroBag, &m_CDlgHerbFurnaceEx, &m_CDlgInfoTable);
    // Switching the hero to manual points asks first.
    m_CDlgEquipment.SetResetConfirm(&m_CDlgResetConfirm);
    m_CDlgEquipment.SetPowerTipWindow(&m_CDlgBattlePowerTip);
    m_CDlgBattlePowerTip.SetCoveringWindows(&m_CDlgBattlePowerOther, &m_CDlgBattlePowerDetail);
    m_CDlgBattlePower.SetWindows(&m_CDlgBattlePowerDetail, &m_CDlgBattlePowerOther,
                                 &m_CDlgBattlePowerTip);
    m_CDlgBattlePowerDetail.SetWindows(&m_CDlgBattlePowerOther, &m_CDlgBattlePowerTip);
    m_CDlgBattlePowerOther.SetWindows(&m_CDlgBattlePowerDetail, &m_CDlgBattlePowerTip);
    m_CDlgBattlePowerBar.SetPowerWindow(&m_CDlgBattlePower);
    m_CDlgEquipment.SetPowerWindow(&m_CDlgBattlePower);
    // The lambda captures nothing and gets the interface back through the untyped pointer passed
    // beside it. The two belong together: the cast inside is right only while the second argument
    // is a CDlgGameInterface pointer.
    m_CDlgEquipment.SetWindowLookup(
        [](void* pOwner, unsigned nId) {
            return static_cast<CDlgGameInterface*>(pOwner)->GetWindow(nId);
        },
        this);
    m_CDlgFuncMenu.SetInterface(this);
    m_CDlgMiniMap.SetInterface(this);
    m_CDlgHpMpState.SetSupplyWindow(&m_CDlgBlessSupply);
    m_CDlgHpMpState.SetHeroBag(&m_CDlgHeroBag);
    m_CDlgHeroBag.SetReserveState(&m_CDlgHpMpState);
    m_CDlgBlessSupply.SetStateWindow(&m_CDlgHpMpState);
    m_CDlgCardBook.SetViewer(&m_CDlgCardView);
    m_CDlgCardView.SetBook(&m_CDlgCardBook);
    m_CDlgRevive.SetAccountWindow(&m_CDlgBlessAccount);
    m_CDlgPetOfficialBoard.SetWindows(&m_CDlgPetPosition, &m_CDlgPetOfficialList,
                                      &m_CDlgPositionCondition, &m_CDlgPetAppointAsk,
                                      &m_CDlgExpReturn);
    // Both lists derive from CPetCandidateList and take the same three windows, so one loop serves
    // them. The casts are needed because a braced list of two different pointer types has no
    // single element type to deduce.
    for (CPetCandidateList* pList : {static_cast<CPetCandidateList*>(&m_CDlgPetPosition),
                                     static_cast<CPetCandidateList*>(&m_CDlgPetOfficialList)})
        pList->SetWindows(&m_CDlgPetOfficialBoard, &m_CDlgPositionCondition, &m_CDlgPetAppointAsk);
    m_CDlgStatusHead.SetWindows(&m_CDlgStatusIconBar, &m_CDlgPhantlingHost, &m_CDlgEquipment);
    // The legion window switches between its pages; the pages reach back.
    SCorpsPages corps;
    // A page added to SCorpsPages has to be filled in here, before SetPages is called. The
    // billboard and the totem register are pages as well, but they are registered as windows of
    // their own; the other six are children of the legion window in kChildGroups.
    corps.pBase = &m_CDlgCorpsBase;
    corps.pMember = &m_CDlgCorpsMember;
    corps.pDiplomacy = &m_CDlgCorpsDiplomacy;
    corps.pBillboard = &m_CDlgCorpsBillboard;
    corps.pTotemList = &m_CDlgTotemList;
    corps.pTotemRegister = &m_CDlgTotemRegister;
    corps.pTotemInfo = &m_CDlgTotemInfo;
    corps.pContributeList = &m_CDlgCorpsContributeList;
    m_CDlgCorps.SetPages(corps);
    m_CDlgCorpsBase.SetWindows(&m_CDlgCorps, &m_CDlgCorpsAffiche, &m_CDlgCorpsContributeRank);
    m_CDlgCorpsMember.SetWindows(&m_CDlgCorps, &m_CDlgCorpsAppoint, &m_CDlgCorpsMemberCard);
    m_CDlgCorpsAppoint.SetMemberPage(&m_CDlgCorpsMember);
    m_CDlgCorpsMemberCard.SetTotemSlot(&m_CDlgCorpsTotemSlot);
    m_CDlgCorpsDiplomacy.SetLegionWindow(&m_CDlgCorps);
    m_CDlgCorpsDiplomacy.SetNameInput(&m_CDlgNameInput);
    m_CDlgNameInput.SetLegionWindow(&m_CDlgCorps);
    m_CDlgFamilyCorpsSwitch.SetWindows(&m_CDlgFamily, &m_CDlgCorps);
    SFamilyPages family;
    // Info, affiche, relation and member are the family window's children in kChildGroups. The
    // prompt is handed over with them although it is registered separately.
    family.pInfo = &m_CDlgFamilyInfo;
    family.pAffiche = &m_CDlgFamilyAffiche;
    family.pRelation = &m_CDlgFamilyRelation;
    family.pMember = &m_CDlgFamilyMember;
    family.pPrompt = &m_CDlgFamilyPrompt;
    m_CDlgFamily.SetPages(family);
    m_CDlgFamilyAffiche.SetInput(&m_CDlgFamilyInput);
    m_CDlgFamilyRelation.SetWindows(&m_CDlgFamily, &m_CDlgNameInput);
    m_CDlgFamilyMember.SetDetailWindow(&m_CDlgFamilyMemberInfo);
    m_CDlgFamilyMember.SetFriendWindow(&m_CDlgFriend);
    // The legion and family member pages are given the same friend window, so whatever one of them
    // does to it is seen by the other.
    m_CDlgCorpsMember.SetFriendWindow(&m_CDlgFriend);
    m_CDlgHeroAttribute.SetLegionWindow(&m_CDlgCorps);
    m_CDlgHeroAttribute.SetNobilityWindows(&m_CDlgNobleDonate, &m_CDlgMeritRank);
    m_CDlgHeroAttribute.SetFamilyWindow(&m_CDlgFamily);
    m_CDlgHeroAttribute.SetEquipmentWindow(&m_CDlgEquipment);
    m_CDlgHeroAttribute.SetTitleWindow(&m_CDlgTitle);
    m_CDlgHeroAttribute.SetValuePanel(&m_CDlgValuePanel);
    m_CDlgHeroAttribute.SetBagGrid(&m_CDlgHeroBag.ItemGrid());
    // The experience balls: the carried Phantlings come from the host's
    // line-up, and the item a ball uses is marked in the bag.
    m_CDlgExpReturn.SetHost(&m_CDlgPhantlingHost);
    m_CDlgExpBall.SetBagGrid(&m_CDlgHeroBag.ItemGrid());
    m_CDlgLongBooth.SetSettleWindow(&m_CDlgBoothSettle);
    // The totem and contribution windows lead to one another.
    m_CDlgTotemList.SetCorps(&m_CDlgCorps, &m_CDlgTotemInfo);
    m_CDlgTotemInfo.SetCorps(&m_CDlgCorps);
    m_CDlgTotemRegister.SetDetailWindow(&m_CDlgCorpsTotem);
    m_CDlgCorpsTotem.SetWindows(&m_CDlgCorps, &m_CDlgTotemRegister, &m_CDlgCorpsContributeRank);
    m_CDlgCorpsContributeList.SetWindows(&m_CDlgCorps, &m_CDlgCorpsContributeRank);
    CDlgCorpsContributeRank::SWindows contribution;
    contribution.pCorps = &m_CDlgCorps;
    contribution.pInfo = &m_CDlgContribution;
    contribution.pRoses = &m_CDlgCorpsContributeList;
    contribution.pRegister = &m_CDlgTotemRegister;
    contribution.pDetail = &m_CDlgCorpsTotem;
    m_CDlgCorpsContributeRank.SetWindows(contribution);
    m_CDlgBooth.SetSettleWindow(&m_CDlgBoothSettle);
    // The weapon composition marks its items on the bag and carries the
    // goods offer beside it, whose goods the amount input buys.
    m_CDlgWeaponCompose.SetWindows(&m_CDlgHeroBag.ItemGrid(), &m_CDlgGoodsOffer);
    m_CDlgGoodsOffer.SetAmountInput(&m_CDlgAmountInput);
    m_CDlgVipService.SetInterface(this);
    // The furnaces mark herbs on the bag and the gathering backpacks.
    m_CDlgHerbFurnace.SetWindows(&m_CDlgHeroBag, &m_CDlgHeroBag.ItemGrid(), &m_CDlgGatherBag,
                                 &m_CDlgPlainPanel);
    m_CDlgHerbFurnaceEx.SetWindows(&m_CDlgHeroBag, &m_CDlgHeroBag.ItemGrid(), &m_CDlgGatherBag,
                                   &m_CDlgPlainPanel);
    m_CDlgHerbFurnaceEx.SetUpgradeBox(&m_CDlgRequestAsk);
    // Brewing: the recipe list and the missing materials ask the brewing
    // window what is at hand; its help buttons open the bag and the store.
    m_CDlgBrew.SetWindows(&m_CDlgListSelect, &m_CDlgBrewSlots, &m_CDlgHeroBag,
                          &m_CDlgHeroBag.ItemGrid());
    m_CDlgListSelect.SetWindows(&m_CDlgBrew, &m_CDlgMissingMaterial);
    m_CDlgMissingMaterial.SetBrewWindow(&m_CDlgBrew);
}

CDlgGameInterface::~CDlgGameInterface() {
    // The grid is a member and dies with this object, so a pointer left behind would dangle. The
    // comparison matters when another interface has already published its own grid: clearing
    // without it would take that newer grid away.
    if (HeroBagGrid() == &m_CDlgHeroBag.ItemGrid())
        SetHeroBagGrid(nullptr);
}

LRESULT CDlgGameInterface::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The settings are saved before the base class handles the message, while the window has not
    // yet been torn down by it. Without a main dialog nothing is saved, and the message still goes
    // on to the base class.
    if (msg == WM_DESTROY)
        if (IUiMainDlg* main = UiMainDlg())
            main->SaveCharacterSettings();
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

int CDlgGameInterface::Show() {
    // This overload concerns the interface itself, unlike Show(nDialogId, bShow). The skill bar is
    // switched over before the base call, and only if the hero's booth is open and the bar asks
    // for booth mode.
    if (g_objHero.GetBooth().IsOpen() && m_CDlgXpSkillBar.WantsBoothMode())
        m_CDlgXpSkillBar.ShowInBooth();
    return CMyYvDialog::Show();
}

void CDlgGameInterface::Process() {
    // The world's windows make way for the battle field while it shows.
    CBattle* pBattle = QueryDefaultBattle();
    // World windows are hidden in one case only: a battle exists, is active and the hero is no
    // longer entering it. With an active battle and IsEnteringBattle() still true the result is
    // true, so they stay up until the entry is over. The null test must come first, since
    // QueryDefaultBattle may return no battle.
    uibase::GuiMgr()->SetWorldShown(pBattle == nullptr || !pBattle->IsActive() ||
                                    g_objHero.IsEnteringBattle());
    // Visibility is not tested before these calls, so the dialogs must cope with being processed
    // while hidden.
    m_CDlgHpMpState.Process();
    m_CDlgStatusIconBar.UpdateIcons();
    m_CDlgHeroAttribute.Process();
    m_CDlgPetAppoint.Process();
    m_CDlgPetAutoAppoint.Process();
    m_CDlgTrade.Process();
    // The host's scripted line-up moves leave from here, the window shown
    // or not.
    m_CDlgPhantlingMain.Process();
    // Runs after the dialogs' own processing, so a window that opened or closed itself in this
    // frame is already reflected by its button.
    SyncToolbarButtons();
    IUiMainDlg* main = UiMainDlg();
    // The hint card needs a guide level above 0, a main dialog, a guide and a card manager, and
    // more than GUIDE_HINT_DELAY_MS milliseconds since the game was entered. Nothing here
    // remembers that the hint was given: once the delay is over ShowHintCard is called on every
    // frame, and repeats are its own concern.
    if (g_nGuideLevel > 0 && main != nullptr &&
        timeGetTime() - main->GetEnterGameTime() > GUIDE_HINT_DELAY_MS)
        if (CGuide* pGuide = g_objHero.GetGuide(); pGuide && g_objHero.GetCardManager())
            pGuide->ShowHintCard(*g_objHero.GetCardManager());
}

// For an id without a window IsShown answers false and Show then does nothing, so the press is
// ignored.
void CDlgGameInterface::Toggle(unsigned nDialogId) {
    Show(nDialogId, !IsShown(nDialogId));
}

void CDlgGameInterface::MessageMap() {
    // The dialog id is copied into each handler, because the handler is called long after this
    // loop has ended.
    for (const SToolbarPair& pair : kToolbarToggles)
        PushMsgMap(WM_COMMAND, pair.nButtonId, [this, id = pair.nDialogId] { Toggle(id); });
    // These buttons do more than flip a window's visibility, or do it by a method of the window,
    // and so cannot go through Toggle.
    const std::pair<unsigned, void (CDlgGameInterface::*)()> handlers[] = {
        {1012, &CDlgGameInterface::OnToolbarPhantling},
        {1014, &CDlgGameInterface::OnToolbarSpecies},
        {TOOLBAR_TRADE, &CDlgGameInterface::OnToolbarTrade},
        {TOOLBAR_TEAM, &CDlgGameInterface::OnToolbarTeam},
        {1024, &CDlgGameInterface::OnToolbarGuild},
        {1026, &CDlgGameInterface::OnToolbarFriends},
    };
    // The table is a local array, so each handler takes its own copy of the member pointer.
    // Writing fn = fn is needed because before C++20 a lambda cannot capture a structured binding
    // by its plain name.
    for (const auto& [id, fn] : handlers)
        PushMsgMap(WM_COMMAND, id, [this, fn = fn] { (this->*fn)(); });
    // OnInitDialog hides this button; the empty handler makes its command do nothing.
    PushMsgMap(WM_COMMAND, TOOLBAR_ATTACK, [] {});
}

void CDlgGameInterface::OnToolbarPhantling() {
    // A fresh opening shows the hero's own line-up, not one being edited or
    // observed.
    m_CDlgPhantlingHost.SetObserveFlags(false, false, false);
    if (m_CDlgPhantlingHost.IsWindowVisible()) {
        // The line-up question goes away together with the host, since it would otherwise stay on
        // screen after the window it belongs to has closed.
        m_CDlgPhantlingHost.ShowDialog(kHide);
        CloseMainMsgBox(MSGBOX_LINEUP_QUESTION);
    } else {
        m_CDlgPhantlingHost.ShowDialog(kShow);
    }
}

void CDlgGameInterface::OnToolbarItems() {
    Toggle(IDD_CDlgHeroBag);
}

void CDlgGameInterface::OnToolbarSpecies() {
    m_CDlgSpeciesHold.ToggleFromToolbar();
}

void CDlgGameInterface::OnToolbarTrade() {
    // With this status set the press changes neither button and posts no command.
    if (g_objHero.TestStatus(HERO_STATUS_NO_TRADE, 0))
        return;
    // The PK pick and the trade pick exclude each other.
    if (auto* pPk = dynamic_cast<CYvButton*>(m_CDlgFuncMenu.GetCtrl(FUNCMENU_PK));
        pPk && pPk->IsChecked())
        pPk->SetChecked(false);
    // The mark is provisional. SyncToolbarButtons clears it on the next frame on which the mouse
    // mode is not TOOLBAR_MOUSE_TRADE, so it lasts only if the command below leads to that mode.
    if (CMyYvButton* pTrade = GetToolbarButton(TOOLBAR_TRADE))
        pTrade->SetChecked(true);
    // The press only starts picking a target; the trade window is not opened here.
    PostMainDlgCmd(UICMD_PICK_TARGET_ITEM, 0);
}

void CDlgGameInterface::OnToolbarTeam() {
    // The button stands for the team panel that fits the hero's team: a
    // shown one closes; else the no-team, leader or member panel opens, so
    // that a leader never gets the panel that creates a team.
    for (CMyYvDialog* pPanel : {static_cast<CMyYvDialog*>(&m_CDlgTeamCreate),
                                static_cast<CMyYvDialog*>(&m_CDlgTeamLeader),
                                static_cast<CMyYvDialog*>(&m_CDlgTeamMember)})
        if (pPanel->IsWindowVisible()) {
            // The first visible panel found is closed and the press is used up, so one press never
            // closes one panel and opens another.
            pPanel->ShowDialog(kHide);
            return;
        }
    // Tested only after the closing loop: a hero with this status can still close a team panel but
    // cannot open one.
    if (g_objHero.TestStatus(HERO_STATUS_NO_TRADE, 0))
        return;
    // No members gives the create panel whatever the leader flag says; with 3 members a leader
    // gets the leader panel and anyone else the member panel. The casts give the three branches
    // one common type, which the conditional operator requires.
    CMyYvDialog& panel = g_objHero.GetTeamMemberAmount() == 0
                             ? static_cast<CMyYvDialog&>(m_CDlgTeamCreate)
                         : g_objHero.IsTeamLeader() ? static_cast<CMyYvDialog&>(m_CDlgTeamLeader)
                                                    : static_cast<CMyYvDialog&>(m_CDlgTeamMember);
    panel.ShowDialog(kShow);
}

void CDlgGameInterface::OnToolbarTask() {
    Toggle(IDD_CDlgTaskPanel);
}

void CDlgGameInterface::OnToolbarGuild() {
    CMyYvDialog* pSwitch = GetWindow(IDD_CDlgFamilyCorpsSwitch);
    if (pSwitch == nullptr)
        return;
    // Closing ends here, so the legion name is asked for only when the window opens.
    if (pSwitch->IsWindowVisible()) {
        pSwitch->ShowDialog(kHide);
        return;
    }
    pSwitch->ShowDialog(kShow);
    // Only to have a missing legion name asked from the server: the switch
    // reads the name from the cache once it came.
    char szName[256] = {};
    // The result in szName is not used; the call is made for its request alone. The syndicate id
    // is narrowed to 16 bits, the width passed here for the role id.
    g_objHero.GetRoleName(static_cast<std::uint16_t>(g_objHero.GetSyndicateId()), szName,
                          sizeof szName);
}

void CDlgGameInterface::OnToolbarFriends() {
    // Opening goes through the window's own Open() instead of ShowDialog, which is why this button
    // has a handler and no row in kToolbarToggles.
    if (m_CDlgFriend.IsWindowVisible())
        m_CDlgFriend.ShowDialog(kHide);
    else
        m_CDlgFriend.Open();
}

void CDlgGameInterface::OnToolbarSettings() {
    Toggle(IDD_CDlgSystemSettings);
}

// Windows lead and buttons follow, never the reverse. Whatever closes a window, be it a press, its
// own close button or other code, the button is right again on the next frame and the closing code
// need not touch it.
void CDlgGameInterface::SyncToolbarButtons() {
    for (const SToolbarPair& pair : kToolbarPairs) {
        CMyYvButton* pButton = GetToolbarButton(pair.nButtonId);
        const CMyYvDialog* pDlg = GetWindow(pair.nDialogId);
        // A row is skipped while its button or its window cannot be found.
        if (pButton == nullptr || pDlg == nullptr)
            continue;
        // Comparing first keeps SetChecked from being called on every frame for a button that is
        // already right.
        if (pDlg->IsWindowVisible() != pButton->IsChecked())
            pButton->SetChecked(pDlg->IsWindowVisible());
    }
    IUiMainDlg* main = UiMainDlg();
    const int nMode = main != nullptr ? main->GetMouseMode() : 1;
    // The trade and PK buttons follow the mouse mode, as picking a target has no window to look
    // at. Once the mode changes for any reason the mark goes, so a finished or abandoned pick
    // needs no clean-up of its own.
    if (CMyYvButton* pTrade = GetToolbarButton(TOOLBAR_TRADE)) {
        if (nMode == TOOLBAR_MOUSE_TRADE)
            pTrade->SetChecked(true);
        else if (pTrade->IsChecked())
            pTrade->SetChecked(false);
    }
    if (auto* pPk = dynamic_cast<CYvButton*>(m_CDlgFuncMenu.GetCtrl(FUNCMENU_PK))) {
        if (nMode == TOOLBAR_MOUSE_PK)
            pPk->SetChecked(true);
        else if (pPk->IsChecked())
            pPk->SetChecked(false);
    }
}

// Maps a position in kToolbarButtons to the member behind it. nIndex must be below the table's
// size, and m_btnToolbar needs one element for each id other than TOOLBAR_STALL and
// TOOLBAR_REFINE.
CMyYvButton& CDlgGameInterface::ToolbarButton(std::size_t nIndex) {
    const unsigned id = kToolbarButtons[nIndex];
    if (id == TOOLBAR_STALL)
        return m_btnStall;
    if (id == TOOLBAR_REFINE)
        return m_btnRefine;
    // The effect buttons in the toolbar's order, the two plain ones left out.
    std::size_t nEffect = 0;
    // Counts the effect buttons before nIndex. If one plain button stands before position 4, the
    // four earlier entries count as three and the result is m_btnToolbar[3].
    for (std::size_t i = 0; i < nIndex; ++i)
        if (kToolbarButtons[i] != TOOLBAR_STALL && kToolbarButtons[i] != TOOLBAR_REFINE)
            ++nEffect;
    return m_btnToolbar[nEffect];
}

void CDlgGameInterface::DoDataExchange() {
    // Binding here and AddCtrl in OnInitDialog both go through ToolbarButton, so an id is bound to
    // the very object that is added as its control.
    for (std::size_t i = 0; i < std::size(kToolbarButtons); ++i)
        DDX_Control(kToolbarButtons[i], ToolbarButton(i));
}

CMyYvEffectButton& CDlgGameInterface::PhantlingEffectButton() {
    // TOOLBAR_PHANTLING must stay in kToolbarButtons: without it the index would be one past the
    // last entry. The cast below relies on the button being an effect button, that is, on its id
    // being neither TOOLBAR_STALL nor TOOLBAR_REFINE.
    const auto* it =
        std::find(std::begin(kToolbarButtons), std::end(kToolbarButtons), TOOLBAR_PHANTLING);
    return static_cast<CMyYvEffectButton&>(
        ToolbarButton(static_cast<std::size_t>(it - std::begin(kToolbarButtons))));
}

CMyYvButton* CDlgGameInterface::GetToolbarButton(unsigned nCtrlId) {
    // Gives null both when there is no such control and when the control is not a CMyYvButton, so
    // callers have to test the result.
    return dynamic_cast<CMyYvButton*>(GetCtrl(nCtrlId));
}

CMyYvDialog* CDlgGameInterface::GetWindow(unsigned nDialogId) const {
    // Lets const callers such as IsShown share this lookup although it returns a pointer through
    // which the dialog can be changed.
    auto* self = const_cast<CDlgGameInterface*>(this);
    switch (nDialogId) {
// Each entry of MainWindows.def becomes one case that returns the member named m_ followed by the
// entry's class. An entry therefore needs a member of exactly that name, and two entries with the
// same id do not compile, because they would give duplicate case labels.
#define MAIN_WINDOW(Class, Id, Owner, Count)                                                       \
    case Id:                                                                                       \
        return First(self->m_##Class);
#include "ui/main/MainWindows.def"
    default:
        return nullptr;
    }
}

void CDlgGameInterface::Register(CMyYvDialog& dlg, int nFlag, unsigned nParentId) {
    // The GUI manager draws the windows in the order they come; each window
    // binds its controls, takes its place from the layout and starts itself.
    dlg.Create(0);
    // A window that belongs to another stands in front of it and comes up
    // with it.
    // The window's own owner where the table names one (a tab of a window
    // of the group), else the group's parent.
    const unsigned nListed = OwnerOf(dlg.GetDialogID());
    // The owner named by the table wins, and nParentId counts only when the table gives none. For
    // example, a child registered with IDD_CDlgCorps as its group and no owner in the table is
    // attached to the legion window. With no listed owner and nParentId 0 the result is the
    // interface's own id, and no parent is set.
    const unsigned nOwner = nListed != GetDialogID() || nParentId == 0 ? nListed : nParentId;
    if (nOwner != GetDialogID())
        if (CMyYvDialog* pOwner = GetWindow(nOwner); pOwner != nullptr && pOwner != &dlg)
            dlg.SetParentDlg(pOwner);
    // Fixed at registration from kBattleTimeWindows; SetWorldShown in Process later acts on
    // windows marked this way.
    dlg.SetWorldWindow(!StandsInBattle(dlg.GetDialogID()));
    // The flag is not acted on here, only kept in the record. The record holds the group's parent
    // as passed in, not the owner worked out above, so the two can differ.
    m_vecRegistrations.push_back(SRegistration{dlg.GetDialogID(), nFlag, nParentId});
}

void CDlgGameInterface::Register(unsigned nDialogId, int nFlag, unsigned nParentId) {
    // Ignores an id without a window. As an id leads only to the first element of an array member,
    // further elements have to use the overload that takes the dialog itself.
    if (CMyYvDialog* pDlg = GetWindow(nDialogId))
        Register(*pDlg, nFlag, nParentId);
}

int CDlgGameInterface::OnInitDialog() {
    // The toolbar's own buttons are added before any window is registered, in the order of
    // kToolbarButtons.
    for (std::size_t i = 0; i < std::size(kToolbarButtons); ++i)
        AddCtrl(&ToolbarButton(i), true);
    Show(IDD_CDlgAuction, false);
    if (CYvCtrl* pAttack = GetCtrl(TOOLBAR_ATTACK))
        pAttack->ShowWindow(kHide);

    // A new interface starts in the world, carrying nothing.
    uibase::GuiMgr()->SetWorldShown(true);
    uibase::GuiMgr()->SetCarrying(false);
    // The registration order from here to the end is the drawing order, so moving one of these
    // blocks changes what covers what.
    for (unsigned id : kRegisterShownFirst)
        Register(id, 1);
    for (unsigned id : kRegisterHidden)
        Register(id, 0);
    Register(IDD_CDlgMiniMap, 0);
    // Shown explicitly, since the flag given to Register is only recorded and does not make a
    // window visible.
    Show(IDD_CDlgMiniMap, true);
    // Passed by reference because these windows form an array, of which an id could reach only the
    // first.
    for (CMyYvDialog& stage : m_CDlgStageMiniMap)
        Register(stage, 0);
    for (const SChildGroup& group : kChildGroups) {
        Register(group.nParent, group.nFlag);
        // A new registration starts without a line-up.
        if (group.nParent == IDD_CDlgPhantlingHost) {
            m_CDlgPhantlingHost.ClearLineup();
            // This wiring runs after the host has been created but before its children are, as
            // they are registered at the end of the loop body. The setters therefore receive
            // children such as m_CDlgPhantlingMain and m_CDlgPetAttribute before their Create
            // call, when their controls are not yet bound.
            m_CDlgPhantlingHost.SetChildWindows(&m_CDlgPhantlingMain, &m_CDlgPhantlingHouse,
                                                GetWindow(IDD_CDlgPetAttribute));
            m_CDlgPhantlingHost.SetSideWindows(
                GetWindow(IDD_CDlgGatherBag), GetWindow(IDD_CDlgHerbFurnaceEx),
                GetWindow(IDD_CDlgPetInitScore), GetWindow(IDD_CDlgCageLarge));
            m_CDlgCageSmall.SetWindows(&m_CDlgCageLarge, &m_CDlgPhantlingHost);
            m_CDlgCageLarge.SetWindows(&m_CDlgPhantlingHouse, &m_CDlgCageTips);
            m_CDlgCageTips.SetCage(&m_CDlgCageLarge);
            m_CDlgPetTransformAsk.SetHost(&m_CDlgPhantlingHost);
            m_CDlgPetInitScore.SetHost(&m_CDlgPhantlingHost);
            m_CDlgPhantlingHost.SetMenuWindows(GetWindow(IDD_CDlgPhantlingOperate),
                                               {GetWindow(IDD_CDlgTrade),
                                                GetWindow(IDD_CDlgPetFusion),
                                                GetWindow(IDD_CDlgPointReset)});
            // GetWindow returns the base type, so the cast recovers the concrete class; it yields
            // null if the id ever stands for another kind of window.
            m_CDlgPhantlingHost.SetExpBallWindow(
                dynamic_cast<CDlgExpBall*>(GetWindow(IDD_CDlgExpBall)));
            m_CDlgPetAttribute.SetWindows(&m_CDlgPhantlingHost, &m_CDlgPhantlingPower,
                                          &m_CDlgBuffAdvisor, &m_CDlgPetInitScore);
            m_CDlgPhantlingPower.SetTipsWindow(&m_CDlgPhantlingPowerTips);
            m_CDlgEquipView.SetHost(&m_CDlgPhantlingHost);
            m_CDlgPetAttribute.SetTab(0, &m_CDlgPhantlingPoints, &m_CDlgPhantlingPoints);
            m_CDlgPetAttribute.SetTab(1, &m_CDlgPhantlingInitAttr, &m_CDlgPhantlingInitAttr);
            m_CDlgPetAttribute.SetTab(2, &m_CDlgPhantlingTalent, &m_CDlgPhantlingTalent);
            m_CDlgPetAttribute.SetTab(3, &m_CDlgPhantlingSkill, &m_CDlgPhantlingSkill);
            m_CDlgPhantlingInitAttr.SetAttributeWindow(&m_CDlgPetAttribute);
            m_CDlgPhantlingTalent.SetAttributeWindow(&m_CDlgPetAttribute);
            m_CDlgPhantlingSkill.SetAttributeWindow(&m_CDlgPetAttribute);
            m_CDlgPetAttribute.SetInfoPopup(&m_CDlgPhantlingInfo);
            m_CDlgPhantlingOperate.SetWindows(&m_CDlgPhantlingMain, &m_CDlgPetAppoint);
            m_CDlgPetAutoAppoint.SetHost(&m_CDlgPhantlingHost);
            m_CDlgDeployedPets.SetHost(&m_CDlgPhantlingHost);
            m_CDlgPhantlingPoints.SetWindows(&m_CDlgPetAttribute, &m_CDlgPhantlingInfo,
                                             &m_CDlgResetConfirm);
            m_CDlgPhantlingBag.SetHost(&m_CDlgPhantlingHost);
            m_CDlgPetSelect.SetHost(&m_CDlgPhantlingHost);
            m_CDlgPointReset.SetWindows(&m_CDlgResetConfirm, GetWindow(IDD_CDlgEquipment),
                                        &m_CDlgPhantlingHost, &m_CDlgPhantlingHouse,
                                        &m_CDlgPetAttribute);
            m_CDlgTrade.SetWindows(&m_CDlgPhantlingHost, &m_CDlgHeroBag, &m_CDlgPhantlingBag);
        }
        if (group.nParent == IDD_CDlgAuctionFrame) {
            // The argument order differs from the child order in kChildGroups: upcoming comes
            // before history here and after it there.
            m_CDlgAuctionFrame.SetPages(&m_CDlgAuctionCurrent, &m_CDlgAuctionUpcoming,
                                        &m_CDlgAuctionHistory, &m_CDlgAuctionDepot);
            m_CDlgAuctionCurrent.SetFrame(&m_CDlgAuctionFrame);
            m_CDlgAuctionUpcoming.SetFrame(&m_CDlgAuctionFrame);
            m_CDlgAuctionHistory.SetFrame(&m_CDlgAuctionFrame);
            m_CDlgAuctionDepot.SetFrame(&m_CDlgAuctionFrame);
            // The countdown is no child of the frame, being registered among the hidden windows,
            // but it is given the frame as the four pages are.
            m_CDlgAuctionCountdown.SetFrame(&m_CDlgAuctionFrame);
        }
        if (group.nParent == CDlgAuction::IDD) {
            m_CDlgAuction.SetPages(&m_CDlgAuctionBid, &m_CDlgAuctionQueue, &m_CDlgAuctionList);
            m_CDlgAuctionBid.SetWindows(&m_CDlgAuction, &m_CDlgItemTip);
            m_CDlgAuctionQueue.SetFrame(&m_CDlgAuction);
            m_CDlgAuctionList.SetWindows(&m_CDlgAuction, &m_CDlgChatInput);
        }
        // The group's id is passed along as a fallback owner, used by Register for children to
        // which the table gives none.
        for (unsigned child : group.children)
            if (child != 0)
                Register(child, 0, group.nParent);
    }
    Show(IDD_CDlgChatInput, true);
    Register(IDD_CRegionEditDlg, 0);
    Register(IDD_CFloatWnd, 0);
    // The hot-key editor is not one of the registered windows: the GUI
    // library knows it only so that a GM's "/OpenWindow 231" can show it.
    m_CDlgHotKey.Create(0);
    if (CMyYvDialog* pFloat = GetWindow(IDD_CFloatWnd)) {
        RECT rc{};
        pFloat->GetWindowRect(rc);
        // Only the position changes. A window at left 100, top 50, right 300, bottom 90 keeps its
        // 200 by 40 size and moves to (10, 10).
        pFloat->MoveWindow(10, 10, rc.right - rc.left, rc.bottom - rc.top);
    }
    return 1;
}

bool CDlgGameInterface::IsShown(unsigned nDialogId) const {
    // An id without a window counts as hidden.
    const CMyYvDialog* pDlg = GetWindow(nDialogId);
    return pDlg && pDlg->IsWindowVisible();
}

void CDlgGameInterface::Show(unsigned nDialogId, bool bShow) {
    // ShowDialog is called even if the window is already in the wanted state; callers for whom
    // that matters test IsShown first.
    if (CMyYvDialog* pDlg = GetWindow(nDialogId))
        pDlg->ShowDialog(bShow ? kShow : kHide);
}

void CDlgGameInterface::ShowBagUnlessShown() {
    // The test spares a bag that is already open a second ShowDialog call.
    if (!IsShown(IDD_CDlgHeroBag))
        Show(IDD_CDlgHeroBag, true);
}

// Opens a shop, or closes the one that is open. The result is 0 only when SHOP_KIND_CLOSE is asked
// for with no trade and no shop on screen; otherwise it is 1, even when nothing was opened.
int CDlgGameInterface::OpenShop(int nKind, int nShopId) {
    if (IsShown(IDD_CDlgTrade)) {
        // No shop beside a trade: the player reads why nothing opened.
        if (nKind != SHOP_KIND_CLOSE)
            ShowSystemTextById(TEXT_NOT_WHILE_TRADING);
        return 1;
    }
    // An open shop is closed whatever nKind and nShopId say. Asking for a second shop while one is
    // shown thus only closes the first together with the bag, and it takes another call to open
    // the new one. The emoney shop below behaves the same way.
    if (IsShown(IDD_CDlgShopSell)) {
        Show(IDD_CDlgShopSell, false);
        Show(IDD_CDlgHeroBag, false);
        return 1;
    }
    if (IsShown(IDD_CDlgEmoneyShop)) {
        Show(IDD_CDlgEmoneyShop, false);
        Show(IDD_CDlgHeroBag, false);
        return 1;
    }
    if (nKind == SHOP_KIND_CLOSE)
        return 0;
    // This one id selects a window of its own, which is shown without being told a shop id.
    if (nShopId == SHOP_ID_EMONEY) {
        Show(IDD_CDlgEmoneyShop, true);
        ShowBagUnlessShown();
        m_nNpcDlgMode = NPCDLG_EMONEY_SHOP;
        return 1;
    }
    Show(IDD_CDlgShopSell, true);
    m_CDlgShopSell.OpenShop(static_cast<std::uint32_t>(nShopId));
    ShowBagUnlessShown();
    m_nNpcDlgMode = NPCDLG_SHOP;
    return 1;
}

int CDlgGameInterface::OpenDepot(int /*nMode*/, int idNpc) {
    // Refused during a trade as in OpenShop, but without a message to the player.
    if (IsShown(IDD_CDlgTrade))
        return 1;
    // Has to come before the mode is set below, because it closes by the old mode and then resets
    // it to NPCDLG_NONE.
    CloseNpcWindow();
    Show(IDD_CDlgDepot, true);
    m_CDlgDepot.OpenForNpc(static_cast<std::uint32_t>(idNpc));
    if (IsShown(IDD_CDlgMagicBag))
        Show(IDD_CDlgMagicBag, false);
    ShowBagUnlessShown();
    m_nNpcDlgMode = NPCDLG_DEPOT;
    return 1;
}

int CDlgGameInterface::OpenGemInlay() {
    // Without this test CloseNpcWindow would hide the window that is already open, only for it to
    // be shown again.
    if (IsShown(IDD_CDlgGemInlay))
        return 1;
    CloseNpcWindow();
    Show(IDD_CDlgGemInlay, true);
    ShowBagUnlessShown();
    m_nNpcDlgMode = NPCDLG_GEM_INLAY;
    return 1;
}

int CDlgGameInterface::OpenBooth(int bOwn) {
    return OpenBoothWindow(bOwn, IDD_CDlgBooth, IDD_CDlgBoothBuy);
}

int CDlgGameInterface::OpenLongBooth(int bOwn) {
    return OpenBoothWindow(bOwn, IDD_CDlgLongBooth, IDD_CDlgLongBoothBuy);
}

int CDlgGameInterface::OpenBoothWindow(int bOwn, unsigned nOwn, unsigned nOther) {
    // Looking at someone else's booth is not held back by a trade and does not open the bag. Both
    // are done only for the hero's own booth.
    if (!bOwn) {
        CloseNpcWindow();
        Show(nOther, true);
        m_nNpcDlgMode = NPCDLG_BOOTH_BUY;
        return 1;
    }
    // Refused: the answer is the visible flag that refused it.
    if (IsShown(nOwn) || IsShown(IDD_CDlgTrade))
        return 1;
    CloseNpcWindow();
    if (IsShown(IDD_CDlgMagicBag))
        Show(IDD_CDlgMagicBag, false);
    Show(nOwn, true);
    ShowBagUnlessShown();
    // The short and the long booth share one mode, so the mode does not tell which of the two is
    // open.
    m_nNpcDlgMode = NPCDLG_BOOTH;
    return 1;
}

void CDlgGameInterface::OpenModelTurn() {
    CloseNpcWindow();
    Show(IDD_CDlgModelTurn, true);
    m_nNpcDlgMode = NPCDLG_MODEL_TURN;
}

int CDlgGameInterface::OpenSixChoice() {
    // This window is kept apart from the NPC modes: m_nNpcDlgMode is neither closed nor set here,
    // so CloseNpcWindow will not put it away.
    if (IsShown(IDD_CDlgTrade))
        return 1;
    Show(IDD_CDlgSixChoice, true);
    m_CDlgSixChoice.Start(g_objHero.GetSex());
    // Shown off the left edge first, the window comes in at x = 0.
    m_CDlgSixChoice.SlideIn();
    return 1;
}

void CDlgGameInterface::CloseNpcWindow() {
    switch (m_nNpcDlgMode) {
    case NPCDLG_NONE:
        return;
    // Both booth windows are hidden because the mode does not say which one was opened; the same
    // goes for the two buying windows below.
    case NPCDLG_BOOTH:
        Show(IDD_CDlgLongBooth, false);
        Show(IDD_CDlgBooth, false);
        break;
    case NPCDLG_BOOTH_BUY:
        Show(IDD_CDlgLongBoothBuy, false);
        Show(IDD_CDlgBoothBuy, false);
        break;
    case NPCDLG_SHOP:
    case NPCDLG_GEM_INLAY:
    case NPCDLG_MODEL_TURN:
    case NPCDLG_REFINE:
    case NPCDLG_ITEM_GIVE:
    case NPCDLG_PET_CHOOSE:
    case NPCDLG_EMONEY_SHOP:
        // The modes listed above each have a window in ModeWindow. A mode added to this group
        // needs an entry there too, or the id passed on is 0.
        Show(ModeWindow(m_nNpcDlgMode), false);
        break;
    default: // the trade window and the warehouse stay
        break;
    }
    // Trade and depot modes are reset as well although their windows stay, so from here on
    // IsNpcWindowShown answers 0 even while such a window is visible.
    m_nNpcDlgMode = NPCDLG_NONE;
}

int CDlgGameInterface::IsNpcWindowShown() {
    // Refine mode is reported as not shown even when its window is up, although CloseNpcWindow
    // does close that window.
    if (m_nNpcDlgMode == NPCDLG_REFINE)
        return 0;
    const unsigned id = ModeWindow(m_nNpcDlgMode);
    // The window itself is asked because the mode can outlast it: OpenShop, for one, hides a shop
    // without resetting m_nNpcDlgMode.
    return id != 0 && IsShown(id) ? 1 : 0;
}

void CDlgGameInterface::HideChatChannelShow() {
    if (IsShown(IDD_CDlgChatChannelShow))
        Show(IDD_CDlgChatChannelShow, false);
}

void CDlgGameInterface::EnableToolbarButtons(const unsigned* pIds, int nAmount) {
    // A null list or an amount of 0 or less does nothing, and ids without a control are passed
    // over. The method only enables; it never disables the buttons left out of the list.
    for (int i = 0; pIds && i < nAmount; ++i)
        if (CYvCtrl* pCtrl = GetCtrl(pIds[i]))
            pCtrl->EnableWindow(true);
}

void CDlgGameInterface::PlaceStageMiniMaps() {
    constexpr int kLeft = 10, kTop = 70, kWidth = 210, kHeight = 80, kGap = 10;
    for (int i = 0; i < static_cast<int>(m_CDlgStageMiniMap.size()); ++i) {
        CMyYvDialog& stage = m_CDlgStageMiniMap[static_cast<std::size_t>(i)];
        stage.ShowDialog(kHide);
        // Lays the windows out in a row with a step of 210 + 10 = 220 pixels, so the first three
        // start at x = 10, 230 and 450, all with their top at 70.
        stage.MoveWindow(kLeft + i * (kWidth + kGap), kTop, kWidth, kHeight);
    }
}

void CDlgGameInterface::ResetXpSkillBar() {
    constexpr int kXpBarWidth = 68, kXpBarHeight = 50, kXpBarBottomGap = 152;
    m_CDlgXpSkillBar.ShowDialog(kHide);
    // Puts the bar against the right edge. The bottom gap is measured to the bar's top: on a 1024
    // by 768 screen it starts at x = 956, y = 616 and ends at y = 666, which leaves 102 pixels
    // beneath it.
    m_CDlgXpSkillBar.MoveWindow(CMyBitmap::GetScreenWidth() - kXpBarWidth,
                                CMyBitmap::GetScreenHeight() - kXpBarBottomGap, kXpBarWidth,
                                kXpBarHeight);
    m_CDlgXpSkillBar.ShowWide(true);
}

std::uint32_t CDlgGameInterface::GetShownHoverItem() const {
    // Here plain windows expand to nothing, and each MAIN_ITEM_WINDOW entry adds one row holding
    // the same member twice, once as a dialog and once as an item window. A new item window joins
    // the search through its entry in MainWindows.def alone.
    const std::pair<const CMyYvDialog*, const CItemWindowPart*> windows[] = {
#define MAIN_WINDOW(Class, Id, Owner, Count)
#define MAIN_ITEM_WINDOW(Class, Id, Owner, Count) {&m_##Class, &m_##Class},
#include "ui/main/MainWindows.def"
    };
    // The first visible window with a hovered item wins, so the order in MainWindows.def decides
    // between two that both report one. Hidden windows are skipped, whatever item they still hold.
    for (const auto& [pDlg, pItems] : windows)
        if (pDlg->IsWindowVisible() && pItems->GetHoverItem() != 0)
            return pItems->GetHoverItem();
    // Zero means that no item is hovered, the same value that GetHoverItem uses for it.
    return 0;
}
