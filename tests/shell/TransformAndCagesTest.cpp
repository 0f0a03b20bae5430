// The capture cages, the transformation question and the appraisal, played
// as a person does: the battle frame brings the small cage, clicks land on
// the windows' controls through the GUI's dispatch, and the cage requests
// reach the test peer.
#include "PhantlingWindowsFixture.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/CaptureCage.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgCageLarge.h"
#include "ui/phantling/DlgCageSmall.h"
#include "ui/phantling/DlgPetInitScore.h"
#include "ui/phantling/DlgPetTransformAsk.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cagewindows {

constexpr std::uint32_t kCageType = 3101;
// The large cage names a slot's picture by this number written as text, "77".
constexpr std::uint32_t kCageFace = 77;

// Puts the hero's cage into the state a server reply would leave, presses the windows' controls
// and reads back the requests that reached the peer. The cage belongs to the global hero, so it is
// emptied both before and after a test.
class CageWindows : public testshell::PhantlingWindows {
protected:
    CageWindows() : PhantlingWindows(1000555, 700000) {
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kCageType,
                                     CRoleRecord().PutU32(PhantlingTypeLayout::FACE, kCageFace));
        Cage().Reset();
    }
    ~CageWindows() override {
        // Windows left open by a test are hidden by id before the cage they show is emptied.
        for (unsigned id : {472u, 473u, 474u, 491u, 493u})
            Gi().GetWindow(id)->ShowDialog(0);
        Cage().Reset();
    }
    CDlgCageSmall& Small() { return Gi().m_CDlgCageSmall; }
    CDlgCageLarge& Large() { return Gi().m_CDlgCageLarge; }
    static CCaptureCage& Cage() { return g_objHero.GetCaptureCage(); }

    // The cages' buttons are pressed only where a player sees them.
    static void Click(CYvDialog& dlg, unsigned nCtrlId) { ClickShown(dlg, nCtrlId); }
    // The cage requests the client sent: (action, page byte, value).
    struct SCageAsk {
        int nAction;
        int nPage;
        std::uint32_t dwValue;
        // Lets whole lists be compared at once, so a surplus, missing or reordered request fails
        // the test.
        bool operator==(const SCageAsk&) const = default;
    };
    // Reading takes the records away, so each call returns what was sent since the one before. A
    // bare call clears the list; other record types are dropped with it.
    std::vector<SCageAsk> CageAsks() {
        g_objNetwork.ProcessNetMsg();
        std::vector<SCageAsk> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == 2068) {
                // A wrong size is reported, but the entry is still collected, so the comparison in
                // the test shows its contents too.
                EXPECT_EQ(r.size, 40);
                out.push_back(
                    {r.Get<std::uint8_t>(4), r.Get<std::uint8_t>(5), r.Get<std::uint32_t>(12)});
            }
        return out;
    }
    // A page as the server's reply leaves it: the used amount and the entries.
    static void FillPage(std::uint16_t usCapacity, std::uint16_t usUsed, int nEntries) {
        // From a new connection's cage: a small cage's upgrade would wait.
        Cage().Reset();
        // The used amount and the number of entries are set apart from each other: the first
        // drives the fill icon, the second fills the slots. Ids count up from 90000001, so the
        // third slot holds 90000003.
        Cage().SetCapacity(usCapacity);
        Cage().SetCount(usUsed);
        Cage().ClearEntries();
        for (int i = 0; i < nEntries; ++i)
            Cage().AddEntry(90000001 + static_cast<std::uint32_t>(i), kCageType, 0);
    }
    static std::vector<int> NewCards() {
        // Lists the types of the cards standing now, older ones included; the caller cuts those
        // off by the count it took before.
        std::vector<int> out;
        CCardManager* pCards = g_objHero.GetCardManager();
        for (int i = 0; pCards != nullptr && i < pCards->GetCardAmount(); ++i)
            out.push_back(pCards->GetCardType(i));
        return out;
    }
};

