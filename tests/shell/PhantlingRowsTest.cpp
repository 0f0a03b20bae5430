// The command rows of the Phantlings: marks, line-up and removal, rename and transformation, the
// point reset, appointments, fusion, the main window, the backpack, the catch and observed
// Phantlings.
#include "CommandRowFixtures.h"
#include "ui/base/MyYvImage.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

// The list starts with Phantling 77 in it. The first case asks for 602, which is not cached, and
// must still end with an empty list, so the old entry is dropped before the lookup can fail. The
// second case then finds exactly one entry, the copy of 601 with its cached type 3001 and level
// 12.
TEST_F(ObservedPhantlingRows, LookingAtAPhantlingMakesItTheOnlyObservedOne) {
    CacheObservedDescription(601, 3001, 12);
    g_objHero.AddObservedPhantling(MakeObservedPhantling(77, 1));
    // Opened once, ahead of the loop, so the first pass is the one that sees command 1713 close
    // the equipment view.
    m_pDlg->m_dlgGameInterface.m_CDlgEquipView.ShowDialog(5);
    struct ObserveCase {
        std::uint32_t idPhantling;
        int nObserved;
        bool bHostShown;
    };
    for (const ObserveCase& c : {
             ObserveCase{602, 0, false}, // not cached: the list is empty
             ObserveCase{601, 1, true},  // the copy is observed and shown
         }) {
        SCOPED_TRACE(c.idPhantling);
        // Each pass begins with the observe flags off and the host window open. Observe mode read
        // afterwards therefore comes from the command, and a hidden host in the 602 case means the
        // command closed it.
        Host().SetObserveFlags(false, false, false);
        Host().ShowDialog(5);
        // A command carries one int, so the two values are stored under a key and the key is
        // dispatched. A negative key means that nothing was stored, which is why it is asserted
        // before use.
        const int key = testshell::PostedPairKey(1713, c.idPhantling, 9001);
        ASSERT_GE(key, 0);
        m_pDlg->DispatchCommand(1713, key);
        EXPECT_FALSE(m_pDlg->m_dlgGameInterface.m_CDlgEquipView.IsWindowVisible());
        EXPECT_TRUE(Host().IsObserveMode());
        EXPECT_TRUE(Host().ShowsObservedList());
        // Asserted, not just expected, because the entry at index 0 is dereferenced next.
        ASSERT_EQ(g_objHero.GetObservedPhantlingAmount(), c.nObserved);
        if (c.nObserved == 1) {
            const CPhantling* p = g_objHero.GetObservedPhantlingByIndex(0);
            EXPECT_EQ(p->m_id, 601u);
            EXPECT_EQ(p->m_idType, 3001u);
            EXPECT_EQ(p->m_nLevel, 12u);
        }
        EXPECT_EQ(Host().IsWindowVisible(), c.bHostShown);
        if (c.bHostShown) {
            EXPECT_EQ(Host().GetSelectedPhantling(), 601u);
        }
        // The command must have taken the stored pair out, on the failing path as well, or entries
        // would pile up. A second take with the same key therefore has to fail.
        std::uint32_t a = 0, b = 0;
        EXPECT_FALSE(TakeUiCmdPair(key, a, b));
    }
}

// The level tells whether the cached description was copied: the observed Phantling starts at 5
// and the cache holds 20. Three cases each break one condition (the mode, the id, the cached
// entry) and must leave the level at 5, the host hidden and nothing selected. The fourth meets all
// three conditions and must reach 20.
TEST_F(ObservedPhantlingRows, AFreshDescriptionReachesTheObservedPhantlingOnlyInTheMode) {
    struct ObservedUpdateCase {
        bool bMode;
        std::uint32_t idArg;
        std::uint32_t idCached;
        int nLevelAfter;
        bool bHostShown;
    };
    // The case that shows the host has to stay last. Hiding a host shown in observe mode empties
    // the observed list, so the ShowDialog(0) of a following pass would remove the Phantling that
    // pass had just added.
    for (const ObservedUpdateCase& c : {
             ObservedUpdateCase{false, 601, 601, 5, false}, // mode off: nothing
             ObservedUpdateCase{true, 602, 602, 5, false},  // another Phantling's id
             ObservedUpdateCase{true, 601, 0, 5, false},    // not cached
             ObservedUpdateCase{true, 601, 601, 20, true},
         }) {
        SCOPED_TRACE(testing::Message() << c.bMode << " " << c.idArg);
        // Without this the case with idCached 0 would still find the description cached by the
        // pass before it.
        g_objHero.GetOtherPet()->Clear();
        if (c.idCached != 0)
            CacheObservedDescription(c.idCached, 3001, 20);
        // The Phantling is built anew at level 5 for each pass, so a level copied in one case
        // can't be mistaken for the result of the next.
        g_objHero.ClearObservedPhantlings(1);
        auto p = MakeObservedPhantling(601, 3001);
        p->m_nLevel = 5;
        g_objHero.AddObservedPhantling(std::move(p));
        Host().SetObserveFlags(c.bMode, c.bMode, false);
        // Selection 0 is the starting point, so 601 read afterwards was selected by the command,
        // and 0 in the failing cases shows that they select nothing.
        Host().SelectPhantling(0);
        Host().ShowDialog(0);
        const int key = testshell::PostedPairKey(1712, c.idArg, 123456);
        ASSERT_GE(key, 0);
        m_pDlg->DispatchCommand(1712, key);
        const CPhantling* pFirst = g_objHero.GetObservedPhantlingByIndex(0);
        // The failing cases must keep the observed Phantling as well as its level, so the entry
        // has to exist before its fields are read.
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(pFirst->m_id, 601u);
        EXPECT_EQ(pFirst->m_nLevel, static_cast<std::uint32_t>(c.nLevelAfter));
        EXPECT_EQ(Host().IsWindowVisible(), c.bHostShown);
        EXPECT_EQ(Host().GetSelectedPhantling(), c.bHostShown ? 601u : 0u);
        std::uint32_t a = 0, b = 0;
        EXPECT_FALSE(TakeUiCmdPair(key, a, b));
    }
    // A description older than the cached one is not taken. (Hiding the
    // host of an observe opening empties the observed list.)
    Host().ShowDialog(0);
    EXPECT_EQ(g_objHero.GetObservedPhantlingAmount(), 0);
    // The hide above emptied the list, so the Phantling has to be added again, at level 5, for the
    // command to have something to update.
    auto pAgain = MakeObservedPhantling(601, 3001);
    pAgain->m_nLevel = 5;
    g_objHero.AddObservedPhantling(std::move(pAgain));
    // The cache still holds the level 20 description of the last pass. This one, with level 33 and
    // a last argument of 0, counts as older and is refused, so the command below copies 20. A
    // result of 33 would mean the older one was taken, and 5 that nothing was copied.
    CacheObservedDescription(601, 3001, 33, 0);
    Host().SetObserveFlags(true, true, false);
    // The host is already hidden here, so this hide does not empty the list again. The last check
    // reads index 0 without a null test and relies on that.
    Host().ShowDialog(0);
    m_pDlg->DispatchCommand(1712, testshell::PostedPairKey(1712, 601, 0));
    EXPECT_EQ(g_objHero.GetObservedPhantlingByIndex(0)->m_nLevel, 20u);
}

