// The fusion, growth dice and refining windows played through the GUI's
// dispatch against the loopback peer: Phantlings are dragged from the
// Phantling main window's portraits onto the fusion's areas, the request goes
// out once both are taken, and when the server agrees the window waits for
// "compose01" to play out on the game clock before the growth dice show
// what changed. Refining takes its Phantlings from its list and an item from
// its bar and sends the action the choice asks for.
#include "PhantlingWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingRefine.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MyYvGrid.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPetFusion.h"
#include "ui/phantling/DlgPetGrowthDice.h"
#include "ui/phantling/DlgPetRefine.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"

#include "peer/GamePeer.h"
#include "support/PlaceholderTexts.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace petfusion {

// The Phantlings that Join makes belong to this hero, whose id the fixture constructor passes on
// to its base.
constexpr OBJID kFusionHero = 1000975;
// Join gives each Phantling this type, so a main and a second agree in type unless a test
// overwrites m_idType. The refusal test uses kType + 1 for a second that differs.
constexpr std::uint32_t kType = 120031;

// Each test joins Phantlings, opens a window by a dispatched command or a toolbar press, and then
// plays presses on it. Texts are replaced by short formats, so an expected string shows which text
// was chosen and which numbers went into it.
class PetFusionWindows : public testshell::PhantlingWindows {
protected:
    PetFusionWindows() : PhantlingWindows(kFusionHero, 600000) {
        // A text from this list reads "text " and its id, which is how the expectations below
        // recognise a chat line or hint without depending on the shipped wording.
        testsupport::PlaceholderTexts({160100u, 160102u, 160103u, 160104u, 160120u,
                                       160125u, 160129u, 160131u, 160132u, 160133u,
                                       160139u, 160258u, 160632u, 160634u, 160635u,
                                       250089u, 250090u, 250094u, 250097u, 250192u});
        // The stars are the score in whole hundreds: a second with score 1200 is shown as "12
        // stars".
        GameDataSetQuery()->SetStr(160122, "%u stars");
        // The dice summary picks between these two texts: "plain" when the score grew without
        // reaching another hundred, "stars" when it did. From 1950, 1990 gives "plain 40" and 2030
        // gives a "stars" line beginning with 80 and 1.
        GameDataSetQuery()->SetStr(160652, "plain %d");
        GameDataSetQuery()->SetStr(160653, "stars %d %d %d");
        // Label, old value, new value and difference, as in "[v160626#1 5>9 4]". Both ids get the
        // same format, so the expected text does not depend on which of them the dice use.
        GameDataSetQuery()->SetStr(160654, "[%s %d>%d %d]");
        GameDataSetQuery()->SetStr(160655, "[%s %d>%d %d]");
        GameDataSetQuery()->SetStr(160136, "kind1 %d %d");
        GameDataSetQuery()->SetStr(160141, "exp %s %.1f");
        // Each label carries its own text id, and the number after "#" is the place of the line in
        // the whole list, counted from 1 and carried on across pages: the first line of page two
        // ends in "#8".
        for (std::uint32_t id = 160617; id <= 160626; ++id)
            GameDataSetQuery()->SetStr(id, "v" + std::to_string(id) + "#%d");
        GameDataSetQuery()->SetStr(250091, "use %s");
        GameDataSetQuery()->SetStr(250092, "lower %s");
    }
    // The hero and the windows are reached by every test through shared objects, so open windows,
    // bag items and the last refining result are put away here. A result left behind would be what
    // the next opening of the dice shows.
    ~PetFusionWindows() override {
        // The casts give the braced list one element type; windows of different classes would not
        // form an initializer list by themselves.
        for (CMyYvDialog* p :
             {static_cast<CMyYvDialog*>(&Fusion()), static_cast<CMyYvDialog*>(&Dice()),
              static_cast<CMyYvDialog*>(&Refine()),
              static_cast<CMyYvDialog*>(&m_pDlg->m_dlgMsgBox)})
            p->ShowDialog(0);
        g_objHero.ClearItems();
        g_objHero.GetPhantlingRefine().SetResult(SRefineResult{});
    }
    CDlgPetFusion& Fusion() { return Gi().m_CDlgPetFusion; }
    CDlgPetGrowthDice& Dice() { return Gi().m_CDlgPetGrowthDice; }
    CDlgPetRefine& Refine() { return Gi().m_CDlgPetRefine; }
    CDlgPhantlingMain& Main() { return Lineup(); }

