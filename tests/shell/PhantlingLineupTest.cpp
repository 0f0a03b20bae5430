// The battle's line-up window in the running main dialog: the hero bar's
// line-up button opens it over the host's line-up, the player clicks a
// portrait and "call out", and the test peer receives the call-out command
// (1041 action 11) or the player reads why not.
#include "InBattleDlgFixture.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "feature/BattleGrave.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/Safeguard.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/PlaceholderTexts.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/battle/BattleUI.h"
#include "ui/battle/DlgBattleCmdHero.h"
#include "ui/battle/DlgPhantlingLineup.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMainButtons.h"
#include "ui/phantling/DlgPhantlingLineupEx.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace phantling_lineup_test {

namespace {

constexpr OBJID kHero = 1000555;
constexpr OBJID kFighting = 3000551; // the leader, on the field
constexpr OBJID kDeputy = 3000552;
constexpr OBJID kFollower = 3000553;
constexpr OBJID kMonster = 4000555;

// Texts that become "text <id>" placeholders. 201144 and 201145 are among them, but the
// constructor gives them real formats afterwards.
constexpr std::uint32_t kTexts[] = {201143, 201144, 201145, 201146, 201149, 201155,
                                    201642, 201645, 160350, 180014, 251115, 251116};

class PhantlingLineup : public testshell::InBattleDlg {
protected:
    // Builds a battle with three Phantlings of the hero's own level. The order counts: the two
    // formats are set after the placeholders, which would otherwise replace them, and the command
    // block has to run out before 1098 arrives.
    PhantlingLineup() : InBattleDlg(kHero, kFighting, kMonster, 700000) {
        testsupport::PlaceholderTexts(kTexts);
        GameDataSetQuery()->SetStr(201145, "%s %.2f");
        GameDataSetQuery()->SetStr(201144, "%s level %d");
        // Sets the pick limit: a Phantling may stand up to five levels above the hero, so 25 here.
        g_objHero.SetLevel(20);
        // Value 1 is the hero's life. 500 is far above the 10 at which the talent question turns
        // into a mere note.
        g_objHero.SetProtectedValue(1, 500);
        CBattle* pBattle = QueryDefaultBattle();
        // Position code 10 is the leader, 21 the first deputy and 40 the first follower group.
        AddPhantling(kFighting, 10, 20);
        AddPhantling(kDeputy, 21, 20);
        AddPhantling(kFollower, 40, 20);
        CBattleUI::Instance().OnBattleBegin();
        pBattle->SetHeroPhantlingId(kFighting);
        m_clock.Advance(BATTLE_COMMAND_BLOCK_MS);
        m_pDlg->DispatchCommand(1098, 30);
    }
    // The hero is global and outlives the fixture, so fallen entries left in its grave would reach
    // the next test. The line-up is emptied along with them.
    ~PhantlingLineup() override {
        Gi().m_CDlgPhantlingHost.ClearLineup();
        if (CBattleGrave* pGrave = g_objHero.GetBattleGrave())
            pGrave->Clear();
    }

    // Hands the Phantling to the hero, who owns it from then on, and returns a plain pointer for
    // changes. The pointer is taken before the move, because p is empty afterwards.
    CPhantling* AddPhantling(OBJID id, int nPosition, std::uint32_t nLevel) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_nLevel = nLevel;
        p->m_nLife = 50;
        p->m_anAttr[0] = 200;
        p->m_usPosition = static_cast<std::uint16_t>(nPosition);
        CPhantling* pRaw = p.get();
        g_objHero.AddPhantling(std::move(p));
        // Only the id is passed, so the hero must hold the Phantling already; its place follows
        // from the position code set above.
        Gi().m_CDlgPhantlingHost.SetLineupSlot(id);
        return pRaw;
    }
    CDlgPhantlingLineup& Lineup() { return Gi().m_CDlgPhantlingLineup; }
    // The hero bar's line-up button, as the player presses it.
    void OpenLineup() {
        ASSERT_TRUE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
        ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_LINEUP);
        ASSERT_TRUE(Lineup().IsWindowVisible());
    }
    void Pick(unsigned nPortrait) { ClickOn(Lineup(), nPortrait); }
    void Summon() { ClickOn(Lineup(), CDlgPhantlingLineup::IDC_SUMMON); }
    static std::string LastLine() { return testshell::LastChatText(); }
    // An image without a picture gives an empty string, so a table can write "" for a digit place
    // that must be blank.
    static std::string Picture(const CMyYvImage& image) {
        return image.HasPicture() ? image.GetBackGroundAni() : std::string();
    }
};