// The result is stored on the hero first and the commands then only tell the window to look at it.
// The steps build on each other: 4054 shows the result that 4057 later ends, so their order
// matters.
TEST_F(FeatureAnswerRows, ThePointResetShowsTheResultsItIsGiven) {
    CDlgPointReset& reset = Gi().m_CDlgPointReset;
    SPointResetResult result;
    // The result is matched by id against the one the window stands on. With the hero's id it
    // shows on 4054, while 4055 with a Phantling's id leaves the window in MODE_HERO.
    result.id = kAnswerRowsHero;
    // Each point gets its own value, 10, 11, 12 and so on, so no two fields of the result are
    // alike.
    for (int i = 0; i < POINTRESET_POINTS; ++i)
        result.usPoint[i] = static_cast<std::uint16_t>(10 + i);
    g_objHero.GetPointReset().SetLastResult(result);

    // The window stands on the hero: the hero's result shows, a Phantling's
    // does not.
    m_pDlg->DispatchCommand(4054, 0);
    EXPECT_TRUE(reset.IsResultShown());
    EXPECT_TRUE(reset.GetAllocate().IsWindowVisible());
    m_pDlg->DispatchCommand(4055, 70000012);
    EXPECT_EQ(reset.GetMode(), CDlgPointReset::MODE_HERO);

    // A changed way of spreading points drops the pending ones, with a card.
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    // Emptied first, so that the single card counted below can only come from command 4056.
    pCards->Clear();
    m_pDlg->DispatchCommand(4056, 1);
    EXPECT_EQ(Gi().m_CDlgEquipment.GetPendingClearCount(), 1u);
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCardType(0), 50016);

    // An emoney change works the cost out anew, shown or not, and ends the
    // result.
    const unsigned nBefore = reset.GetRefreshCount();
    // The first 4057 runs before the window is shown and the second after. Each must add one
    // refresh, which makes the total nBefore + 2.
    m_pDlg->DispatchCommand(4057, 0);
    EXPECT_FALSE(reset.IsResultShown());
    Show(CDlgPointReset::IDD, true);
    m_pDlg->DispatchCommand(4057, 0);
    EXPECT_EQ(reset.GetRefreshCount(), nBefore + 2);
}