    // An own Phantling in follower group 40, shown by the main window.
    CPhantling& Join(OBJID id, std::uint32_t nLevel, std::uint32_t nScore = 500) {
        // The order of the Join calls decides the portrait: the first one joined is cell 0 for
        // Drag, the next is cell 1. The default score of 500 stays well under the ten stars at
        // which the fusion asks before taking a second.
        CPhantling* p = Own(id, 40, ("P" + std::to_string(id)).c_str(), kType);
        p->m_nLevel = nLevel;
        p->m_nBaseScore = nScore;
        return *p;
    }
    // The fusion takes what a press picked: the queue runs after each press.
    void Click(CYvDialog& dlg, unsigned nCtrl) {
        ClickShown(dlg, nCtrl);
        Pump();
    }
    static void PressAt(POINT pt) {
        // The coordinates are cut to 16 bits each because a mouse message packs both into one
        // LPARAM.
        ClickAt(MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
        Pump();
    }
    static void PressOn(const CYvBaseWindow& w) {
        ClickAt(CentreOf(w));
        Pump();
    }
    // Picks the Phantling of a grid portrait up and drops it on an area of
    // the fusion window, as a player does.
    void Drag(int nCell, unsigned nArea) {
        // The host is raised first so that the press lands on the portrait and not on a window
        // lying over it. The drag is two complete clicks, one that picks up and one that drops,
        // with the queue run after each.
        Gi().m_CDlgPhantlingHost.BringWindowToTop();
        Click(Main(), CDlgPhantlingMain::kCellPortraitIds[static_cast<std::size_t>(nCell)]);
        Click(Fusion(), nArea);
    }
    // Tests also call this and drop the answer, just before the press under test, so that the next
    // call counts what that press sent and nothing earlier.
    std::vector<peer::Record> SentOf(std::uint16_t type) { return Sent(type); }
    std::string Text(CYvDialog& dlg, unsigned nCtrl) { return dlg.GetCtrl(nCtrl)->GetWindowText(); }
    // A frame of the whole interface on the game clock.
    void Frame(DWORD dwMs) {
        // The clock moves before the drawing, so the frame is drawn at the new time; the queue
        // then runs whatever the drawing posted.
        m_clock.Advance(dwMs);
        YvGuiMgrQuery()->Show();
        Pump();
    }
};

TEST_F(PetFusionWindows, ModeOneTakesALevelSeventyMainAndSendsThePairOnOk) {
    // Levels 69 and 70 stand on either side of the main's minimum in mode 1. The second, 73, can
    // be of a much lower level, but its attribute 1 is above the main's, 30 against 10.
    Join(71, 69);
    Join(72, 70).SetInitAttr(1, 10, false);
    Join(73, 45).SetInitAttr(1, 30, false);
    m_pDlg->DispatchCommand(4002, 0);
    ASSERT_TRUE(Fusion().IsWindowVisible());
    ASSERT_TRUE(Main().IsWindowVisible()) << "the host shows the hero's Phantlings beside it";
    EXPECT_EQ(Text(Fusion(), FUSION_IDC_HINT), "text 160125");
    // The button is given a caption of its own so that the title check below can tell where the
    // title text came from.
    Fusion().GetCtrl(FUSION_IDC_MODE1)->SetWindowTextA("Growth");
    Click(Fusion(), FUSION_IDC_MODE1);
    ASSERT_EQ(Fusion().GetMode(), 1);
    EXPECT_EQ(Text(Fusion(), FUSION_IDC_TITLE), "Growth")
        << "without its title picture the mode is named as on its button";

    // Cell 0 holds 71 of level 69, one short, so it is refused with a line and the main stays
    // empty.
    Drag(0, FUSION_IDC_MAIN_AREA);
    EXPECT_EQ(LastLine(), "text 160632");
    EXPECT_EQ(Fusion().GetMainId(), 0u);
    Drag(1, FUSION_IDC_MAIN_AREA);
    EXPECT_EQ(Fusion().GetMainId(), 72u);
    EXPECT_EQ(Text(Fusion(), FUSION_IDC_MAIN_NAME), "P72");
    EXPECT_EQ(Text(Fusion(), FUSION_IDC_HINT), "text 160129");
    // The grid portraits that would do as second are marked.
    auto marked = [this](int nCell) {
        return Main()
            .GetCtrl(CDlgPhantlingMain::kCellPortraitIds[static_cast<std::size_t>(nCell)])
            ->TestFgEffect("accord01");
    };
    // Cell 0 holds 71, whose attribute 1 was not set by this test; cell 2 holds 73, which passes
    // as a second.
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(1)) << "the main itself";
    EXPECT_TRUE(marked(2));
    // The main Phantling cannot be its own second.
    Drag(1, FUSION_IDC_SECOND_AREA);
    EXPECT_EQ(LastLine(), "text 160139");
    Drag(2, FUSION_IDC_SECOND_AREA);
    EXPECT_EQ(Fusion().GetSecondId(), 73u);
    EXPECT_EQ(Text(Fusion(), FUSION_IDC_HINT), "text 160131");
    EXPECT_FALSE(marked(2)) << "taking the second clears the marks";
    // Empties what has been sent so far, so that the count after OK covers the OK press alone.
    SentOf(1503);

