// The official positions board and the windows it opens, played as a person
// does: the toolbar's office button shows the board, clicks land on its
// panels through the GUI's dispatch, the candidate lists, the conditions
// window and the appointment question open beside it, and the appointment
// requests reach the test peer.
#include "PhantlingWindowsFixture.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "support/PlaceholderTexts.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPetAppointAsk.h"
#include "ui/phantling/DlgPetOfficialBoard.h"
#include "ui/phantling/DlgPetOfficialList.h"
#include "ui/phantling/DlgPetPosition.h"
#include "ui/phantling/DlgPositionCondition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Board = CDlgPetOfficialBoard;

constexpr int kBoardCivil = POSITION_TYPE_CIVIL;
constexpr int kBoardWarrior = POSITION_TYPE_WARRIOR;
// The same number is written out in the keys built by Effect and TwoStarEffect ("_7001_0",
// "_7001_2"), so a change here must be made there as well or the effects are no longer found.
constexpr std::uint32_t kBoardType = 7001;
constexpr std::uint32_t kBoardFace = 33;

// Seeds the hero, the Phantling type and the texts the windows format, so that a test adds just
// the posts, names, effects and Phantlings it is about and then opens the board with ClickToolbar.
// The helpers write straight into the role data tables, and tests fill those before the board or
// list that reads them is opened.
class PetOfficialBoard : public testshell::PhantlingWindows {
protected:
    // Level 20 and group 2 are what the posts are measured against: an entry with hold level 30 is
    // out of the hero's reach, and one for group 3 belongs to another profession.
    PetOfficialBoard() {
        g_objHero.SetLevel(20);
        g_objHero.SetProfession(120); // profession group 2
        CRoleRecord type;
        type.PutU32(PhantlingTypeLayout::FACE, kBoardFace);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kBoardType, type);
        testsupport::PlaceholderTexts(
            {160356u, 160357u, 160358u, 160371u, 160372u, 160373u, 160374u});
        // The formats name each argument in the result, so a swapped pair would show up in the
        // compared text, as in "move Best from Warden (8, 0) to Captain (6, 0)".
        GameDataSetQuery()->SetStr(160376, "move %s from %s (%u, %d) to %s (%u, %d)");
        GameDataSetQuery()->SetStr(160447, "dismiss %s from %s: %s");
        GameDataSetQuery()->SetStr(160378, "%s is %s's already");
        GameDataSetQuery()->SetStr(160360, "listed");
    }
    // The hero is a global object, so an appointment state left by one test would still be there
    // for the next. The board is hidden first, then the state behind it is reset.
    ~PetOfficialBoard() override {
        Gi().m_CDlgPetOfficialBoard.ShowDialog(0);
        g_objHero.GetPhantlingAppoint().Reset();
    }
    Board& Window() { return Gi().m_CDlgPetOfficialBoard; }

    // A position entry of a table: ordinal, position, the levels to hold
    // and to see it, profession group, closed flag.
    static void Entry(int nType, int nOrdinal, int nPosition, int nHold = 1, int nOpen = 1,
                      int nGroup = 0, int nClosed = 0) {
        // The ordinal serves both as a field and as the record's key, so a second entry with the
        // same ordinal and type replaces the first. With the defaults a post is open to the
        // fixture's hero: levels 1 are below 20, and group 0 does not tie it to a profession.
        CRoleRecord r(PositionEntryLayout::SIZE);
        r.PutU16(PositionEntryLayout::ORDINAL, static_cast<std::uint16_t>(nOrdinal));
        r.PutU16(PositionEntryLayout::POSITION, static_cast<std::uint16_t>(nPosition));
        r.PutU16(PositionEntryLayout::HOLD_LEVEL, static_cast<std::uint16_t>(nHold));
        r.PutU16(PositionEntryLayout::OPEN_LEVEL, static_cast<std::uint16_t>(nOpen));
        r.PutU16(PositionEntryLayout::PROFESSION, static_cast<std::uint16_t>(nGroup));
        r.PutU16(PositionEntryLayout::CLOSED, static_cast<std::uint16_t>(nClosed));
        RoleDataExQuery()->SetRecord(nType == kBoardCivil ? ROLETABLE_POSITION_CIVIL
                                                          : ROLETABLE_POSITION_WARRIOR,
                                     static_cast<std::uint64_t>(nOrdinal), r);
    }
    static void Name(int nPosition, const char* pszName, std::uint32_t dwValue) {
        // Name and value are separate tables under the same position key. The value is the first
        // number in the brackets of the move question: Name(113, "Warden", 8) reads there as
        // "Warden (8, 0)".
        RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_NAME, static_cast<std::uint64_t>(nPosition),
                                     CRoleRecord().PutText(0, pszName, POSITION_NAME_SIZE));
        RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_VALUE,
                                     static_cast<std::uint64_t>(nPosition),
                                     CRoleRecord().PutU32(0, dwValue));
    }
    // The effect a Phantling of kBoardType without stars gives at a position:
    // what makes it a candidate.
    static void Effect(int nPosition, const char* pszValues = "5") {
        // The key joins position, type and stars, so Effect(113, "2,3") is stored under
        // "113_7001_0".
        RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_TEXT,
                                           (std::to_string(nPosition) + "_7001_0").c_str(),
                                           CRoleRecord().PutText(0, pszValues, 64));
    }
    CPhantling* Own(std::uint32_t id, const char* pszName, std::uint32_t nBaseScore = 0,
                    int nAppointed = 0) {
        // Hides the base fixture's Own but calls it for the creation, then sets the fields
        // directly without any server message. An appointed position of 0 means no post. The score
        // counts hundredths of a star: 250 is shown as 2.50.
        CPhantling* p = PhantlingWindows::Own(id, 0, pszName, kBoardType);
        p->m_nLevel = 30;
        p->m_nBaseScore = nBaseScore;
        p->m_usAppointed = static_cast<std::uint16_t>(nAppointed);
        return p;
    }
    // The board's buttons are pressed only where a player sees them.
    void Click(CYvDialog& dlg, unsigned nCtrlId) { ClickShown(dlg, nCtrlId); }
    void ClickToolbar() { ClickAt(CentreOf(*Gi().GetToolbarButton(1013))); }
    // The panel buttons by column and slot.
    void ClickPanel(int nType, int nSlot, const CMyYvButton Board::SPanel::*pButton) {
        // The slot counts from the top of the page now shown, not from the first post, so after
        // paging the same slot reaches a different post. The member pointer picks which of the
        // panel's buttons is hit.
        ClickAt(CentreOf(Window().ColumnPanel(nType, nSlot).*pButton));
    }
};