// The appointment window is open for Phantling 5 in each case. Both commands close window 501
// whichever id is answered, but the appointment window closes for 5 and stays for 6. Command 4030
// refreshes the three boards once each and writes no line; 4031 writes the refusal line and
// refreshes none of them.
TEST_F(FeatureAnswerRows, AppointAnswersCloseOnlyTheWindowOfThatPhantling) {
    GameDataSetQuery()->SetStr(160363, "refused");
    CDlgPetAppoint& appoint = Gi().m_CDlgPetAppoint;
    const unsigned kBoards[] = {496, 498, 497};
    struct AnswerAppointCase {
        std::uint32_t nCmd;
        int idAnswered;
        bool bAppointShown; // after the row
        unsigned nBoardRefreshes;
        bool bLine;
    };
    for (const AnswerAppointCase& c :
         {AnswerAppointCase{4030, 5, false, 1, false}, AnswerAppointCase{4030, 6, true, 1, false},
          AnswerAppointCase{4031, 5, false, 0, true}, AnswerAppointCase{4031, 6, true, 0, true}}) {
        // The list is emptied in each pass, so an amount of 1 or 0 speaks for this command alone.
        g_objChatMsgList.Clear();
        appoint.Open(5);
        Show(501, true);
        unsigned nBefore[3];
        // Refresh counts keep growing over the passes, so the check compares the difference to
        // this starting value and not the count itself.
        for (int i = 0; i < 3; ++i)
            nBefore[i] = Win(kBoards[i]).GetRefreshCount();
        m_pDlg->DispatchCommand(c.nCmd, c.idAnswered);
        EXPECT_FALSE(Win(501).IsWindowVisible()) << c.nCmd << " " << c.idAnswered;
        EXPECT_EQ(appoint.IsWindowVisible(), c.bAppointShown) << c.nCmd << " " << c.idAnswered;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Win(kBoards[i]).GetRefreshCount() - nBefore[i], c.nBoardRefreshes)
                << c.nCmd << " " << kBoards[i];
        EXPECT_EQ(g_objChatMsgList.GetAmount(), c.bLine ? 1u : 0u) << c.nCmd;
    }
    // The last case is a 4031, and nothing clears the list after it, so its line can still be read
    // here.
    EXPECT_EQ(AnswerRowsLastLine(), std::make_pair(std::string("refused"), 2017));

    // 4042 re-arms the line-up notice that closing had put to rest.
    Gi().m_CDlgPetAutoAppoint.ShowDialog(5);
    // Closing is what sets the done state, so the window is opened and closed before 4042 is sent.
    // Otherwise there would be nothing to re-arm.
    Gi().m_CDlgPetAutoAppoint.ShowDialog(0);
    EXPECT_TRUE(Gi().m_CDlgPetAutoAppoint.IsDone());
    m_pDlg->DispatchCommand(4042, 0);
    EXPECT_FALSE(Gi().m_CDlgPetAutoAppoint.IsDone());
}

// Command 4000 must post exactly one follow-up command, 1094, and 4006 must post none. Whole lists
// are compared, so a doubled redraw fails too.
TEST_F(FeatureAnswerRows, FusionResultsPostTheirRedraw) {
    CDlgPetFusion& fusion = Gi().m_CDlgPetFusion;
    EXPECT_EQ(AnswerRowsPosted(4000, 321), std::vector<int>{1094});
    EXPECT_TRUE(AnswerRowsPosted(4006, 12).empty());
    // A hidden window has no fusion to wait for.
    EXPECT_FALSE(fusion.IsWaiting());
}

// The window's state is carried from step to step: the two Phantlings placed for the ball's effect
// are used again for the level-up, and the window is hidden in between because the toolbar button
// flashes only for a hidden window. Moving a step changes what the later ones see.
TEST_F(FeatureAnswerRows, PhantlingMainWindowRows) {
    GameDataSetQuery()->SetStr(160334, "mode one");
    CDlgPhantlingMain& main = Gi().m_CDlgPhantlingMain;
    m_pDlg->DispatchCommand(4026, 0);
    EXPECT_EQ(main.GetMode(), 1);
    EXPECT_EQ(AnswerRowsLastLine(), std::make_pair(std::string("mode one"), 2017));
    // Showing started the rank buttons' clock: a refresh counts once 100 ms
    // have passed.
    m_clock.Advance(100);
    m_pDlg->DispatchCommand(7001, 0);
    EXPECT_EQ(main.GetRankRefreshCount(), 1u);

    // The ball's effect only for an own Phantling, on its portrait: the
    // leader's corner effect, another's plain one.
    Show(CDlgPhantlingMain::IDD, true);
    // Sent while the hero does not own 70000044 yet. The check after both Phantlings are in the
    // line-up shows that this early command left no effect on the leader's portrait.
    m_pDlg->DispatchCommand(4043, 70000044);
    // A control that is missing or not an image gives false, the same answer as a missing effect.
    // The two positive checks below on the same controls prove that both are images.
    auto effectOn = [&](unsigned nCtrl, const char* pszEffect) {
        auto* p = dynamic_cast<CMyYvImage*>(main.GetCtrl(nCtrl));
        return p != nullptr && p->TestEffect(pszEffect);
    };
    // Position 10 puts 70000044 on the leader's place and 40 puts 70000045 in the first cell,
    // which is why the two portraits are expected to show different effects.
    for (std::uint32_t id : {70000044u, 70000045u}) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idOwner = g_objHero.GetID();
        p->m_usPosition = id == 70000044u ? 10 : 40;
        g_objHero.AddPhantling(std::move(p));
        // The Phantling has to be in the hero's list before 1250 is sent, because the command
        // carries no more than its id. The local pointer is empty after the move, hence the use of
        // id.
        m_pDlg->DispatchCommand(1250, static_cast<int>(id));
    }
    EXPECT_FALSE(effectOn(CDlgPhantlingMain::IDC_LEADER, "EexpballCornerStones01"));
    m_pDlg->DispatchCommand(4043, 70000044);
    m_pDlg->DispatchCommand(4043, 70000045);
    EXPECT_TRUE(effectOn(CDlgPhantlingMain::IDC_LEADER, "EexpballCornerStones01"));
    EXPECT_TRUE(effectOn(CDlgPhantlingMain::kCellPortraitIds[0], "Eexpball01"));
    EXPECT_FALSE(effectOn(CDlgPhantlingMain::kCellPortraitIds[0], "EexpballCornerStones01"));
    // The level-up below is handled with the window hidden. That is the state in which the toolbar
    // button flashes and the Phantling is kept for the resume effect.
    Show(CDlgPhantlingMain::IDD, false);

    // A level-up: the line names the Phantling, the window marks it once,
    // a card each time; a Phantling not owned changes nothing.
    GameDataSetQuery()->SetStr(160222, "%s grew");
    g_objHero.GetPhantling(70000044)->SetName("Pip");
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    g_objChatMsgList.Clear();
    // This id is not in the hero's list, so neither a chat line nor a card may appear. Both lists
    // were emptied just above, which makes zero the expected amount.
    m_pDlg->DispatchCommand(4013, 70000099);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    EXPECT_EQ(pCards->GetCardAmount(), 0);
    CMyYvEffectButton& button = Gi().PhantlingEffectButton();
    EXPECT_EQ(button.GetPlayMode(), 0);
    // Two level-ups of the same Phantling give two cards, but its id is kept just once in
    // GetResumed().
    for (int i = 0; i < 2; ++i)
        m_pDlg->DispatchCommand(4013, 70000044);
    EXPECT_EQ(AnswerRowsLastLine(), std::make_pair(std::string("Pip grew"), 2017));
    // The hidden window's toolbar button flashes: frames 3 and 0 by turns,
    // 300 ms each.
    EXPECT_EQ(button.GetPlayMode(), 2);
    std::vector<int> frames;
    // Rounds up to the next whole 600 ms period, which is one full turn of both frames. A tick of
    // 1450 gives (2 + 1) * 600 = 1800, so the frames are read at 1800, 2100 and 2400. Starting on
    // a period makes frame 3 the first one seen, and the new time lies after the current one.
    const unsigned nCycle = (GetTickCount() / 600 + 1) * 600;
    for (int i = 0; i < 3; ++i) {
        m_clock.Set(nCycle + static_cast<unsigned>(i) * 300);
        // The frame is worked out from the clock at this call, so it has to follow the Set and
        // precede GetFrame.
        button.AdjustFrame();
        frames.push_back(button.GetFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 0, 3}));
    // Shown again, the window stops the button and plays the resume effect
    // once on its portrait.
    EXPECT_EQ(main.GetResumed(), std::vector<std::uint32_t>{70000044});
    Show(CDlgPhantlingMain::IDD, true);
    EXPECT_EQ(button.GetPlayMode(), 0);
    EXPECT_TRUE(main.GetResumed().empty());
    auto* pLeader = dynamic_cast<CMyYvImage*>(main.GetCtrl(CDlgPhantlingMain::IDC_LEADER));
    ASSERT_NE(pLeader, nullptr);
    EXPECT_TRUE(pLeader->TestEffect("metelev_resume_large"));
    // Takes the Phantlings placed by command 1250 out of the host window's line-up again.
    Gi().m_CDlgPhantlingHost.ClearLineup();
    EXPECT_EQ(pCards->GetCardAmount(), 2);
    EXPECT_EQ(pCards->GetCardType(1), 50001);
}