TEST_F(PhantlingLineup, DigitsSignsAndBarsFollowTheLineup) {
    struct Case {
        std::uint32_t nLevel;
        std::uint32_t nScore;
        const char* level[3];
        const char* stars[3];
        const char* pszStarTip;
    };
    // Where digits stand depends on their count: a single one takes the middle place, two take the
    // first and second, three fill the row. The star digits are the whole hundreds of the score,
    // so 1999 gives 19, while the tip keeps the rest as 19.99.
    const Case cases[] = {
        {7, 512, {"", "Conjured_LevNumSmall7", ""}, {"", "Conjured_StarNumSmall5", ""}, "5.12"},
        {45,
         1999,
         {"Conjured_LevNumSmall4", "Conjured_LevNumSmall5", ""},
         {"Conjured_StarNumSmall1", "Conjured_StarNumSmall9", ""},
         "19.99"},
        {120,
         10000,
         {"Conjured_LevNumSmall1", "Conjured_LevNumSmall2", "Conjured_LevNumSmall0"},
         {"Conjured_StarNumSmall1", "Conjured_StarNumSmall0", "Conjured_StarNumSmall0"},
         "100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLevel);
        CPhantling* p = g_objHero.GetPhantling(kDeputy);
        p->m_nLevel = c.nLevel;
        p->m_nBaseScore = c.nScore;
        // Hides the window left open by the pass before, so the button opens it anew with the
        // values just set.
        Lineup().ShowDialog(0);
        OpenLineup();
        SLineupSlot& slot = Lineup().GetDeputySlot(0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Picture(slot.level[i]), c.level[i]) << i;
            EXPECT_EQ(Picture(slot.stars[i]), c.stars[i]) << i;
        }
        EXPECT_NE(slot.stars[1].GetTip().find(c.pszStarTip), std::string::npos)
            << slot.stars[1].GetTip();
        EXPECT_EQ(Picture(slot.starIcon), "Conjured_SmallStarIcon");
        EXPECT_EQ(Picture(slot.sign), "Conjured_OrderSign");
        EXPECT_EQ(slot.lifeBar.GetTip(), "text 201146");
    }
    // The leader carries no sign; the one on the field shows "fight"; the
    // vacant second deputy place is empty.
    EXPECT_EQ(Picture(Lineup().GetLeaderSlot().sign), "");
    // The constructor made kFighting the hero's Phantling on the field, so here the leader bears
    // the effect and the deputy does not.
    EXPECT_TRUE(Lineup().GetLeaderSlot().portrait.TestEffect("fight"));
    EXPECT_FALSE(Lineup().GetDeputySlot(0).portrait.TestEffect("fight"));
    EXPECT_FALSE(Lineup().GetDeputySlot(1).portrait.HasPicture());
    EXPECT_EQ(Picture(Lineup().GetDeputySlot(1).level[1]), "");
}