    Click(Fusion(), FUSION_IDC_OK);
    const auto sent = SentOf(1503);
    ASSERT_EQ(sent.size(), 1u);
    // The request is 19 bytes long, with the action in byte 4, the main's id at 8 and the second's
    // at 12. Mode 1 sends action 1, but the action is not the mode number: mode 0 sends 7.
    EXPECT_EQ(sent[0].bytes.size(), 19u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 72u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 73u);
}

TEST_F(PetFusionWindows, AnEmptyAreaSaysWhatItTakes) {
    // Set to readable words here because this text is not among the fixture's placeholders, and
    // the tips are compared with it.
    GameDataSetQuery()->SetStr(160126, "drop a Phantling here");
    Join(72, 70).SetInitAttr(1, 10, false);
    Join(73, 45).SetInitAttr(1, 30, false);
    m_pDlg->DispatchCommand(4002, 0);
    Click(Fusion(), FUSION_IDC_MODE1);
    // The rows build on each other in one open window: the first drops nothing, the second fills
    // the main area, the third adds the second. Reordering them would change what each row sees.
    const struct {
        const char* pszStep;
        int nCell;      // the portrait dropped, or -1
        unsigned nArea; // where it is dropped
        const char* pszMainTip;
        const char* pszSecondTip;
    } steps[] = {
        {"empty", -1, 0, "drop a Phantling here", "drop a Phantling here"},
        {"main", 0, FUSION_IDC_MAIN_AREA, "", "drop a Phantling here"},
        {"both", 1, FUSION_IDC_SECOND_AREA, "", ""},
    };
    // Drawn, an empty area shows its frame: it is where a Phantling goes.
    auto framed = [this](unsigned nArea) {
        RECT rc{};
        Fusion().GetCtrl(nArea)->GetWindowRect(rc);
        const auto rects = plat::gfx::Calls(plat::gfx::DrawKind::Rect);
        return std::any_of(rects.begin(), rects.end(), [&](const plat::gfx::DrawCall& c) {
            return c.x1 == rc.left && c.y1 == rc.top && c.x2 == rc.right - 1 &&
                   c.y2 == rc.bottom - 1;
        });
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pszStep);
        if (s.nCell >= 0)
            Drag(s.nCell, s.nArea);
        EXPECT_EQ(Fusion().GetCtrl(FUSION_IDC_MAIN_AREA)->GetTip(), s.pszMainTip);
        EXPECT_EQ(Fusion().GetCtrl(FUSION_IDC_SECOND_AREA)->GetTip(), s.pszSecondTip);
        // Recording lasts until the end of this pass, and the reset drops earlier calls, so a
        // frame drawn for the previous row cannot satisfy this one.
        const plat::ScopedRecording recording{true};
        plat::gfx::Reset();
        Fusion().Show();
        // An area has a frame exactly when it has a tip, so the expected frame is read from
        // whether the expected tip has a first character.
        EXPECT_EQ(framed(FUSION_IDC_MAIN_AREA), *s.pszMainTip != '\0');
        EXPECT_EQ(framed(FUSION_IDC_SECOND_AREA), *s.pszSecondTip != '\0');
    }
}

