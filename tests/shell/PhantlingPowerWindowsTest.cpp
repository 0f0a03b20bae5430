// The windows beside the Phantling attribute window, played as a person
// does: the toolbar opens the host, the tab bar's detail tab opens the
// attribute window, and its power, detail and star buttons open the combat
// power evaluation (with its tips), the buff advisor and the appraisal for
// the chosen Phantling; the gathering backpack's table button opens the
// level table; the equipment view's Phantling button opens the host on the
// shown player's Phantlings.
#include "PhantlingWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/main/DlgEquipView.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgBuffAdvisor.h"
#include "ui/phantling/DlgInfoTable.h"
#include "ui/phantling/DlgPetAttribute.h"
#include "ui/phantling/DlgPetInitScore.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/DlgPhantlingPower.h"
#include "ui/phantling/DlgPhantlingPowerTips.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace phantling_power_test {

namespace {

using Power = CDlgPhantlingPower;

// Shared ground for the tests below. Every Phantling joined through it has the same type, so role
// data keyed by that type applies to whichever one is chosen, and the short formats in kTexts make
// each expected string easy to trace back to its text id.
class PhantlingPowerWindows : public testshell::PhantlingWindows {
protected:
    static constexpr std::uint32_t kType = 7;

    // The type record and the texts are in place before a test opens its first window, since the
    // windows read them while filling their controls.
    PhantlingPowerWindows() : PhantlingWindows(1000778, 910000) {
        CRoleRecord type;
        type.PutU32(PhantlingTypeLayout::FACE, 9);
        type.PutText(PhantlingTypeLayout::NAME, "Fox", PhantlingTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kType, type);
        testshell::SetTexts(kTexts);
    }
    // The windows are hidden here and not at the end of each test, because a failed ASSERT leaves
    // the test body early while the fixture's destructor still runs. GetWindow's result is used
    // directly, so every id in the list must belong to an existing window.
    ~PhantlingPowerWindows() override {
        for (unsigned id : {467u, 468u, 470u, 491u, 519u, 525u, 258u})
            Gi().GetWindow(id)->ShowDialog(0);
    }
    struct SText {
        std::uint32_t id;
        const char* text;
    };
    // Each rule format has its own prefix, so a line such as "A2 5" tells both which text was
    // picked and which value went into it. The body of tip 3 holds a backslash and an n as two
    // characters, not a line feed; the tip window has to convert them.
    static constexpr SText kTexts[] = {
        {201373, "%s%u"},    {201482, "level %u"}, {201483, "bonus %u"}, {201484, "basic %u"},
        {201493, "stars"},   {201570, ":"},        {201498, "plus %u"},  {201499, "final %u"},
        {201551, "title 2"}, {201552, "title 3"},  {201462, "body\\n3"}, {201580, "A1 %u"},
        {201581, "A2 %u"},   {201600, "B1 %u"},    {201602, "B3 %u"},    {201604, "B5 %u"},
        {201605, "B6 %u"},   {201608, "B9 %u"},    {201609, "B10 %u"},
    };

    CDlgPetAttribute& Attribute() { return Gi().m_CDlgPetAttribute; }
    Power& PowerWindow() { return Gi().m_CDlgPhantlingPower; }
    CDlgPhantlingPowerTips& Tips() { return Gi().m_CDlgPhantlingPowerTips; }
    CDlgBuffAdvisor& Advisor() { return Gi().m_CDlgBuffAdvisor; }