// The data set ships none of the slot's pictures: the portrait is the tile
// of the Phantling's name and each digit is written where its picture
// would stand, a fallen Phantling's stars in red.
TEST_F(PhantlingLineup, WithoutPicturesThePortraitIsNamedAndTheDigitsWritten) {
    CPhantling* p = g_objHero.GetPhantling(kDeputy);
    p->m_nLevel = 45;
    p->m_nBaseScore = 1999;
    p->SetName("Moss");
    // The entry in the grave is what makes the deputy a fallen one. Its level digits stay white
    // all the same.
    g_objHero.GetBattleGrave()->AddPhantling(kDeputy, true, 0, kHero);
    OpenLineup();
    // Recording is on before the draw and ends with the scope. The reset drops earlier calls, so
    // what is read below comes from this one Show.
    const plat::ScopedRecording recording{true};
    plat::gfx::Reset();
    Lineup().Show();
    SLineupSlot& slot = Lineup().GetDeputySlot(0);
    RECT rcPortrait{};
    slot.portrait.GetWindowRect(rcPortrait);
    // Collects the pictures drawn at the portrait's top left corner. Comparing the whole list also
    // proves that no second picture was drawn there.
    std::vector<std::string> labels;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        if (c.x1 == rcPortrait.left && c.y1 == rcPortrait.top)
            labels.push_back(c.face);
    EXPECT_EQ(labels, std::vector<std::string>{"Moss"});
    // Finds the first string drawn at a digit's top left corner and cuts its colour to the lower
    // 24 bits, so the top byte cannot spoil the comparison. An empty text means that nothing was
    // written there.
    const auto written = [](const CMyYvImage& digit) {
        RECT rc{};
        digit.GetWindowRect(rc);
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String))
            if (c.x1 == rc.left && c.y1 == rc.top)
                return std::pair(c.text, c.colour & 0xFFFFFF);
        return std::pair(std::string(), 0u);
    };
    // Level 45 gives 4 and 5 in white; score 1999 gives 19 stars, so 1 and 9 in red.
    const std::pair<std::string, unsigned> expected[] = {
        {"4", 0xFFFFFF}, {"5", 0xFFFFFF}, {"1", 0xFF4040}, {"9", 0xFF4040}};
    const CMyYvImage* digits[] = {&slot.level[0], &slot.level[1], &slot.stars[0], &slot.stars[1]};
    for (std::size_t i = 0; i < std::size(digits); ++i)
        EXPECT_EQ(written(*digits[i]), expected[i]) << i;
    // A two-digit level leaves the third place unwritten.
    EXPECT_EQ(written(slot.level[2]).first, "");
}

TEST_F(PhantlingLineup, AFallenPhantlingShowsRedStarsItsSecondFrameAndTheSoulMark) {
    GameDataSetQuery()->SetAni("ani/Control.Ani", "Conjured_SoulSign", {CMySize{16, 16}});
    g_objHero.GetPhantling(kFollower)->m_nBaseScore = 300;
    g_objHero.GetBattleGrave()->AddPhantling(kFollower, true, 0, kHero);
    OpenLineup();
    SLineupSlot& slot = Lineup().GetFollowerSlot(0);
    // Score 300 is 3 stars, a single digit, so it stands in the middle place.
    EXPECT_EQ(Picture(slot.stars[1]), "Conjured_StarNumSmall3_Red");
    EXPECT_EQ(slot.portrait.GetFrame(), 1);
    EXPECT_EQ(Lineup().GetDeputySlot(0).portrait.GetFrame(), 0);
    // The marks are read after a draw. A single entry means that the fallen follower alone is
    // marked, 10 pixels left of its portrait and 10 above.
    Lineup().Show();
    RECT rc{};
    slot.portrait.GetWindowRect(rc);
    ASSERT_EQ(Lineup().GetSoulMarks().size(), 1u);
    EXPECT_EQ(Lineup().GetSoulMarks()[0].x, rc.left - 10);
    EXPECT_EQ(Lineup().GetSoulMarks()[0].y, rc.top - 10);
}