TEST_F(PetOfficialBoard, TheOfficeButtonTogglesTheBoardWhichOtherWindowsHide) {
    Entry(kBoardCivil, 0, 6);
    ClickToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    EXPECT_EQ(YvGuiMgrQuery()->GetInterfaceMode(), 2);
    // Its own family stands beside it.
    for (unsigned id : {497u, 499u, 501u}) {
        // ShowDialog(5) shows a window and ShowDialog(0) hides it. Each one is hidden again before
        // the next, so a failure names the single window that drove the board away.
        Gi().GetWindow(id)->ShowDialog(5);
        EXPECT_TRUE(Window().IsWindowVisible()) << id;
        Gi().GetWindow(id)->ShowDialog(0);
    }
    // Any other game window hides it, and the lists and conditions with it.
    Gi().GetWindow(497)->ShowDialog(5);
    // Window 497 was opened just before, so the check below proves that it goes away together with
    // the board and was not simply closed already.
    Gi().GetWindow(372)->ShowDialog(5);
    EXPECT_FALSE(Window().IsWindowVisible());
    EXPECT_FALSE(Gi().GetWindow(497)->IsWindowVisible());
    Gi().GetWindow(372)->ShowDialog(0);
    // The board was hidden by another window and not by its button, so this click has to open it:
    // the button goes by whether the board is visible, not by how often it was pressed.
    ClickToolbar();
    EXPECT_TRUE(Window().IsWindowVisible());
    Click(Window(), Board::IDC_CLOSE);
    EXPECT_FALSE(Window().IsWindowVisible());
}

