// The soul signing list, the give chooser and the battle grave grid, played
// as a person does: the opening UI commands show them, clicks land on their
// controls through the GUI's dispatch, the shared box's OK sends the
// contract request to the test peer, and the grave grid's picks reach the
// battle as UI commands.
#include "PhantlingWindowsFixture.h"

#include "feature/BattleGrave.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/PlaceholderTexts.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMainButtons.h"
#include "ui/phantling/DlgPetAnima.h"
#include "ui/phantling/DlgPetChoose.h"
#include "ui/phantling/DlgPetSelect.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr OBJID kChoosersHero = 1000888;

class PhantlingChoosers : public testshell::PhantlingWindows {
protected:
    // The placeholders make a data-set string read "text <id>", so a test can tell by the number
    // which refusal was written. The two formats keep their number, since slots are checked for
    // values such as "2 stars" and "Lv 12".
    PhantlingChoosers() : PhantlingWindows(kChoosersHero, 700000) {
        testsupport::PlaceholderTexts(
            {150051u, 251305u, 251335u, 251336u, 251337u, 251338u, 250977u, 250978u, 250979u});
        GameDataSetQuery()->SetStr(200201, "%u stars");
        GameDataSetQuery()->SetStr(251200, "Lv %u");
    }

    // Hides the fixture's method of the same name and calls it with position code 0, then fills in
    // what the windows print. A life of 0 makes a fainted Phantling; the flags decide whether it
    // can be signed or unchained.
    CPhantling* Own(std::uint32_t id, std::uint32_t dwFlags = 0, std::uint32_t nLife = 10) {
        CPhantling* p = PhantlingWindows::Own(id, 0, ("P" + std::to_string(id)).c_str());
        // The last two digits of the id: 601 is shown with level 1.
        p->m_nLevel = id % 100;
        p->m_nLoyalty = 70;
        p->m_dwFlags = dwFlags;
        // The signing list shows whole hundreds of this score: 250 gives "2 stars".
        p->m_nBaseScore = 250;
        p->SetLife(nLife);
        return p;
    }
    // The choosers' buttons are pressed only where a player sees them.
    static void Click(CYvDialog& dlg, unsigned nCtrlId) { ClickShown(dlg, nCtrlId); }
};

// ---- Soul signing. ----

TEST_F(PhantlingChoosers, SoulSigningPagesNineAndSkipsTheMissingNinthMark) {
    // Ten Phantlings are one more than a page holds. 302 is signed with no unchaining pending and
    // 303 has no life, which puts the special cases in slots 1 and 2.
    for (std::uint32_t id = 301; id <= 310; ++id)
        Own(id, id == 302 ? PHANTLING_FLAG_SOUL_SIGNED : 0, id == 303 ? 0 : 10);
    m_pDlg->DispatchCommand(1313, 8000022);
    CDlgPetAnima& anima = Gi().m_CDlgPetAnima;
    ASSERT_TRUE(anima.IsWindowVisible());
    EXPECT_EQ(anima.GetBackGroundAni(), "PetAnima_SignBG");
    // The label counts pages from 1, while GetPage counts from 0.
    EXPECT_EQ(TextOf(anima, CDlgPetAnima::IDC_PAGE), "1/2");
    EXPECT_EQ(anima.GetSlot(8).idPhantling, 309u);
    // The dialog has no ninth mark: the slot lives without it.
    EXPECT_EQ(anima.GetCtrl(CDlgPetAnima::MarkId(8)), nullptr);
    EXPECT_NE(anima.GetCtrl(CDlgPetAnima::MarkId(7)), nullptr);
    EXPECT_EQ(anima.GetSlot(2).face.GetFrame(), 1) << "a fainted Phantling";
    EXPECT_EQ(anima.GetSlot(0).stars.GetWindowText(), "2 stars");
    // A signed Phantling without pending unchaining is not for signing.
    EXPECT_FALSE(anima.GetSlot(1).sign.IsWindowEnabled());
    // The face has to refuse as the button does, or a face click followed by OK would still reach
    // signing. 0 means nothing is selected.
    Click(anima, CDlgPetAnima::FaceId(1));
    EXPECT_EQ(anima.GetSelected(), 0u);

    Click(anima, CDlgPetAnima::IDC_NEXT);
    EXPECT_EQ(TextOf(anima, CDlgPetAnima::IDC_PAGE), "2/2");
    EXPECT_EQ(anima.GetSlot(0).idPhantling, 310u);
    // The second page has one entry. The other slots must lose the ids of the first page, or they
    // would be taken for Phantlings of this one.
    for (int i = 1; i < CDlgPetAnima::SLOTS; ++i)
        EXPECT_EQ(anima.GetSlot(i).idPhantling, 0u) << i;
    Click(anima, CDlgPetAnima::IDC_NEXT);
    EXPECT_EQ(anima.GetPage(), 1);
    // From index 1 the first click goes to 0; the second must be held there and not reach -1.
    Click(anima, CDlgPetAnima::IDC_PREV);
    Click(anima, CDlgPetAnima::IDC_PREV);
    EXPECT_EQ(anima.GetPage(), 0);
    EXPECT_EQ(anima.GetSlot(0).idPhantling, 301u);
}