    CPhantling* Join(std::uint32_t id, int nPosition, const char* pszName) {
        return Own(id, nPosition, pszName, kType);
    }
    static void ClickOn(const CYvBaseWindow& w) { ClickAt(CentreOf(w)); }
    // Phantlings are joined before this call, and the one at position 10 is then the chosen one.
    // The ASSERT only returns from this helper, so a test goes on after a failure here.
    void OpenDetailTab() {
        OpenFromToolbar();
        Click(Gi().m_CDlgPhantlingHouse, CDlgPhantlingHouse::IDC_DETAIL);
        ASSERT_TRUE(Attribute().IsWindowVisible());
    }
    static int Height(const CYvBaseWindow& w) {
        RECT rc{};
        w.GetWindowRect(rc);
        return rc.bottom - rc.top;
    }
};

// The total is attribute score plus base score plus bonus: 1234 + 55305 + 250 = 56789. Whole stars
// drop the remainder, and each part is cut on its own: 1234 gives "+12" and 250 gives "+2". A part
// of zero is written "0" without the plus sign.
TEST_F(PhantlingPowerWindows, ThePowerButtonEvaluatesTheChosenPhantlingByItsScoreParts) {
    CPhantling* pLeader = Join(11, 10, "Lead");
    pLeader->m_nLevel = 30;
    pLeader->m_anAttrScore[0] = 1234;
    pLeader->m_nBaseScore = 55305;
    pLeader->m_nScoreBonusB = 250;
    // One hundredth short of a star, so every star figure of this Phantling must be 0 and not 1.
    // Its level is left at the default of 0.
    Join(12, 21, "Right")->m_nBaseScore = 99;
    OpenDetailTab();
    Click(Attribute(), CDlgPetAttribute::IDC_POWER);
    ASSERT_TRUE(PowerWindow().IsWindowVisible());
    EXPECT_EQ(PowerWindow().GetPhantling(), 11u);

    // Score 56789 in hundredths: 567 whole stars.
    struct {
        // One row per control, with the text expected for Phantling 11 and then for 12. The same
        // rows serve again for the unknown id, where only the controls matter.
        unsigned nCtrl;
        const char* pszLeader;
        const char* pszDeputy;
    } const rows[] = {
        {Power::IDC_LEVEL, "level 30", "level 0"},
        {Power::IDC_LEVEL_VALUE, "bonus 567", "bonus 0"},
        {Power::IDC_BASIC_TOTAL, "basic 567", "basic 0"},
        {Power::IDC_ATTR_VALUE, "+12", "0"},
        {Power::IDC_BLOODLINE_VALUE, "+2", "0"},
        {Power::IDC_EXPERIENCE_VALUE, "0", "0"},
        {Power::IDC_CHARACTER_VALUE, "0", "0"},
        {Power::IDC_STAR_RANKING, "stars:", "stars:"},
        {Power::IDC_STAR_RANKING_VALUE, "", ""},
        {Power::IDC_BONUS_TOTAL, "plus 567", "plus 0"},
        {Power::IDC_FINAL, "final 567", "final 0"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TextOf(PowerWindow(), row.nCtrl), row.pszLeader) << row.nCtrl;

    // Another chosen Phantling takes the window over; a Phantling row
    // refreshes it; the same one's button closes it.
    Click(Attribute(), CDlgPetAttribute::kListIds[1]);
    Click(Attribute(), CDlgPetAttribute::IDC_POWER);
    ASSERT_TRUE(PowerWindow().IsWindowVisible());
    EXPECT_EQ(PowerWindow().GetPhantling(), 12u);
    for (const auto& row : rows)
        EXPECT_EQ(TextOf(PowerWindow(), row.nCtrl), row.pszDeputy) << row.nCtrl;
    // The level is written straight into the hero's Phantling, which the open window does not see
    // by itself. Command 1094 carries the Phantling's id and makes the window read it again.
    g_objHero.GetPhantling(12)->m_nLevel = 44;
    m_pDlg->DispatchCommand(1094, 12);
    EXPECT_EQ(TextOf(PowerWindow(), Power::IDC_LEVEL), "level 44");
    Click(Attribute(), CDlgPetAttribute::IDC_POWER);
    EXPECT_FALSE(PowerWindow().IsWindowVisible());
    // Closing also resets the id to 0, so no Phantling counts as shown while the window is hidden.
    EXPECT_EQ(PowerWindow().GetPhantling(), 0u);

    // An observed Phantling is evaluated from the observed list; an id in
    // neither list leaves no earlier Phantling's figures behind.
    PowerWindow().ShowDialog(5);
    auto pObserved = std::make_unique<CPhantling>();
    pObserved->m_id = 95;
    pObserved->m_nLevel = 61;
    // The hero takes ownership of the observed Phantling here; pObserved is empty afterwards and
    // the window finds the Phantling by its id alone.
    g_objHero.AddObservedPhantling(std::move(pObserved));
    PowerWindow().SetPhantling(95);
    EXPECT_EQ(TextOf(PowerWindow(), Power::IDC_LEVEL), "level 61");
    PowerWindow().SetPhantling(999);
    for (const auto& row : rows) {
        // This control is a fixed caption, "stars:" for either Phantling, so it is left out of the
        // check for blank figures.
        if (row.nCtrl != Power::IDC_STAR_RANKING) {
            EXPECT_EQ(TextOf(PowerWindow(), row.nCtrl), "") << row.nCtrl;
        }
    }
}

// The tip window keeps the current tip's number, and the power window turns it into a pressed
// button and a marked label. Button frames and the removal of a mark are brought up to date while
// drawing, hence the calls to Show before those are read.
TEST_F(PhantlingPowerWindows, EachTipButtonOpensItsExplanationAndMarksItsLabel) {
    Join(11, 10, "Lead");
    OpenDetailTab();
    Click(Attribute(), CDlgPetAttribute::IDC_POWER);
    ASSERT_TRUE(PowerWindow().IsWindowVisible());
    // Collects every marked label and not just the expected one, so a mark left on the previous
    // label fails the comparison too.
    const auto Marked = [&] {
        std::vector<unsigned> marked;
        for (unsigned id : Power::kTipLabelIds)
            if (PowerWindow().GetCtrl(id)->TestFgEffect(Power::MARK_EFFECT))
                marked.push_back(id);
        return marked;
    };

    Click(PowerWindow(), Power::kTipButtonIds[1]);
    ASSERT_TRUE(Tips().IsWindowVisible());
    // Tip numbers start at 1 while the button array starts at 0: button [1] opens tip 2. Number 0
    // is kept for no tip.
    EXPECT_EQ(Tips().GetIndex(), 2);
    EXPECT_EQ(TextOf(Tips(), CDlgPhantlingPowerTips::IDC_TITLE), "title 2");
    EXPECT_EQ(Marked(), std::vector<unsigned>{Power::IDC_ATTR});

    // Another tip switches the texts and the mark without closing; the
    // escapes of the body become a line feed.
    Click(PowerWindow(), Power::kTipButtonIds[2]);
    ASSERT_TRUE(Tips().IsWindowVisible());
    EXPECT_EQ(TextOf(Tips(), CDlgPhantlingPowerTips::IDC_TITLE), "title 3");
    EXPECT_EQ(TextOf(Tips(), CDlgPhantlingPowerTips::IDC_BODY), "body\n3");
    EXPECT_EQ(Marked(), std::vector<unsigned>{Power::IDC_BLOODLINE});
    // The shown tip's button stands pressed in the drawn frame.
    PowerWindow().Show();
    EXPECT_EQ(PowerWindow().GetCtrl(Power::kTipButtonIds[2])->GetFrame(), 1);
    // Frame 0 is the resting state, which a button that is neither pressed nor hovered must keep.
    EXPECT_EQ(PowerWindow().GetCtrl(Power::kTipButtonIds[0])->GetFrame(), 0);
    // A button under the cursor shows its hover frame.
    RECT rc{};
    PowerWindow().GetCtrl(Power::kTipButtonIds[0])->GetWindowRect(rc);
    // The point lies one pixel inside the button's top left corner, enough for the hit test to
    // find the button.
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 1, rc.top + 1));
    PowerWindow().Show();
    EXPECT_EQ(PowerWindow().GetCtrl(Power::kTipButtonIds[0])->GetFrame(), 3);