TEST_F(PetOfficialBoard, EachPanelShowsWhetherItsPostIsOpenHeldOrVacant) {
    Entry(kBoardCivil, 0, 6);             // open, vacant
    Entry(kBoardCivil, 1, 7, 30);         // open, above the hero's level
    Entry(kBoardCivil, 2, 8, 1, 1, 0, 1); // closed
    Entry(kBoardCivil, 3, 9, 1, 1, 3);    // another profession's
    Entry(kBoardWarrior, 0, 113);         // held by an own Phantling
    Entry(kBoardWarrior, 2, 101);         // ordinal 1 has no entry
    Name(6, "Treasurer", 3);
    Effect(113, "2,3");
    // Being appointed to 113 is all that makes Sage the holder; the position entry itself says
    // nothing about who holds it.
    Own(51, "Sage", 250, 113);
    ClickToolbar();
    // A post above the hero's level still offers its conditions but has its appoint button off,
    // while a closed post and another profession's share one text and offer neither. A held post
    // has an empty state text, as its holder is shown instead. A slot without an entry has its
    // whole panel hidden.
    const struct Case {
        int nType, nSlot;
        bool bShown;
        const char* state;
        const char* background;
        bool bConditions, bAppointEnabled;
    } cases[] = {
        {kBoardCivil, 0, true, "text 160356", "PetAppoint_CiviGeneralBG", true, true},
        {kBoardCivil, 1, true, "text 160357", "PetAppoint_CivilianGreyBG", true, false},
        {kBoardCivil, 2, true, "text 160358", "PetAppoint_CivilianGreyBG", false, false},
        {kBoardCivil, 3, true, "text 160358", "PetAppoint_CivilianGreyBG", false, false},
        {kBoardCivil, 4, false, "", "", false, false},
        {kBoardWarrior, 0, true, "", "PetAppoint_WarrGeneralBG", true, true},
        {kBoardWarrior, 1, false, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nType << "/" << c.nSlot);
        const Board::SPanel& p = Window().ColumnPanel(c.nType, c.nSlot);
        EXPECT_EQ(p.panel.IsWindowVisible(), c.bShown);
        // The remaining columns of a hidden panel's case are fillers, so nothing more is compared
        // for it.
        if (!c.bShown)
            continue;
        EXPECT_EQ(p.state.GetWindowText(), c.state);
        EXPECT_EQ(p.panel.GetBackGroundAni(), c.background);
        // Visible and enabled are taken together, so a false in the table means that the button
        // cannot be used, whether it is hidden or greyed.
        EXPECT_EQ(p.conditions.IsWindowVisible() && p.conditions.IsWindowEnabled(), c.bConditions);
        EXPECT_EQ(p.appoint.IsWindowVisible() && p.appoint.IsWindowEnabled(), c.bAppointEnabled);
    }
    EXPECT_EQ(Window().ColumnPanel(kBoardCivil, 0).name.GetWindowText(), "Treasurer");
    EXPECT_EQ(Window().ColumnPanel(kBoardCivil, 0).nMode, Board::MODE_APPOINT);
    // The soul post's holder: its name, face, stars, a replace button, the
    // soul button and the bottom soul icon.
    const Board::SPanel& held = Window().ColumnPanel(kBoardWarrior, 0);
    EXPECT_EQ(held.idHolder, 51u);
    EXPECT_EQ(held.holder.GetWindowText(), "Sage");
    EXPECT_EQ(held.nMode, Board::MODE_REPLACE);
    EXPECT_EQ(held.appoint.GetBackGroundAni(), "PetAppoint_RejiggerBtn");
    EXPECT_TRUE(held.dismiss.IsWindowVisible());
    EXPECT_TRUE(held.soul.IsWindowVisible());
    EXPECT_FALSE(held.exp.IsWindowVisible());
    EXPECT_TRUE(Window().GetCtrl(Board::IDC_SOUL_ICON)->IsWindowVisible());
    // Post 101 is on the board here but vacant, and that is not enough for the experience icon; in
    // the tips test where 101 has a holder the icon is shown.
    EXPECT_FALSE(Window().GetCtrl(Board::IDC_EXP_ICON)->IsWindowVisible());
    // The cast is there to call GetPictureText through the const panel reference; the pictures are
    // just read.
    const auto& stars = const_cast<CMyYvPicTextCtrl&>(held.stars).GetPictureText().GetPictures();
    ASSERT_FALSE(stars.empty());
    // A score of 250 makes two whole stars, so the first picture is the one for the digit 2.
    EXPECT_EQ(stars[0].strAniName, "Phl_StarLev_Num2S");
    // Five civil entries fit one page; the page controls stay hidden.
    EXPECT_FALSE(Window().GetCtrl(Board::IDC_CIVIL_PAGE)->IsWindowVisible());
}

