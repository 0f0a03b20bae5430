// The appointment offer (dialog 500) and the line-up notice (dialog 516):
// both come by themselves some time after the hero's Phantlings changed,
// driven by the interface's frame on the manual clock; the player pages,
// chooses and confirms with clicks through the GUI's dispatch, and the
// requests reach the test peer.
#include "PhantlingWindowsFixture.h"

#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPetAppoint.h"
#include "ui/phantling/DlgPetAutoAppoint.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kOfferType = 7001;
constexpr unsigned kClockStart = 900000;

class PetAppointOffer : public testshell::PhantlingWindows {
protected:
    PetAppointOffer() : PhantlingWindows(1000778, kClockStart) {
        g_objHero.SetLevel(30);
        CRoleRecord type;
        type.PutU32(PhantlingTypeLayout::FACE, 33);
        type.PutText(PhantlingTypeLayout::NAME, "Fox", PhantlingTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kOfferType, type);
        GameDataSetQuery()->SetStr(160379, "%s %s as %s?");
        GameDataSetQuery()->SetStr(160392, "vacant");
        GameDataSetQuery()->SetStr(201803, "%.2f stars");
        GameDataSetQuery()->SetStr(201804, "leader");
        GameDataSetQuery()->SetStr(201805, "deputy");
    }
    ~PetAppointOffer() override {
        for (unsigned id : {CDlgPetAppoint::IDD, CDlgPetAutoAppoint::IDD})
            Gi().GetWindow(id)->ShowDialog(0);
        g_objHero.GetPhantlingAppoint().Reset();
    }
    CDlgPetAppoint& Offer() { return Gi().m_CDlgPetAppoint; }
    CDlgPetAutoAppoint& Notice() { return Gi().m_CDlgPetAutoAppoint; }

    // An open civil post at a board ordinal that a Phantling of the test's
    // type with 0 to 9 stars may hold.
    static void Post(int nOrdinal, int nPosition, const char* pszName) {
        PutOpenCivilPost(nOrdinal, nPosition, 7001);
        RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_NAME, static_cast<std::uint64_t>(nPosition),
                                     CRoleRecord().PutText(0, pszName, POSITION_NAME_SIZE));
    }
    // An own Phantling; nLineup places it in the line-up by its code.
    CPhantling* Own(std::uint32_t id, const char* pszName, std::uint32_t dwScore,
                    std::uint32_t nLevel = 30, int nAppointed = 0, int nLineup = 0) {
        CPhantling* p = PhantlingWindows::Own(id, 0, pszName, kOfferType);
        p->m_nLevel = nLevel;
        p->m_nBaseScore = dwScore;
        p->m_usAppointed = static_cast<std::uint16_t>(nAppointed);
        p->m_usPosition = static_cast<std::uint16_t>(nLineup);
        if (nLineup != 0)
            m_pDlg->DispatchCommand(1250, static_cast<int>(id));
        return p;
    }
    // The interface's frame after the clock moved on.
    void FrameAfter(unsigned ms) {
        m_clock.Advance(ms);
        Gi().Process();
    }
    // The offer's buttons are pressed only where a player sees them.
    static void Click(CYvDialog& dlg, unsigned nCtrlId) { ClickShown(dlg, nCtrlId); }
};

TEST_F(PetAppointOffer, ChangesWithinTheDelayGiveOneOfferForTheBestThatImproves) {
    Post(0, 6, "Treasurer");
    Post(1, 7, "Scribe");
    Own(11, "Sage", 900, 30, 7); // the best, but it holds a post already
    Own(12, "Moss", 500);
    Own(13, "Fern", 200);
    m_pDlg->DispatchCommand(4032, 13);
    FrameAfter(1000);
    for (int id : {11, 12, 13})
        m_pDlg->DispatchCommand(4032, id);
    EXPECT_EQ(Offer().GetQueue(), (std::vector<std::uint32_t>{11, 12, 13})) << "best first, once";
    FrameAfter(CDlgPetAppoint::OFFER_DELAY_MS - 1001);
    EXPECT_FALSE(Offer().IsWindowVisible()) << "3 s from the first change";
    FrameAfter(1);
    ASSERT_TRUE(Offer().IsWindowVisible());
    EXPECT_EQ(Offer().GetPhantlingId(), 12u);
    EXPECT_EQ(Offer().GetPositions(), (std::vector<std::uint16_t>{6}))
        << "only the vacant post it improves";
    EXPECT_EQ(Offer().GetCtrl(CDlgPetAppoint::IDC_NAME)->GetWindowText(), "Moss");
    EXPECT_EQ(Offer().GetCtrl(CDlgPetAppoint::IDC_HINT)->GetWindowText(), "Fox Moss as Treasurer?");
    EXPECT_EQ(Offer().GetRow(0).holderText.GetWindowText(), "vacant");
    // A change while the offer is shown waits without a time; closing
    // the window drops it and the Phantling left behind.
    m_pDlg->DispatchCommand(4032, 13);
    Click(Offer(), CDlgPetAppoint::IDC_CLOSE);
    EXPECT_FALSE(Offer().IsWindowVisible());
    EXPECT_TRUE(Offer().GetQueue().empty());
    FrameAfter(10000);
    EXPECT_FALSE(Offer().IsWindowVisible());

    // No queued Phantling improves any post: the offer is dropped.
    m_pDlg->DispatchCommand(4032, 11);
    FrameAfter(CDlgPetAppoint::OFFER_DELAY_MS);
    EXPECT_FALSE(Offer().IsWindowVisible());
    EXPECT_EQ(Offer().GetQueueTime(), 0u);
}

