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
#include "ui/base/UiBaseShared.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Windows the NPC-window operations show and hide.
constexpr unsigned DLG_TRADE = 137;
constexpr unsigned DLG_SHOP = 152;
constexpr unsigned DLG_DEPOT = 161;
constexpr unsigned DLG_SIX_CHOICE = 212;
constexpr unsigned DLG_GEM_INLAY = 229;
constexpr unsigned DLG_BOOTH = 233;
constexpr unsigned DLG_BOOTH_BUY = 234;
constexpr unsigned DLG_MODEL_TURN = 242;
constexpr unsigned DLG_MAGIC_BAG = 277;
constexpr unsigned DLG_REFINE = 278;
constexpr unsigned DLG_HERO_BAG = 288;
constexpr unsigned DLG_CHAT_CHANNEL_SHOW = 314;
constexpr unsigned DLG_LONG_BOOTH = 334;
constexpr unsigned DLG_LONG_BOOTH_BUY = 335;
constexpr unsigned DLG_ITEM_GIVE = 346;
constexpr unsigned DLG_PET_CHOOSE = 347;
constexpr unsigned DLG_EMONEY_SHOP = 512;
constexpr unsigned DLG_CHAT_INPUT = 145;
constexpr unsigned DLG_AUCTION = 415;
constexpr unsigned DLG_CORPS = 349;
constexpr unsigned DLG_FAMILY = 383;
constexpr unsigned DLG_PHANTLING_HOST = 363;
constexpr unsigned DLG_AUCTION_FRAME = 541;
constexpr unsigned DLG_REGION_EDIT = 482;
constexpr unsigned DLG_FLOAT_WND = 483;

constexpr int kShow = 5;
constexpr int kHide = 0;

// The toolbar's windows: each pair's button follows its window every frame.
// The team button (1011) has no window of its own and stays as it is.
struct SToolbarPair {
    unsigned nDialogId;
    unsigned nButtonId;
};
constexpr SToolbarPair kToolbarPairs[] = {
    {453, 1509}, {363, 1012}, {496, 1013}, {288, 1007}, {456, 1510},
    {390, 1024}, {550, 1507}, {160, 1026}, {331, 1008}, {545, 1014},
};

// The registration order of the interface's first creation: the seven
// windows registered with flag 1, then those with flag 0.
constexpr unsigned kRegisterShownFirst[] = {
    331, 312, 455, 503, 293, 502, 543,
};
constexpr unsigned kRegisterHidden[] = {
    391, 401, 333, 336, 337, 338, 339, 340, 341, 342, 189, 145, 174, 148, 272, 140, 277, 212, 229,
    278, 235, 242, 255, 258, 285, 284, 332, 274, 315, 330, 550, 551, 510, 511, 288, 458, 362, 361,
    357, 399, 408, 407, 409, 412, 411, 507, 435, 490, 390, 388, 382, 387, 369, 371, 370, 396, 397,
    402, 403, 405, 406, 389, 452, 453, 460, 420, 421, 422, 424, 425, 432, 433, 438, 439, 441, 440,
    445, 446, 447, 448, 463, 466, 464, 465, 467, 468, 443, 469, 470, 477, 479, 478, 472, 474, 449,
    436, 437, 372, 373, 375, 374, 380, 289, 394, 451, 317, 233, 334, 234, 335, 343, 160, 442, 475,
    476, 152, 161, 450, 137, 292, 298, 344, 307, 308, 311, 314, 239, 313, 327, 329, 410, 328, 480,
    419, 434, 418, 423, 426, 427, 428, 429, 430, 431, 346, 347, 456, 457, 459, 461, 471, 485, 487,
    486, 488, 489, 491, 493, 494, 495, 496, 498, 497, 499, 500, 501, 504, 505, 506, 508, 512, 513,
    514, 515, 473, 516, 519, 522, 523, 521, 517, 524, 525, 527, 528, 529, 530, 531, 532, 533, 534,
    535, 540, 542, 544, 545, 546, 547, 549, 548, 552, 553, 554,
};