TEST_F(PetOfficialBoard, SelectingAPanelOnAPageOpensItsListAndMarksOnlyThatColumn) {
    // Ordinals 0 to 7 get positions 10 to 17. With five panels to a page, the second page holds
    // ordinals 5, 6 and 7 in slots 0 to 2 and leaves slots 3 and 4 empty.
    for (int i = 0; i < 8; ++i)
        Entry(kBoardCivil, i, 10 + i);
    Entry(kBoardWarrior, 0, 112);
    ClickToolbar();
    EXPECT_EQ(Window().GetCtrl(Board::IDC_CIVIL_PAGE)->GetWindowText(), "1/2");
    Click(Window(), Board::IDC_CIVIL_NEXT);
    EXPECT_EQ(Window().GetCivilPage(), 1);
    EXPECT_EQ(Window().GetCtrl(Board::IDC_CIVIL_PAGE)->GetWindowText(), "2/2");
    EXPECT_FALSE(Window().ColumnPanel(kBoardCivil, 3).panel.IsWindowVisible());
    // Sent hands over the records gathered since its last call, so this call with its result
    // dropped clears the earlier ones and the count below covers just the click.
    Sent(2077);

    ClickPanel(kBoardCivil, 2, &Board::SPanel::appoint);
    // The selection is kept as the ordinal over all pages: page 1 with five slots before it plus
    // slot 2 gives 7, whose position is 10 + 7 = 17.
    EXPECT_EQ(Window().GetCivilSelection(), 7);
    CDlgPetPosition& civil = Gi().m_CDlgPetPosition;
    ASSERT_TRUE(civil.IsWindowVisible());
    EXPECT_EQ(civil.GetPosition(), 17);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Window().ColumnPanel(kBoardCivil, k).panel.TestFgEffect("ChoiceOfficial"),
                  k == 2);
    // The list stands left of the board, overlapping it a little.
    RECT rcBoard{}, rcList{};
    Window().GetWindowRect(rcBoard);
    civil.GetWindowRect(rcList);
    EXPECT_EQ(rcList.right, rcBoard.left + 18);
    EXPECT_EQ(rcList.top, rcBoard.top + 41);
    // The civil list asks the server for the post's listed records.
    const std::vector<peer::Record> asked = Sent(2077);
    ASSERT_EQ(asked.size(), 1u);
    // The byte at offset 4 tells the requests under 2077 apart: 2 asks for a post's list, 3
    // appoints or releases. The position is at offset 16.
    EXPECT_EQ(asked[0].Get<std::uint8_t>(4), 2);
    EXPECT_EQ(asked[0].Get<std::uint16_t>(16), 17);
    // The open panel's button now cancels.
    EXPECT_EQ(Window().ColumnPanel(kBoardCivil, 2).nMode, Board::MODE_CANCEL);

    // The two columns keep separate selections, so opening the warrior list leaves the civil one
    // at 7.
    ClickPanel(kBoardWarrior, 0, &Board::SPanel::appoint);
    EXPECT_TRUE(Gi().m_CDlgPetOfficialList.IsWindowVisible());
    EXPECT_EQ(Window().GetWarriorSelection(), 0);
    EXPECT_EQ(Window().GetCivilSelection(), 7);
    // A second press on the same panel finds its button in cancel mode: it closes the civil list
    // and sets that column's selection to -1, which means none, without touching the warrior
    // column.
    ClickPanel(kBoardCivil, 2, &Board::SPanel::appoint);
    EXPECT_FALSE(civil.IsWindowVisible());
    EXPECT_EQ(Window().GetCivilSelection(), -1);
    EXPECT_EQ(Window().GetWarriorSelection(), 0);
    EXPECT_TRUE(Window().ColumnPanel(kBoardWarrior, 0).panel.TestFgEffect("ChoiceOfficial"));
    EXPECT_EQ(Window().ColumnPanel(kBoardCivil, 2).nMode, Board::MODE_APPOINT);
}