TEST_F(PetAppointOffer, AChangeDuringABattleIsOfferedWhenTheBattleEnds) {
    Post(0, 6, "Treasurer");
    Own(12, "Moss", 500);
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->DispatchCommand(4032, 12);
    FrameAfter(60000);
    EXPECT_FALSE(Offer().IsWindowVisible());
    QueryDefaultBattle()->SetActive(false);
    FrameAfter(0);
    EXPECT_TRUE(Offer().IsWindowVisible());
}

// A post the server lists with a holder of Phantling id 0 is as good as
// vacant; a listed Phantling of no better rank keeps its post.
TEST_F(PetAppointOffer, AListedHolderWithoutAPhantlingDoesNotKeepItsPost) {
    Post(0, 6, "Treasurer");
    Own(12, "Moss", 500);
    for (const std::uint32_t idHolder : {0u, 77u}) {
        SCOPED_TRACE(idHolder);
        CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
        appoint.Reset();
        CPhantlingAppoint::SListEntry listed;
        listed.dwValue20 = idHolder;
        listed.dwValue24 = kOfferType;
        listed.usValue28 = 6;
        listed.dwValue32 = 500;
        listed.usValue36 = APPOINT_STATE_LISTED;
        listed.strName = "Someone's";
        appoint.AddHolder(listed);
        m_pDlg->DispatchCommand(4032, 12);
        FrameAfter(CDlgPetAppoint::OFFER_DELAY_MS);
        EXPECT_EQ(Offer().IsWindowVisible(), idHolder == 0);
        if (Offer().IsWindowVisible())
            EXPECT_EQ(Offer().GetPositions(), (std::vector<std::uint16_t>{6}));
        Offer().ShowDialog(0);
    }
}

TEST_F(PetAppointOffer, FourPostsGiveTwoPagesAndConfirmSendsTheChosenOne) {
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        Post(i, 10 + i, names[i]);
    Own(12, "Moss", 500);
    m_pDlg->DispatchCommand(4032, 12);
    FrameAfter(CDlgPetAppoint::OFFER_DELAY_MS);
    ASSERT_TRUE(Offer().IsWindowVisible());
    struct PageCase {
        int nPage;
        std::uint16_t rows[3];
        bool bPrev, bNext;
    };
    const auto check = [&](const PageCase& c) {
        SCOPED_TRACE(c.nPage);
        EXPECT_EQ(Offer().GetPage(), c.nPage);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(Offer().GetRow(r).usPosition, c.rows[r]) << r;
            EXPECT_EQ(Offer().GetRow(r).check.IsWindowVisible(), c.rows[r] != 0) << r;
        }
        EXPECT_EQ(Offer().GetCtrl(CDlgPetAppoint::IDC_PREV)->IsWindowEnabled(), c.bPrev);
        EXPECT_EQ(Offer().GetCtrl(CDlgPetAppoint::IDC_NEXT)->IsWindowEnabled(), c.bNext);
    };
    check({0, {10, 11, 12}, false, true});
    EXPECT_TRUE(Offer().GetRow(0).check.IsChecked());
    Click(Offer(), CDlgPetAppoint::IDC_NEXT);
    check({1, {13, 0, 0}, true, false});
    Click(Offer(), Offer().GetRow(0).check.GetDlgCtrlID());
    EXPECT_EQ(Offer().GetSelection(), 3);
    EXPECT_EQ(Offer().GetCtrl(CDlgPetAppoint::IDC_HINT)->GetWindowText(), "Fox Moss as D?");
    Sent(2077);
    Click(Offer(), CDlgPetAppoint::IDC_CONFIRM);
    const std::vector<peer::Record> sent = Sent(2077);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 76u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 3);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 12u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 13);
    // The window waits for the answer, which hides it.
    EXPECT_TRUE(Offer().IsWindowVisible());
    m_pDlg->DispatchCommand(4030, 12);
    EXPECT_FALSE(Offer().IsWindowVisible());
}