TEST_F(PetFusionWindows, SecondPicksAreRefusedInOrder) {
    // Mode 1, main 72 of level 70; each second shows the first check it fails.
    Join(72, 70).SetInitAttr(1, 10, false);
    // Level 39 is one under the second's minimum of 40. Its attribute 1 of 30 would pass, so the
    // level is what refuses it.
    CPhantling& low = Join(74, 39);
    low.SetInitAttr(1, 30, false);
    // Level 40 just passes, and the attribute then fails with 5 against the main's 10.
    CPhantling& weaker = Join(75, 40);
    weaker.SetInitAttr(1, 5, false);
    CPhantling& pact = Join(76, 50);
    // Flag 8 alone is set here; level and type would pass, and the refusal has its own line.
    pact.m_dwFlags = 8;
    CPhantling& other = Join(77, 50);
    other.m_idType = kType + 1;
    m_pDlg->DispatchCommand(4002, 0);
    Click(Fusion(), FUSION_IDC_MODE1);
    // Done before the main is chosen: without a main there is nothing to compare with, and the
    // pick is turned away whatever Phantling it is.
    Drag(1, FUSION_IDC_SECOND_AREA);
    EXPECT_EQ(LastLine(), "text 160102") << "no main yet";
    Drag(0, FUSION_IDC_MAIN_AREA);
    ASSERT_EQ(Fusion().GetMainId(), 72u);
    const struct {
        int nCell;
        const char* pszLine;
    } cases[] = {{1, "text 160634"}, {2, "text 160635"}, {3, "text 160649"}, {4, "text 160103"}};
    for (const auto& c : cases) {
        Drag(c.nCell, FUSION_IDC_SECOND_AREA);
        EXPECT_EQ(LastLine(), c.pszLine) << c.nCell;
        // A refused pick leaves the second area empty, which also lets the next case start from
        // the same state without any clearing.
        EXPECT_EQ(Fusion().GetSecondId(), 0u);
    }
}

TEST_F(PetFusionWindows, ATenStarSecondIsAskedAboutAndRecheckedOnOk) {
    Join(72, 70).SetInitAttr(1, 10, false);
    // Score 1200 makes twelve stars, over the ten from which the window asks first. Level, type
    // and attribute all pass, so the question is the one thing holding the pick back.
    Join(78, 45, 1200).SetInitAttr(1, 30, false);
    m_pDlg->DispatchCommand(4002, 0);
    Click(Fusion(), FUSION_IDC_MODE1);
    Drag(0, FUSION_IDC_MAIN_AREA);
    Drag(1, FUSION_IDC_SECOND_AREA);
    EXPECT_EQ(Fusion().GetSecondId(), 0u) << "asked first";
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
    // The kind tells this question from others shown in the same message box. The second is filled
    // in once OK is pressed there, not at the drop.
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.GetKind(), 2000);
    Click(m_pDlg->m_dlgMsgBox, MSGBOX_IDC_OK);
    EXPECT_EQ(Fusion().GetSecondId(), 78u);
    EXPECT_EQ(Text(Fusion(), FUSION_IDC_SECOND_STARS), "12 stars");
}