// The hint needs the bag's level, so command 4050 either checks at once or, when the list is not
// loaded, asks for it and keeps the id as the pending notice until command 7000 reports the list.
// The card count follows the successful checks: 1 after the awaited list, 2 after the check on the
// known list, and still 2 at the end.
TEST_F(FeatureAnswerRows, TheHerbGathererBackpackHintWaitsForItsList) {
    constexpr std::uint32_t kGatherer = 70000066;
    CRoleRecord level(8);
    // Level 1 needs 5 stars. Scores are kept in hundredths of a star, so 499 falls short and 500
    // is just enough.
    level.PutU32(0, 5);
    RoleDataExQuery()->SetRecord(ROLETABLE_BAG_LEVEL, 1, level);
    auto p = std::make_unique<CPhantling>();
    p->m_id = kGatherer;
    p->m_idType = 201200;
    p->m_nBaseScore = 499;
    // The reference is taken before the pointer is moved into the hero's list. The object itself
    // stays where it is, so scores set through it later are seen by the commands.
    CPhantling& gatherer = *p;
    g_objHero.AddPhantling(std::move(p));
    auto other = std::make_unique<CPhantling>();
    other->m_id = kGatherer + 1;
    other->m_idType = 201201;
    g_objHero.AddPhantling(std::move(other));
    CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    // Reading the sent records also removes them, so this call throws away what the setup may have
    // sent.
    Sent();

    // Another type asks nothing; the gatherer's unknown list is asked for.
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer + 1));
    EXPECT_TRUE(Sent().empty());
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer));
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2083);
    EXPECT_EQ(sent[0].size, 24);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 0);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kGatherer);
    EXPECT_EQ(bag.GetPendingNotice(), kGatherer);

    // The list arrives at level 0; 4.99 stars are short of the 5 level 1
    // needs, 5 are enough, and only the awaited list checks.
    bag.SetLoaded(kGatherer, true);
    bag.SetLevel(kGatherer, 0);
    m_pDlg->DispatchCommand(7000, static_cast<int>(kGatherer + 1));
    EXPECT_EQ(bag.GetPendingNotice(), kGatherer);
    // Raised to exactly the limit before the awaited list is announced: 500 stands for 5.00 stars,
    // so meeting the requirement is enough and it need not be exceeded.
    gatherer.m_nBaseScore = 500;
    m_pDlg->DispatchCommand(7000, static_cast<int>(kGatherer));
    EXPECT_EQ(bag.GetPendingNotice(), 0u);
    EXPECT_TRUE(bag.IsLoaded(kGatherer));
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCardType(0), 50012);
    // The pending notice was cleared by the first announcement, so repeating it must not add a
    // second card.
    m_pDlg->DispatchCommand(7000, static_cast<int>(kGatherer));
    EXPECT_EQ(pCards->GetCardAmount(), 1);

    // A known list checks at once, without asking; the top level has no
    // next record.
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer));
    EXPECT_EQ(pCards->GetCardAmount(), 2);
    // One hundredth short of level 1 while the list is known: the check runs at once and adds no
    // card.
    gatherer.m_nBaseScore = 499;
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer));
    // At level 1 the next record would be level 2, which is not in the table. Even a score of
    // 90000 must then give no card, and the count below covers both this case and the 499 before
    // it.
    bag.SetLevel(kGatherer, 1);
    gatherer.m_nBaseScore = 90000;
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer));
    EXPECT_EQ(pCards->GetCardAmount(), 2);
    EXPECT_TRUE(Sent().empty());
}