TEST_F(PetAppointOffer, TheMenusAppointListsTheOtherPostsAndPagingAsksForImprovements) {
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        Post(i, 10 + i, names[i]);
    Own(11, "Sage", 900, 30, 12);
    // A pending offer gives way to the menu's opening.
    m_pDlg->DispatchCommand(4032, 11);
    Offer().Open(11);
    ASSERT_TRUE(Offer().IsWindowVisible());
    EXPECT_TRUE(Offer().GetQueue().empty());
    EXPECT_EQ(Offer().GetPositions(), (std::vector<std::uint16_t>{10, 11, 13, 14}))
        << "every post it may take but its own";
    // A page button lists the improvements: none while it holds a post.
    Click(Offer(), CDlgPetAppoint::IDC_NEXT);
    EXPECT_TRUE(Offer().GetPositions().empty());
    EXPECT_EQ(Offer().GetPage(), 0);
    for (int r = 0; r < CDlgPetAppoint::ROWS; ++r)
        EXPECT_FALSE(Offer().GetRow(r).check.IsWindowVisible()) << r;
    Sent(2077);
    Click(Offer(), CDlgPetAppoint::IDC_CONFIRM);
    EXPECT_TRUE(Sent(2077).empty()) << "nothing chosen, nothing sent";
}

TEST_F(PetAppointOffer, TheNoticeProposesTheBestSuitablePhantlingsAndPromotesThem) {
    Own(20, "Giant", 900, 36, 0, 40); // six levels above the hero
    Own(21, "Moss", 500, 30, 0, 40);
    Own(22, "Fern", 500, 31, 0, 40); // equal score, higher level
    Own(23, "Reed", 100, 30, 0, 40);
    ASSERT_EQ(Gi().m_CDlgPhantlingHost.GetLeader(), 0u);
    // Nothing in the first 5 s of the game; the frames run from its start.
    FrameAfter(0);
    FrameAfter(CDlgPetAutoAppoint::ENTER_DELAY_MS - 1);
    EXPECT_FALSE(Notice().IsWindowVisible());
    FrameAfter(1);
    ASSERT_TRUE(Notice().IsWindowVisible());
    EXPECT_EQ(Notice().GetProposedLeader(), 22u);
    EXPECT_EQ(Notice().GetProposedDeputy(0), 21u);
    EXPECT_EQ(Notice().GetProposedDeputy(1), 23u);
    const char* rows[3][3] = {{"Fern", "5.00 stars", "leader"},
                              {"Moss", "5.00 stars", "deputy"},
                              {"Reed", "1.00 stars", "deputy"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Notice().GetRow(r).name.GetWindowText(), rows[r][0]);
        EXPECT_EQ(Notice().GetRow(r).stars.GetWindowText(), rows[r][1]);
        EXPECT_EQ(Notice().GetRow(r).slot.GetWindowText(), rows[r][2]);
    }
    Sent(1162);
    Click(Notice(), CDlgPetAutoAppoint::IDC_OK);
    EXPECT_FALSE(Notice().IsWindowVisible());
    // The host's promotions press the line-up window's places: the leader
    // goes at once, the two deputies wait behind its move.
    const std::vector<peer::Record> sent = Sent(1162);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 22u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 10u);
    EXPECT_EQ(Gi().m_CDlgPhantlingMain.GetQueuedPlacements(), 2u);
    // The line-up window stays closed: once the server took the leader the
    // game's frames send the deputies one after the other.
    ASSERT_FALSE(Gi().m_CDlgPhantlingMain.IsWindowVisible());
    m_pDlg->DispatchCommand(UICMD_PHANTLING_MAIN_QUERY_A, 0);
    for (int i = 0; i < 4; ++i)
        FrameAfter(0);
    const std::vector<peer::Record> deputies = Sent(1162);
    ASSERT_EQ(deputies.size(), 2u);
    EXPECT_EQ(deputies[0].Get<std::uint32_t>(8), 21u);
    EXPECT_EQ(deputies[1].Get<std::uint32_t>(8), 23u);
    EXPECT_EQ(Gi().m_CDlgPhantlingMain.GetQueuedPlacements(), 0u);
}

TEST_F(PetAppointOffer, TheNoticeLooksEveryThreeSecondsOutsideBattleAndOnceUntilRearmed) {
    FrameAfter(0);
    FrameAfter(CDlgPetAutoAppoint::ENTER_DELAY_MS);
    EXPECT_FALSE(Notice().IsWindowVisible()) << "no Phantling to propose";
    const std::uint32_t dwChecked = Notice().GetLastCheck();
    Own(21, "Moss", 500, 30, 0, 40);
    FrameAfter(CDlgPetAutoAppoint::CHECK_INTERVAL_MS - 1);
    EXPECT_FALSE(Notice().IsWindowVisible());
    QueryDefaultBattle()->SetActive(true);
    FrameAfter(1);
    EXPECT_FALSE(Notice().IsWindowVisible());
    EXPECT_EQ(Notice().GetLastCheck(), dwChecked) << "a battle holds the look back";
    QueryDefaultBattle()->SetActive(false);
    FrameAfter(0);
    ASSERT_TRUE(Notice().IsWindowVisible());
    Click(Notice(), CDlgPetAutoAppoint::IDC_CLOSE);
    FrameAfter(60000);
    EXPECT_FALSE(Notice().IsWindowVisible()) << "closed until re-armed";
    m_pDlg->DispatchCommand(4042, 0);
    FrameAfter(0);
    EXPECT_TRUE(Notice().IsWindowVisible());
}

} // namespace