// Windows with child windows attached by the GUI library, their flags, and
// the children in order.
struct SChildGroup {
    unsigned nParent;
    int nFlag;
    unsigned children[15];
};
constexpr SChildGroup kChildGroups[] = {
    {DLG_CORPS, 0, {356, 359, 360, 393, 350, 398}},
    {DLG_FAMILY, 0, {385, 386, 384, 381}},
    {DLG_PHANTLING_HOST, 1, {379, 364, 378, 365, 366, 367, 368}},
    {DLG_AUCTION_FRAME, 0, {536, 539, 537, 538}},
    {CDlgAuction::IDD, 0, {CDlgAuctionBid::IDD, CDlgAuctionQueue::IDD, CDlgAuctionList::IDD}},
};

// The windows that stand over a battle field: its bars and windows, what a
// battle command opens, the head panel, chat and the boxes that may ask at
// any time. Every other window belongs to the world and is put away while
// the battle field shows (it comes back as it was when the battle ends).
constexpr unsigned kBattleTimeWindows[] = {
    145, 148, 174, 189, 231, 239, 272, 274, 277, 292, 293, 298, 307, 308, 311,
    312, 313, 314, 315, 327, 331, 332, 344, 376, 377, 380, 391, 423, 424, 425,
    426, 427, 428, 429, 430, 431, 432, 449, 452, 455, 459, 461, 469, 471, 472,
    473, 474, 479, 483, 491, 493, 495, 502, 503, 504, 505, 506, 508, 542,
};

bool StandsInBattle(unsigned nDialogId) {
    return std::find(std::begin(kBattleTimeWindows), std::end(kBattleTimeWindows), nDialogId) !=
           std::end(kBattleTimeWindows);
}

// The window a window belongs to in the interface's table (130 for the
// interface itself).
unsigned OwnerOf(unsigned nDialogId) {
    switch (nDialogId) {
#define MAIN_WINDOW(Class, Id, Owner, Count)                                                       \
    case Id:                                                                                       \
        return Owner;
#include "ui/main/MainWindows.def"
    default:
        return 130;
    }
}

// The mode's window, for the modes whose window closes with the mode.
unsigned ModeWindow(int nMode) {
    switch (nMode) {
    case NPCDLG_SHOP:
        return DLG_SHOP;
    case NPCDLG_TRADE:
        return DLG_TRADE;
    case NPCDLG_DEPOT:
        return DLG_DEPOT;
    case NPCDLG_GEM_INLAY:
        return DLG_GEM_INLAY;
    case NPCDLG_BOOTH:
        return DLG_BOOTH;
    case NPCDLG_BOOTH_BUY:
        return DLG_BOOTH_BUY;
    case NPCDLG_MODEL_TURN:
        return DLG_MODEL_TURN;
    case NPCDLG_REFINE:
        return DLG_REFINE;
    case NPCDLG_ITEM_GIVE:
        return DLG_ITEM_GIVE;
    case NPCDLG_PET_CHOOSE:
        return DLG_PET_CHOOSE;
    case NPCDLG_EMONEY_SHOP:
        return DLG_EMONEY_SHOP;
    default:
        return 0;
    }
}

template <class T> CMyYvDialog* First(T& member) {
    if constexpr (std::is_base_of_v<CMyYvDialog, T>)
        return &member;
    else
        return &member[0];
}

} // namespace