TEST_F(PetOfficialBoard, TheWarriorListPagesItsCandidatesAndAppointsAVacantPostAtOnce) {
    Entry(kBoardWarrior, 0, 112);
    Name(112, "Captain", 6);
    Name(113, "Warden", 8);
    // The Phantlings owned below score from 0 to 90, which is under one star, so the effect for
    // zero stars is the one that applies to them.
    Effect(112);
    ClickToolbar();
    CDlgPetOfficialList& list = Gi().m_CDlgPetOfficialList;
    const auto& ids = list.GetIds();
    // None eligible yet.
    ClickPanel(kBoardWarrior, 0, &Board::SPanel::appoint);
    ASSERT_TRUE(list.IsWindowVisible());
    EXPECT_EQ(list.GetCtrl(ids.none)->GetWindowText(), "text 160371");
    // An empty row keeps its frame and loses its contents, so the list has the same shape with or
    // without candidates.
    EXPECT_FALSE(list.GetRow(0).appoint.IsWindowVisible());
    EXPECT_TRUE(list.GetRow(0).panel.IsWindowVisible());

    // Six candidates, best score first: two pages of five.
    for (std::uint32_t i = 0; i < 5; ++i)
        Own(60 + i, "Pup", 10 * i);
    // Added last but with the highest score, so it can come first only by sorting. The order is
    // 90, 40, 30, 20, 10 on the first page and 0 on the second.
    Own(70, "Best", 90);
    // Hidden directly and opened again through the panel, so that the list gathers its candidates
    // anew, now that the Phantlings exist.
    list.ShowDialog(0);
    ClickPanel(kBoardWarrior, 0, &Board::SPanel::appoint);
    ASSERT_EQ(list.GetCandidates().size(), 6u);
    EXPECT_EQ(list.GetCandidates()[0].idPhantling, 70u);
    EXPECT_EQ(list.GetCtrl(ids.page)->GetWindowText(), "1/2");
    EXPECT_EQ(list.GetCtrl(ids.none)->GetWindowText(), "");
    Click(list, ids.next);
    EXPECT_EQ(list.GetCtrl(ids.page)->GetWindowText(), "2/2");
    // Five of the six candidates are on the first page, so just row 0 is filled here and row 1
    // must have been cleared of what it showed before.
    EXPECT_TRUE(list.GetRow(0).appoint.IsWindowVisible());
    EXPECT_FALSE(list.GetRow(1).name.IsWindowVisible());

    // A vacant post and a candidate without one: sent at once.
    Sent(2077);
    // The appoint buttons belong to rows, not to candidates: on page two, button 0 stands for the
    // sixth candidate. The expected id is therefore read from the row.
    Click(list, ids.appoint[0]);
    const std::vector<peer::Record> sent = Sent(2077);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), 76u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 3);
    // Offset 12 carries the Phantling and offset 16 the post it is to take.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), list.GetRow(0).candidate.idPhantling);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 112);

    // A candidate holding another post is asked about (kind 1) instead.
    Click(list, ids.prev);
    // Best is back in row 0 after the step to the first page. Its post is changed behind the
    // list's back, so Refresh has to follow for the row to know of it before the click.
    g_objHero.GetPhantling(70)->m_usAppointed = 113;
    Effect(113);
    list.Refresh();
    Click(list, ids.appoint[0]);
    // Nothing may go out yet: the request waits for the answer to the question.
    EXPECT_TRUE(Sent(2077).empty());
    CDlgPetAppointAsk& ask = Gi().m_CDlgPetAppointAsk;
    ASSERT_TRUE(ask.IsWindowVisible());
    EXPECT_EQ(ask.GetKind(), CDlgPetAppointAsk::KIND_MOVE);
    EXPECT_EQ(ask.GetPhantling(), 70u);
    EXPECT_EQ(ask.GetPosition(), 112);
    EXPECT_EQ(ask.GetText(), "move Best from Warden (8, 0) to Captain (6, 0)");
    Click(ask, CDlgPetAppointAsk::IDC_OK);
    // OK sends the one request that was held back. Closing the window is left to the server's
    // answer, which is dispatched next with the Phantling's id.
    ASSERT_EQ(Sent(2077).size(), 1u);
    // The server's answer closes the question.
    m_pDlg->DispatchCommand(4030, 70);
    EXPECT_FALSE(ask.IsWindowVisible());
}

TEST_F(PetOfficialBoard, DismissingAskesBeforeReleasingAndConditionsToggle) {
    Entry(kBoardCivil, 0, 6);
    Name(6, "Treasurer", 3);
    Effect(6);
    // Slot 0 of the post's format takes the value "5" that Effect stored, giving the "Power +5" at
    // the end of the dismiss question.
    RoleDataExQuery()->SetRecord(ROLETABLE_APPOINT_FORMAT, RoleKey(6, 0),
                                 CRoleRecord().PutText(0, "Power +%d", 256));
    // The lines are keyed by position and line number. One more than the fifteen that a page holds
    // forces a second page with a single line.
    for (std::uint32_t i = 0; i < 16; ++i)
        RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_CONDITION, RoleKey(6, i),
                                     CRoleRecord().PutText(0, "line " + std::to_string(i), 256));
    // The dismiss button is there to be clicked only if the post has a holder, which is Keeper
    // from here on.
    Own(62, "Keeper", 0, 6);
    ClickToolbar();
    ClickPanel(kBoardCivil, 0, &Board::SPanel::dismiss);
    CDlgPetAppointAsk& ask = Gi().m_CDlgPetAppointAsk;
    ASSERT_TRUE(ask.IsWindowVisible());
    EXPECT_EQ(ask.GetKind(), CDlgPetAppointAsk::KIND_DISMISS);
    EXPECT_EQ(ask.GetText(), "dismiss Keeper from Treasurer: Power +5");
    // The same window serves moves and dismissals, so its OK button has to change its picture with
    // the kind.
    EXPECT_EQ(Gi().m_CDlgPetAppointAsk.GetCtrl(CDlgPetAppointAsk::IDC_OK)->GetBackGroundAni(),
              "PetAppoint_UnchainJobBtn");
    Sent(2077);
    Click(ask, CDlgPetAppointAsk::IDC_OK);
    const std::vector<peer::Record> sent = Sent(2077);
    ASSERT_EQ(sent.size(), 1u);
    // A dismissal is sent as the same request 3 as an appointment; the position of 0 is what makes
    // it a release.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 3);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 62u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 0) << "position 0 releases the Phantling";
    // No server answer is dispatched here, so the question is still open after OK and is cancelled
    // by hand before the conditions are tried.
    Click(ask, CDlgPetAppointAsk::IDC_CANCEL);

    // Sixteen condition lines: two pages; the same button closes them.
    CDlgPositionCondition& cond = Gi().m_CDlgPositionCondition;
    ClickPanel(kBoardCivil, 0, &Board::SPanel::conditions);
    ASSERT_TRUE(cond.IsWindowVisible());
    EXPECT_EQ(cond.GetPosition(), 6);
    EXPECT_EQ(cond.GetCtrl(CDlgPositionCondition::IDC_PAGE)->GetWindowText(), "1/2");
    EXPECT_EQ(cond.GetLine(14).GetWindowText(), "line 14");
    Click(cond, CDlgPositionCondition::IDC_NEXT);
    EXPECT_EQ(cond.GetLine(0).GetWindowText(), "line 15");
    EXPECT_EQ(cond.GetLine(1).GetWindowText(), "");
    // The board is drawn once before the button's check mark is read, here and again after
    // closing, so that the mark reflects the state of the conditions window.
    Window().Show();
    EXPECT_TRUE(Window().ColumnPanel(kBoardCivil, 0).conditions.IsChecked());
    ClickPanel(kBoardCivil, 0, &Board::SPanel::conditions);
    EXPECT_FALSE(cond.IsWindowVisible());
    Window().Show();
    EXPECT_FALSE(Window().ColumnPanel(kBoardCivil, 0).conditions.IsChecked());
}