// Mode 0 reads the main's fusion record. A second of the main's family is
// marked on the portraits, yet the drop asks for the same type or the
// universal family.
TEST_F(PetFusionWindows, ModeZeroMarksTheFamilyButTakesOnlyTheTypeOrTheUniversalFamily) {
    // The main's type and the next one differ in their last digit and count as one family, while
    // the universal type lies outside it. All three get the same fusion class, so the class cannot
    // be what separates them.
    constexpr std::uint32_t kMainType = 930011;
    constexpr std::uint32_t kUniversal = 109905;
    constexpr std::uint32_t kClass = 77;
    for (std::uint32_t idType : {kMainType, kMainType + 1, kUniversal})
        RoleDataExQuery()->SetRecord(
            ROLETABLE_PHANTLING_TYPE, idType,
            CRoleRecord().PutU32(PhantlingTypeLayout::FUSION_CLASS, kClass));
    // The type record leads to class 77, and the class leads to this record, which holds the
    // limits. The requirement line "needs 20 and 100" is the second's level and score read from
    // here.
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_FUSION, RoleKey(kClass, 0),
                                 CRoleRecord()
                                     .PutU32(FusionLayout::MAIN_LEVEL, 30)
                                     .PutU32(FusionLayout::SECOND_LEVEL, 20)
                                     .PutU32(FusionLayout::SECOND_SCORE, 100)
                                     .PutU32(20, 0));
    GameDataSetQuery()->SetStr(160121, "needs %u and %u");
    // Join sets kType, so the type is overwritten afterwards. Level 30 meets the main's minimum
    // exactly; the two seconds have level 25 against 20 and the default score 500 against 100, so
    // type is the remaining difference.
    Join(91, 30).m_idType = kMainType;
    Join(92, 25).m_idType = kMainType + 1;
    Join(93, 25).m_idType = kUniversal;
    m_pDlg->DispatchCommand(4002, 0);
    ASSERT_EQ(Fusion().GetMode(), 0);
    Drag(0, FUSION_IDC_MAIN_AREA);
    ASSERT_EQ(Fusion().GetMainId(), 91u);
    EXPECT_EQ(Text(Fusion(), FUSION_IDC_REQUIREMENT), "needs 20 and 100");
    // Marking uses a wider rule than dropping: cell 1, of the family but of another type, is
    // marked here and refused just below.
    for (int nCell : {1, 2})
        EXPECT_TRUE(
            Main()
                .GetCtrl(CDlgPhantlingMain::kCellPortraitIds[static_cast<std::size_t>(nCell)])
                ->TestFgEffect("accord01"))
            << nCell;
    Drag(1, FUSION_IDC_SECOND_AREA);
    EXPECT_EQ(LastLine(), "text 160103");
    EXPECT_EQ(Fusion().GetSecondId(), 0u);
    Drag(2, FUSION_IDC_SECOND_AREA);
    EXPECT_EQ(Fusion().GetSecondId(), 93u);
    SentOf(1503);
    Click(Fusion(), FUSION_IDC_OK);
    const auto sent = SentOf(1503);
    ASSERT_EQ(sent.size(), 1u);
    // Mode 0 sends action 7 in the byte where mode 1 sends 1.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 7);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 93u);
}

TEST_F(PetFusionWindows, ModeTwoTakesNothingAndOkSaysThereIsNoMain) {
    Join(72, 70);
    m_pDlg->DispatchCommand(4002, 0);
    Click(Fusion(), FUSION_IDC_MODE2);
    // Level 70 is enough for a main in mode 1, so it is the mode and not the level that leaves the
    // area empty. The hint stays at its opening text and no refusal is checked for here.
    Drag(0, FUSION_IDC_MAIN_AREA);
    EXPECT_EQ(Fusion().GetMainId(), 0u);
    EXPECT_EQ(Text(Fusion(), FUSION_IDC_HINT), "text 160125");
    Click(Fusion(), FUSION_IDC_OK);
    EXPECT_EQ(LastLine(), "text 160132");
    EXPECT_TRUE(SentOf(1503).empty());
}

TEST_F(PetFusionWindows, TheDiceFollowTheEndOfTheEffectAndShowTheStarsGained) {
    // 1950 is nineteen whole stars and the later 2030 is twenty, so a gain of 80 crosses one star.
    Join(72, 70, 1950).SetInitAttr(1, 10, false);
    Join(73, 45).SetInitAttr(1, 30, false);
    m_pDlg->DispatchCommand(4002, 0);
    Click(Fusion(), FUSION_IDC_MODE1);
    Drag(0, FUSION_IDC_MAIN_AREA);
    Drag(1, FUSION_IDC_SECOND_AREA);
    Click(Fusion(), FUSION_IDC_OK);
    ASSERT_EQ(SentOf(1503).size(), 1u);
    // The answer of the wrong mode changes nothing; the right one waits.
    m_pDlg->DispatchCommand(4006, 72);
    EXPECT_FALSE(Fusion().IsWaiting());
    // The server's answer: the score went up by 80 and pair 8 changed.
    g_objHero.GetPhantling(72)->m_nBaseScore = 2030;
    SRefineResult result;
    result.dwKind = 0;
    result.idPhantling = 72;
    // Old values start at index 0 and new ones at index 10, so pair 8 is made of 8 and 18: from 5
    // to 9, a gain of 4.
    result.dwValue[8] = 5;
    result.dwValue[18] = 9;
    g_objHero.GetPhantlingRefine().SetResult(result);
    m_pDlg->DispatchCommand(4000, 72);
    Pump();
    ASSERT_TRUE(Fusion().IsWaiting());
    // OK is disabled during the wait, so the same pair cannot be sent again while the effect
    // plays.
    EXPECT_FALSE(Fusion().GetCtrl(FUSION_IDC_OK)->IsWindowEnabled());

    // The effect takes 1500 milliseconds on the game clock. One frame stops a millisecond short
    // and the next completes it, which pins the moment of the change.
    Frame(1499);
    EXPECT_TRUE(Fusion().IsWindowVisible()) << "compose01 still plays";
    Frame(1);
    EXPECT_FALSE(Fusion().IsWindowVisible());
    ASSERT_TRUE(Dice().IsWindowVisible());
    EXPECT_EQ(Text(Dice(), DICE_IDC_NAME), "P72");
    EXPECT_EQ(Text(Dice(), DICE_IDC_SUMMARY), "stars 80 1 5");
    EXPECT_EQ(Text(Dice(), DICE_IDC_LIST), "[v160626#1 5>9 4]");
    EXPECT_EQ(Dice().GetPageCount(), 1);
    EXPECT_FALSE(Dice().GetCtrl(DICE_IDC_NEXT)->IsWindowVisible());

    // With the shipped texts each change stands on a line of its own, never
    // after a written "\n".
    ASSERT_TRUE(GameDataSetQuery()->LoadStrFile(
        (testsupport::DataDir().parent_path().parent_path() / "data" / "texts.txt").string()));
    Dice().SetPage(0);
    const std::string list = Text(Dice(), DICE_IDC_LIST);
    // The search is for a backslash followed by the letter n, two characters; the last check wants
    // a real line break at the end.
    EXPECT_EQ(list.find("\\n"), std::string::npos) << list;
    EXPECT_NE(list.find(" -> "), std::string::npos) << list;
    EXPECT_EQ(list.back(), '\n') << list;
}