TEST_F(PhantlingLineup, APortraitClickSelectsUnlessThePhantlingIsTooStrongOrHasFought) {
    OpenLineup();
    // Five levels above the hero is still fine; six are not.
    g_objHero.GetPhantling(kDeputy)->m_nLevel = 26;
    // Level 26 is the hero's 20 plus 6: the click is refused and nothing becomes selected.
    Pick(CDlgPhantlingLineup::IDC_DEPUTY1);
    EXPECT_EQ(Lineup().GetSelected(), 0u);
    EXPECT_EQ(LastLine(), "text 160350");
    // The level changes while the window stays open, so the click has to check the Phantling
    // itself and not what the slot was filled with.
    g_objHero.GetPhantling(kDeputy)->m_nLevel = 25;
    Pick(CDlgPhantlingLineup::IDC_DEPUTY1);
    EXPECT_EQ(Lineup().GetSelected(), kDeputy);
    EXPECT_TRUE(Lineup().GetDeputySlot(0).portrait.TestEffect("PetSelect2"));

    g_objHero.GetPhantling(kFollower)->m_bJoinedBattle = 1;
    g_objChatMsgList.Clear();
    Pick(CDlgPhantlingLineup::IDC_FOLLOWER1);
    EXPECT_EQ(LastLine(), "text 180014");
    // A refused click keeps the earlier choice.
    EXPECT_EQ(Lineup().GetSelected(), kDeputy);
    // Hiding the window forgets the choice.
    ClickOn(Lineup(), CDlgPhantlingLineup::IDC_CANCEL);
    EXPECT_FALSE(Lineup().IsWindowVisible());
    EXPECT_EQ(Lineup().GetSelected(), 0u);
}

TEST_F(PhantlingLineup, CallOutRefusesInItsOrderAndSendsNothing) {
    struct Case {
        const char* pszName;
        unsigned nPortrait; // 0: nothing picked
        bool bToAdvisor;
        bool bInGrave;
        const char* pszText;
    };
    // The second row meets two reasons at once, advisor and grave, and expects the advisor's text;
    // that fixes which of the two is checked first.
    const Case cases[] = {
        {"nothing picked", 0, false, false, "text 201155"},
        {"advisor before grave", CDlgPhantlingLineup::IDC_FOLLOWER1, true, true, "text 201645"},
        {"in the grave", CDlgPhantlingLineup::IDC_FOLLOWER1, false, true, "text 201143"},
        {"on the field", CDlgPhantlingLineup::IDC_LEADER, false, false, "text 201642"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Hiding forgets the choice of the row before, so each row starts with nothing picked.
        Lineup().ShowDialog(0);
        OpenLineup();
        // The pick comes before the changes below. The refusal must therefore come from the
        // call-out reading the present line-up and grave, not from the portrait click.
        if (c.nPortrait != 0)
            Pick(c.nPortrait);
        // The line-up changes while the window is up.
        if (c.bToAdvisor)
            Gi().m_CDlgPhantlingHost.MoveToPlace(kFollower, 31);
        if (c.bInGrave)
            g_objHero.GetBattleGrave()->AddPhantling(kFollower, true, 0, kHero);
        g_objChatMsgList.Clear();
        Summon();
        EXPECT_EQ(LastLine(), c.pszText);
        EXPECT_TRUE(Lineup().IsWindowVisible());
        EXPECT_TRUE(Sent1041().empty());
        // Both changes are undone whatever the row did. If the follower stayed an advisor, the
        // grave row would get the advisor's text.
        Gi().m_CDlgPhantlingHost.MoveToPlace(kFollower, 40);
        g_objHero.GetBattleGrave()->Clear();
    }
}

TEST_F(PhantlingLineup, TalentFortyAsksFirstAndWithLittleLifeOnlyTells) {
    g_objHero.GetPhantling(kDeputy)->m_anTalent[3] = 40;
    CDlgMessageBox& box = *m_pDlg->GetMessageBox();
    struct Case {
        int nLife;
        int nKind;
        const char* pszText;
    };
    // The two sides of the life limit: with 11 the player is asked, with 10 only told.
    for (const Case& c : {Case{11, MSGBOX_PHL_BATTLE_ASK, "text 251115"},
                          Case{10, MSGBOX_PHL_BATTLE_NOTE, "text 251116"}}) {
        SCOPED_TRACE(c.nLife);
        g_objHero.SetProtectedValue(1, c.nLife);
        OpenLineup();
        Pick(CDlgPhantlingLineup::IDC_DEPUTY1);
        Summon();
        EXPECT_FALSE(Lineup().IsWindowVisible());
        EXPECT_TRUE(box.IsWindowVisible());
        EXPECT_EQ(box.GetKind(), c.nKind);
        // Neither box lets a command out by itself. After the question it goes out once OK is
        // pressed, as the next test shows.
        EXPECT_TRUE(Sent1041().empty());
        // Closed so that the next pass sees its own box and not this one.
        box.ShowDialog(0);
    }
}

// Confirming the talent-40 question takes the hero's turn when the chosen
// Phantling or the hero's marked one is ready (state 30): the Phantling on
// the field counts only when it is the marked one.
TEST_F(PhantlingLineup, TheTalentFortyAnswerTakesTheTurnByTheMarkedPhantling) {
    g_objHero.GetPhantling(kDeputy)->m_anTalent[3] = 40;
    // The Phantling on the field is put in the ready state, while the chosen deputy's state is not
    // set. A turn taken in the marked case therefore comes from kFighting.
    g_objHero.GetPhantling(kFighting)->m_nState = 30;
    CDlgMessageBox& box = *m_pDlg->GetMessageBox();
    struct Case {
        std::uint32_t bFieldMarked;
        std::uint32_t nForCurrent;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.bFieldMarked);
        // Starts the battle interface afresh, so the command given in the first pass does not
        // stand in the way of the second. The clock then has to pass the block again before 1098.
        CBattleUI::Instance().Reset();
        CBattleUI::Instance().OnBattleBegin();
        // The battle's magic effects mark and unmark the Phantling.
        m_pDlg->DispatchCommand(c.bFieldMarked ? UICMD_PHANTLING_MARK : UICMD_PHANTLING_UNMARK,
                                static_cast<int>(kFighting));
        m_clock.Advance(BATTLE_COMMAND_BLOCK_MS);
        m_pDlg->DispatchCommand(1098, 30);
        const std::size_t nBefore = Sent1041().size();
        OpenLineup();
        Pick(CDlgPhantlingLineup::IDC_DEPUTY1);
        Summon();
        ASSERT_EQ(box.GetKind(), MSGBOX_PHL_BATTLE_ASK);
        // OK arrives as the button's command message and so runs through the box's own handling.
        box.SendMessageA(WM_COMMAND, MSGBOX_IDC_OK, 0);
        const std::vector<peer::Record> sent = Sent1041();
        ASSERT_EQ(sent.size(), nBefore + 1);
        // The fields read from the record are the action at offset 4, the called Phantling at 20
        // and the flag for taking the hero's turn at 40.
        EXPECT_EQ(sent.back().Get<std::uint32_t>(4), 11u);
        EXPECT_EQ(sent.back().Get<std::uint32_t>(20), kDeputy);
        EXPECT_EQ(sent.back().Get<std::uint32_t>(40), c.nForCurrent);
    }
}

