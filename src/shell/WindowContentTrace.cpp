// What the windows the demo's headless run opens show, told in the trace
// once each time it changes: the trace is what a person without a screen
// reads of the run.
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "shell/ShellTrace.h"
#include "text/CodePage.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/battle/DlgBattleTarget.h"
#include "ui/items/DlgAmountInput.h"
#include "ui/items/DlgEquipUpgrade.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/items/DlgWeaponCompose.h"
#include "ui/items/DlgWeaponMastery.h"
#include "ui/main/DlgBattlePower.h"
#include "ui/main/DlgBattlePowerBar.h"
#include "ui/main/DlgEquipView.h"
#include "ui/main/DlgGradeGrid.h"
#include "ui/main/DlgHeroAttribute.h"
#include "ui/main/DlgSixChoice.h"
#include "ui/main/DlgTitle.h"
#include "ui/phantling/DlgDeployedPets.h"
#include "ui/phantling/DlgPetAppoint.h"
#include "ui/phantling/DlgPetAutoAppoint.h"
#include "ui/phantling/DlgPetFusion.h"
#include "ui/phantling/DlgPetGrowthDice.h"
#include "ui/phantling/DlgPetOfficialBoard.h"
#include "ui/phantling/DlgPetOfficialList.h"
#include "ui/phantling/DlgPetPosition.h"
#include "ui/quest/DlgExamA.h"
#include "ui/quest/DlgExamB.h"
#include "ui/quest/DlgInfoLines.h"
#include "ui/quest/DlgSkillTree.h"
#include "ui/quest/DlgSpeciesHold.h"
#include "ui/quest/DlgTrainMembers.h"
#include "ui/quest/DlgTrainProgress.h"
#include "ui/quest/DlgTrainSelect.h"
#include "ui/quest/DlgTrainSettle.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgCorpsBase.h"
#include "ui/social/DlgCorpsMember.h"
#include "ui/social/DlgFamilyCorpsSwitch.h"
#include "ui/social/DlgPhantlingRank.h"
#include "ui/trade/DlgAuctionCountdown.h"
#include "ui/trade/DlgAuctionCurrent.h"
#include "ui/trade/DlgAuctionHistory.h"
#include "ui/trade/DlgAuctionUpcoming.h"
#include "ui/trade/DlgEmoneyShop.h"
#include "ui/trade/DlgShopSell.h"
#include "ui/trade/DlgTrade.h"

#include <algorithm>
#include <string>