TEST_F(PhantlingChoosers, SoulSigningAsksTheBoxWhoseOkSendsTheContractRequest) {
    // The joining order sets the slots. The signing list puts 402 in slot 1; the unchaining list
    // leaves out 401, so there 402 is slot 0 and 403 slot 1.
    Own(401);
    Own(402, PHANTLING_FLAG_SOUL_SIGNED | PHANTLING_FLAG_SOUL_UNCHAINING);
    Own(403, PHANTLING_FLAG_SOUL_SIGNED);
    struct Case {
        std::uint32_t nCmd;
        int nSlot;
        bool bButton; // the slot's button, else its face and OK
        int nKind;
        // Sub-type in the sent record. Box kinds 110 and 111 both send 0, so a pending unchaining
        // goes out with the same request as a first signing; kind 112 sends 1.
        std::uint16_t usSubType;
        std::uint32_t idPhantling;
    } cases[] = {
        {1313, 0, true, 110, 0, 401},
        {1313, 1, true, 111, 0, 402},
        {1313, 1, false, 111, 0, 402},
        {1314, 1, true, 112, 1, 403},
    };
    CDlgPetAnima& anima = Gi().m_CDlgPetAnima;
    // Each pass opens the window again, because asking the question hides it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCmd << "/" << c.nSlot << "/" << c.bButton);
        m_pDlg->DispatchCommand(c.nCmd, 8000022);
        ASSERT_TRUE(anima.IsWindowVisible());
        if (c.bButton) {
            Click(anima, c.nCmd == 1313 ? CDlgPetAnima::SignId(c.nSlot)
                                        : CDlgPetAnima::UnchainId(c.nSlot));
        } else {
            // The face click only selects, and OK then acts on the selection. For 402 the second
            // and third cases check that both routes end in the same box and record.
            Click(anima, CDlgPetAnima::FaceId(c.nSlot));
            EXPECT_EQ(anima.GetSelected(), c.idPhantling);
            EXPECT_TRUE(anima.GetSlot(c.nSlot).face.TestFgEffect("FaceSelected"));
            Click(anima, CDlgPetAnima::IDC_OK);
        }
        EXPECT_FALSE(anima.IsWindowVisible());
        ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind));
        m_pDlg->m_dlgMsgBox.OnOK();
        // Expecting one record in each pass holds only because the read hands over what came since
        // the last one.
        const std::vector<peer::Record> sent = Sent(1204);
        ASSERT_EQ(sent.size(), 1u);
        // Checked before the copies below, which read the 16-bit sub-type at offset 4 and the
        // 32-bit id at offset 8, up to byte 12.
        ASSERT_EQ(sent[0].size, 16);
        std::uint16_t usSub = 0;
        std::uint32_t id = 0;
        std::memcpy(&usSub, sent[0].bytes.data() + 4, 2);
        std::memcpy(&id, sent[0].bytes.data() + 8, 4);
        EXPECT_EQ(usSub, c.usSubType);
        EXPECT_EQ(id, c.idPhantling);
    }
    // Unchaining lists only the signed ones.
    m_pDlg->DispatchCommand(1314, 8000023);
    EXPECT_EQ(TextOf(anima, CDlgPetAnima::IDC_PAGE), "1/1");
    EXPECT_EQ(anima.GetSlot(0).idPhantling, 402u);
    EXPECT_EQ(anima.GetSlot(2).idPhantling, 0u);
    EXPECT_FALSE(anima.GetSlot(0).unchain.IsWindowEnabled()) << "its unchaining is pending";
}