TEST_F(PhantlingLineup, CallOutSendsTheCommandForTheTurnOnlyForAFreeReadyPhantling) {
    struct Case {
        OBJID id;
        unsigned nPortrait;
        std::uint32_t nState;
        std::uint32_t nForCurrent;
    };
    // A deputy keeps its place: the call-out does not take the hero's turn.
    // A follower in state 30 takes it.
    const Case cases[] = {{kDeputy, CDlgPhantlingLineup::IDC_DEPUTY1, 30, 0},
                          {kFollower, CDlgPhantlingLineup::IDC_FOLLOWER1, 30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both cases use state 30, so the different turn flag comes from the place each Phantling
        // holds, not from its state.
        g_objHero.GetPhantling(c.id)->m_nState = c.nState;
        CBattleUI::Instance().Reset();
        CBattleUI::Instance().OnBattleBegin();
        m_clock.Advance(BATTLE_COMMAND_BLOCK_MS);
        m_pDlg->DispatchCommand(1098, 30);
        OpenLineup();
        Pick(c.nPortrait);
        Summon();
        EXPECT_FALSE(Lineup().IsWindowVisible());
        const std::vector<peer::Record> sent = Sent1041();
        // One record in each pass: the first case's command was already taken out by its own read.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 11u);
        // Offset 12 holds the hero, who gives the command, not the Phantling.
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kHero);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(20), c.id);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(40), c.nForCurrent);
    }
}