namespace {

// What the training ground's windows last told. They show only on the
// ground's map, so their state stays here beside their lines.
struct STracedTraining {
    // The default stands for a hidden window, as do the empty strings below, so a run in which the
    // training windows stay closed tells nothing about them.
    bool bSelect = false;
    std::string strProgress;
    std::string strMembers;
    std::string strSettle;
};
// The state must outlive the call, because each pass compares what the windows show now with what
// the pass before it left here.
STracedTraining g_tracedTraining;

// Gives a control's text as UTF-8. A control that doesn't exist reads as an empty string, so
// callers treat a missing control and a blank one alike.
std::string CtrlText(const CYvDialog& dlg, unsigned nCtrl) {
    const CYvCtrl* pCtrl = dlg.GetCtrl(nCtrl);
    return pCtrl != nullptr ? plat::text::ToUtf8(pCtrl->GetWindowText()) : std::string();
}

// The training selection as it comes and goes, the running training's line
// and percentage, a settlement's skill, time and levels, and the member
// list's players and page.
void TraceTrainingWindows(CDlgGameInterface& ui) {
    // A reference, not a copy: the comparisons below update the stored state through it, and a
    // copy would tell the same lines again on every pass.
    STracedTraining& traced = g_tracedTraining;
    const bool bSelect = ui.m_CDlgTrainSelect.IsWindowVisible();
    // Both directions are told here, while the three windows below are told only when they have
    // something to show.
    if (TracedChange(traced.bSelect, bSelect))
        ShellTrace("%s 549 CDlgTrainSelect", bSelect ? "show" : "hide");
    const CDlgTrainProgress& progress = ui.m_CDlgTrainProgress;
    std::string progressText;
    // The text stays empty while the window is hidden. The ", " joined in between keeps it
    // non-empty while the window is visible, even if both parts are blank.
    if (progress.IsWindowVisible())
        progressText =
            CtrlText(progress, TRAINPROGRESS_IDC_NAME) + ", " + progress.GetPercentText();
    // The comparison must stand before the empty test. Hiding the window then stores the empty
    // text without a line, and reopening it with the same text counts as a change. With the
    // operands swapped, that second showing would go untold.
    if (TracedChange(traced.strProgress, progressText) && !progressText.empty())
        ShellTrace("training 543 shows %s", progressText.c_str());
    const CDlgTrainSettle& settle = ui.m_CDlgTrainSettle;
    std::string settleText;
    // Name, time and result are compared as one string, so a change in just one of them tells the
    // whole settlement again.
    if (settle.IsWindowVisible())
        settleText = CtrlText(settle, TRAINSETTLE_IDC_NAME) + ", " +
                     CtrlText(settle, TRAINSETTLE_IDC_TIME) + ", " +
                     CtrlText(settle, TRAINSETTLE_IDC_RESULT);
    if (TracedChange(traced.strSettle, settleText) && !settleText.empty())
        ShellTrace("settlement 547 shows %s", settleText.c_str());
    const CDlgTrainMembers& members = ui.m_CDlgTrainMembers;
    std::string membersText;
    // Told once the ground's total has come.
    const std::string total = CtrlText(members, CDlgTrainMembers::IDC_TOTAL);
    // Until the total arrives the text stays empty, just as for a hidden window, which avoids a
    // line with half the data.
    if (members.IsWindowVisible() && !total.empty()) {
        int nRows = 0;
        // Counts only rows in use, so a page with 3 players gives "3 rows" followed by the total
        // and the page text, however many rows the window has.
        for (int i = 0; i < CDlgTrainMembers::ROWS; ++i)
            nRows += members.IsRowUsed(i) ? 1 : 0;
        membersText = std::to_string(nRows) + " rows, " + total + ", page " +
                      CtrlText(members, CDlgTrainMembers::IDC_PAGE);
    }
    if (TracedChange(traced.strMembers, membersText) && !membersText.empty())
        ShellTrace("members %u shows %s", CDlgTrainMembers::IDD, membersText.c_str());
}

// The NPC shop, the repair its button arms, and how many of the hero's
// items (bag and worn) are worn below their maximum durability.
struct STracedShop {
    // Only visibility is remembered. A shop that changes its id while it stays open gives no new
    // line.
    bool bShop = false;
    // Zero means that no repair is armed.
    std::uint32_t idRepairNpc = 0;
    // No count can be -1, so the first pass differs from it and tells the number even when it is
    // 0.
    int nWornOut = -1;
};
STracedShop g_tracedShop;

// Adds up two separate sources, the bag by index and the worn equipment by position. An item
// counts only when its durability is strictly below the maximum: 49 of 50 counts, 50 of 50
// doesn't, and neither does an item whose maximum is 0.
int CountWornOutItems() {
    int n = 0;
    for (int i = 0; i < g_objHero.GetItemAmount(); ++i)
        if (const CItem* p = g_objHero.GetItemByIndex(i);
            p != nullptr && p->m_usDurability < p->m_usMaxDurability)
            ++n;
    // Equipment positions are numbered from 1, and 11 is included. An empty position yields a null
    // pointer and is passed over.
    for (int nPos = 1; nPos <= 11; ++nPos)
        if (const CItem* p = g_objHero.GetEquipment(nPos, 0);
            p != nullptr && p->m_usDurability < p->m_usMaxDurability)
            ++n;
    return n;
}

// Tells three independent facts, each against its own field of the stored state. The caller passes
// 0 for the NPC when no repair is armed.
void TraceShopRepair(const CDlgGameInterface& ui, std::uint32_t idRepairNpc) {
    STracedShop& traced = g_tracedShop;
    const bool bShop = ui.m_CDlgShopSell.IsWindowVisible();
    // Closing the shop is stored but not told. Without storing it, the next opening would look
    // like no change and stay silent.
    if (TracedChange(traced.bShop, bShop) && bShop)
        ShellTrace("show %u CDlgShopSell of %u", CDlgShopSell::IDD, ui.m_CDlgShopSell.GetShopId());
    // A move from one NPC straight to another gives a single "armed" line with the new id. "Ended"
    // comes only when the id falls back to 0.
    if (TracedChange(traced.idRepairNpc, idRepairNpc)) {
        if (idRepairNpc != 0)
            ShellTrace("repair armed at %u", idRepairNpc);
        else
            ShellTrace("repair ended");
    }
    const int nWornOut = CountWornOutItems();
    // Needs no filter on the value: 0 is worth telling too, as it shows that a repair has restored
    // the last item.
    if (TracedChange(traced.nWornOut, nWornOut))
        ShellTrace("worn-out items %d", nWornOut);
}

} // namespace