TEST_F(CageWindows, TheBattleFrameShowsTheSmallCageAndItAsksItsPageOnce) {
    QueryDefaultBattle()->SetActive(true);
    // Three frames run but one request is expected: showing the cage asks for the page, later
    // frames do not ask again.
    for (int i = 0; i < 3; ++i)
        m_pDlg->RunGameFrame();
    ASSERT_TRUE(Small().IsWindowVisible());
    EXPECT_EQ(CageAsks(), (std::vector<SCageAsk>{{1, 0, 0}}));

    // A battle wound up with the card window standing hides both.
    CBattleUI::Instance().SetBattleOver();
    // The card window is opened by hand, so the next frame has something to hide besides the cage.
    Gi().GetWindow(391)->ShowDialog(5);
    m_pDlg->RunGameFrame();
    EXPECT_FALSE(Small().IsWindowVisible());
    EXPECT_FALSE(Gi().GetWindow(391)->IsWindowVisible());
    // The battle interface is a single shared instance; without the reset the finished battle
    // would carry over into the next test.
    CBattleUI::Instance().Reset();
}

TEST_F(CageWindows, TheFillIconAndTheNoticeCardFollowHowFullTheCageIs) {
    // The share alone does not decide: 4 of 5 is not full yet, while 7 of 10 counts as soon full.
    // A cage with a capacity of 0 counts as full, since its used amount equals its capacity. A
    // null effect means that neither one is expected.
    struct {
        std::uint16_t usCapacity, usUsed;
        const char* pszPicture;
        const char* pszEffect;
        std::vector<int> cards;
    } cases[] = {
        {5, 4, "PetCageNotFull", nullptr, {}},
        {10, 7, "PetCageFullSoon", "catchswiftly", {10061}},
        {10, 10, "PetCageFull", "catchfull", {10060}},
        {0, 0, "PetCageFull", "catchfull", {10060}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usUsed << " of " << c.usCapacity);
        g_objHero.GetCardManager()->ClearOld();
        // Cards may remain after the clearing, so the new ones are counted from here.
        const int nCardsBefore = g_objHero.GetCardManager()->GetCardAmount();
        FillPage(c.usCapacity, c.usUsed, 3);
        Small().ShowDialog(5);
        Small().Refresh();
        CYvCtrl* pFill = Small().GetCtrl(CDlgCageSmall::IDC_FILL);
        EXPECT_EQ(pFill->GetBackGroundAni(), c.pszPicture);
        // Both effects are checked in every case because the control is the same one throughout,
        // and one left from the case before would show up here.
        for (const char* pszEffect : {"catchfull", "catchswiftly"})
            EXPECT_EQ(pFill->TestFgEffect(pszEffect),
                      c.pszEffect != nullptr && std::string(c.pszEffect) == pszEffect);

        Large().ShowDialog(5);
        // Filled again after opening, in the place of the server's reply to the page request.
        FillPage(c.usCapacity, c.usUsed, 3);
        // Sent twice on purpose: the second refresh in the same showing must not add the card
        // again.
        m_pDlg->DispatchCommand(1361, 0);
        m_pDlg->DispatchCommand(1361, 0);
        std::vector<int> added = NewCards();
        added.erase(added.begin(), added.begin() + nCardsBefore);
        EXPECT_EQ(added, c.cards) << "once per showing";
        // Hiding ends the showing, so the next case may bring its own card.
        Large().ShowDialog(0);
        Small().ShowDialog(0);
    }
}