// The request goes out only when the id is an own Phantling and that Phantling is appointed to
// place 101. One case drops the place, another uses an id the hero does not own.
TEST_F(FeatureAnswerRows, APhantlingOnTheCardPlaceAsksForTheCardList) {
    auto p = std::make_unique<CPhantling>();
    p->m_id = 70000077;
    p->m_idType = 201201;
    CPhantling& card = *p;
    g_objHero.AddPhantling(std::move(p));
    Sent();

    struct Case {
        std::uint32_t idPhantling;
        std::uint16_t usPosition;
        bool bAsks;
    } const cases[] = {{70000077, 0, false}, {70000077, 101, true}, {70000078, 101, false}};
    for (const Case& c : cases) {
        // The place is set on the owned Phantling in each case, so the third case differs from the
        // second by the id alone.
        card.m_usAppointed = c.usPosition;
        m_pDlg->DispatchCommand(4039, static_cast<int>(c.idPhantling));
        const std::vector<peer::Record> sent = Sent();
        // Asserted because sent[0] is read next, which an empty list would not allow.
        ASSERT_EQ(sent.size(), c.bAsks ? 1u : 0u) << c.idPhantling << " " << c.usPosition;
        if (c.bAsks) {
            EXPECT_EQ(sent[0].type, 2081);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
        }
    }
}