// Each block reduces a window to one value, with -1, 0, false or an empty string for a hidden one,
// and compares it with a member that keeps the value from the last pass. Most blocks store every
// change but tell only those that leave something to show. Lines of one pass appear in the order
// of the blocks.
void COrlentDlg::TraceWindowContents() {
    // Looking the windows up every frame is wasted when nobody reads the trace.
    if (!IsShellTraceOn())
        return;
    // The NPC id is used only while repair mode is on. Leaving the mode therefore reads as 0 and
    // ends the repair in the trace, whatever id the getter still returns.
    TraceShopRepair(m_dlgGameInterface, IsRepairMode() ? GetRepairNpc() : 0);
    // The lookup by id gives a window of a general type. The cast yields null when there is none
    // or when it is of another class, and the code below treats null as hidden.
    const CDlgSixChoice* pLooks =
        dynamic_cast<const CDlgSixChoice*>(m_dlgGameInterface.GetWindow(CDlgSixChoice::IDD));
    // Keeps a hidden window (-1) apart from a visible one without looks (0). Only the latter is
    // told.
    int nLooks = -1;
    if (pLooks != nullptr && pLooks->IsWindowVisible()) {
        nLooks = 0;
        // Looks are numbered from 1 up to and including CHOICES, unlike the cells of the item
        // grids further down, which start at 0.
        for (int i = 1; i <= CDlgSixChoice::CHOICES; ++i)
            nLooks += pLooks->GetShownLook(i) != 0 ? 1 : 0;
    }
    if (TracedChange(m_nTracedLooks, nLooks) && nLooks >= 0)
        ShellTrace("looks %u shows %d looks", CDlgSixChoice::IDD, nLooks);

    // The NPC page's face, whose picture comes from the role data.
    const int nFace = m_dlgNpcTalk.IsWindowVisible() && m_dlgNpcTalk.IsFaceShown()
                          ? m_dlgNpcTalk.GetFaceId()
                          : -1;
    // Face 0 is told as well, because only -1 stands for a page that is closed or shows no face.
    if (TracedChange(m_nTracedNpcFace, nFace) && nFace >= 0)
        ShellTrace("npc talk %u shows face %d", CDlgNpcTalk::IDD, nFace);

    const CDlgGatherBag* pGather =
        dynamic_cast<const CDlgGatherBag*>(m_dlgGameInterface.GetWindow(CDlgGatherBag::IDD));
    int nEntries = -1;
    // The count must start from 0 once the window is visible. Counting up from -1 would report one
    // entry too few: 3 filled cells would read as 2.
    if (pGather != nullptr && pGather->IsWindowVisible()) {
        nEntries = 0;
        for (int i = 0; i < CDlgGatherBag::CELLS; ++i)
            nEntries += pGather->ItemGrid().GetIdAt(i) != 0 ? 1 : 0;
    }
    if (TracedChange(m_nTracedGatherEntries, nEntries) && nEntries >= 0)
        ShellTrace("gathering %u shows %d entries", CDlgGatherBag::IDD, nEntries);

    const CDlgTrade& trade = m_dlgGameInterface.m_CDlgTrade;
    int nOffered = -1;
    // The number comes from the hero's own side of the trade, not from the window's cells. The
    // window only decides whether it is told, so a trade just opened with nothing offered gives 0
    // entries.
    if (trade.IsWindowVisible())
        nOffered = g_objHero.GetMyTradeAmount();
    if (TracedChange(m_nTracedTradeEntries, nOffered) && nOffered >= 0)
        ShellTrace("trade %u offers %d entries", IDD_CDlgTrade, nOffered);

    const bool bChooser = m_dlgGameInterface.m_CDlgFamilyCorpsSwitch.IsWindowVisible();
    // Only the appearance makes a line. The disappearance is stored, so that the next appearance
    // counts as a change.
    if (TracedChange(m_bTracedChooser, bChooser) && bChooser)
        ShellTrace("show %u CDlgFamilyCorpsSwitch", CDlgFamilyCorpsSwitch::IDD);
    const CDlgCorps& legion = m_dlgGameInterface.m_CDlgCorps;
    const int nLegionPage = legion.IsWindowVisible() ? legion.GetPage() : -1;
    // Page 0 is a valid page, hence the test against -1. Turning a page while the window is open
    // gives another "show" line with the new number.
    if (TracedChange(m_nTracedLegionPage, nLegionPage) && nLegionPage >= 0)
        ShellTrace("show %u CDlgCorps on page %d", CDlgCorps::IDD, nLegionPage);
    // The base page as the player reads it: whom the legion follows, how
    // large, rich and strong it is, and where the hero stands in it.
    const CDlgCorpsBase& base = m_dlgGameInterface.m_CDlgCorpsBase;
    std::string baseText;
    // The labels make the text non-empty whenever the window is visible, even before its fields
    // are filled. A later change in any field tells the whole line again.
    if (base.IsWindowVisible())
        baseText = "leader " + base.GetText(CORPSBASE_IDC_LEADER) + ", size " +
                   base.GetText(CORPSBASE_IDC_SIZE) + ", level " +
                   base.GetText(CORPSBASE_IDC_LEVEL) + ", funds " +
                   base.GetText(CORPSBASE_IDC_FUNDS) + ", position " +
                   base.GetText(CORPSBASE_IDC_POSITION);
    if (TracedChange(m_strTracedLegionBase, baseText) && !baseText.empty())
        ShellTrace("legion base %u shows %s", CDlgCorpsBase::IDD, baseText.c_str());
    CDlgCorpsMember& members = m_dlgGameInterface.m_CDlgCorpsMember;
    const int nMemberRows = members.IsWindowVisible() ? members.GetList().GetCount() : -1;
    // Only the number of rows is compared, so one member replaced by another between two passes
    // leaves the count, and the trace, unchanged.
    if (TracedChange(m_nTracedLegionMembers, nMemberRows) && nMemberRows >= 0)
        ShellTrace("legion members %u lists %d rows", CDlgCorpsMember::IDD, nMemberRows);

    // The equipment upgrade: the window, the success effect, the answer's
    // line.
    const CDlgEquipUpgrade& upgrade = m_dlgGameInterface.m_CDlgEquipUpgrade;
    // The second operand reads the member after the comparison has stored the new visibility in
    // it, so the order matters: in front, it would test the previous pass's value.
    if (TracedChange(m_bTracedUpgrade, upgrade.IsWindowVisible()) && m_bTracedUpgrade)
        ShellTrace("show %u CDlgEquipUpgrade", CDlgEquipUpgrade::IDD);
    const int nUpgradeState = upgrade.GetReplyState();
    // The state is followed whether or not the window is visible, and every value is stored though
    // only 3 is told. A second success gives its own line if a different state was seen in
    // between.
    if (TracedChange(m_nTracedUpgradeState, nUpgradeState) && nUpgradeState == 3)
        ShellTrace("upgrade %u plays its success effect", CDlgEquipUpgrade::IDD);
    // Without an empty test, a cleared line is told too. The text is compared as the window holds
    // it and converted to UTF-8 only for the trace.
    if (TracedChange(m_strTracedUpgradeLine, upgrade.GetReplyLine()))
        ShellTrace("upgrade %u says %s", CDlgEquipUpgrade::IDD,
                   plat::text::ToUtf8(m_strTracedUpgradeLine).c_str());

    // The weapon proficiency window and the level of its first row.
    const CDlgWeaponMastery& mastery = m_dlgGameInterface.m_CDlgWeaponMastery;
    const int nMasteryLevel =
        mastery.IsWindowVisible() ? static_cast<int>(mastery.Row(0).usTargetLevel) : -1;
    // A change of level while the window stays open is told with the same "show" wording, so a
    // second such line doesn't mean that the window was reopened.
    if (TracedChange(m_nTracedMasteryLevel, nMasteryLevel) && nMasteryLevel >= 0)
        ShellTrace("show %u CDlgWeaponMastery, first row at level %d", CDlgWeaponMastery::IDD,
                   nMasteryLevel);

    // The hero sheet, its titles and the equipment view.
    const bool bSheet = m_dlgGameInterface.m_CDlgHeroAttribute.IsWindowVisible();
    if (TracedChange(m_bTracedHeroSheet, bSheet) && bSheet)
        ShellTrace("show %u CDlgHeroAttribute", CDlgHeroAttribute::IDD);
    CDlgTitle& titles = m_dlgGameInterface.m_CDlgTitle;
    const int nTitleRows = titles.IsWindowVisible() ? titles.GetList().GetCount() : -1;
    // An open window without titles gives 0 rows and is told, which sets it apart from a window
    // that never opened.
    if (TracedChange(m_nTracedTitleRows, nTitleRows) && nTitleRows >= 0)
        ShellTrace("titles %u lists %d rows", CDlgTitle::IDD, nTitleRows);
    // The Phantling ranking list: its rows, the own entry's included.
    CDlgPhantlingRank& ranking = m_dlgGameInterface.m_CDlgPhantlingRank;
    int nRankRows = -1;
    // Finds the length by asking for rows 0, 1, 2 and so on until one is not valid. With rows 0 to
    // 2 valid, the loop stops at 3, which is the count. An empty list stops at 0, and a hidden
    // window leaves -1.
    if (ranking.IsWindowVisible())
        for (nRankRows = 0; ranking.GetList().IsRowValid(nRankRows);)
            ++nRankRows;
    if (TracedChange(m_nTracedPhantlingRankRows, nRankRows) && nRankRows >= 0)
        ShellTrace("phantling ranking %u lists %d rows", CDlgPhantlingRank::IDD, nRankRows);
    // The publishing board: its view and the numbers and authors it shows.
    CDlgPublishBoard& pigeonBoard = m_dlgGameInterface.m_CDlgPublishBoard;
    std::string boardRows;
    if (pigeonBoard.IsWindowVisible()) {
        // The view number opens the text, so a board without rows is still told, as is a switch
        // between views with the same rows.
        boardRows = "view " + std::to_string(pigeonBoard.GetMode()) + ":";
        // A missing control reads as an empty string, so the loop below leaves its row out instead
        // of failing on a null pointer.
        auto textOf = [&pigeonBoard](unsigned nId) {
            const CYvCtrl* p = pigeonBoard.GetCtrl(nId);
            return p != nullptr ? p->GetWindowText() : std::string();
        };
        // Names and numbers are matched by index, so the two id tables must keep the same order. A
        // row counts as filled when its name isn't empty.
        for (std::size_t i = 0; i < CDlgPublishBoard::ROWS; ++i)
            if (const std::string name = textOf(CDlgPublishBoard::kNameIds[i]); !name.empty())
                boardRows += " " + textOf(CDlgPublishBoard::kNumberIds[i]) + " " + name;
    }
    if (TracedChange(m_strTracedPublishBoard, boardRows) && !boardRows.empty())
        ShellTrace("publishing board %u %s", CDlgPublishBoard::IDD, boardRows.c_str());
    CDlgEquipView& view = m_dlgGameInterface.m_CDlgEquipView;
    int nViewItems = -1;
    if (view.IsWindowVisible()) {
        nViewItems = 0;
        // The slots are listed by control id, so a slot added to the window is counted only once
        // it is added here. A slot counts when it has a picture, which means that an item without
        // one is missing from the number.
        for (unsigned nCtrl :
             {CDlgEquipView::IDC_HEAD, CDlgEquipView::IDC_ACCESSORY, CDlgEquipView::IDC_CLOTHES,
              CDlgEquipView::IDC_WEAPON, CDlgEquipView::IDC_BELT, CDlgEquipView::IDC_SHOES,
              CDlgEquipView::IDC_COAT, CDlgEquipView::IDC_TREASURE1, CDlgEquipView::IDC_TREASURE2,
              CDlgEquipView::IDC_TREASURE3, CDlgEquipView::IDC_TREASURE4})
            nViewItems += view.SlotPicture(nCtrl).HasPicture() ? 1 : 0;
    }
    if (TracedChange(m_nTracedEquipViewItems, nViewItems) && nViewItems >= 0)
        ShellTrace("equipment %u shows %d items", CDlgEquipView::IDD, nViewItems);

    const CDlgBattleTarget* pTarget =
        dynamic_cast<const CDlgBattleTarget*>(m_dlgGameInterface.GetWindow(CDlgBattleTarget::IDD));
    std::string lines;
    // Joins the lines with " | " between them: "a" and "b" become "a | b". A visible window
    // without lines gives the same empty text as a hidden one and is not told.
    if (pTarget != nullptr && pTarget->IsWindowVisible())
        for (const CDlgBattleTarget::SLine& line : pTarget->GetLines())
            lines += (lines.empty() ? "" : " | ") + line.text;
    if (TracedChange(m_strTracedTarget, lines) && !lines.empty())
        ShellTrace("target %u shows %s", CDlgBattleTarget::IDD, lines.c_str());

    const bool bPowerBar = m_dlgGameInterface.m_CDlgBattlePowerBar.IsWindowVisible();
    if (TracedChange(m_bTracedPowerBar, bPowerBar) && bPowerBar)
        ShellTrace("show %u CDlgBattlePowerBar", CDlgBattlePowerBar::IDD);
    const bool bPower = m_dlgGameInterface.m_CDlgBattlePower.IsWindowVisible();
    if (TracedChange(m_bTracedPower, bPower) && bPower)
        ShellTrace("show %u CDlgBattlePower", CDlgBattlePower::IDD);

    // The emoney shop's page by the item types of its goods.
    const CDlgEmoneyShop& shop = m_dlgGameInterface.m_CDlgEmoneyShop;
    std::string goods;
    if (shop.IsWindowVisible()) {
        // The page is counted from 0 inside the window and told from 1, so page 0 reads "page 1:".
        // The prefix also makes a page without goods worth a line.
        goods = "page " + std::to_string(shop.GetPage() + 1) + ":";
        const CMyYvItemGrid& grid = shop.ItemGrid();
        // Cells with id 0 are empty and left out, so the ids follow the order of the grid but
        // don't tell their cell.
        for (int i = 0; i < CDlgEmoneyShop::PAGE_GOODS; ++i)
            if (const int id = grid.GetIdAt(i); id != 0)
                goods += " " + std::to_string(id);
    }
    if (TracedChange(m_strTracedEmoneyShop, goods) && !goods.empty())
        ShellTrace("show %u CDlgEmoneyShop %s", CDlgEmoneyShop::IDD, goods.c_str());

    // The new auction's countdown and current item.
    const CDlgAuctionCountdown& countdown = m_dlgGameInterface.m_CDlgAuctionCountdown;
    const std::string countdownText =
        countdown.IsWindowVisible() ? countdown.GetText() : std::string();
    // Every new text is a line of its own, so a countdown that runs gives as many lines as it
    // shows different texts.
    if (TracedChange(m_strTracedCountdown, countdownText) && !countdownText.empty())
        ShellTrace("countdown %u shows %s", CDlgAuctionCountdown::IDD, countdownText.c_str());
    // Visibility is tracked apart from the text, as an empty text doesn't prove that the window is
    // gone. The negated member already holds the new value here, so only the change from shown to
    // hidden is told.
    if (TracedChange(m_bTracedCountdownShown, countdown.IsWindowVisible()) &&
        !m_bTracedCountdownShown)
        ShellTrace("hide %u CDlgAuctionCountdown", CDlgAuctionCountdown::IDD);
    const CDlgAuctionCurrent& current = m_dlgGameInterface.m_CDlgAuctionCurrent;
    if (TracedChange(m_bTracedAuctionCurrent, current.IsWindowVisible()) && m_bTracedAuctionCurrent)
        ShellTrace("show %u CDlgAuctionCurrent", CDlgAuctionCurrent::IDD);
    // The control is read only while the window is visible. A hidden one counts as an empty
    // minimum, so the same price is told again after reopening.
    const std::string minText = current.IsWindowVisible()
                                    ? current.GetCtrl(CDlgAuctionCurrent::IDC_MIN)->GetWindowText()
                                    : std::string();
    if (TracedChange(m_strTracedAuctionMin, minText) && !minText.empty())
        ShellTrace("auction %u asks at least %s", CDlgAuctionCurrent::IDD, minText.c_str());
    // Its schedule page by its page text and first time, its history page
    // by its page text and the rows filled.
    const CDlgAuctionUpcoming& upcoming = m_dlgGameInterface.m_CDlgAuctionUpcoming;
    std::string schedule;
    if (upcoming.IsWindowVisible()) {
        schedule = "page " + upcoming.GetCtrl(CDlgAuctionUpcoming::IDC_PAGE)->GetWindowText();
        const std::string first =
            upcoming.GetCtrl(CDlgAuctionUpcoming::ROW_TIME[0])->GetWindowText();
        // The first time is added only when its row is filled. A page without auctions reads just
        // "page" and its number, with no dangling "from".
        if (!first.empty())
            schedule += " from " + first;
    }
    if (TracedChange(m_strTracedSchedule, schedule) && !schedule.empty())
        ShellTrace("schedule %u shows %s", CDlgAuctionUpcoming::IDD, schedule.c_str());
    const CDlgAuctionHistory& history = m_dlgGameInterface.m_CDlgAuctionHistory;
    std::string sold;
    if (history.IsWindowVisible()) {
        int nRows = 0;
        // A row counts as filled when its time is not empty, the other columns aren't looked at.
        // Four filled rows end the text in "with 4 items".
        for (unsigned nCtrl : CDlgAuctionHistory::ROW_TIME)
            nRows += history.GetCtrl(nCtrl)->GetWindowText().empty() ? 0 : 1;
        sold = "page " + history.GetCtrl(CDlgAuctionHistory::IDC_PAGE)->GetWindowText() + " with " +
               std::to_string(nRows) + " items";
    }
    if (TracedChange(m_strTracedHistory, sold) && !sold.empty())
        ShellTrace("history %u shows %s", CDlgAuctionHistory::IDD, sold.c_str());

    // The weapon composition with its goods offer, and the amount asked.
    const bool bCompose = m_dlgGameInterface.m_CDlgWeaponCompose.IsWindowVisible() &&
                          m_dlgGameInterface.m_CDlgGoodsOffer.IsWindowVisible();
    // Both windows must be visible at once. If either closes, the pair counts as gone, and it is
    // told again when both are back.
    if (TracedChange(m_bTracedCompose, bCompose) && bCompose)
        ShellTrace("show %u CDlgWeaponCompose with the goods offer %u", IDD_CDlgWeaponCompose,
                   CDlgGoodsOffer::IDD);
    // What the composition tells of the weapon, with the progress its bar
    // shows: the result must agree with the bar.
    const CDlgWeaponCompose& compose = m_dlgGameInterface.m_CDlgWeaponCompose;
    std::string composeHint;
    // An empty hint is left out even though a progress text may exist, since the line is about the
    // two agreeing.
    if (compose.IsWindowVisible() && !compose.WeaponHint().empty()) {
        composeHint = compose.WeaponHint() + " at " + compose.ProgressText();
        // Turns each line break into " / " so that the hint stays on one trace line: "a\r\nb"
        // becomes "a / b". The search resumes at the place just replaced, which is sure to move on
        // because the inserted text holds no line break.
        for (std::size_t at = composeHint.find("\r\n"); at != std::string::npos;
             at = composeHint.find("\r\n", at))
            composeHint.replace(at, 2, " / ");
    }
    if (TracedChange(m_strTracedComposeHint, composeHint) && !composeHint.empty())
        ShellTrace("composition %u says %s", IDD_CDlgWeaponCompose,
                   plat::text::ToUtf8(composeHint).c_str());
    const CDlgAmountInput& amount = m_dlgGameInterface.m_CDlgAmountInput;
    // Type 0 doubles as the sign for a hidden window, so an input with type 0 would not be told. A
    // change of type while the window stays open gives a new line.
    const std::uint32_t idAmountType = amount.IsWindowVisible() ? amount.GetType() : 0;
    if (TracedChange(m_idTracedAmountType, idAmountType) && idAmountType != 0)
        ShellTrace("amount %u asks for type %u", CDlgAmountInput::IDD, idAmountType);

    // The officials board, its candidate lists and the posts' holders.
    const CDlgPetOfficialBoard& board = m_dlgGameInterface.m_CDlgPetOfficialBoard;
    if (TracedChange(m_bTracedBoard, board.IsWindowVisible()) && m_bTracedBoard)
        ShellTrace("show %u CDlgPetOfficialBoard", CDlgPetOfficialBoard::IDD);
    std::string candidates;
    // The two windows are of different classes, and the casts to their common base give the list
    // the single element type it needs. Both can be visible together, in which case their parts
    // are joined by "; " in this order.
    for (const CPetCandidateList* pList :
         {static_cast<const CPetCandidateList*>(&m_dlgGameInterface.m_CDlgPetPosition),
          static_cast<const CPetCandidateList*>(&m_dlgGameInterface.m_CDlgPetOfficialList)})
        if (pList->IsWindowVisible())
            candidates += (candidates.empty() ? "" : "; ") + std::to_string(pList->GetDialogID()) +
                          " lists " + std::to_string(pList->GetCandidates().size()) +
                          " for position " + std::to_string(pList->GetPosition());
    if (TracedChange(m_strTracedCandidates, candidates) && !candidates.empty())
        ShellTrace("candidates %s", candidates.c_str());
    std::string holders;
    // Panels without a holder are skipped. A board with no holder at all therefore gives an empty
    // text and no holders line, though its opening has been told above.
    if (board.IsWindowVisible())
        for (int i = 0; i < CDlgPetOfficialBoard::PANELS; ++i) {
            const CDlgPetOfficialBoard::SPanel& p = board.GetPanel(i);
            if (p.idHolder != 0)
                holders += (holders.empty() ? "" : ", ") + std::to_string(p.nPosition) + " " +
                           p.holder.GetWindowText();
        }
    if (TracedChange(m_strTracedHolders, holders) && !holders.empty())
        ShellTrace("board %u holders %s", CDlgPetOfficialBoard::IDD, holders.c_str());

    // The windows that come by themselves: the offer of a post, the line-up
    // notice, and the line-up after a battle's tally until it goes again.
    const CDlgPetAppoint& offer = m_dlgGameInterface.m_CDlgPetAppoint;
    const std::uint32_t idOffer = offer.IsWindowVisible() ? offer.GetPhantlingId() : 0;
    // Tied to the Phantling's id rather than to visibility alone, so an offer that replaces
    // another in the open window is told as well.
    if (TracedChange(m_idTracedOffer, idOffer) && idOffer != 0)
        ShellTrace("show %u CDlgPetAppoint for %u", CDlgPetAppoint::IDD, idOffer);
    const bool bNotice = m_dlgGameInterface.m_CDlgPetAutoAppoint.IsWindowVisible();
    if (TracedChange(m_bTracedNotice, bNotice) && bNotice)
        ShellTrace("show %u CDlgPetAutoAppoint", CDlgPetAutoAppoint::IDD);
    const CDlgDeployedPets& deployed = m_dlgGameInterface.m_CDlgDeployedPets;
    std::string names;
    if (deployed.IsWindowVisible()) {
        // Slots whose id matches none of the hero's Phantlings give null and are skipped, so the
        // names can be fewer than the slots.
        for (int i = 0; i < CDlgDeployedPets::GetSlotAmount(); ++i)
            if (const CPhantling* p = g_objHero.GetPhantling(deployed.GetSlotPhantling(i)))
                names += std::string(names.empty() ? "" : ", ") + p->GetShownName();
        // Without this placeholder, an open window with no names would have the same empty text as
        // a closed one, and the code below would report it as hidden.
        if (names.empty())
            names = "no Phantling";
    }
    if (TracedChange(m_strTracedDeployed, names)) {
        if (names.empty())
            ShellTrace("hide %u CDlgDeployedPets", CDlgDeployedPets::IDD);
        else
            ShellTrace("deployed %u shows %s", CDlgDeployedPets::IDD,
                       plat::text::ToUtf8(names).c_str());
    }

    // The exam grade grid opens on the server's request and closes on a
    // pick: both are told, with the exam mode it was opened in.
    const CDlgGradeGrid& grades = m_dlgGameInterface.m_CDlgGradeGrid;
    const bool bGrades = grades.IsWindowVisible();
    // The mode is not part of the comparison: it is read once at the opening, and a later change
    // of it in the open window is not told.
    if (TracedChange(m_bTracedGradeGrid, bGrades)) {
        if (bGrades)
            ShellTrace("show %u CDlgGradeGrid mode %d", CDlgGradeGrid::IDD, grades.GetMode());
        else
            ShellTrace("hide %u CDlgGradeGrid", CDlgGradeGrid::IDD);
    }

    // The fusion's choice, and what the growth dice show.
    const CDlgPetFusion& fusion = m_dlgGameInterface.m_CDlgPetFusion;
    std::string fusionText;
    if (fusion.IsWindowVisible())
        fusionText = "mode " + std::to_string(fusion.GetMode()) + " main " +
                     std::to_string(fusion.GetMainId()) + " second " +
                     std::to_string(fusion.GetSecondId());
    // Compares by hand because the old text is still needed after a change is found: an empty old
    // text means that the window has just opened. Opening gives two lines, "show" and the choice,
    // a new choice gives one, and closing gives none.
    if (fusionText != m_strTracedFusion) {
        if (m_strTracedFusion.empty())
            ShellTrace("show %u CDlgPetFusion", CDlgPetFusion::IDD);
        // Must come after the test for an empty old text, which would otherwise see the new text
        // and miss the opening.
        m_strTracedFusion = fusionText;
        if (!fusionText.empty())
            ShellTrace("fusion %u in %s", CDlgPetFusion::IDD, fusionText.c_str());
    }
    CDlgPetGrowthDice& dice = m_dlgGameInterface.m_CDlgPetGrowthDice;
    const std::string diceText =
        dice.IsWindowVisible() ? dice.GetCtrl(DICE_IDC_SUMMARY)->GetWindowText() : std::string();
    // A summary that returns to an earlier text is told again, because only the last text is
    // remembered, not all those seen.
    if (TracedChange(m_strTracedDice, diceText) && !diceText.empty())
        ShellTrace("dice %u shows %s", CDlgPetGrowthDice::IDD, diceText.c_str());

    // What the shared box asks: a press meant for one question must not
    // answer another that came first.
    std::string boxText;
    // The box may not exist yet, so the pointer is tested before its visibility.
    if (CDlgMessageBox* pBox = MainMsgBox(); pBox != nullptr && pBox->IsWindowVisible()) {
        // The kind is part of the compared text, so two boxes with the same words but different
        // kinds are told as two questions.
        boxText = "kind " + std::to_string(pBox->GetKind()) + ": " +
                  plat::text::ToUtf8(pBox->Text().GetWindowText());
        // A question of several lines would otherwise break up its trace line.
        std::replace(boxText.begin(), boxText.end(), '\n', ' ');
    }
    if (TracedChange(m_strTracedMsgBox, boxText) && !boxText.empty())
        ShellTrace("box %u asks %s", DLG_MESSAGE_BOX, boxText.c_str());

    // The quiz windows: the question's first line while shown, and the
    // server's judgement as its animation starts.
    const CExamWindow* quizzes[2] = {&m_dlgGameInterface.m_CDlgExamA,
                                     &m_dlgGameInterface.m_CDlgExamB};
    // The index picks the window, its words for the trace and its slots in the two arrays of
    // remembered values, so the order of the pointers above must match the names chosen here.
    for (int i = 0; i < 2; ++i) {
        const CExamWindow& quiz = *quizzes[i];
        const char* pszKind = i == 0 ? "exam" : "practice";
        const char* pszClass = i == 0 ? "CDlgExamA" : "CDlgExamB";
        std::string line;
        // Creation is tested first, so the question's control is looked up only in a window that
        // has been created.
        if (quiz.IsCreated() && quiz.IsWindowVisible()) {
            line = quiz.GetCtrl(CExamWindow::IDC_QUESTION)->GetWindowText();
            // Cuts at the first line break: "Q1\nmore" becomes "Q1". Without a break, find gives
            // npos and substr keeps the whole text.
            line = line.substr(0, line.find('\n'));
        }
        if (TracedChange(m_strTracedQuiz[i], line)) {
            if (line.empty())
                ShellTrace("hide %u %s", quiz.GetDialogID(), pszClass);
            else
                ShellTrace("%s %u shows %s", pszKind, quiz.GetDialogID(),
                           plat::text::ToUtf8(line).c_str());
        }
        const int nAnswer = quiz.GetAnimation();
        // Returning to no animation is stored silently, which lets the same judgement be told
        // again for the next question. Any value other than none or right is told as "wrong".
        if (TracedChange(m_nTracedQuizAnswer[i], nAnswer) && nAnswer != CExamWindow::ANIMATION_NONE)
            ShellTrace("%s %u answer %s", pszKind, quiz.GetDialogID(),
                       nAnswer == CExamWindow::ANIMATION_RIGHT ? "right" : "wrong");
    }
    // The skill tree: its page and how many of the page's skills the hero
    // has; the learning dialog's mode and first line.
    const CDlgSkillTree& tree = m_dlgGameInterface.m_CDlgSkillTree;
    std::string treeText;
    if (tree.IsWindowVisible()) {
        int nSkills = 0;
        int nLearned = 0;
        // A slot holds only an entry id, with 0 for an empty slot, so each id is looked up among
        // the page's entries to get the skill and level. A slot whose id isn't among them adds to
        // neither number.
        for (int i = 0; i < CDlgSkillTree::SLOTS; ++i)
            if (const std::uint32_t idEntry = tree.GetSlotEntry(i))
                for (const SSkillTreeEntry& e : tree.GetPageEntries())
                    if (e.idEntry == idEntry) {
                        ++nSkills;
                        // The hero is asked for the skill together with the entry's level, so
                        // entries that share a skill but differ in level are judged separately.
                        nLearned += skilltree::HasSkill(e.idSkill, e.nLevel) ? 1 : 0;
                    }
        treeText = "page " + std::to_string(tree.GetPage()) + " shows " + std::to_string(nSkills) +
                   " skills, " + std::to_string(nLearned) + " learned";
    }
    // The old text is again needed to tell an opening from a change. Learning a skill on the open
    // page alters the count and gives one line, without another "show".
    if (treeText != m_strTracedSkillTree) {
        if (m_strTracedSkillTree.empty())
            ShellTrace("show %u CDlgSkillTree", CDlgSkillTree::IDD);
        m_strTracedSkillTree = treeText;
        if (!treeText.empty())
            ShellTrace("skill tree %u %s", CDlgSkillTree::IDD, treeText.c_str());
    }
    const CDlgInfoLines& infoLines = m_dlgGameInterface.m_CDlgInfoLines;
    const std::string linesText = infoLines.IsWindowVisible()
                                      ? "mode " + std::to_string(infoLines.GetMode()) + ": " +
                                            plat::text::ToUtf8(infoLines.GetLine(0))
                                      : std::string();
    if (TracedChange(m_strTracedSkillLines, linesText) && !linesText.empty())
        ShellTrace("show %u CDlgInfoLines %s", CDlgInfoLines::IDD, linesText.c_str());
    // The species hold: its hold, its family filter and the species its
    // rows show on their pages.
    CDlgSpeciesHold& hold = m_dlgGameInterface.m_CDlgSpeciesHold;
    std::string holdText;
    if (hold.IsWindowVisible()) {
        int nShown = 0;
        // Each row of the window has a grid of its own with its own size, so rows and columns are
        // asked for per grid. Cells with id 0 are empty: grids with 4 and 2 filled cells give 6
        // species.
        for (int nRow = 0; nRow < CDlgSpeciesHold::ROWS; ++nRow) {
            CMyYvGrid& grid = hold.GetGrid(nRow);
            for (int y = 0; y < grid.GetRows(); ++y)
                for (int x = 0; x < grid.GetColumns(); ++x)
                    nShown += grid.GetGridItemId(x, y) != 0 ? 1 : 0;
        }
        holdText = "hold " + std::to_string(hold.GetHold()) + " filter " +
                   std::to_string(hold.GetFilter()) + " shows " + std::to_string(nShown) +
                   " species";
    }
    // Hold, filter and number are compared together, so a new filter is told even when it shows as
    // many species as the one before.
    if (TracedChange(m_strTracedSpeciesHold, holdText) && !holdText.empty())
        ShellTrace("species hold %u %s", CDlgSpeciesHold::IDD, holdText.c_str());
    // Called behind the check at the top like everything else here, so the training state also
    // stands still while the trace is off.
    TraceTrainingWindows(m_dlgGameInterface);
}