    // The same button again closes it; the next frame drops the mark.
    Click(PowerWindow(), Power::kTipButtonIds[2]);
    EXPECT_FALSE(Tips().IsWindowVisible());
    EXPECT_EQ(Tips().GetIndex(), 0);
    // The tip is already closed, but the label's mark goes only when the power window draws again.
    PowerWindow().Show();
    EXPECT_TRUE(Marked().empty());
}

// The two bytes of the last character stay or go together. Keeping 499 bytes would leave its first
// byte without a partner, so the body must end after the 498 letters.
TEST_F(PhantlingPowerWindows, ALongTipBodyIsCutBeforeAHalfCharacter) {
    // 498 bytes, then a double-byte character that would end at byte 500.
    GameDataSetQuery()->SetStr(201461, std::string(498, 'a') + "\xB0\xA1" + "tail");
    Tips().ShowTip(2);
    EXPECT_EQ(TextOf(Tips(), CDlgPhantlingPowerTips::IDC_BODY), std::string(498, 'a'));
    GameDataSetQuery()->SetStr(201461, "");
    // Outside 1-10 nothing happens.
    Tips().ShowTip(11);
    // A number out of range is ignored as a whole: tip 2 remains the current one and is not reset
    // to 0.
    EXPECT_EQ(Tips().GetIndex(), 2);
}