// The lines a tip drew this frame with the cursor at the control's centre,
// with their colours.
using TipLines = std::vector<std::pair<std::string, std::uint32_t>>;

// Adds the texts of the tips and a way to read them: tips are drawn straight to the screen and not
// held by a control, so the tests compare the strings recorded while a frame is drawn.
class PetOfficialBoardTips : public PetOfficialBoard {
protected:
    PetOfficialBoardTips() {
        GameDataSetQuery()->SetStr(160365, "holder %s");
        GameDataSetQuery()->SetStr(160367, "level %u");
        GameDataSetQuery()->SetStr(160368, "stars %.2f");
        GameDataSetQuery()->SetStr(160369, "own");
        GameDataSetQuery()->SetStr(160404, "not appointed");
        GameDataSetQuery()->SetStr(160382, "soul %u");
        GameDataSetQuery()->SetStr(160413, "panel exp %d");
        GameDataSetQuery()->SetStr(160436, "return exp %d");
    }
    static void Format(int nPosition, std::uint32_t nSlot, const char* pszText) {
        // Slots 0 and 1 take a single value of the effect each, while the TIP and DESCRIPTION
        // slots wrap the finished line through %s.
        RoleDataExQuery()->SetRecord(
            ROLETABLE_APPOINT_FORMAT, RoleKey(static_cast<std::uint32_t>(nPosition), nSlot),
            CRoleRecord().PutText(0, pszText, AppointFormatSlot::TEXT_SIZE));
    }
    static void Tip(int nPosition, std::uint32_t nSlot, std::uint32_t dwColour,
                    const char* pszText = "") {
        // The text may stay empty where a slot is used for its colour, as with EFFECT, whose words
        // come from the formats.
        CRoleRecord r(AppointTipLayout::SIZE);
        r.PutU32(AppointTipLayout::COLOUR, dwColour);
        r.PutText(AppointTipLayout::TEXT, pszText, AppointTipLayout::TEXT_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_TIP,
                                     RoleKey(static_cast<std::uint32_t>(nPosition), nSlot), r);
    }
    TipLines HoverAndDraw(const CYvCtrl& c) { return HoverAndDraw(Window(), c); }
    // What the window draws beyond its own texts: the window once with the
    // cursor away from it, then with the cursor on the control.
    static TipLines HoverAndDraw(CMyYvDialog& dlg, const CYvCtrl& c) {
        // The cursor is placed before Show because the tip is decided while drawing, and the
        // recorder is reset so that it holds this frame alone. The mask drops the colour's top
        // byte, leaving values such as 0xffff00 to compare.
        const auto drawn = [&](POINT pt) {
            YvGuiMgrQuery()->SetCursorPos(pt);
            plat::gfx::Reset();
            dlg.Show();
            TipLines lines;
            for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
                lines.emplace_back(call.text, call.colour & 0xffffff);
            return lines;
        };
        // Relies on the window drawing the same number of own strings in both frames and the tip
        // after them: with 20 strings away from the control and 24 on it, the last four are the
        // tip. The texts themselves are not matched.
        const std::size_t nOwn = drawn(POINT{4000, 4000}).size();
        RECT rc{};
        c.GetWindowRect(rc);
        TipLines lines = drawn(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        // The smaller count is taken because the second frame may hold fewer strings than the
        // first, and erasing past the end of the vector would be undefined. The result is then
        // empty.
        lines.erase(lines.begin(),
                    lines.begin() + static_cast<std::ptrdiff_t>(std::min(nOwn, lines.size())));
        return lines;
    }
    // The effect of a Phantling of kBoardType with two stars (score 200-299).
    static void TwoStarEffect(int nPosition, const char* pszValues) {
        RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_TEXT,
                                           (std::to_string(nPosition) + "_7001_2").c_str(),
                                           CRoleRecord().PutText(0, pszValues, 64));
    }
    // Warrior post 113 first on its board, its effect (2, 3 for any Phantling
    // and for one of two stars) with the formats and the tip colour that
    // show it.
    void PutWarriorPost() {
        // Both star levels are needed: the effect without stars makes a Phantling a candidate, and
        // the one for two stars is what a score of 250 looks up. In the expected texts the 3 fills
        // "leads %d" and the 2 appears as 0.2 in ", hit %.1f".
        Entry(kBoardWarrior, 0, 113);
        Effect(113, "2,3");
        TwoStarEffect(113, "2,3");
        Format(113, 0, "leads %d");
        Format(113, 1, ", hit %.1f");
        Format(113, AppointFormatSlot::TIP, "tip: %s");
        Format(113, AppointFormatSlot::DESCRIPTION, "sum: %s");
        Tip(113, AppointTipSlot::EFFECT, 0x00ff00);
    }
};