TEST_F(PhantlingLineup, InBattleTypesThreeAndFiveTheCallOutWaitsForAPlace) {
    // In this battle type the call-out must not send at once. It switches the input mode to
    // choosing a place and holds the command back.
    QueryDefaultBattle()->SetBattleType(3);
    OpenLineup();
    Pick(CDlgPhantlingLineup::IDC_DEPUTY1);
    Summon();
    EXPECT_EQ(CBattleUI::Instance().GetInputMode(), BATTLEINPUT_PLACE);
    EXPECT_TRUE(Sent1041().empty());
    // The default battle is shared, so its type is put back for the tests that follow.
    QueryDefaultBattle()->SetBattleType(0);
}

// The guards' chooser outside a battle: the floating layer's protect buttons
// open it, and its confirmation releases the old guard and sets the new one
// (1129 records on the test peer).
class GuardChooser : public testshell::PeerLinkedDlg {
protected:
    static constexpr OBJID kHeroId = 1000556;
    static constexpr OBJID kAdvisor = 3000561;
    static constexpr OBJID kThirdGroup = 3000562;
    static constexpr OBJID kOldGuard = 3000563;

    GuardChooser() : PeerLinkedDlg(kHeroId, 800000, true) {
        GameDataSetQuery()->SetStr(201155, "text 201155");
        // Code 32 is the second advisor, 60 the first place of the third group and 10 the leader.
        // The first group stays empty, and level 120 gives three digits to check.
        for (auto [id, nPosition, nLevel] :
             {std::tuple{kAdvisor, 32, 9u}, std::tuple{kThirdGroup, 60, 120u},
              std::tuple{kOldGuard, 10, 5u}}) {
            auto p = std::make_unique<CPhantling>();
            p->m_id = id;
            p->m_nLevel = nLevel;
            p->m_anAttr[0] = 100;
            p->m_usPosition = static_cast<std::uint16_t>(nPosition);
            g_objHero.AddPhantling(std::move(p));
            Gi().m_CDlgPhantlingHost.SetLineupSlot(id);
        }
        g_objHero.GetSafeguard()->EnterRegion(2067);
        // The result is dropped: the call only empties the peer's records, so a test sees just the
        // 1129 records it causes itself.
        Sent();
    }
    // The chooser is closed before the line-up it shows is emptied, and the Phantlings go last,
    // when neither the line-up nor a guard slot names them any more.
    ~GuardChooser() override {
        Chooser().ShowDialog(0);
        Gi().m_CDlgPhantlingHost.ClearLineup();
        g_objHero.GetSafeguard()->Reset();
        g_objHero.ClearPhantlings();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgPhantlingLineupEx& Chooser() { return Gi().m_CDlgPhantlingLineupEx; }
    static void ClickOn(const CYvDialog& dlg, unsigned id) { testshell::ClickCentreOf(dlg, id); }
    // Runs the network step, then reads what the peer received since the last call. Each 1129
    // record becomes a pair of the 32-bit id at offset 4 and the 16-bit action at offset 12, in
    // sending order. Records of other types are read too and lost to later calls.
    std::vector<std::pair<std::uint32_t, int>> Sent() {
        g_objNetwork.ProcessNetMsg();
        std::vector<std::pair<std::uint32_t, int>> out;
        for (peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == 1129)
                out.emplace_back(r.Get<std::uint32_t>(4), r.Get<std::uint16_t>(12));
        return out;
    }
    static std::string Picture(const CMyYvImage& image) {
        return image.HasPicture() ? image.GetBackGroundAni() : std::string();
    }
};

TEST_F(GuardChooser, TheThirdTabShowsItsGroupAndAdvisorsHaveTheirOwnPlaces) {
    Chooser().OpenForGuard(0);
    ASSERT_TRUE(Chooser().IsWindowVisible());
    // Frame 1 marks the active tab, frame 0 an inactive one.
    EXPECT_EQ(Chooser().GetTab(0).GetFrame(), 1);
    // Advisor 2 sits at portrait 3359 + 9 with its life bar 3487 + 2.
    EXPECT_EQ(Chooser().GetCtrl(3368), &Chooser().GetAdvisorSlot(1).portrait);
    EXPECT_EQ(Chooser().GetCtrl(3489), &Chooser().GetAdvisorSlot(1).lifeBar);
    EXPECT_TRUE(Chooser().GetAdvisorSlot(1).portrait.HasPicture());
    EXPECT_EQ(Chooser().GetAdvisorSlot(1).portrait.GetType(), 3);
    // No Phantling has a code of the first group, so its first place is blank until another tab is
    // chosen.
    EXPECT_FALSE(Chooser().GetFollowerSlot(0).portrait.HasPicture());

    // Tab ids run on from IDC_TAB1 and the group index is the same offset: 2 is the third group.
    ClickOn(Chooser(), CDlgPhantlingLineupEx::IDC_TAB1 + 2);
    EXPECT_EQ(Chooser().GetGroup(), 2);
    EXPECT_EQ(Chooser().GetTab(0).GetFrame(), 0);
    EXPECT_EQ(Chooser().GetTab(2).GetFrame(), 1);
    const SLineupSlot& slot = Chooser().GetFollowerSlot(0);
    EXPECT_EQ(Picture(slot.level[0]), "Conjured_LevNumSmall1");
    EXPECT_EQ(Picture(slot.level[1]), "Conjured_LevNumSmall2");
    EXPECT_EQ(Picture(slot.level[2]), "Conjured_LevNumSmall0");
    // The tabs share the follower controls: the id whose place was blank before now selects the
    // third group's Phantling.
    ClickOn(Chooser(), CDlgPhantlingLineup::IDC_FOLLOWER1);
    EXPECT_EQ(Chooser().GetSelected(), kThirdGroup);
    EXPECT_TRUE(Chooser().GetFollowerSlot(0).portrait.TestEffect("PetSelect"));
}

TEST_F(GuardChooser, ConfirmReleasesTheOldGuardThenSetsTheChosenOne) {
    struct Case {
        unsigned nButton;
        OBJID idOld;
        std::vector<std::pair<std::uint32_t, int>> sent;
    };
    // The first button stands for guard slot 0, with action 11 to release and 10 to set; the
    // second for slot 1, with 13 and 12. Without an old guard the release is still sent, with id
    // 0. Comparing whole lists checks the order too.
    const Case cases[] = {
        {MAINBTN_PROTECT_2, 0, {{0, 13}, {kAdvisor, 12}}},
        {MAINBTN_PROTECT_1, kOldGuard, {{kOldGuard, 11}, {kAdvisor, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nButton);
        const int nSlot = c.nButton == MAINBTN_PROTECT_1 ? 0 : 1;
        g_objHero.GetSafeguard()->SetGuard(nSlot, c.idOld);
        m_pDlg->m_dlgMainButtons.ShowButton(c.nButton, true);
        // The floating layer takes its clicks through the main dialog.
        testshell::ClickMainButton(*m_pDlg, c.nButton);
        ASSERT_TRUE(Chooser().IsWindowVisible());
        // Portrait ids of neighbouring advisors are 9 apart, so this is the second advisor's
        // place, where code 32 put kAdvisor.
        ClickOn(Chooser(), CDlgPhantlingLineupEx::IDC_ADVISOR1 + 9);
        ClickOn(Chooser(), CDlgPhantlingLineup::IDC_SUMMON);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(g_objHero.GetSafeguard()->GetGuard(nSlot), kAdvisor);
        EXPECT_FALSE(Chooser().IsWindowVisible());
    }
}

TEST_F(GuardChooser, ConfirmWithoutAChoiceSaysSoAndStaysOpen) {
    Chooser().OpenForGuard(1);
    g_objChatMsgList.Clear();
    ClickOn(Chooser(), CDlgPhantlingLineup::IDC_SUMMON);
    // Stops the test before the index below is formed: on an empty list, the amount minus 1 would
    // not name a line.
    ASSERT_GT(g_objChatMsgList.GetAmount(), 0u);
    EXPECT_EQ(g_objChatMsgList.GetLine(g_objChatMsgList.GetAmount() - 1)->text, "text 201155");
    EXPECT_TRUE(Chooser().IsWindowVisible());
    // Not even a release may go out, since the present guard stays when nothing is chosen.
    EXPECT_TRUE(Sent().empty());
}

} // namespace

} // namespace phantling_lineup_test