TEST_F(PhantlingChoosers, SoulSigningNextPageAfterTheListShrankEndsOnTheLastPage) {
    // Nineteen Phantlings make pages of 9, 9 and 1.
    for (std::uint32_t id = 501; id <= 519; ++id)
        Own(id);
    m_pDlg->DispatchCommand(1313, 8000022);
    CDlgPetAnima& anima = Gi().m_CDlgPetAnima;
    ASSERT_EQ(TextOf(anima, CDlgPetAnima::IDC_PAGE), "1/3");
    // The Phantlings go while the window shows the count of its last fill.
    for (std::uint32_t id = 506; id <= 519; ++id)
        g_objHero.DelPhantling(id, true);
    // Next would go from index 0 to 1, but with 501 to 505 left there is just one page. The window
    // has to count again on the click and hold the index to the new last page, 0.
    Click(anima, CDlgPetAnima::IDC_NEXT);
    EXPECT_EQ(anima.GetPage(), 0);
    EXPECT_EQ(TextOf(anima, CDlgPetAnima::IDC_PAGE), "1/1");
    EXPECT_EQ(anima.GetSlot(4).idPhantling, 505u);
    EXPECT_EQ(anima.GetSlot(5).idPhantling, 0u);
}

// ---- The give chooser. ----

TEST_F(PhantlingChoosers, GiveChooserPagesSixAndShowsTheChosenDetails) {
    // Thirteen Phantlings make pages of 6, 6 and 1, so the last index is 2.
    for (std::uint32_t id = 601; id <= 613; ++id)
        Own(id);
    m_pDlg->DispatchCommand(1134, 1);
    CDlgPetChoose& chooser = Gi().m_CDlgPetChoose;
    ASSERT_TRUE(chooser.IsWindowVisible());
    EXPECT_EQ(chooser.GetList().GetCount(), 6);
    // Nothing has been clicked yet: filling a page chooses its first entry by itself, and the
    // details below belong to it.
    EXPECT_EQ(chooser.GetChosen(), 601u);
    EXPECT_EQ(chooser.GetDetail(CDlgPetChoose::IDC_LEVEL).GetWindowText(), "1");
    EXPECT_EQ(chooser.GetDetail(CDlgPetChoose::IDC_LOYALTY).GetWindowText(), "70");
    EXPECT_EQ(chooser.GetDetail(CDlgPetChoose::IDC_MANA).GetWindowText(), "0/0");
    Click(chooser, CDlgPetChoose::IDC_UP);
    EXPECT_EQ(chooser.GetPage(), 0);
    const int kCounts[] = {6, 1};
    for (int n : kCounts) {
        Click(chooser, CDlgPetChoose::IDC_DOWN);
        EXPECT_EQ(chooser.GetList().GetCount(), n);
    }
    // The page turn moved the choice along; otherwise Give would act on a Phantling that is no
    // longer listed.
    EXPECT_EQ(chooser.GetChosen(), 613u);
    Click(chooser, CDlgPetChoose::IDC_DOWN);
    EXPECT_EQ(chooser.GetPage(), 2);

    // A second opening while shown changes nothing; 0 hides it.
    m_pDlg->DispatchCommand(1134, 1);
    EXPECT_EQ(chooser.GetPage(), 2);
    m_pDlg->DispatchCommand(1134, 0);
    EXPECT_FALSE(chooser.IsWindowVisible());
}