TEST_F(PetFusionWindows, DiceSummaryWithoutANewStarAndPagesOfSeven) {
    CPhantling& p = Join(72, 70, 1950);
    // The snapshot is taken as the request goes out.
    g_objHero.GetPhantlingRefine().RequestRefine(0, 72, 73);
    p.m_nBaseScore = 1990;
    SRefineResult result;
    result.dwKind = 0;
    result.idPhantling = 72;
    result.dwValue[18] = 1;
    g_objHero.GetPhantlingRefine().SetResult(result);
    Dice().Open();
    EXPECT_EQ(Text(Dice(), DICE_IDC_SUMMARY), "plain 40");

    // Eight changed values of kind 1: seven on the first page, one on the
    // second; pairs 6 and 7 keep the order of the pairs.
    result.dwValue[18] = 0;
    for (std::size_t k = 0; k < 8; ++k)
        result.dwValue[10 + k] = static_cast<std::uint32_t>(k + 1);
    result.dwKind = 1;
    g_objHero.GetPhantlingRefine().SetResult(result);
    // The window still shows the first result; it is closed so that opening it again reads the new
    // one.
    Dice().ShowDialog(0);
    Dice().Open();
    EXPECT_EQ(Dice().GetLineCount(), 8u);
    EXPECT_EQ(Dice().GetPageCount(), 2);
    const std::string first = Text(Dice(), DICE_IDC_LIST);
    // Pair 6 is labelled by text 160624 and pair 7 by 160623. The ids run backwards while the
    // lines follow the pairs, so sorting by text id would break this.
    EXPECT_NE(first.find("[v160624#7 0>7 7]"), std::string::npos) << first;
    EXPECT_EQ(first.find("v160626"), std::string::npos);
    EXPECT_TRUE(Dice().GetCtrl(DICE_IDC_NEXT)->IsWindowVisible());
    EXPECT_FALSE(Dice().GetCtrl(DICE_IDC_PREV)->IsWindowVisible());
    Click(Dice(), DICE_IDC_NEXT);
    EXPECT_EQ(Text(Dice(), DICE_IDC_LIST), "[v160623#8 0>8 8]");
    EXPECT_FALSE(Dice().GetCtrl(DICE_IDC_NEXT)->IsWindowVisible());
    EXPECT_TRUE(Dice().GetCtrl(DICE_IDC_PREV)->IsWindowVisible());
    // A page past the end is held at the last one: with eight lines in pages of seven, the last
    // page is 1.
    Dice().SetPage(9);
    EXPECT_EQ(Dice().GetPage(), 1);
    // Far from the fusion NPC the window closes without reopening the fusion.
    Click(Dice(), DICE_IDC_CLOSE);
    EXPECT_FALSE(Dice().IsWindowVisible());
    EXPECT_FALSE(Fusion().IsWindowVisible());
}