TEST_F(PetOfficialBoardTips, APostsHeadTellsItsHolderOrWhatKeepsItVacant) {
    Entry(kBoardCivil, 0, 6);     // vacant, within the hero's level
    Entry(kBoardCivil, 1, 7, 30); // vacant, above it
    PutWarriorPost();
    // Post 6 uses the OPEN and MORE2 slots because the hero could fill it, post 7 the LOCKED slot
    // because its hold level 30 is above 20. Each line keeps its own colour, and slots without a
    // record add no line.
    Tip(6, AppointTipSlot::OPEN, 0xffff00, "open post");
    Tip(6, AppointTipSlot::MORE2, 0x0000ff, "more");
    Tip(7, AppointTipSlot::LOCKED, 0xff0000, "locked post");
    Own(51, "Sage", 250, 113);
    ClickToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());

    // The controls are taken by address from panels already on show. The last line of the held
    // post's tip gets its green from the EFFECT slot, while its words are the formatted effect put
    // through "tip: %s".
    const struct Case {
        const char* what;
        const CYvCtrl* pCtrl;
        TipLines lines;
    } cases[] = {
        {"held",
         &Window().ColumnPanel(kBoardWarrior, 0).head,
         {{"holder Sage", 0xffffff},
          {"level 30", 0xffffff},
          {"stars 2.50", 0xffffff},
          {"own", 0xffffff},
          {"tip: leads 3, hit 0.2", 0x00ff00}}},
        {"effect",
         &Window().ColumnPanel(kBoardWarrior, 0).effect,
         {{"sum: leads 3, hit 0.2", 0xffffff}}},
        {"open",
         &Window().ColumnPanel(kBoardCivil, 0).head,
         {{"open post", 0xffff00}, {"more", 0x0000ff}}},
        {"locked", &Window().ColumnPanel(kBoardCivil, 1).head, {{"locked post", 0xff0000}}},
        // A vacant post's picture-text has no summary to tell.
        {"vacant effect", &Window().ColumnPanel(kBoardCivil, 0).effect, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares number, order, text and colour at once; an empty list means that hovering drew
        // nothing extra.
        EXPECT_EQ(HoverAndDraw(*c.pCtrl), c.lines);
    }
}

TEST_F(PetOfficialBoardTips, AColumnsHeaderExplainsItsPostsInANarrowBox) {
    GameDataSetQuery()->SetStr(160393, "Civil");
    GameDataSetQuery()->SetStr(160394, "civil posts raise what the hero is by the stars");
    GameDataSetQuery()->SetStr(160395, "Warrior");
    GameDataSetQuery()->SetStr(160396, "warrior posts help in battle by the stars held");
    ClickToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    const struct {
        unsigned nHeader;
        const char* pszTitle;
        std::string explanation;
    } cases[] = {
        {Board::IDC_WARRIOR_HEADER, "Warrior", "warrior posts help in battle by the stars held"},
        {Board::IDC_CIVIL_HEADER, "Civil", "civil posts raise what the hero is by the stars"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTitle);
        const CYvCtrl& header = *Window().GetCtrl(c.nHeader);
        // No tip of the control's own: the board draws it.
        EXPECT_EQ(header.GetTip(), "");
        const TipLines lines = HoverAndDraw(header);
        // One title and at least two lines of explanation, which shows that the text did wrap; it
        // also guards the access to the first line.
        ASSERT_GE(lines.size(), 3u) << "the explanation wraps in 170 pixels";
        EXPECT_EQ(lines[0], (std::pair<std::string, std::uint32_t>{c.pszTitle, 0xffff00}));
        std::string explanation;
        // The pieces are joined without adding a space, so the result equals the original only if
        // wrapping drops no character, the spaces at the breaks included.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].second, 0xffffffu);
            // The box wraps by width, inside words too.
            explanation += lines[i].first;
        }
        EXPECT_EQ(explanation, c.explanation);
        // The box hangs from the header's lower-left corner.
        RECT rc{};
        header.GetWindowRect(rc);
        // The recorder still holds the frame with the cursor on the header, since nothing has
        // reset it. A title that was never drawn would not go unnoticed in this loop, as the first
        // line was compared with it above.
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String)) {
            if (call.text != c.pszTitle)
                continue;
            EXPECT_GE(call.x1, rc.left);
            EXPECT_LT(call.x1, rc.left + 170);
            EXPECT_GE(call.y1, rc.bottom);
        }
    }
}