// The star level is the score in hundredths with the remainder dropped, so 399 gives 3 and not 4.
// That level and the type together form the key of the rule and text records.
TEST_F(PhantlingPowerWindows, TheBuffAdvisorFillsItsLinesFromTheRulesOfTheStarLevel) {
    // Three stars: the rules and the text of (type, 3) apply.
    Join(11, 10, "Lead")->m_nBaseScore = 399;
    OpenDetailTab();
    // Reads all the line controls, blank ones included, so text left over from the previous case
    // is noticed.
    const auto Lines = [&] {
        std::vector<std::string> lines;
        for (unsigned id : CDlgBuffAdvisor::kLineIds)
            lines.push_back(TextOf(Advisor(), id));
        return lines;
    };
    // Packs the values as consecutive 32-bit fields, value i at byte 4 * i. Three values of rule A
    // make 12 bytes and ten of rule B make 40.
    const auto RuleRecord = [](std::vector<std::uint32_t> values) {
        CRoleRecord rec(values.size() * 4);
        for (std::size_t i = 0; i < values.size(); ++i)
            rec.PutU32(i * 4, values[i]);
        return rec;
    };
    struct {
        const char* pszCase;
        // An empty vector means that no record is stored at all, which is not the same as a record
        // full of zeros.
        std::vector<std::uint32_t> a; // empty: no rule A
        std::vector<std::uint32_t> b; // empty: no rule B
        bool bText;
        // Lines are filled from the top without gaps. For rule B with {4, 0, 6, 0, 7, 8, ...} the
        // zeros are skipped, the first, third, fifth and sixth values take lines one to four, and
        // the advisor text follows on the next free line.
        std::vector<std::string> lines;
        // The height depends on whether a rule B record exists, not on the number of lines: with
        // both rules only A's line is shown, yet the window is big.
        int nHeight;
    } const cases[] = {
        {"neither", {}, {}, false, {"", "", "", "", "", "", ""}, CDlgBuffAdvisor::SMALL_HEIGHT},
        {"rule A's second value",
         {0, 5, 0},
         {},
         true,
         {"A2 5", "Guards", "", "", "", "", ""},
         CDlgBuffAdvisor::SMALL_HEIGHT},
        {"rule B, the fifth value's pair",
         {},
         {4, 0, 6, 0, 7, 8, 0, 0, 0, 0},
         true,
         {"B1 4", "B3 6", "B5 7", "B6 8", "Guards", "", ""},
         CDlgBuffAdvisor::BIG_HEIGHT},
        {"rule B, the ninth value's pair shows the fifth",
         {},
         {0, 0, 0, 0, 7, 8, 1, 2, 9, 10},
         false,
         {"B9 7", "B10 10", "", "", "", "", ""},
         CDlgBuffAdvisor::BIG_HEIGHT},
        {"both rules: A's line only",
         {1, 0, 0},
         {4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true,
         {"A1 1", "Guards", "", "", "", "", ""},
         CDlgBuffAdvisor::BIG_HEIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        const std::uint64_t key = RoleKey(kType, 3);
        // Clearing drops the rules of the previous case, but also the type record stored by the
        // fixture, so that one is put back below with the name the window shows.
        RoleDataExQuery()->Clear();
        CRoleRecord type;
        type.PutText(PhantlingTypeLayout::NAME, "Fox", PhantlingTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kType, type);
        if (!c.a.empty())
            RoleDataExQuery()->SetRecord(ROLETABLE_ADVISOR_RULE_A, key, RuleRecord(c.a));
        if (!c.b.empty())
            RoleDataExQuery()->SetRecord(ROLETABLE_ADVISOR_RULE_B, key, RuleRecord(c.b));
        if (c.bText) {
            CRoleRecord text(ADVISOR_TEXT_SIZE);
            text.PutText(0, "Guards", ADVISOR_TEXT_SIZE);
            RoleDataExQuery()->SetRecord(ROLETABLE_ADVISOR_TEXT, key, text);
        }
        // Each case ends with the window closed, so this press opens it and fills it from the
        // records just stored.
        Click(Attribute(), CDlgPetAttribute::IDC_DETAIL);
        ASSERT_TRUE(Advisor().IsWindowVisible());
        EXPECT_EQ(Advisor().GetPhantling(), 11u);
        EXPECT_EQ(TextOf(Advisor(), CDlgBuffAdvisor::IDC_NAME), "Lead");
        EXPECT_EQ(TextOf(Advisor(), CDlgBuffAdvisor::IDC_TYPE), "Fox");
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Height(Advisor()), c.nHeight);
        // The same Phantling's button closes it again.
        Click(Attribute(), CDlgPetAttribute::IDC_DETAIL);
        EXPECT_FALSE(Advisor().IsWindowVisible());
        EXPECT_EQ(Advisor().GetPhantling(), 0u);
    }

    // Opening for no Phantling changes nothing.
    Advisor().OpenFor(11);
    // The records of the last case are still loaded, so these lines are not all blank and an
    // unwanted clearing would show.
    const std::vector<std::string> before = Lines();
    Advisor().OpenFor(0);
    EXPECT_TRUE(Advisor().IsWindowVisible());
    EXPECT_EQ(Advisor().GetPhantling(), 11u);
    EXPECT_EQ(Lines(), before);
}

// The demo hero's Pip (type 1101 at five stars, score 538) and Moss (1102
// at two, 218) advise by the lines the program ships for their star levels.
TEST_F(PhantlingPowerWindows, TheDemosPhantlingsAdviseByTheirShippedLines) {
    // Everything below rests on the shipped records, so a load that yields none ends the test
    // here.
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("phantlings.txt").string()), 0);
    Own(11, 10, "Pip", 1101)->m_nBaseScore = 538;
    Own(12, 21, "Moss", 1102)->m_nBaseScore = 218;
    OpenDetailTab();
    const struct {
        OBJID id;
        const char* pszFirst;
        const char* pszText;
    } cases[] = {
        {11, "A2 5", "Keeps the team's guard up from the second rank."},
        {12, "B1 120", "Shields the leader while it stands."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFirst);
        Advisor().OpenFor(c.id);
        ASSERT_EQ(Advisor().GetPhantling(), c.id);
        const std::string first = TextOf(Advisor(), CDlgBuffAdvisor::kLineIds[0]);
        EXPECT_EQ(first, c.pszFirst);
        // The text comes after the rule lines, whose number differs between Phantlings, so it is
        // looked for on every line.
        bool bText = false;
        for (unsigned id : CDlgBuffAdvisor::kLineIds)
            bText = bText || TextOf(Advisor(), id) == c.pszText;
        EXPECT_TRUE(bText);
    }
    // Both role data stores are emptied so that the shipped records do not reach later tests.
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
}