CDlgGameInterface::CDlgGameInterface() : CMyYvDialog(DLG_GAME_INTERFACE) {
    // Items placed for the exchange are marked on the hero bag.
    m_CDlgExchangeAsk.SetBagGrid(&m_CDlgHeroBag.ItemGrid());
    m_CDlgExchangeAsk.SetBagWindow(&m_CDlgHeroBag);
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
    m_CDlgTrainSettle.SetTeleportWindow(GetWindow(548));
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
    for (CPetCandidateList* pList : {static_cast<CPetCandidateList*>(&m_CDlgPetPosition),
                                     static_cast<CPetCandidateList*>(&m_CDlgPetOfficialList)})
        pList->SetWindows(&m_CDlgPetOfficialBoard, &m_CDlgPositionCondition, &m_CDlgPetAppointAsk);
    m_CDlgStatusHead.SetWindows(&m_CDlgStatusIconBar, &m_CDlgPhantlingHost, &m_CDlgEquipment);
    // The legion window switches between its pages; the pages reach back.
    SCorpsPages corps;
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
    family.pInfo = &m_CDlgFamilyInfo;
    family.pAffiche = &m_CDlgFamilyAffiche;
    family.pRelation = &m_CDlgFamilyRelation;
    family.pMember = &m_CDlgFamilyMember;
    family.pPrompt = &m_CDlgFamilyPrompt;
    m_CDlgFamily.SetPages(family);
    m_CDlgFamilyAffiche.SetInput(&m_CDlgFamilyInput);
    m_CDlgFamilyRelation.SetWindows(&m_CDlgFamily, &m_CDlgNameInput);
    m_CDlgFamilyMember.SetDetailWindow(&m_CDlgFamilyMemberInfo);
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
    if (HeroBagGrid() == &m_CDlgHeroBag.ItemGrid())
        SetHeroBagGrid(nullptr);
}

LRESULT CDlgGameInterface::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY)
        if (IUiMainDlg* main = UiMainDlg())
            main->SaveCharacterSettings();
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

int CDlgGameInterface::Show() {
    if (g_objHero.GetBooth().IsOpen() && m_CDlgXpSkillBar.WantsBoothMode())
        m_CDlgXpSkillBar.ShowInBooth();
    return CMyYvDialog::Show();
}

void CDlgGameInterface::Process() {
    // The world's windows make way for the battle field while it shows.
    CBattle* pBattle = QueryDefaultBattle();
    uibase::GuiMgr()->SetWorldShown(pBattle == nullptr || !pBattle->IsActive() ||
                                    g_objHero.IsEnteringBattle());
    m_CDlgHpMpState.Process();
    m_CDlgStatusIconBar.UpdateIcons();
    m_CDlgHeroAttribute.Process();
    m_CDlgPetAppoint.Process();
    m_CDlgPetAutoAppoint.Process();
    m_CDlgTrade.Process();
    SyncToolbarButtons();
    IUiMainDlg* main = UiMainDlg();
    if (g_nGuideLevel > 0 && main != nullptr &&
        timeGetTime() - main->GetEnterGameTime() > GUIDE_HINT_DELAY_MS)
        if (CGuide* pGuide = g_objHero.GetGuide(); pGuide && g_objHero.GetCardManager())
            pGuide->ShowHintCard(*g_objHero.GetCardManager());
}

void CDlgGameInterface::Toggle(unsigned nDialogId) {
    Show(nDialogId, !IsShown(nDialogId));
}

void CDlgGameInterface::MessageMap() {
    const std::pair<unsigned, void (CDlgGameInterface::*)()> handlers[] = {
        {1510, &CDlgGameInterface::OnToolbarSkillTree},
        {1509, &CDlgGameInterface::OnToolbarEquipment},
        {1012, &CDlgGameInterface::OnToolbarPhantling},
        {1013, &CDlgGameInterface::OnToolbarOffice},
        {1007, &CDlgGameInterface::OnToolbarItems},
        {1014, &CDlgGameInterface::OnToolbarSpecies},
        {TOOLBAR_TRADE, &CDlgGameInterface::OnToolbarTrade},
        {TOOLBAR_TEAM, &CDlgGameInterface::OnToolbarTeam},
        {TOOLBAR_REFINE, &CDlgGameInterface::OnToolbarRefine},
        {1507, &CDlgGameInterface::OnToolbarTask},
        {1024, &CDlgGameInterface::OnToolbarGuild},
        {TOOLBAR_STALL, &CDlgGameInterface::OnToolbarSkillShortcut},
        {1026, &CDlgGameInterface::OnToolbarFriends},
        {1008, &CDlgGameInterface::OnToolbarSettings},
    };
    for (const auto& [id, fn] : handlers)
        PushMsgMap(WM_COMMAND, id, [this, fn = fn] { (this->*fn)(); });
    PushMsgMap(WM_COMMAND, TOOLBAR_ATTACK, [] {});
}