TEST_F(PhantlingChoosers, GiveWithoutAnOwnPhantlingIsRefusedInRed) {
    m_pDlg->DispatchCommand(1134, 1);
    CDlgPetChoose& chooser = Gi().m_CDlgPetChoose;
    EXPECT_EQ(chooser.GetList().GetCount(), 0);
    // An empty list has no next page.
    Click(chooser, CDlgPetChoose::IDC_DOWN);
    EXPECT_EQ(chooser.GetPage(), 0);
    Click(chooser, CDlgPetChoose::IDC_GIVE);
    EXPECT_EQ(LastLine(), "text 150051");
    EXPECT_TRUE(chooser.IsWindowVisible());
}

// ---- The battle grave grid. ----

class GraveGrid : public PhantlingChoosers {
protected:
    CDlgPetSelect& Grid() { return Gi().m_CDlgPetSelect; }
    // The hero must have a battle grave by now, since the pointer is dereferenced at once.
    CBattleGrave& Grave() { return *g_objHero.GetBattleGrave(); }
    // A fallen Phantling of the own side with its details: its type.
    void FallenPhantling(std::uint32_t id, std::uint32_t idType, int nValue = 0,
                         bool bOwnSide = true) {
        // The grave makes the Phantling object, and the lines below fill it in as arriving details
        // would. An entry that stops at this call has level 0 and gets no tip, which the marks
        // test uses.
        Grave().AddPhantling(id, bOwnSide, nValue, 77);
        CPhantling* p = Grave().FindPhantling(id);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_NE(p, nullptr);
        p->m_id = id;
        p->m_idType = idType;
        p->m_nLevel = 12;
        p->m_nBaseScore = 340;
    }
    // The player set gets the role, the grave only its id. A value of 1 marks the player, which
    // changes the pick rules below.
    void FallenPlayer(OBJID id, int nValue) {
        auto* pRole = new testshell::CTestRole;
        ASSERT_TRUE(pRole->CreateAt(1001, 1, id, nullptr));
        pRole->SetLevel(40);
        ASSERT_TRUE(g_objPlayerSet.AddPlayer(pRole));
        Grave().AddRole(id, true, nValue);
    }
    // The floating layer's grave button, as its click reaches the layer.
    void ClickGraveButton() {
        CDlgMainButtons& buttons = m_pDlg->m_dlgMainButtons;
        buttons.ShowButton(MAINBTN_GRAVE, true);
        // The command is sent straight to the layer, so the button's position plays no part.
        buttons.SendMessageA(WM_COMMAND, MAKEWPARAM(MAINBTN_GRAVE, 0), 0);
    }
};

TEST_F(GraveGrid, TheGraveButtonTogglesTheGridWhichPagesNine) {
    for (std::uint32_t id = 701; id <= 710; ++id)
        FallenPhantling(id, 100101);
    ClickGraveButton();
    ASSERT_TRUE(Grid().IsWindowVisible());
    EXPECT_TRUE(Grid().IsOwnSide());
    EXPECT_EQ(TextOf(Grid(), CDlgPetSelect::IDC_PAGE), "1/2");
    EXPECT_FALSE(Grid().GetCtrl(CDlgPetSelect::IDC_PREV)->IsWindowEnabled());
    EXPECT_EQ(Grid().GetSlot(0).level.GetWindowText(), "Lv 12");
    EXPECT_EQ(Grid().GetSlot(0).stars.GetWindowText(), "3\xa1\xef");
    EXPECT_EQ(Grid().GetSlot(0).power.GetWindowText(), "3");
    EXPECT_TRUE(Grid().GetSlot(0).view.IsWindowVisible());
    Click(Grid(), CDlgPetSelect::IDC_NEXT);
    EXPECT_EQ(TextOf(Grid(), CDlgPetSelect::IDC_PAGE), "2/2");
    EXPECT_TRUE(Grid().GetSlot(0).view.IsWindowVisible());
    // 710 is alone on page two, and a slot without an entry hides its view button.
    EXPECT_FALSE(Grid().GetSlot(1).view.IsWindowVisible());
    // The other side starts on its first page; it has nothing.
    Click(Grid(), CDlgPetSelect::IDC_ENEMY_SIDE);
    // The own side was on page two, so 1/1 shows both the return to the first page and that an
    // empty side still counts as one page.
    EXPECT_EQ(TextOf(Grid(), CDlgPetSelect::IDC_PAGE), "1/1");
    EXPECT_FALSE(Grid().GetCtrl(CDlgPetSelect::IDC_NEXT)->IsWindowEnabled());
    ClickGraveButton();
    EXPECT_FALSE(Grid().IsWindowVisible());
}