// Whether a catch is committed depends on the pending record: both its id and its dwValue must be
// non-zero. A committed catch moves into the entries, refreshes both cage windows once and asks
// for the page again. The transform question follows for the record with dwValue2 3 and not for
// the one with 1.
TEST_F(FeatureTableRows, TheCatchGoesIntoTheCageOnceAndMayAskToTransform) {
    CDlgGameInterface& gi = Gi();
    CCaptureCage& cage = g_objHero.GetCaptureCage();
    // A page other than the first, so the request checked below shows that committing a catch
    // keeps the page the player was on.
    cage.SetPage(2);
    struct CatchCase {
        const char* what;
        SCageRecord pending;
        bool bCommitted;
        bool bAsks;
    };
    const CatchCase cases[] = {
        {"no catch", SCageRecord{0, 0, 0}, false, false},
        {"a catch without a value", SCageRecord{80000001, 0, 2}, false, false},
        {"a plain catch", SCageRecord{80000002, 301, 1}, true, false},
        {"a catch to transform", SCageRecord{80000003, 302, 3}, true, true},
    };
    for (const CatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The question window is closed and its id set to 0 for each pass, so an id or a visible
        // window left by an earlier case can't pass for this one's.
        gi.m_CDlgPetTransformAsk.ShowDialog(0);
        gi.m_CDlgPetTransformAsk.SetPetId(0);
        cage.SetPending(c.pending.id, c.pending.dwValue, c.pending.dwValue2);
        const unsigned nSmall = gi.m_CDlgCageSmall.GetRefreshCount();
        const unsigned nLarge = gi.m_CDlgCageLarge.GetRefreshCount();
        const std::size_t nEntries = cage.GetEntries().size();
        Run(1509, 0);
        // Read once and kept, since reading empties the list of sent records and the checks below
        // need it more than once.
        const auto sent = Sent();
        EXPECT_EQ(cage.GetEntries().size(), nEntries + (c.bCommitted ? 1 : 0));
        EXPECT_EQ(gi.m_CDlgCageSmall.GetRefreshCount(), nSmall + (c.bCommitted ? 1 : 0));
        EXPECT_EQ(gi.m_CDlgCageLarge.GetRefreshCount(), nLarge + (c.bCommitted ? 1 : 0));
        EXPECT_EQ(gi.m_CDlgPetTransformAsk.IsWindowVisible(), c.bAsks);
        EXPECT_EQ(gi.m_CDlgPetTransformAsk.GetPetId(), c.bAsks ? c.pending.id : 0u);
        if (c.bCommitted) {
            SCageRecord left;
            EXPECT_FALSE(cage.GetPending(left)) << "no longer pending";
            EXPECT_EQ(cage.GetEntries().back().id, c.pending.id);
            EXPECT_EQ(cage.GetEntries().back().dwValue2, c.pending.dwValue2);
            // The cage's page is asked again.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, 2068);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1) << "the page request";
            EXPECT_EQ(sent[0].Get<std::uint8_t>(5), 2) << "the page kept";
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
    // A second commit finds nothing pending.
    const std::size_t nEntries = cage.GetEntries().size();
    Run(1509, 0);
    EXPECT_EQ(cage.GetEntries().size(), nEntries);
    EXPECT_TRUE(Sent().empty());
}

// Scores 150, 480 and 0 give two top Phantlings, highest first: 72, then 71. The one with score 0
// is not counted, so c is not compared.
TEST_F(FeatureRowsTest, TheTopPhantlingsAreCountedAgain) {
    for (const auto& [id, score] : {std::pair<OBJID, std::uint32_t>{71, 150}, {72, 480}, {73, 0}}) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_nBaseScore = score;
        g_objHero.AddPhantling(std::move(p));
    }
    m_pDlg->DispatchCommand(1374, 0);
    OBJID a = 0, b = 0, c = 0;
    EXPECT_EQ(g_objHero.GetTopPets(&a, &b, &c), 2);
    EXPECT_EQ(std::vector<OBJID>({a, b}), (std::vector<OBJID>{72, 71}));
    // The hero is a global object, so the Phantlings added here are taken out again.
    g_objHero.ClearPhantlings();
}

// The three position codes decide the line-up part: 10 is the leader's place, 40 the first
// follower cell and 99 has no place. The mark is kept twice, as m_bMarked on the Phantling and as
// an id on the hero, and the steps check both because a battle begin clears just the first.
TEST_F(HeroInfoRowsTest, PhantlingMarksLineupAndRemovalKeepTheHeroListRight) {
    CPhantling& first = OwnPhantling(72001, 10);
    CPhantling& second = OwnPhantling(72002, 40);
    OwnPhantling(72003, 99);

    // The mark moves from one own Phantling to the next; a stranger's id
    // changes nothing; unmarking clears the hero's id.
    m_pDlg->DispatchCommand(1109, 72001);
    m_pDlg->DispatchCommand(1109, 72002);
    EXPECT_EQ(first.m_bMarked, 0u);
    EXPECT_EQ(second.m_bMarked, 1u);
    EXPECT_EQ(g_objHero.GetMarkedPhantlingId(), 72002u);
    m_pDlg->DispatchCommand(1109, 55555);
    EXPECT_EQ(g_objHero.GetMarkedPhantlingId(), 72002u);
    m_pDlg->DispatchCommand(1108, 72002);
    EXPECT_EQ(second.m_bMarked, 0u);
    EXPECT_EQ(g_objHero.GetMarkedPhantlingId(), 0u);

    // Without a mark the last Phantling out (state 10) stands in; a battle
    // begin clears the marks but keeps the hero's id.
    first.m_nState = 10;
    second.m_nState = 10;
    EXPECT_EQ(g_objHero.GetMarkedPhantling(), &second);
    m_pDlg->DispatchCommand(1109, 72001);
    EXPECT_EQ(g_objHero.GetMarkedPhantling(), &first);
    // With its life at 0, first must come out of the clearing with both m_bMarked and m_bFainted
    // at 0, while the hero still holds 72001 as the marked id.
    first.SetLife(0);
    g_objHero.ClearPhantlingMarks();
    EXPECT_EQ(first.m_bMarked, 0u);
    EXPECT_EQ(first.m_bFainted, 0u);
    EXPECT_EQ(g_objHero.GetMarkedPhantlingId(), 72001u);
    first.m_nState = second.m_nState = 0;

    // The line-up takes each at the place of its position code; a code
    // without a place leaves the line-up alone.
    CDlgPhantlingHost& host = Ui().m_CDlgPhantlingHost;
    for (int id : {72001, 72002, 72003})
        m_pDlg->DispatchCommand(1250, id);
    EXPECT_EQ(host.GetLineupIds(), (std::vector<std::uint32_t>{72001, 72002}));
    EXPECT_EQ(host.GetFollowerGroup(0)[0], 72002u);

    // Removed but alive: out of the line-up and the own list, into the away
    // list. Released: gone.
    m_pDlg->DispatchCommand(1251, 72001);
    EXPECT_EQ(host.GetLeader(), 0u);
    EXPECT_EQ(g_objHero.GetPhantling(72001), nullptr);
    ASSERT_NE(g_objHero.GetAwayPhantling(72001), nullptr);
    m_pDlg->DispatchCommand(1252, 72002);
    EXPECT_TRUE(host.GetLineupIds().empty());
    EXPECT_EQ(g_objHero.GetPhantling(72002), nullptr);
    EXPECT_EQ(g_objHero.GetAwayPhantling(72002), nullptr);
    EXPECT_EQ(g_objHero.GetPhantlingAmount(), 1);
    // An id the hero does not hold changes nothing.
    m_pDlg->DispatchCommand(1251, 72009);
    EXPECT_EQ(g_objHero.GetPhantlingAmount(), 1);
    EXPECT_EQ(g_objHero.GetAwayPhantlingAmount(), 1);
}

// Most rows here answer through the one shared message box, so each step checks the box's kind and
// text right after its command, before the next one replaces them.
TEST_F(BoxRows, BoxesAndWindowsTheRowsOpen) {
    GameDataSetQuery()->SetStr(250353, "name it first");
    GameDataSetQuery()->SetStr(250357, "stop practising?");
    GameDataSetQuery()->SetStr(250358, "the practice ends");
    GameDataSetQuery()->SetStr(250359, "stop with credit?");
    GameDataSetQuery()->SetStr(250360, "%d minutes earned");
    GameDataSetQuery()->SetStr(200209, "transformation declined");

    // The rename and forget-skill windows open only for an own Phantling.
    m_pDlg->DispatchCommand(117, static_cast<int>(kPhantlingId));
    m_pDlg->DispatchCommand(119, static_cast<int>(kPhantlingId));
    EXPECT_FALSE(Ui().m_CDlgPhantlingRename.IsWindowVisible());
    EXPECT_FALSE(Ui().m_CDlgForgetSkill.IsWindowVisible());
    OwnPhantling();
    m_pDlg->DispatchCommand(117, static_cast<int>(kPhantlingId));
    m_pDlg->DispatchCommand(119, static_cast<int>(kPhantlingId));
    EXPECT_TRUE(Ui().m_CDlgPhantlingRename.IsWindowVisible());
    EXPECT_EQ(Ui().m_CDlgPhantlingRename.GetPhantlingId(), kPhantlingId);
    EXPECT_EQ(Ui().m_CDlgForgetSkill.GetPhantlingId(), kPhantlingId);
    // Without a name the rename asks for one.
    Sent();
    // The rename window was just opened and no name typed, so the command opens box 38 in place of
    // sending a request.
    m_pDlg->DispatchCommand(118, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(38));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "name it first");

    // The practice questions: two texts on two lines, the credit in minutes.
    for (int i = 0; i < 10; ++i)
        g_objHero.CountAnswer(i < 6 ? 1 : 0);
    // The credit is shown in whole minutes and the rest is dropped: 140 seconds make 2 minutes,
    // with 20 seconds left over.
    m_pDlg->DispatchCommand(138, 0);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(93));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(),
              "stop with credit?\n2 minutes earned"); // 6 x 15 + 10 x 5 = 140 s
    m_pDlg->DispatchCommand(140, 0);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(92));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "stop practising?\nthe practice ends");

    // The income window opens on the investment the argument names.
    m_pDlg->DispatchCommand(80, 2);
    EXPECT_TRUE(Ui().m_CDlgBoothIncome.IsWindowVisible());
    EXPECT_FALSE(Ui().m_CDlgBoothIncome.IsPersonal());
    m_pDlg->DispatchCommand(80, 1);
    EXPECT_TRUE(Ui().m_CDlgBoothIncome.IsPersonal());

    // The chat history for a channel.
    struct Channel {
        int nChannel;
        bool bPrivate;
        bool bTeam;
    };
    // Channel 2005 belongs to neither tick. It comes after 2003, so finding the team tick off
    // shows that the earlier tick is cleared, although this channel refreshes nothing.
    for (const Channel& c :
         {Channel{2001, true, false}, Channel{2003, false, true}, Channel{2005, false, false}}) {
        const unsigned nBefore = Ui().m_CDlgChatFilter.GetRefreshCount();
        m_pDlg->DispatchCommand(136, c.nChannel);
        EXPECT_TRUE(Ui().m_CDlgChatFilter.IsWindowVisible());
        EXPECT_EQ(Ui().m_CDlgChatFilter.IsPrivateTicked(), c.bPrivate) << c.nChannel;
        EXPECT_EQ(Ui().m_CDlgChatFilter.IsTeamTicked(), c.bTeam) << c.nChannel;
        EXPECT_EQ(Ui().m_CDlgChatFilter.GetRefreshCount() - nBefore,
                  c.bPrivate || c.bTeam ? 1u : 0u);
    }

    // 120 refreshes the status head and the Phantling power window.
    const unsigned nHead = Ui().GetWindow(503)->GetRefreshCount();
    const unsigned nPower = Ui().GetWindow(467)->GetRefreshCount();
    m_pDlg->DispatchCommand(120, 0);
    EXPECT_EQ(Ui().GetWindow(503)->GetRefreshCount(), nHead + 1);
    EXPECT_EQ(Ui().GetWindow(467)->GetRefreshCount(), nPower + 1);

    // The board's urgent questions carry the row's notice id to their answer.
    GameDataSetQuery()->SetStr(250206, "pay %d of %d to move up %u places?");
    GameDataSetQuery()->SetStr(250207, "pay for the top?");
    struct Urgent {
        std::uint32_t dwPlace;
        std::uint32_t nCmd;
        int nKind;
        const char* text;
    };
    // The number of places is the record's place less 4: 9 gives 5 and 5 gives 1. Command 102 asks
    // for the top with a text that takes no numbers.
    for (const Urgent& c : {Urgent{9, 100, 56, "pay 5 of 5 to move up 5 places?"},
                            Urgent{5, 100, 56, "pay 5 of 5 to move up 1 places?"},
                            Urgent{2, 102, 57, "pay for the top?"}}) {
        g_objHero.ClearPublishRecords();
        auto pRecord = std::make_unique<CHero::SPublishRecord>();
        pRecord->dwValue[0] = 3001;
        pRecord->dwValue[1] = c.dwPlace;
        g_objHero.AddPublishRecord(std::move(pRecord));
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        // The argument is the row's index. There is a single record, so index 1 must open no box,
        // while index 0 does.
        m_pDlg->DispatchCommand(c.nCmd, 1);
        EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind)) << "no second row";
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind)) << c.dwPlace;
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), c.text);
    }
    g_objHero.ClearPublishRecords();

    // The amount notice: the second currency's limit when it is the tighter
    // one, else the bag's room.
    GameDataSetQuery()->SetStr(250181, "%d %s affordable");
    GameDataSetQuery()->SetStr(250180, "room for %d %s");
    struct Amount {
        std::uint32_t dwPrice2;
        std::uint64_t u64Emoney;
        int nKind;
        const char* text;
    };
    // One item in the bag leaves room for 39 more, the number the second text shows.
    g_objHero.AddBagItem(std::make_unique<CItem>(kItemId, 1000010));
    // 250 emoney at a price of 100 buys 2, fewer than the 39 that fit, so the first text is used.
    // 100000 would buy 1000, so the room decides. A price of 0 sets no limit and must not be
    // divided by, even with no emoney at all.
    for (const Amount& c : {Amount{100, 250, 53, "2 Lucky charm affordable"},
                            Amount{100, 100000, 54, "room for 39 Lucky charm"},
                            Amount{0, 0, 54, "room for 39 Lucky charm"}}) {
        CRoleRecord r;
        r.PutText(ItemTypeLayout::NAME, "Lucky charm", ItemTypeLayout::NAME_SIZE);
        r.PutU32(ItemTypeLayout::PRICE2, c.dwPrice2);
        // Each pass replaces the record under the same type, so the command reads the price of the
        // current case.
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 720001, r);
        g_objHero.SetEmoney(c.u64Emoney);
        m_pDlg->DispatchCommand(96, 720001);
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind)) << c.dwPrice2;
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), c.text);
    }
    m_pDlg->m_dlgMsgBox.ShowDialog(0);
    m_pDlg->DispatchCommand(96, 720002);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible()) << "a type without a record";
    // Empties the shared role data, so the item records written here are not found by what runs
    // later.
    RoleDataExQuery()->Clear();

    m_pDlg->DispatchCommand(70, 1);
    EXPECT_TRUE(Ui().m_CDlgHeroBag.IsLocked());
    m_pDlg->DispatchCommand(70, 0);
    EXPECT_FALSE(Ui().m_CDlgHeroBag.IsLocked());

    m_pDlg->DispatchCommand(124, 0);
    EXPECT_EQ(LastLine(), "transformation declined");
    // These two commands are checked for being registered and are not run.
    for (std::uint32_t nCmd : {3u, 56u})
        EXPECT_TRUE(m_pDlg->HasCommand(nCmd)) << nCmd;
}