void CDlgGameInterface::OnToolbarSkillTree() {
    Toggle(456);
}

void CDlgGameInterface::OnToolbarEquipment() {
    Toggle(453);
}

void CDlgGameInterface::OnToolbarPhantling() {
    // A fresh opening shows the hero's own line-up, not one being edited or
    // observed.
    m_CDlgPhantlingHost.SetObserveFlags(false, false, false);
    if (m_CDlgPhantlingHost.IsWindowVisible()) {
        m_CDlgPhantlingHost.ShowDialog(kHide);
        CloseMainMsgBox(MSGBOX_LINEUP_QUESTION);
    } else {
        m_CDlgPhantlingHost.ShowDialog(kShow);
    }
}

void CDlgGameInterface::OnToolbarOffice() {
    Toggle(496);
}

void CDlgGameInterface::OnToolbarItems() {
    Toggle(DLG_HERO_BAG);
}

void CDlgGameInterface::OnToolbarSpecies() {
    m_CDlgSpeciesHold.ToggleFromToolbar();
}

void CDlgGameInterface::OnToolbarTrade() {
    if (g_objHero.TestStatus(HERO_STATUS_NO_TRADE, 0))
        return;
    // The PK pick and the trade pick exclude each other.
    if (auto* pPk = dynamic_cast<CYvButton*>(m_CDlgFuncMenu.GetCtrl(FUNCMENU_PK));
        pPk && pPk->IsChecked())
        pPk->SetChecked(false);
    if (CMyYvButton* pTrade = GetToolbarButton(TOOLBAR_TRADE))
        pTrade->SetChecked(true);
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
            pPanel->ShowDialog(kHide);
            return;
        }
    if (g_objHero.TestStatus(HERO_STATUS_NO_TRADE, 0))
        return;
    CMyYvDialog& panel = g_objHero.GetTeamMemberAmount() == 0
                             ? static_cast<CMyYvDialog&>(m_CDlgTeamCreate)
                         : g_objHero.IsTeamLeader() ? static_cast<CMyYvDialog&>(m_CDlgTeamLeader)
                                                    : static_cast<CMyYvDialog&>(m_CDlgTeamMember);
    panel.ShowDialog(kShow);
}

void CDlgGameInterface::OnToolbarRefine() {
    Toggle(330);
}

void CDlgGameInterface::OnToolbarTask() {
    Toggle(550);
}

void CDlgGameInterface::OnToolbarGuild() {
    CMyYvDialog* pSwitch = GetWindow(390);
    if (pSwitch == nullptr)
        return;
    if (pSwitch->IsWindowVisible()) {
        pSwitch->ShowDialog(kHide);
        return;
    }
    pSwitch->ShowDialog(kShow);
    // Only to have a missing legion name asked from the server: the switch
    // reads the name from the cache once it came.
    char szName[256] = {};
    g_objHero.GetRoleName(static_cast<std::uint16_t>(g_objHero.GetSyndicateId()), szName,
                          sizeof szName);
}

void CDlgGameInterface::OnToolbarSkillShortcut() {
    Toggle(332);
}

void CDlgGameInterface::OnToolbarFriends() {
    if (m_CDlgFriend.IsWindowVisible())
        m_CDlgFriend.ShowDialog(kHide);
    else
        m_CDlgFriend.Open();
}