TEST_F(PhantlingPowerWindows, TheAppraisalFollowsThePhantlingChosenInTheAttributeWindow) {
    Join(11, 10, "Lead");
    Join(12, 21, "Right");
    OpenDetailTab();
    CDlgPetInitScore& appraisal = Gi().m_CDlgPetInitScore;
    Click(Attribute(), CDlgPetAttribute::IDC_STAR_RATING);
    ASSERT_TRUE(appraisal.IsWindowVisible());
    EXPECT_EQ(appraisal.GetPhantling(), 11u);
    // Set while the appraisal is already open; the name line picks the format up when the next
    // choice refills the window.
    GameDataSetQuery()->SetStr(160270, "name %s");
    Click(Attribute(), CDlgPetAttribute::kListIds[1]);
    EXPECT_EQ(appraisal.GetPhantling(), 12u);
    EXPECT_EQ(TextOf(appraisal, CDlgPetInitScore::IDC_NAME), "name Right");
    // While hidden it is left alone.
    Click(Attribute(), CDlgPetAttribute::IDC_STAR_RATING);
    ASSERT_FALSE(appraisal.IsWindowVisible());
    Click(Attribute(), CDlgPetAttribute::kListIds[0]);
    // The choice has gone back to 11, but the hidden window still holds 12. Unlike the power
    // window and the advisor, the appraisal keeps its id when it closes.
    EXPECT_EQ(appraisal.GetPhantling(), 12u);
    GameDataSetQuery()->SetStr(160270, "");
}