TEST_F(PetFusionWindows, ClosingTheDiceNearTheNpcReopensTheFusionInItsMode) {
    // This role near the hero is what makes closing the dice bring the fusion back; without it, in
    // the test above, closing leaves both windows shut.
    HoverRole(928, 2);
    m_pDlg->DispatchCommand(4002, 0);
    Click(Fusion(), FUSION_IDC_MODE1);
    // Command 4027 swaps the fusion for the dice with no request sent, which is enough to try the
    // way back.
    m_pDlg->DispatchCommand(4027, 0);
    Pump();
    EXPECT_FALSE(Fusion().IsWindowVisible());
    ASSERT_TRUE(Dice().IsWindowVisible());
    Click(Dice(), DICE_IDC_CLOSE_TEXT);
    EXPECT_FALSE(Dice().IsWindowVisible());
    ASSERT_TRUE(Fusion().IsWindowVisible());
    EXPECT_EQ(Fusion().GetMode(), 1);
    // A map change closes both for good.
    Fusion().ShowDialog(0);
    Dice().Open();
    m_pDlg->DispatchCommand(4020, 0);
    EXPECT_FALSE(Dice().IsWindowVisible());
    EXPECT_FALSE(Fusion().IsWindowVisible());
    // The role put in by HoverRole lives in the shared player set and would still be near in later
    // tests.
    g_objPlayerSet.DelAllPlayer(FALSE);
}

// ---- Refining. ----

class PetRefineWindow : public PetFusionWindows {
protected:
    void Bag(std::uint32_t idItem, std::uint32_t dwType) {
        g_objHero.AddBagItem(std::make_unique<CItem>(idItem, dwType));
    }
    void Open() {
        // The button toggles, so this may be called just while the window is hidden; on a shown
        // window the press would close it and the assertion would fail.
        PressOn(*Gi().GetToolbarButton(1506));
        ASSERT_TRUE(Refine().IsWindowVisible());
    }
    // A press on a row of the list.
    void PickRow(int nRow) {
        auto* pList = dynamic_cast<CYvList*>(Refine().GetCtrl(PETREFINE_IDC_LIST));
        ASSERT_NE(pList, nullptr);
        RECT rc{};
        // The row's rectangle is relative to the list, so the list's own corner is added to get
        // the point on the screen.
        ASSERT_TRUE(pList->GetItemRect(nRow, rc));
        RECT rcList{};
        pList->GetWindowRect(rcList);
        Refine().BringWindowToTop();
        PressAt(
            POINT{rcList.left + (rc.left + rc.right) / 2, rcList.top + (rc.top + rc.bottom) / 2});
    }
    // A press on a cell of the item bar.
    void PickItem(int nCell) {
        CMyYvItemGrid& grid = Refine().ItemGrid();
        RECT rc{};
        grid.GetWindowRect(rc);
        Refine().BringWindowToTop();
        // The bar has five cells to a row: cell 7 is column 2 of row 1. Adding half a cell puts
        // the press in its middle, away from the borders.
        PressAt(POINT{rc.left + (nCell % 5) * grid.GetGridWidth() + grid.GetGridWidth() / 2,
                      rc.top + (nCell / 5) * grid.GetGridHeight() + grid.GetGridHeight() / 2});
    }
};

TEST_F(PetRefineWindow, TheToolbarTogglesItAndTwoPhantlingsSendActionFive) {
    // Level 30 is the lowest that refining takes, with 29 refused on one side and 31 taken on the
    // other.
    Join(81, 29);
    Join(82, 30);
    Join(83, 31);
    Open();
    PickRow(0);
    EXPECT_EQ(LastLine(), "text 250089");
    EXPECT_EQ(Refine().GetState(), CDlgPetRefine::STATE_NONE);
    PickRow(1);
    EXPECT_EQ(Refine().GetState(), CDlgPetRefine::STATE_FIRST);
    // Picking the same Phantling twice is refused and leaves the first choice standing, so the
    // state neither advances nor falls back.
    PickRow(1);
    EXPECT_EQ(LastLine(), "text 250090");
    EXPECT_EQ(Refine().GetState(), CDlgPetRefine::STATE_FIRST);
    EXPECT_FALSE(Refine().GetCtrl(PETREFINE_IDC_SEND)->IsWindowEnabled());
    PickRow(2);
    EXPECT_EQ(Refine().GetState(), CDlgPetRefine::STATE_SECOND);
    SentOf(1129);
    Click(Refine(), PETREFINE_IDC_SEND);
    const auto sent = SentOf(1129);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), 20u);
    // For two Phantlings the first id stands at 4 and the second at 8, with action 5 as a 16-bit
    // value at 12.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 82u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 83u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(12), 5);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(14), 1);
    EXPECT_FALSE(Refine().IsWindowVisible()) << "it hides after sending";
    // Sending has hidden the window, so this press opens it and the next one closes it.
    Open();
    PressOn(*Gi().GetToolbarButton(1506));
    EXPECT_FALSE(Refine().IsWindowVisible()) << "the toolbar toggles it";
}