TEST_F(CageWindows, TheLargeCageAsksItsPagesUsesSlotsAndWrapsAround) {
    // Fifteen shown: two pages.
    FillPage(20, 15, 15);
    Large().ShowDialog(5);
    // Action 1 asks for a page; the page byte counts from 0, while the window's text "1/2" counts
    // from 1.
    EXPECT_EQ(CageAsks(), (std::vector<SCageAsk>{{1, 0, 0}}));
    FillPage(20, 15, 15);
    m_pDlg->DispatchCommand(1361, 0);
    EXPECT_EQ(Large().GetCtrl(CDlgCageLarge::IDC_PAGE)->GetWindowText(), "1/2");
    EXPECT_FALSE(Large().GetCtrl(CDlgCageLarge::IDC_PREV)->IsWindowEnabled());
    // GetCtrl returns the base type. The cast is unchecked, so the id must be that of a picture
    // control.
    auto* pFace = static_cast<CMyYvImage*>(Large().GetCtrl(CDlgCageLarge::kPictureIds[0]));
    EXPECT_TRUE(pFace->IsWindowVisible());
    EXPECT_EQ(pFace->GetBackGroundAni(), std::to_string(kCageFace));

    // Use on the third slot takes that Phantling out.
    Click(Large(), CDlgCageLarge::kUseIds[2]);
    // Action 4 takes a Phantling out and carries its id: slot index 2 is 90000001 + 2.
    EXPECT_EQ(CageAsks(), (std::vector<SCageAsk>{{4, 0, 90000003}}));

    // Previous on the first page goes to the last; next there back to 0.
    Large().OnPrevPage();
    // Called directly because the button for it is disabled on the first page. The wrap is in the
    // method itself, and each turn asks the server for the page it arrives at.
    EXPECT_EQ(Large().GetPage(), 1);
    Large().OnNextPage();
    EXPECT_EQ(Large().GetPage(), 0);
    EXPECT_EQ(CageAsks(), (std::vector<SCageAsk>{{1, 1, 0}, {1, 0, 0}}));

    // A slot without an entry stays hidden and sends nothing.
    FillPage(20, 2, 2);
    m_pDlg->DispatchCommand(1361, 0);
    EXPECT_FALSE(Large().GetCtrl(CDlgCageLarge::kUseIds[2])->IsWindowVisible());
    // Index 3 lies past the two entries, so the call must return without sending a request.
    Large().UseEntry(3);
    EXPECT_TRUE(CageAsks().empty());
}

TEST_F(CageWindows, TheSmallCagePagesItsCatchesAndOpensTheLargeOne) {
    Small().ShowDialog(5);
    (void)CageAsks();
    // No entries are added: the small cage pages the catches recorded below, not the large cage's
    // entries.
    FillPage(10, 6, 0);
    for (std::uint32_t i = 0; i < 6; ++i)
        Cage().AddRecord(91000001 + i, kCageType, i == 5 ? CAGE_CATCH_TRANSFORM : 0);
    Small().Refresh();
    // Five catches go on a page, so six make two pages, with the last one alone on the second.
    EXPECT_EQ(Small().GetCtrl(CDlgCageSmall::IDC_PAGE)->GetWindowText(), "1/2");
    EXPECT_TRUE(Small().GetCtrl(CDlgCageSmall::kFrameIds[4])->IsWindowVisible());
    EXPECT_FALSE(Small().GetCtrl(CDlgCageSmall::IDC_PREV)->IsWindowEnabled());
    Click(Small(), CDlgCageSmall::IDC_NEXT);
    EXPECT_EQ(Small().GetPage(), 1);
    EXPECT_FALSE(Small().GetCtrl(CDlgCageSmall::kUseIds[1])->IsWindowVisible());
    EXPECT_FALSE(Small().GetCtrl(CDlgCageSmall::IDC_NEXT)->IsWindowEnabled());

    // A click on a rare catch offers it in the host; a double click uses it.
    Click(Small(), CDlgCageSmall::kPictureIds[0]);
    // The first slot of the second page is catch index 5, the one marked for transformation:
    // 91000001 + 5.
    EXPECT_EQ(Cage().GetCurRecordId(), 91000006u);
    EXPECT_TRUE(Host().IsTransformLocked());
    // The double click is dispatched as its own message and sends the same use request as the
    // large cage's button.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDBLCLK, 0,
                                     CentreOf(*Small().GetCtrl(CDlgCageSmall::kPictureIds[0])));
    EXPECT_EQ(CageAsks(), (std::vector<SCageAsk>{{4, 0, 91000006}}));

    // The fill icon toggles the large cage, which asks for its page.
    Click(Small(), CDlgCageSmall::IDC_FILL);
    EXPECT_TRUE(Large().IsWindowVisible());
    // The opener records which control brought up the large cage. The second click closes it and
    // sets the opener back to none.
    EXPECT_EQ(Small().GetOpener(), CDlgCageSmall::OPENER_FILL);
    Click(Small(), CDlgCageSmall::IDC_FILL);
    EXPECT_FALSE(Large().IsWindowVisible());
    EXPECT_EQ(Small().GetOpener(), CDlgCageSmall::OPENER_NONE);
    // Opening asks for the page and closing asks for nothing, so the pair leaves one request.
    EXPECT_EQ(CageAsks().size(), 1u);

    // The catches shrink under the second page: the window turns back to
    // the last page there is and shows its catches.
    ASSERT_EQ(Small().GetPage(), 1);
    Cage().ClearRecords();
    for (std::uint32_t i = 0; i < 3; ++i)
        Cage().AddRecord(91000011 + i, kCageType, 0);
    Small().Refresh();
    // Page index 1 would start at the sixth catch, but three are left, so the window has to fall
    // back to index 0.
    EXPECT_EQ(Small().GetPage(), 0);
    EXPECT_TRUE(Small().GetCtrl(CDlgCageSmall::kUseIds[2])->IsWindowVisible());
    EXPECT_FALSE(Small().GetCtrl(CDlgCageSmall::kUseIds[3])->IsWindowVisible());
}