void CDlgGameInterface::OnToolbarSettings() {
    Toggle(331);
}

void CDlgGameInterface::SyncToolbarButtons() {
    for (const SToolbarPair& pair : kToolbarPairs) {
        CMyYvButton* pButton = GetToolbarButton(pair.nButtonId);
        const CMyYvDialog* pDlg = GetWindow(pair.nDialogId);
        if (pButton == nullptr || pDlg == nullptr)
            continue;
        if (pDlg->IsWindowVisible() != pButton->IsChecked())
            pButton->SetChecked(pDlg->IsWindowVisible());
    }
    IUiMainDlg* main = UiMainDlg();
    const int nMode = main != nullptr ? main->GetMouseMode() : 1;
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

CMyYvButton& CDlgGameInterface::ToolbarButton(std::size_t nIndex) {
    const unsigned id = kToolbarButtons[nIndex];
    if (id == TOOLBAR_STALL)
        return m_btnStall;
    if (id == TOOLBAR_REFINE)
        return m_btnRefine;
    // The effect buttons in the toolbar's order, the two plain ones left out.
    std::size_t nEffect = 0;
    for (std::size_t i = 0; i < nIndex; ++i)
        if (kToolbarButtons[i] != TOOLBAR_STALL && kToolbarButtons[i] != TOOLBAR_REFINE)
            ++nEffect;
    return m_btnToolbar[nEffect];
}

void CDlgGameInterface::DoDataExchange() {
    for (std::size_t i = 0; i < std::size(kToolbarButtons); ++i)
        DDX_Control(kToolbarButtons[i], ToolbarButton(i));
}

CMyYvEffectButton& CDlgGameInterface::PhantlingEffectButton() {
    const auto* it =
        std::find(std::begin(kToolbarButtons), std::end(kToolbarButtons), TOOLBAR_PHANTLING);
    return static_cast<CMyYvEffectButton&>(
        ToolbarButton(static_cast<std::size_t>(it - std::begin(kToolbarButtons))));
}

CMyYvButton* CDlgGameInterface::GetToolbarButton(unsigned nCtrlId) {
    return dynamic_cast<CMyYvButton*>(GetCtrl(nCtrlId));
}

CMyYvDialog* CDlgGameInterface::GetWindow(unsigned nDialogId) const {
    auto* self = const_cast<CDlgGameInterface*>(this);
    switch (nDialogId) {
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
    const unsigned nOwner = nListed != GetDialogID() || nParentId == 0 ? nListed : nParentId;
    if (nOwner != GetDialogID())
        if (CMyYvDialog* pOwner = GetWindow(nOwner); pOwner != nullptr && pOwner != &dlg)
            dlg.SetParentDlg(pOwner);
    dlg.SetWorldWindow(!StandsInBattle(dlg.GetDialogID()));
    m_vecRegistrations.push_back(SRegistration{dlg.GetDialogID(), nFlag, nParentId});
}

void CDlgGameInterface::Register(unsigned nDialogId, int nFlag, unsigned nParentId) {
    if (CMyYvDialog* pDlg = GetWindow(nDialogId))
        Register(*pDlg, nFlag, nParentId);
}

int CDlgGameInterface::OnInitDialog() {
    for (std::size_t i = 0; i < std::size(kToolbarButtons); ++i)
        AddCtrl(&ToolbarButton(i), true);
    Show(DLG_AUCTION, false);
    if (CYvCtrl* pAttack = GetCtrl(TOOLBAR_ATTACK))
        pAttack->ShowWindow(kHide);

    // A new interface starts in the world, carrying nothing.
    uibase::GuiMgr()->SetWorldShown(true);
    uibase::GuiMgr()->SetCarrying(false);
    for (unsigned id : kRegisterShownFirst)
        Register(id, 1);
    for (unsigned id : kRegisterHidden)
        Register(id, 0);
    Register(DLG_MINI_MAP, 0);
    Show(DLG_MINI_MAP, true);
    for (CMyYvDialog& stage : m_CDlgStageMiniMap)
        Register(stage, 0);
    for (const SChildGroup& group : kChildGroups) {
        Register(group.nParent, group.nFlag);
        // A new registration starts without a line-up.
        if (group.nParent == DLG_PHANTLING_HOST) {
            m_CDlgPhantlingHost.ClearLineup();
            m_CDlgPhantlingHost.SetChildWindows(&m_CDlgPhantlingMain, &m_CDlgPhantlingHouse,
                                                GetWindow(364));
            m_CDlgPhantlingHost.SetSideWindows(GetWindow(519), GetWindow(532), GetWindow(491),
                                               GetWindow(473));
            m_CDlgCageSmall.SetWindows(&m_CDlgCageLarge, &m_CDlgPhantlingHost);
            m_CDlgCageLarge.SetWindows(&m_CDlgPhantlingHouse, &m_CDlgCageTips);
            m_CDlgCageTips.SetCage(&m_CDlgCageLarge);
            m_CDlgPetTransformAsk.SetHost(&m_CDlgPhantlingHost);
            m_CDlgPetInitScore.SetHost(&m_CDlgPhantlingHost);
            m_CDlgPhantlingHost.SetMenuWindows(GetWindow(478),
                                               {GetWindow(137), GetWindow(475), GetWindow(552)});
            m_CDlgPhantlingHost.SetExpBallWindow(dynamic_cast<CDlgExpBall*>(GetWindow(517)));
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
            m_CDlgPointReset.SetWindows(&m_CDlgResetConfirm, GetWindow(453), &m_CDlgPhantlingHost,
                                        &m_CDlgPhantlingHouse, &m_CDlgPetAttribute);
            m_CDlgTrade.SetWindows(&m_CDlgPhantlingHost, &m_CDlgHeroBag, &m_CDlgPhantlingBag);
        }
        if (group.nParent == DLG_AUCTION_FRAME) {
            m_CDlgAuctionFrame.SetPages(&m_CDlgAuctionCurrent, &m_CDlgAuctionUpcoming,
                                        &m_CDlgAuctionHistory, &m_CDlgAuctionDepot);
            m_CDlgAuctionCurrent.SetFrame(&m_CDlgAuctionFrame);
            m_CDlgAuctionUpcoming.SetFrame(&m_CDlgAuctionFrame);
            m_CDlgAuctionHistory.SetFrame(&m_CDlgAuctionFrame);
            m_CDlgAuctionDepot.SetFrame(&m_CDlgAuctionFrame);
            m_CDlgAuctionCountdown.SetFrame(&m_CDlgAuctionFrame);
        }
        if (group.nParent == CDlgAuction::IDD) {
            m_CDlgAuction.SetPages(&m_CDlgAuctionBid, &m_CDlgAuctionQueue, &m_CDlgAuctionList);
            m_CDlgAuctionBid.SetWindows(&m_CDlgAuction, &m_CDlgItemTip);
            m_CDlgAuctionQueue.SetFrame(&m_CDlgAuction);
            m_CDlgAuctionList.SetWindows(&m_CDlgAuction, &m_CDlgChatInput);
        }
        for (unsigned child : group.children)
            if (child != 0)
                Register(child, 0, group.nParent);
    }
    Show(DLG_CHAT_INPUT, true);
    Register(DLG_REGION_EDIT, 0);
    Register(DLG_FLOAT_WND, 0);
    // The hot-key editor is not one of the registered windows: the GUI
    // library knows it only so that a GM's "/OpenWindow 231" can show it.
    m_CDlgHotKey.Create(0);
    if (CMyYvDialog* pFloat = GetWindow(DLG_FLOAT_WND)) {
        RECT rc{};
        pFloat->GetWindowRect(rc);
        pFloat->MoveWindow(10, 10, rc.right - rc.left, rc.bottom - rc.top);
    }
    return 1;
}

bool CDlgGameInterface::IsShown(unsigned nDialogId) const {
    const CMyYvDialog* pDlg = GetWindow(nDialogId);
    return pDlg && pDlg->IsWindowVisible();
}

void CDlgGameInterface::Show(unsigned nDialogId, bool bShow) {
    if (CMyYvDialog* pDlg = GetWindow(nDialogId))
        pDlg->ShowDialog(bShow ? kShow : kHide);
}

void CDlgGameInterface::ShowBagUnlessShown() {
    if (!IsShown(DLG_HERO_BAG))
        Show(DLG_HERO_BAG, true);
}

int CDlgGameInterface::OpenShop(int nKind, int nShopId) {
    if (IsShown(DLG_TRADE))
        return 1;
    if (IsShown(DLG_SHOP)) {
        Show(DLG_SHOP, false);
        Show(DLG_HERO_BAG, false);
        return 1;
    }
    if (IsShown(DLG_EMONEY_SHOP)) {
        Show(DLG_EMONEY_SHOP, false);
        Show(DLG_HERO_BAG, false);
        return 1;
    }
    if (nKind == SHOP_KIND_CLOSE)
        return 0;
    if (nShopId == SHOP_ID_EMONEY) {
        Show(DLG_EMONEY_SHOP, true);
        ShowBagUnlessShown();
        m_nNpcDlgMode = NPCDLG_EMONEY_SHOP;
        return 1;
    }
    Show(DLG_SHOP, true);
    m_CDlgShopSell.OpenShop(static_cast<std::uint32_t>(nShopId));
    ShowBagUnlessShown();
    m_nNpcDlgMode = NPCDLG_SHOP;
    return 1;
}

int CDlgGameInterface::OpenDepot(int /*nMode*/, int idNpc) {
    if (IsShown(DLG_TRADE))
        return 1;
    CloseNpcWindow();
    Show(DLG_DEPOT, true);
    m_CDlgDepot.OpenForNpc(static_cast<std::uint32_t>(idNpc));
    if (IsShown(DLG_MAGIC_BAG))
        Show(DLG_MAGIC_BAG, false);
    ShowBagUnlessShown();
    m_nNpcDlgMode = NPCDLG_DEPOT;
    return 1;
}

int CDlgGameInterface::OpenGemInlay() {
    if (IsShown(DLG_GEM_INLAY))
        return 1;
    CloseNpcWindow();
    Show(DLG_GEM_INLAY, true);
    ShowBagUnlessShown();
    m_nNpcDlgMode = NPCDLG_GEM_INLAY;
    return 1;
}

int CDlgGameInterface::OpenBooth(int bOwn) {
    return OpenBoothWindow(bOwn, DLG_BOOTH, DLG_BOOTH_BUY);
}

int CDlgGameInterface::OpenLongBooth(int bOwn) {
    return OpenBoothWindow(bOwn, DLG_LONG_BOOTH, DLG_LONG_BOOTH_BUY);
}

int CDlgGameInterface::OpenBoothWindow(int bOwn, unsigned nOwn, unsigned nOther) {
    if (!bOwn) {
        CloseNpcWindow();
        Show(nOther, true);
        m_nNpcDlgMode = NPCDLG_BOOTH_BUY;
        return 1;
    }
    // Refused: the answer is the visible flag that refused it.
    if (IsShown(nOwn) || IsShown(DLG_TRADE))
        return 1;
    CloseNpcWindow();
    if (IsShown(DLG_MAGIC_BAG))
        Show(DLG_MAGIC_BAG, false);
    Show(nOwn, true);
    ShowBagUnlessShown();
    m_nNpcDlgMode = NPCDLG_BOOTH;
    return 1;
}

void CDlgGameInterface::OpenModelTurn() {
    CloseNpcWindow();
    Show(DLG_MODEL_TURN, true);
    m_nNpcDlgMode = NPCDLG_MODEL_TURN;
}

int CDlgGameInterface::OpenSixChoice() {
    if (IsShown(DLG_TRADE))
        return 1;
    Show(DLG_SIX_CHOICE, true);
    m_CDlgSixChoice.Start(g_objHero.GetSex());
    // Shown off the left edge first, the window comes in at x = 0.
    m_CDlgSixChoice.SlideIn();
    return 1;
}

void CDlgGameInterface::CloseNpcWindow() {
    switch (m_nNpcDlgMode) {
    case NPCDLG_NONE:
        return;
    case NPCDLG_BOOTH:
        Show(DLG_LONG_BOOTH, false);
        Show(DLG_BOOTH, false);
        break;
    case NPCDLG_BOOTH_BUY:
        Show(DLG_LONG_BOOTH_BUY, false);
        Show(DLG_BOOTH_BUY, false);
        break;
    case NPCDLG_SHOP:
    case NPCDLG_GEM_INLAY:
    case NPCDLG_MODEL_TURN:
    case NPCDLG_REFINE:
    case NPCDLG_ITEM_GIVE:
    case NPCDLG_PET_CHOOSE:
    case NPCDLG_EMONEY_SHOP:
        Show(ModeWindow(m_nNpcDlgMode), false);
        break;
    default: // the trade window and the warehouse stay
        break;
    }
    m_nNpcDlgMode = NPCDLG_NONE;
}

int CDlgGameInterface::IsNpcWindowShown() {
    if (m_nNpcDlgMode == NPCDLG_REFINE)
        return 0;
    const unsigned id = ModeWindow(m_nNpcDlgMode);
    return id != 0 && IsShown(id) ? 1 : 0;
}

void CDlgGameInterface::HideChatChannelShow() {
    if (IsShown(DLG_CHAT_CHANNEL_SHOW))
        Show(DLG_CHAT_CHANNEL_SHOW, false);
}

void CDlgGameInterface::EnableToolbarButtons(const unsigned* pIds, int nAmount) {
    for (int i = 0; pIds && i < nAmount; ++i)
        if (CYvCtrl* pCtrl = GetCtrl(pIds[i]))
            pCtrl->EnableWindow(true);
}

void CDlgGameInterface::PlaceStageMiniMaps() {
    constexpr int kLeft = 10, kTop = 70, kWidth = 210, kHeight = 80, kGap = 10;
    for (int i = 0; i < static_cast<int>(m_CDlgStageMiniMap.size()); ++i) {
        CMyYvDialog& stage = m_CDlgStageMiniMap[static_cast<std::size_t>(i)];
        stage.ShowDialog(kHide);
        stage.MoveWindow(kLeft + i * (kWidth + kGap), kTop, kWidth, kHeight);
    }
}

void CDlgGameInterface::ResetXpSkillBar() {
    constexpr int kXpBarWidth = 68, kXpBarHeight = 50, kXpBarBottomGap = 152;
    m_CDlgXpSkillBar.ShowDialog(kHide);
    m_CDlgXpSkillBar.MoveWindow(CMyBitmap::GetScreenWidth() - kXpBarWidth,
                                CMyBitmap::GetScreenHeight() - kXpBarBottomGap, kXpBarWidth,
                                kXpBarHeight);
    m_CDlgXpSkillBar.ShowWide(true);
}

std::uint32_t CDlgGameInterface::GetShownHoverItem() const {
    const std::pair<const CMyYvDialog*, const CItemWindowPart*> windows[] = {
#define MAIN_WINDOW(Class, Id, Owner, Count)
#define MAIN_ITEM_WINDOW(Class, Id, Owner, Count) {&m_##Class, &m_##Class},
#include "ui/main/MainWindows.def"
    };
    for (const auto& [pDlg, pItems] : windows)
        if (pDlg->IsWindowVisible() && pItems->GetHoverItem() != 0)
            return pItems->GetHoverItem();
    return 0;
}