TEST_F(PetRefineWindow, TheItemMustSuitTheLevel) {
    // The pill changes between levels 94 and 95: 8000000 is taken at 94, while at 95 it is refused
    // in favour of another and 8000001 is taken. A taken item gives action 7 for a pill and 6 for
    // a stone; 0 marks a case in which nothing may be sent.
    const struct {
        std::uint32_t nLevel;
        std::uint32_t dwType;
        const char* pszLine; // null: taken
        int nState;
        int nAction;
    } cases[] = {
        {94, 8000000, nullptr, CDlgPetRefine::STATE_ITEM_PILL, 7},
        {95, 8000000, "use ", CDlgPetRefine::STATE_FIRST, 0},
        {95, 8000001, nullptr, CDlgPetRefine::STATE_ITEM_PILL, 7},
        {44, 8000001, "text 250097", CDlgPetRefine::STATE_FIRST, 0},
        {55, 8010200, nullptr, CDlgPetRefine::STATE_ITEM_STONE, 6},
        {55, 8010201, "text 250094", CDlgPetRefine::STATE_FIRST, 0},
    };
    OBJID idItem = 9001;
    for (const auto& c : cases) {
        // The same Phantling id is joined again with another level, and the bag is emptied so that
        // the case's item lies in cell 0.
        g_objHero.ClearPhantlings();
        g_objHero.ClearItems();
        Join(81, c.nLevel);
        Bag(idItem, c.dwType);
        // A refused case sends nothing and so leaves the window open, where the toggle in Open
        // would close it.
        Refine().ShowDialog(0);
        Open();
        PickRow(0);
        // Cleared after the Phantling is picked, so that an empty last line means the item itself
        // was taken without a word.
        g_objChatMsgList.Clear();
        PickItem(0);
        EXPECT_EQ(Refine().GetState(), c.nState) << c.nLevel << " " << c.dwType;
        // A refusal names the item to use instead, by its type's name.
        if (c.pszLine == nullptr)
            EXPECT_EQ(LastLine(), "") << c.dwType;
        else
            EXPECT_EQ(LastLine().rfind(c.pszLine, 0), 0u) << c.dwType << " " << LastLine();
        SentOf(1129);
        Click(Refine(), PETREFINE_IDC_SEND);
        const auto sent = SentOf(1129);
        if (c.nAction == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            // With an item, the field at 8 carries the item's id where two Phantlings would put
            // the second one's.
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), idItem);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(12), c.nAction);
        }
        // A fresh id for each case keeps the check at offset 8 from being met by an item of an
        // earlier case.
        ++idItem;
    }
}

TEST_F(PetRefineWindow, AnItemBeforeAPhantlingIsRefusedAndTheBarShowsTwentyItems) {
    // More items than the bar holds, all of one type; the loop below asks for 40 cells, so a
    // twenty-first item shown would be counted.
    for (OBJID i = 0; i < 25; ++i)
        Bag(9100 + i, 8000000);
    Join(81, 60);
    Open();
    int nShown = 0;
    for (int i = 0; i < 40; ++i)
        if (Refine().ItemGrid().GetIdAt(i) != 0)
            ++nShown;
    EXPECT_EQ(nShown, 20);
    // No row has been picked, so there is no Phantling to use the item on and the press ends in a
    // chat line.
    PickItem(0);
    // The line itself is fetched, not just its text, because the channel is checked as well.
    const SChatReport* line = g_objChatMsgList.GetLine(g_objChatMsgList.GetAmount() - 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "text 250192");
    EXPECT_EQ(line->channel, CHAT_CHANNEL_SYSTEM);
}

} // namespace petfusion