TEST_F(CageWindows, ARareCatchAsksToTransformUntilANewBattleEmptiesTheCatches) {
    GameDataSetQuery()->SetStr(160325, "that catch is gone");
    CDlgPetTransformAsk& ask = Gi().m_CDlgPetTransformAsk;
    // The catch waits as pending until command 1509 commits it to the list; the transform mark
    // decides whether the question opens.
    Cage().SetPending(92000001, kCageType, CAGE_CATCH_TRANSFORM);
    m_pDlg->DispatchCommand(1509, 0);
    ASSERT_TRUE(ask.IsWindowVisible());
    EXPECT_EQ(ask.GetPetId(), 92000001u);
    // A later plain catch is committed without a question.
    Cage().SetPending(92000002, kCageType, 0);
    m_pDlg->DispatchCommand(1509, 0);
    // The open question keeps its own catch, and the plain one does not replace it.
    EXPECT_EQ(ask.GetPetId(), 92000001u);

    Click(ask, CDlgPetTransformAsk::IDC_TRANSFORM);
    EXPECT_FALSE(ask.IsWindowVisible());
    // Answering clears the id, so the closed window no longer refers to a catch.
    EXPECT_EQ(ask.GetPetId(), 0u);
    EXPECT_TRUE(Host().IsWindowVisible());
    EXPECT_EQ(Cage().GetCurRecordId(), 92000001u);

    // Asked again, then a new battle empties the catch list.
    Host().ShowDialog(0);
    // Together with hiding the host this removes the traces of the first answer, so the checks
    // below speak of the second.
    Cage().SetCurRecordId(0);
    Cage().SetPending(92000003, kCageType, CAGE_CATCH_TRANSFORM);
    m_pDlg->DispatchCommand(1509, 0);
    // Emptied while the question is still open, so its id 92000003 matches no catch when the
    // button is pressed. The answer then closes the window, offers nothing and prints a line.
    Cage().ClearRecords();
    Click(ask, CDlgPetTransformAsk::IDC_TRANSFORM);
    EXPECT_FALSE(ask.IsWindowVisible());
    EXPECT_FALSE(Host().IsWindowVisible());
    EXPECT_EQ(Cage().GetCurRecordId(), 0u);
    const SChatReport* pLine = g_objChatMsgList.GetLine(g_objChatMsgList.GetAmount() - 1);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->text, "that catch is gone");
    EXPECT_EQ(pLine->channel, 2017);
}