TEST_F(GraveGrid, EachPickKindAcceptsOrRefusesByItsRule) {
    FallenPlayer(800001, 1);      // slot 0: a marked player
    FallenPhantling(801, 312345); // slot 1: a kind-3 Phantling
    FallenPhantling(802, 100101); // slot 2: another Phantling
    FallenPlayer(800002, 0);      // slot 3: a player
    // Kind 0 takes an unmarked player or a Phantling that is not of kind 3. Kind 1 takes the
    // marked player and refuses the kind-3 Phantling. Kind 2 takes the kind-3 Phantling and
    // refuses the rest. A picked Phantling posts 1768, a picked player 1769. Each row expects
    // either a command or a text, not both.
    const struct Case {
        int nKind;
        int nSlot;
        int nCmd;             // posted UI command, 0 none
        std::uint32_t idText; // red line, 0 none
    } cases[] = {
        {0, 0, 0, 251337}, {1, 0, 1769, 0}, {2, 0, 0, 251338}, {0, 1, 0, 251335}, {1, 1, 0, 251335},
        {2, 1, 1768, 0},   {0, 2, 1768, 0}, {2, 2, 0, 251338}, {0, 3, 1769, 0},   {2, 3, 0, 251338},
    };
    ClickGraveButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " slot " << c.nSlot);
        Grid().EnableSelect(c.nKind);
        // An accepted pick writes no line, so one left by the row before would be read as its
        // refusal.
        g_objChatMsgList.Clear();
        const auto posted =
            testshell::CatchPosted([&] { Click(Grid(), CDlgPetSelect::FaceId(c.nSlot)); });
        // Other posted commands are passed over; 0 stays if the pick was refused.
        int nCmd = 0;
        for (const auto& [nPosted, nArg] : posted)
            if (nPosted == 1768 || nPosted == 1769)
                nCmd = nPosted;
        EXPECT_EQ(nCmd, c.nCmd);
        EXPECT_EQ(LastLine(), c.idText != 0 ? "text " + std::to_string(c.idText) : std::string());
    }
    // The enemy side refuses every face in pick mode.
    Click(Grid(), CDlgPetSelect::IDC_ENEMY_SIDE);
    // Pick kind 2 is still set from the last row and answered this same player with text 251338 on
    // the own side. Text 251336 therefore shows that the side is checked before the kind.
    Grave().AddRole(800002, false, 0);
    Grid().Refresh();
    Click(Grid(), CDlgPetSelect::FaceId(0));
    EXPECT_EQ(LastLine(), "text 251336");
    // Hidden, the grid forgets the pick: shown again it is a viewer.
    ClickGraveButton();
    ClickGraveButton();
    EXPECT_FALSE(Grid().IsPickMode());
    g_objChatMsgList.Clear();
    const auto posted = testshell::CatchPosted([&] { Click(Grid(), CDlgPetSelect::FaceId(0)); });
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(LastLine(), "");
}