// Command 69 names the object and 176 places it. 176 is sent with 0, so the id in the sent record
// is the one given before. The three parts then vary the ground: a map that forbids placing, a pen
// with a single free cell, and open field with the hero's own cell taken.
TEST_F(HeroRows, PlacingBesideTheHeroObeysTheMapAndTakesOnlyFreeCells) {
    GameDataSetQuery()->SetStr(160143, "nothing may be placed here");
    OwnPhantling();
    m_pDlg->DispatchCommand(69, static_cast<int>(kPhantlingId));
    EXPECT_TRUE(m_pDlg->m_dlgGameInterface.GetWindow(373)->IsWindowVisible());

    // A map that refuses placing: one red line, nothing sent.
    std::string map = testsupport::ReadFile(testsupport::DataDir() / "maps" / "small.DMap");
    // Writes the map's type with the bit 0x400 added to 0x10, as the decimal 1040. The length 9
    // covers exactly the text searched for. If the map file lacked that text, replace would throw
    // and the test would fail here.
    map.replace(map.find("type 0x10"), 9, "type " + std::to_string(0x410));
    m_cwd.Write("noplace.DMap", map);
    ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap((m_cwd.Path() / "noplace.DMap").c_str()));
    // Drops the records sent so far, so the empty list below speaks for the refused placing alone.
    Sent();
    m_pDlg->DispatchCommand(176, 0);
    EXPECT_EQ(LastLine(), (std::pair<std::string, int>{"nothing may be placed here", 2017}));
    EXPECT_TRUE(Sent().empty());

    // In the walled pen the hero's own cell is the only free one.
    testsupport::EnterSmallFieldStage();
    // The hero stands at 9,2 inside the walls, and the same cell is expected in the record, at
    // offsets 16 and 18. The hero therefore does not block his own cell.
    PlaceHero(9, 2);
    m_pDlg->DispatchCommand(176, 0);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1101);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kPhantlingId);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 9);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 2);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(20), 4);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(22), 2);

    // Out in the field a player on a cell keeps the object off it.
    PlaceHero(2, 2);
    auto* other = new CPlayer;
    other->m_Info.id = 1000999;
    // Both positions are set to the hero's cell 2,2. That cell was allowed in the pen, so here it
    // is the other player who rules it out.
    other->SetPos(2, 2);
    other->SetSyncPos(2, 2);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(other));
    // Which neighbouring cell is taken is left open. Twenty placings are made, each must be sent,
    // and each must land on one of the eight cells around 2,2.
    for (int i = 0; i < 20; ++i)
        m_pDlg->DispatchCommand(176, 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 20u);
    for (const peer::Record& rec : sent) {
        const int x = rec.Get<std::uint16_t>(16);
        const int y = rec.Get<std::uint16_t>(18);
        EXPECT_FALSE(x == 2 && y == 2);
        EXPECT_LE(std::abs(x - 2), 1);
        EXPECT_LE(std::abs(y - 2), 1);
    }
}

} // namespace