// Records are keyed from 0 and rows are numbered from 1: key 1 with {3, 8} becomes the row "2",
// "3", "8".
TEST_F(PhantlingPowerWindows, TheBackpackTableListsEveryLevelOfTheRoleData) {
    const std::uint32_t levels[][2] = {{0, 4}, {3, 8}, {5, 12}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        CRoleRecord level(8);
        level.PutU32(0, levels[i][0]).PutU32(4, levels[i][1]);
        RoleDataExQuery()->SetRecord(ROLETABLE_BAG_LEVEL, i, level);
    }
    CDlgGatherBag& bag = Gi().m_CDlgGatherBag;
    bag.ShowDialog(5);
    // Clicks go to a screen position, so the bag must lie above any window that overlaps its
    // button.
    bag.BringWindowToTop();
    Click(bag, GATHERBAG_IDC_INFO_TABLE);
    CDlgInfoTable& table = Gi().m_CDlgInfoTable;
    ASSERT_TRUE(table.IsWindowVisible());
    const CMyYvMultiList& list = table.GetTable();
    ASSERT_EQ(list.GetCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_STREQ(list.GetCellText(r, 0), std::to_string(r + 1).c_str());
        EXPECT_STREQ(list.GetCellText(r, 1), std::to_string(levels[r][0]).c_str());
        EXPECT_STREQ(list.GetCellText(r, 2), std::to_string(levels[r][1]).c_str());
        EXPECT_EQ(list.GetCellColor(r, 2), CDlgInfoTable::CELL_COLOUR);
    }
    // Its close button hides it; shown again it is filled again.
    table.BringWindowToTop();
    Click(table, CDlgInfoTable::IDC_CLOSE);
    EXPECT_FALSE(table.IsWindowVisible());
    // A fourth record added while the table is hidden. It must appear at the next opening, which
    // shows that the rows are read anew and not kept from the first time.
    RoleDataExQuery()->SetRecord(ROLETABLE_BAG_LEVEL, 3, CRoleRecord(8));
    Click(bag, GATHERBAG_IDC_INFO_TABLE);
    EXPECT_EQ(table.GetTable().GetCount(), 4);
    // The bag's button goes by whether the table is visible: it opened the table after the table's
    // own close button had hidden it, and now closes it.
    Click(bag, GATHERBAG_IDC_INFO_TABLE);
    EXPECT_FALSE(table.IsWindowVisible());
}

// State from an earlier observation is planted first, both in the hero's observed list and in the
// line-up being edited, so the checks can tell a real reset from values that were empty all along.
TEST_F(PhantlingPowerWindows, TheEquipmentViewsButtonOpensTheHostOnTheShownPlayersPhantlings) {
    constexpr std::uint32_t kViewed = 4343;
    // A Phantling observed earlier is forgotten by a new opening.
    auto pEarlier = std::make_unique<CPhantling>();
    pEarlier->m_id = 90;
    g_objHero.AddObservedPhantling(std::move(pEarlier));
    Host().SetEditLineupSlot(90);
    CDlgEquipView& view = Gi().m_CDlgEquipView;
    view.SetRoleId(kViewed);
    view.ShowDialog(5);
    view.BringWindowToTop();
    Click(view, CDlgEquipView::IDC_PHANTLINGS);
    ASSERT_TRUE(Host().IsWindowVisible());
    EXPECT_TRUE(Host().IsObserveMode());
    // Observe mode and the display of the observed list are separate states; opening the host
    // turns on only the first.
    EXPECT_FALSE(Host().ShowsObservedList());
    EXPECT_EQ(Host().GetObservedRole(), kViewed);
    EXPECT_EQ(g_objHero.GetObservedPhantling(90), nullptr);
    EXPECT_EQ(Host().GetEditLineup().idLeader, 0u);
    // Lets the network layer do its work before the peer's records are read.
    g_objNetwork.ProcessNetMsg();
    std::vector<peer::Record> asked;
    // Other requests may arrive as well, so only type 1164 is kept. Reading takes the records out,
    // and the check after the second press relies on that to not meet this question again.
    for (peer::Record& r : m_peer.ReadSentRecords())
        if (r.type == 1164)
            asked.push_back(std::move(r));
    ASSERT_EQ(asked.size(), 1u);
    // Record: the role at 4, sub-type at 8.
    EXPECT_EQ(asked[0].Get<std::uint32_t>(4), kViewed);
    EXPECT_EQ(asked[0].Get<std::uint8_t>(8), 0u);

    // A second press closes the host and its line-up question.
    view.BringWindowToTop();
    Click(view, CDlgEquipView::IDC_PHANTLINGS);
    EXPECT_FALSE(Host().IsWindowVisible());
    // Pumped again before reading, since otherwise a wrongly sent question could still be waiting
    // and go unnoticed.
    g_objNetwork.ProcessNetMsg();
    for (const peer::Record& r : m_peer.ReadSentRecords())
        EXPECT_NE(r.type, 1164);
}

} // namespace

} // namespace phantling_power_test