TEST_F(GraveGrid, MarksAreDrawnAndOnlyAPhantlingWithDetailsGetsTheTip) {
    FallenPlayer(800003, 1);                // slot 0: marked
    Grave().AddPhantling(803, true, 0, 77); // slot 1: details not arrived
    FallenPhantling(804, 100101);           // slot 2
    ClickGraveButton();
    ASSERT_TRUE(Grid().IsWindowVisible());
    EXPECT_EQ(Grid().GetSlot(1).level.GetWindowText(), "Lv 0");
    // Puts the cursor on the centre of a face and draws the grid; CentreOf packs x in the low word
    // and y in the high word. Hovered face and effect are read after the draw.
    const auto HoverAndDraw = [&](int nSlot) {
        YvGuiMgrQuery()->SetCursorPos(POINT{LOWORD(CentreOf(Grid().GetSlot(nSlot).face)),
                                            HIWORD(CentreOf(Grid().GetSlot(nSlot).face))});
        // Clears the recorder, so the strings read afterwards come from this one draw.
        plat::gfx::Reset();
        Grid().Show();
    };
    HoverAndDraw(1);
    const std::vector<std::string> strings = plat::gfx::Strings();
    EXPECT_EQ(std::count(strings.begin(), strings.end(), "text 251305"), 1);
    // The cursor is on slot 1, yet no face is reported, as its Phantling has no details.
    EXPECT_EQ(Grid().GetHoveredFace(), nullptr);
    HoverAndDraw(2);
    EXPECT_EQ(Grid().GetHoveredFace(), &Grid().GetSlot(2).face);
    EXPECT_TRUE(Grid().GetSlot(2).face.TestFgEffect("selectPet01"));
    // The player's face takes the effect too; leaving the faces drops it.
    HoverAndDraw(0);
    EXPECT_FALSE(Grid().GetSlot(2).face.TestFgEffect("selectPet01"));
    EXPECT_TRUE(Grid().GetSlot(0).face.TestFgEffect("selectPet01"));
    YvGuiMgrQuery()->SetCursorPos(POINT{5, 5});
    Grid().Show();
    EXPECT_EQ(Grid().GetHoveredFace(), nullptr);
    EXPECT_FALSE(Grid().GetSlot(0).face.TestFgEffect("selectPet01"));
}

TEST_F(GraveGrid, TheViewButtonOpensTheFallenPhantlingInTheHost) {
    FallenPhantling(901, 100101);
    ClickGraveButton();
    // The fallen Phantling reaches the host through the hero's observed list, where it is looked
    // up by index below.
    Click(Grid(), CDlgPetSelect::ViewId(0));
    CDlgPhantlingHost& host = Gi().m_CDlgPhantlingHost;
    EXPECT_TRUE(host.IsWindowVisible());
    EXPECT_TRUE(host.IsObserveMode());
    EXPECT_TRUE(host.ShowsObservedList());
    EXPECT_TRUE(host.KeepsObserved());
    ASSERT_NE(g_objHero.GetObservedPhantlingByIndex(0), nullptr);
    EXPECT_EQ(g_objHero.GetObservedPhantlingByIndex(0)->GetID(), 901u);
    EXPECT_TRUE(Grid().IsWindowVisible());
}

TEST_F(GraveGrid, LeavingTheSkillTargetModeHidesOnlyAPickingGrid) {
    CBattleUI& battle = CBattleUI::Instance();
    battle.SetInputMode(BATTLEINPUT_NONE);
    ClickGraveButton();
    battle.SetInputMode(BATTLEINPUT_SKILL);
    battle.SetInputMode(BATTLEINPUT_NONE);
    EXPECT_TRUE(Grid().IsWindowVisible()) << "a viewer stays";
    // Now the grid waits for a target. Entering the skill mode must leave it up, as the player
    // still has to pick; leaving that mode ends the pick and takes the grid away.
    Grid().EnableSelect(CDlgPetSelect::PICK_KIND1);
    battle.SetInputMode(BATTLEINPUT_SKILL);
    EXPECT_TRUE(Grid().IsWindowVisible());
    battle.SetInputMode(BATTLEINPUT_NONE);
    EXPECT_FALSE(Grid().IsWindowVisible());
    EXPECT_FALSE(Grid().IsPickMode());
}

} // namespace