TEST_F(CageWindows, TheAppraisalDrawsTheFinalScoreAndForgetsAReleasedPhantling) {
    // The picture sizes decide the expected positions: the dot and the star are 6 wide, the digits
    // 10.
    for (const char* psz : {"Phl_StarLev_DotL", "Phl_StarLev_StarM"})
        GameDataSetQuery()->SetAni("ani/Control.Ani", psz, {CMySize{6, 10}});
    for (int i = 0; i < 10; ++i)
        GameDataSetQuery()->SetAni("ani/Control.Ani", "Phl_StarLev_Num" + std::to_string(i) + "L",
                                   {CMySize{10, 10}});
    GameDataSetQuery()->SetStr(160274, "life %.1f");
    auto p = std::make_unique<CPhantling>();
    p->m_id = 93000001;
    // The final score adds the attributes to the base: 1234 - 250 leaves 984, and 984 + 250 gives
    // 1234, drawn as 12.34. The attribute's 250 likewise reads as 2.5.
    p->m_nBaseScore = 1234;
    p->m_anAttrScore[0] = 250;
    p->m_nBaseScore -= 250;
    // The hero takes ownership and p is empty from here on, so the test goes on by id.
    g_objHero.AddPhantling(std::move(p));

    CDlgPetInitScore& score = Gi().m_CDlgPetInitScore;
    score.SetPhantling(93000001);
    score.ShowDialog(5);
    EXPECT_EQ(score.GetCtrl(CDlgPetInitScore::kAttrIds[0])->GetWindowText(), "life 2.5");
    RECT rc{};
    score.GetCtrl(CDlgPetInitScore::IDC_FINAL)->GetWindowRect(rc);
    plat::gfx::Reset();
    YvGuiMgrQuery()->Show();
    std::vector<std::pair<std::string, int>> drawn;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        if (c.text.find(":Phl_StarLev_") != std::string::npos) {
            // The animation's name stands between the first and the last colon of the recorded
            // text.
            const std::size_t a = c.text.find(':');
            const std::size_t b = c.text.rfind(':');
            drawn.emplace_back(c.text.substr(a + 1, b - a - 1), c.x1);
        }
    // Each x adds the width of the picture before it: two digits reach 20, the dot 26, two more
    // digits 46, where the star stands. The comparison covers the drawing order as well.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Phl_StarLev_Num1L", rc.left},      {"Phl_StarLev_Num2L", rc.left + 10},
        {"Phl_StarLev_DotL", rc.left + 20},  {"Phl_StarLev_Num3L", rc.left + 26},
        {"Phl_StarLev_Num4L", rc.left + 36}, {"Phl_StarLev_StarM", rc.left + 46}};
    EXPECT_EQ(drawn, expected);

    // Released while the window stands: empty lines and no digits, no
    // pointer left behind.
    m_pDlg->DispatchCommand(1252, 93000001);
    // The window looks its Phantling up again by id, finds none and empties its lines.
    score.RefreshIfShown();
    EXPECT_EQ(score.GetCtrl(CDlgPetInitScore::kAttrIds[0])->GetWindowText(), "");
    plat::gfx::Reset();
    YvGuiMgrQuery()->Show();
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        EXPECT_EQ(c.text.find(":Phl_StarLev_"), std::string::npos) << c.text;
}

TEST_F(CageWindows, TheLeadersStarLevelInTheLineUpTogglesItsAppraisal) {
    GameDataSetQuery()->SetStr(160270, "score of %s");
    auto p = std::make_unique<CPhantling>();
    p->m_id = 93000002;
    p->m_usPosition = 10;
    p->SetName("Lead");
    g_objHero.AddPhantling(std::move(p));
    // The line-up learns of the new Phantling through this command, sent once the hero holds it.
    m_pDlg->DispatchCommand(1250, 93000002);
    const LPARAM at = CentreOf(*Gi().GetToolbarButton(1012));
    // The move comes before the press, as with a real mouse, so the button has seen the cursor
    // when it is pressed.
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    CDlgPhantlingMain& lineup = Gi().m_CDlgPhantlingMain;
    ASSERT_TRUE(lineup.IsWindowVisible());

    CDlgPetInitScore& score = Gi().m_CDlgPetInitScore;
    Click(lineup, CDlgPhantlingMain::IDC_LEADER_STAR);
    ASSERT_TRUE(score.IsWindowVisible());
    EXPECT_EQ(score.GetPhantling(), 93000002u);
    // The text's %s is filled with the Phantling's name.
    EXPECT_EQ(score.GetCtrl(CDlgPetInitScore::IDC_NAME)->GetWindowText(), "score of Lead");
    // The same control closes the window when it already shows this Phantling.
    Click(lineup, CDlgPhantlingMain::IDC_LEADER_STAR);
    EXPECT_FALSE(score.IsWindowVisible());
}

} // namespace cagewindows