TEST_F(PetOfficialBoardTips, TheSoulAndExperienceTipsAskForAnUnknownCountFirst) {
    // The two posts behind the two kinds of tip: 113 shows the soul button and 101 the experience
    // button, each once it has a holder.
    Entry(kBoardWarrior, 0, 113);
    Entry(kBoardWarrior, 1, 101);
    Effect(113, "2,3");
    Effect(101, "35");
    Own(51, "Sage", 250, 113);
    Own(52, "Moss", 100, 101);
    // This is the number both soul tips show, on the panel and at the bottom of the board, without
    // asking the server.
    g_objHero.SetCodeValue(72, 9);
    ClickToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    const Board::SPanel& card = Window().ColumnPanel(kBoardWarrior, 1);
    ASSERT_TRUE(card.exp.IsWindowVisible());
    const CYvCtrl& expIcon = *Window().GetCtrl(Board::IDC_EXP_ICON);
    ASSERT_TRUE(expIcon.IsWindowVisible());
    // Clears what opening the board may have sent, so that the counts below come from hovering.
    Sent(2081);

    EXPECT_EQ(HoverAndDraw(Window().ColumnPanel(kBoardWarrior, 0).soul),
              (TipLines{{"soul 9", 0xffffff}}));
    EXPECT_EQ(HoverAndDraw(*Window().GetCtrl(Board::IDC_SOUL_ICON)),
              (TipLines{{"soul 9", 0xffffff}}));
    // Until the server tells the count, each tip asks for it instead; the
    // panel's button stops asking after once.
    EXPECT_EQ(HoverAndDraw(expIcon), TipLines{});
    // HoverAndDraw draws two frames, but just the one with the cursor on the icon asks, hence a
    // single request.
    EXPECT_EQ(Sent(2081).size(), 1u);
    EXPECT_EQ(HoverAndDraw(card.exp), TipLines{});
    EXPECT_EQ(Sent(2081).size(), 1u);
    // The panel's button has asked once already, so this second hover shows its text with 0
    // although no count has arrived. That it sent nothing more is covered by the last check of the
    // test.
    EXPECT_EQ(HoverAndDraw(card.exp), (TipLines{{"panel exp 0", 0xffffff}}));
    // Stands for the server's answer: with the total known, the icon shows it and no longer asks.
    g_objHero.SetExpReturnTotal(1234);
    EXPECT_EQ(HoverAndDraw(expIcon), (TipLines{{"return exp 1234", 0xffffff}}));
    EXPECT_TRUE(Sent(2081).empty());
}

TEST_F(PetOfficialBoardTips, ACandidatesHeadTellsWhatItWouldGiveInThePost) {
    PutWarriorPost();
    // Sage is left without a post here, unlike in the test of the panel heads, so that it is
    // listed as a candidate for 113.
    Own(51, "Sage", 250);
    ClickToolbar();
    ClickPanel(kBoardWarrior, 0, &Board::SPanel::appoint);
    CDlgPetOfficialList& list = Gi().m_CDlgPetOfficialList;
    ASSERT_TRUE(list.IsWindowVisible());
    ASSERT_EQ(list.GetRow(0).candidate.idPhantling, 51u);
    // Holding no post yet, its tip says so in red, and its own post (none)
    // has no effect to tell; the picture-text tells the summary for the
    // list's post.
    EXPECT_EQ(HoverAndDraw(list, list.GetRow(0).head), (TipLines{{"holder Sage", 0xffffff},
                                                                 {"level 30", 0xffffff},
                                                                 {"stars 2.50", 0xffffff},
                                                                 {"own", 0xffffff},
                                                                 {"not appointed", 0xff0000}}));
    // The same words as for a holder of 113, though Sage holds nothing: the summary is worked out
    // from the list's post and the candidate's two stars.
    EXPECT_EQ(HoverAndDraw(list, list.GetRow(0).effect),
              (TipLines{{"sum: leads 3, hit 0.2", 0xffffff}}));
}

} // namespace
