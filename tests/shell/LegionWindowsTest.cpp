// The legion window in game, driven by clicks: its openers, the base page
// filled from the server's summary, the member page with its paging and the
// hierarchy's actions under the hero's rank, the appointment chooser, and the
// picks that end on a role. Records come from the test peer through the
// program's own handlers; requests are read back at the peer.
#include "LegionWindowsFixture.h"

#include <algorithm>

namespace {

using namespace legiontest;

TEST_F(LegionWindows, TheWindowOpensFromItsTriggersOnItsBasePage) {
    // Without a legion: the base page with the apply button only, the title
    // of a legion-less hero, and the information request still goes out
    // (with legion id 0).
    OpenFromToolbar();
    EXPECT_FALSE(Ui().m_CDlgFamilyCorpsSwitch.IsWindowVisible());
    ASSERT_TRUE(Corps().IsWindowVisible());
    EXPECT_EQ(Corps().GetPage(), CDlgCorps::PAGE_BASE);
    EXPECT_EQ(Corps().GetTitle(), "t250240");
    EXPECT_TRUE(Base().IsWindowVisible());
    EXPECT_EQ(LegionSent(), (std::vector<std::pair<int, std::uint32_t>>{{9, 0}}));
    for (unsigned id : {CORPS_IDC_TAB_BASE, CORPS_IDC_TAB_MEMBER, CORPS_IDC_TAB_BILLBOARD,
                        CORPS_IDC_TAB_DIPLOMACY, CORPS_IDC_TAB_TOTEM})
        EXPECT_FALSE(Corps().GetCtrl(id)->IsWindowVisible()) << id;
    EXPECT_TRUE(Corps().GetCtrl(CORPS_IDC_TAB_SPARE)->IsWindowVisible());
    EXPECT_TRUE(Base().IsCtrlShown(CORPSBASE_IDC_LEAVE));
    EXPECT_EQ(Base().GetCtrl(CORPSBASE_IDC_LEAVE)->GetBackGroundAni(), "corps_applyBtn");
    for (unsigned id : {CORPSBASE_IDC_DONATE, CORPSBASE_IDC_RECRUIT, CORPSBASE_IDC_AFFICHE,
                        CORPSBASE_IDC_DETAIL_TOTAL})
        EXPECT_FALSE(Base().IsCtrlShown(id)) << id;
    EXPECT_TRUE(Corps().AreTabsSaved());

    // The chooser's legion choice toggles it closed again, hiding its pages.
    ClickAt(Centre(*Ui().GetToolbarButton(1024)));
    ClickOn(Ui().m_CDlgFamilyCorpsSwitch, CORPSSWITCH_IDC_LEGION);
    EXPECT_FALSE(Corps().IsWindowVisible());
    EXPECT_FALSE(Base().IsWindowVisible());

    // The hero sheet's legion button opens it too, now with the legion's
    // name as its title and all five tabs.
    SendSummary(SLegionSummary{});
    g_objPlayerSet.SetSyndicateName(5, "Wardens", "");
    LegionSent();
    Ui().m_CDlgHeroAttribute.ShowDialog(5);
    ClickOn(Ui().m_CDlgHeroAttribute, HEROATTR_LEGION);
    ASSERT_TRUE(Corps().IsWindowVisible());
    EXPECT_EQ(Corps().GetTitle(), "Wardens");
    for (unsigned id : {CORPS_IDC_TAB_BASE, CORPS_IDC_TAB_MEMBER, CORPS_IDC_TAB_BILLBOARD,
                        CORPS_IDC_TAB_DIPLOMACY, CORPS_IDC_TAB_TOTEM})
        EXPECT_TRUE(Corps().GetCtrl(id)->IsWindowVisible()) << id;
    EXPECT_FALSE(Corps().GetCtrl(CORPS_IDC_TAB_SPARE)->IsWindowVisible());
    EXPECT_EQ(LegionSent(), (std::vector<std::pair<int, std::uint32_t>>{{9, 5}}));
    Ui().m_CDlgHeroAttribute.ShowDialog(0);

    // Leaving the legion on another page: the title tells it and the tabs
    // go; on the totem page the second tab leads back to the totem list.
    ClickOn(Corps(), CORPS_IDC_TAB_MEMBER);
    EXPECT_EQ(Corps().GetPage(), CDlgCorps::PAGE_MEMBER);
    SendLegionLines(5, 0, {});
    EXPECT_EQ(Corps().GetTitle(), "t200489");
    EXPECT_FALSE(Corps().GetCtrl(CORPS_IDC_TAB_MEMBER)->IsWindowVisible());
}

TEST_F(LegionWindows, TheBasePageShowsTheSummaryAndTheRankDecidesTheButtons) {
    g_objHero.SetSex(2);
    SLegionSummary s;
    s.usRank = 880;
    s.five[1] = 7;
    s.five[2] = 2;
    SendSummary(s);
    OpenFromToolbar();
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_LEADER), "Chief");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_SIZE), "3 members");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_LEVEL), "level 3");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_FUNDS), "1,234,567");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_POSITION), "t200477");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_TOTAL), "1545");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_FINANCIAL), "1200");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_EDUCATION), "40");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_PHANTLING), "5");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_RED), "7");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_WHITE), "2");
    EXPECT_EQ(Base().GetText(CORPSBASE_IDC_PINK), "0");
    EXPECT_EQ(Base().GetText(2992), "t200500:");
    EXPECT_TRUE(Base().IsCtrlShown(CORPSBASE_IDC_RED_F));
    EXPECT_FALSE(Base().IsCtrlShown(CORPSBASE_IDC_RED_M));

    struct Case {
        std::uint16_t usRank;
        std::uint8_t level;
        std::uint64_t funds;
        bool bRecruit, bLeave, bAffiche;
        const char* pszLevel;
        const char* pszFunds;
    };
    const Case cases[] = {
        {879, 1, 999, false, true, false, "level 1", "999"},
        {880, 11, 1000, true, true, false, "level 1", "1,000"}, // 11 keeps the last text
        {1000, 0, 0, true, false, true, "level 1", "0"},
    };
    for (const Case& c : cases) {
        SLegionSummary r;
        r.usRank = c.usRank;
        r.level = c.level;
        r.funds = c.funds;
        SendSummary(r);
        SCOPED_TRACE(c.usRank);
        EXPECT_EQ(Base().IsCtrlShown(CORPSBASE_IDC_RECRUIT), c.bRecruit);
        EXPECT_EQ(Base().IsCtrlShown(CORPSBASE_IDC_LEAVE), c.bLeave);
        EXPECT_EQ(Base().IsCtrlShown(CORPSBASE_IDC_AFFICHE), c.bAffiche);
        EXPECT_EQ(Base().GetText(CORPSBASE_IDC_LEVEL), c.pszLevel);
        EXPECT_EQ(Base().GetText(CORPSBASE_IDC_FUNDS), c.pszFunds);
    }
}

TEST_F(LegionWindows, BaseButtonsAskAndPickAndTheirAnswersReachTheServer) {
    SLegionSummary s;
    s.usRank = 880;
    SendSummary(s);
    g_objHero.SetMoney(50000);
    OpenFromToolbar();
    LegionSent();

    // Donate: the box asks for the amount; an amount past 32 bits is never
    // sent, a fitting one is.
    ClickOn(Base(), CORPSBASE_IDC_DONATE);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(9));
    for (const auto& [amount, sent] :
         std::vector<std::pair<std::string, std::vector<std::pair<int, std::uint32_t>>>>{
             {"4294968296", {}}, {"2000", {{8, 2000}}}}) {
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        ClickOn(Base(), CORPSBASE_IDC_DONATE);
        m_pDlg->m_dlgMsgBox.Input1().SetWindowTextA(amount.c_str());
        m_pDlg->m_dlgMsgBox.OnOK();
        plat::window::PumpMessages();
        EXPECT_EQ(LegionSent(), sent) << amount;
    }

    // Recruit: the window hides and the pick starts; a click on oneself arms
    // it again, a player of no legion is invited and the window comes back.
    auto* other = HoverRole(kLegionOther, 1);
    other->SetName("Newcomer");
    const auto posted = testshell::CatchPosted([&] { ClickOn(Base(), CORPSBASE_IDC_RECRUIT); });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{33, 0}}));
    EXPECT_FALSE(Corps().IsWindowVisible());
    EXPECT_EQ(testshell::CatchPosted([&] { Base().OnClickInvite(kLegionHero); }),
              (std::vector<std::pair<int, int>>{{33, 0}}));
    g_objChatMsgList.Clear();
    Base().OnClickInvite(kLegionOther);
    EXPECT_EQ(LegionSent(),
              (std::vector<std::pair<int, std::uint32_t>>{{2, kLegionOther}, {9, 5}}));
    EXPECT_EQ(LastLine(), "t200379");
    EXPECT_TRUE(Corps().IsWindowVisible());

    // Leave: the box of kind 8; its OK leaves and hides the window.
    ClickOn(Base(), CORPSBASE_IDC_LEAVE);
    plat::window::PumpMessages();
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(8));
    EXPECT_FALSE(Corps().IsWindowVisible());
    Corps().ShowDialog(5);
    m_pDlg->m_dlgMsgBox.OnOK();
    EXPECT_EQ(LegionSent().at(0).first, 5);
    EXPECT_FALSE(Corps().IsWindowVisible());
}

TEST_F(LegionWindows, PickHandlersRefuseArmAgainOrSend) {
    auto* other = HoverRole(kLegionOther, 1);
    other->SetName("Stranger");
    struct Case {
        const char* what;
        std::uint32_t idHeroLegion;
        std::uint32_t idOtherLegion;
        std::uint32_t nOtherRank;
        OBJID idPicked;
        bool bApply; // mode 8, else 9
        std::vector<std::pair<int, int>> posted;
        std::vector<std::pair<int, std::uint32_t>> sent;
        const char* line;
    };
    const Case cases[] = {
        {"apply: oneself", 0, 0, 0, kLegionHero, true, {{34, 0}}, {}, ""},
        {"apply: in a legion already", 5, 6, 900, kLegionOther, true, {}, {}, "t100065"},
        {"apply: out of view", 0, 6, 900, 999, true, {{34, 0}}, {}, "t100066"},
        {"apply: no legion", 0, 0, 0, kLegionOther, true, {{34, 0}}, {}, "t100067 Stranger"},
        {"apply: rank too low", 0, 6, 879, kLegionOther, true, {{34, 0}}, {}, "t100068 Stranger"},
        {"apply: sent", 0, 6, 880, kLegionOther, true, {}, {{1, kLegionOther}}, "t200378"},
        {"invite: no legion", 0, 0, 0, kLegionOther, false, {}, {}, "t100070"},
        {"invite: out of view", 5, 0, 0, 999, false, {{33, 0}}, {}, "t100072"},
        {"invite: own legion", 5, 5, 100, kLegionOther, false, {{33, 0}}, {}, "t250264"},
        {"invite: other legion", 5, 6, 100, kLegionOther, false, {{33, 0}}, {}, "t100073"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objChatMsgList.Clear();
        g_objHero.SetSyndicateId(c.idHeroLegion);
        other->SetSyndicateId(c.idOtherLegion);
        other->SetSyndicateRank(c.nOtherRank);
        Corps().ShowDialog(5);
        std::vector<std::pair<int, int>> posted = testshell::CatchPosted([&] {
            if (c.bApply)
                Base().OnClickApplyJoin(c.idPicked);
            else
                Base().OnClickInvite(c.idPicked);
        });
        // The centre-screen hint of a red line is not the pick's concern.
        std::erase_if(posted, [](const auto& p) { return p.first == UICMD_SHOW_SYSTEM_HINT; });
        EXPECT_EQ(posted, c.posted);
        std::vector<std::pair<int, std::uint32_t>> sent;
        for (const auto& s : LegionSent())
            if (s.first != 9 && s.first != 7)
                sent.push_back(s);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(LastLine(), c.line);
        Corps().ShowDialog(0);
    }

    // A pick that ends without a click on a role brings the window back.
    g_objHero.SetSyndicateId(5);
    m_pDlg->DispatchCommand(UICMD_PICK_SYN_9, 0);
    EXPECT_EQ(m_pDlg->GetMouseMode(), 9);
    m_pDlg->ResetMouseMode();
    EXPECT_TRUE(Corps().IsWindowVisible());
    EXPECT_EQ(Corps().GetPage(), CDlgCorps::PAGE_BASE);
}

TEST_F(LegionWindows, TheMemberPageListsOnePageOrderedAndPages) {
    OpenMembers(1000, 25,
                {"Chief 1000 40 1 0 0 1 1000611", "Low 100 30 1 0 0 0 7", "Away 990 50 0 0 0 1 8",
                 "Same1 200 20 1 0 0 1 9", "Same2 200 35 1 0 0 1 10"});
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    char sz[128];
    std::snprintf(sz, sizeof sz, "%-15s %-5d %-10s %6s", "Chief", 40, "t250289", "");
    EXPECT_EQ(rows[0], sz);
    std::snprintf(sz, sizeof sz, "%-15s %-5d %-10s %6s", "Same2", 35, "t250274", "");
    EXPECT_EQ(rows[1], sz) << "equal ranks: the higher level first";
    EXPECT_EQ(rows[2].substr(0, 5), "Same1");
    std::snprintf(sz, sizeof sz, "%-15s %-5d %-10s %6s", "Low", 30, "t250273", "t251125");
    EXPECT_EQ(rows[3], sz) << "a zero flag word shows its marker";
    std::snprintf(sz, sizeof sz, "%-15s %-5s %-10s", "Away", "??", "t250288");
    EXPECT_EQ(rows[4], sz);
    EXPECT_EQ(Members().GetList().GetItemColor(4), 0xFF0000u);
    EXPECT_EQ(Members().GetPageText(), "1/3");
    EXPECT_FALSE(Members().IsButtonShown(CORPSMEMBER_IDC_PREV));

    // Next pages ask from 10 and 20; the last page has no next button and
    // the step past it asks nothing.
    ClickOn(Members(), CORPSMEMBER_IDC_NEXT);
    EXPECT_EQ(LegionSent(), (std::vector<std::pair<int, std::uint32_t>>{{13, 10}}));
    SendLegionLines(13, 0, {"Eleven 100 10 1 0 0 1 11"});
    EXPECT_EQ(Members().GetPageText(), "2/3");
    ClickOn(Members(), CORPSMEMBER_IDC_NEXT);
    EXPECT_EQ(LegionSent(), (std::vector<std::pair<int, std::uint32_t>>{{13, 20}}));
    SendLegionLines(13, 0, {"TwentyOne 100 10 1 0 0 1 21"});
    EXPECT_EQ(Members().GetPageText(), "3/3");
    EXPECT_FALSE(Members().IsButtonShown(CORPSMEMBER_IDC_NEXT));
    Members().OnNextPage();
    EXPECT_TRUE(LegionSent().empty());
    ClickOn(Members(), CORPSMEMBER_IDC_PREV);
    EXPECT_EQ(LegionSent(), (std::vector<std::pair<int, std::uint32_t>>{{13, 10}}));

    // A count that is a multiple of ten ends on a full page.
    SLegionSummary s;
    s.members = 20;
    SendSummary(s);
    SendLegionLines(13, 0, {"Eleven 100 10 1 0 0 1 11"});
    EXPECT_EQ(Members().GetPageText(), "2/2");
    EXPECT_FALSE(Members().IsButtonShown(CORPSMEMBER_IDC_NEXT));
}

TEST_F(LegionWindows, TheRankDecidesWhichMemberButtonsShow) {
    struct Case {
        std::uint16_t usHero;
        const char* pszAide;
        int nRow; // -1: none selected
        std::vector<unsigned> shown;
        const char* pszDismiss;
    };
    // Rows: 0 "Vice" 990 online, 1 "Judge" 840 online, 2 "Plain" 200 online,
    // 3 "Gone" 200 away.
    const std::vector<std::string> lines = {"Vice 990 50 1 0 0 1 21", "Judge 840 40 1 0 0 1 22",
                                            "Plain 200 30 1 0 0 1 23", "Gone 200 20 0 0 0 1 24"};
    const Case cases[] = {
        {1000,
         "",
         0,
         {CORPSMEMBER_IDC_CONFER, CORPSMEMBER_IDC_ABDICATE, CORPSMEMBER_IDC_DISMISS,
          CORPSMEMBER_IDC_EXPEL, CORPSMEMBER_IDC_FRIEND},
         "Faction_SynBmfbz_Btn"},
        {1000,
         "",
         1,
         {CORPSMEMBER_IDC_CONFER, CORPSMEMBER_IDC_ABDICATE, CORPSMEMBER_IDC_DISMISS,
          CORPSMEMBER_IDC_EXPEL, CORPSMEMBER_IDC_EXTEND, CORPSMEMBER_IDC_FRIEND},
         "Faction_SynBmfbz_Btn"},
        {1000,
         "",
         3,
         {CORPSMEMBER_IDC_CONFER, CORPSMEMBER_IDC_ABDICATE, CORPSMEMBER_IDC_EXPEL},
         ""},
        {920,
         "Helper",
         2,
         {CORPSMEMBER_IDC_CONFER, CORPSMEMBER_IDC_DISMISS, CORPSMEMBER_IDC_EXPEL,
          CORPSMEMBER_IDC_FRIEND},
         "Faction_SynCtzl_Btn"},
        {920, "", 0, {CORPSMEMBER_IDC_FRIEND}, ""},
        {610, "", -1, {CORPSMEMBER_IDC_DISMISS}, "Faction_SynDemission_Btn"},
        {200, "", -1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usHero) + " row " + std::to_string(c.nRow));
        Corps().ShowDialog(0);
        OpenMembers(c.usHero, 4, lines, c.pszAide);
        if (c.nRow >= 0)
            ClickRow(c.nRow);
        for (unsigned id :
             {CORPSMEMBER_IDC_CONFER, CORPSMEMBER_IDC_ABDICATE, CORPSMEMBER_IDC_DISMISS,
              CORPSMEMBER_IDC_EXPEL, CORPSMEMBER_IDC_EXTEND, CORPSMEMBER_IDC_FRIEND}) {
            const bool bWanted = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
            EXPECT_EQ(Members().IsButtonShown(id), bWanted) << id;
        }
        if (c.pszDismiss[0] != '\0') {
            EXPECT_EQ(Members().GetDismissPicture(), c.pszDismiss);
        }
    }
}

TEST_F(LegionWindows, AMemberIsAskedForAsAFriendOnlyOnce) {
    CFriendList& friends = g_objHero.GetFriendList();
    friends.Reset();
    OpenMembers(920, 2, {"Plain 200 30 1 0 0 1 23", "Judge 840 40 1 0 0 1 22"});
    SentOf(1019);
    ClickRow(1); // Plain: the lower rank stands second
    ASSERT_TRUE(Members().IsButtonShown(CORPSMEMBER_IDC_FRIEND));
    ClickOn(Members(), CORPSMEMBER_IDC_FRIEND);
    std::vector<peer::Record> asked = SentOf(1019);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Get<std::uint8_t>(4), 10);
    EXPECT_FALSE(Ui().m_CDlgFriend.IsWindowVisible());

    // Once a friend, a second press (the button stays until the next
    // selection) only says so.
    friends.AddFriend(23, 0, 1, "Plain", "", false);
    GameDataSetQuery()->SetStr(201025, "already a friend");
    ASSERT_TRUE(Members().IsButtonShown(CORPSMEMBER_IDC_FRIEND));
    Members().OnAddFriend();
    EXPECT_TRUE(SentOf(1019).empty());
    EXPECT_EQ(LastLine(), "already a friend");
    friends.Reset();
}

TEST_F(LegionWindows, ConferralAndAppointmentGoThroughTheirRules) {
    const std::vector<std::string> lines = {"Chief 1000 40 1 0 0 1 1000611",
                                            "Plain 200 30 1 0 0 1 23", "Gone 200 20 0 0 0 1 24",
                                            "Judge 840 40 1 0 0 1 22"};
    OpenMembers(1000, 4, lines);
    // The leader confers on a member away: the conferral rules refuse it.
    ClickRow(3); // away members stand last
    ClickOn(Members(), CORPSMEMBER_IDC_CONFER);
    EXPECT_EQ(LastLine(), "t200090");
    EXPECT_TRUE(LegionSent().empty());

    // On an online member: the seat records are asked; their answer shows
    // the chooser with each seat's price and state.
    ClickRow(2);
    ASSERT_EQ(Rows()[2].substr(0, 5), "Plain");
    ClickOn(Members(), CORPSMEMBER_IDC_CONFER);
    EXPECT_EQ(LegionSent(), (std::vector<std::pair<int, std::uint32_t>>{{58, 0}}));
    SendLegionLines(58, 0, {"880 5000 2 0", "980 1234567 1 1"});
    CDlgCorpsAppoint& appoint = Ui().m_CDlgCorpsAppoint;
    ASSERT_TRUE(appoint.IsWindowVisible());
    EXPECT_EQ(appoint.GetTitle(), "t200474 Plain");
    EXPECT_TRUE(appoint.GetSeatButton(0).IsWindowVisible());
    EXPECT_EQ(appoint.GetSeatButton(0).GetBackGroundAni(), "CorpsSetViceLeaderFull");
    EXPECT_EQ(appoint.GetPriceLine(0).GetWindowText(), "1,234,567 costs, 1");
    EXPECT_EQ(appoint.GetSeatButton(1).GetBackGroundAni(), "CorpsSetPresbyter");
    EXPECT_EQ(appoint.GetPriceLine(1).GetWindowText(), "5,000 costs, 2");
    EXPECT_FALSE(appoint.GetSeatButton(2).IsWindowVisible());
    // A taken seat does nothing and the chooser stays.
    ClickOn(appoint, 2841);
    EXPECT_TRUE(appoint.IsWindowVisible());

    // A cost one above the second currency is refused; the exact cost goes.
    g_objHero.SetEmoney(4999);
    ClickOn(appoint, 2842);
    EXPECT_FALSE(appoint.IsWindowVisible());
    EXPECT_EQ(LastLine(), "t200483");
    EXPECT_TRUE(LegionSent().empty());
    g_objHero.SetEmoney(5000);
    m_pDlg->DispatchCommand(UICMD_SYN_APPOINT, 0);
    ClickOn(appoint, 2842);
    const std::vector<peer::Record> sent = SentOf(kLegionSynType);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 59);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 880u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(kLegionListAt + 1), 5u);

    // The vice-leader's seat asks in the box (kind 62); its OK confers 990.
    m_pDlg->DispatchCommand(UICMD_SYN_APPOINT, 0);
    ClickOn(appoint, CORPSAPPOINT_IDC_VICE);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(62));
    EXPECT_EQ(Members().GetConferPosition(), 990);
    m_pDlg->m_dlgMsgBox.OnOK();
    plat::window::PumpMessages();
    EXPECT_EQ(LegionSent(), (std::vector<std::pair<int, std::uint32_t>>{{39, 0}}));

    // Hiding the legion window closes a question of the page.
    Members().ConferSelected();
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(62));
    Corps().ShowDialog(0);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
    EXPECT_EQ(Members().GetConferName(), "");
}

TEST_F(LegionWindows, DiplomacyPicksWeighTheClickedPlayersLegion) {
    for (std::uint32_t id :
         {200446u, 200422u, 200438u, 200423u, 200490u, 200425u, 200424u, 200432u, 200433u, 200434u})
        GameDataSetQuery()->SetStr(id, "t" + std::to_string(id));
    CSynData& syn = g_objHero.GetSynData();
    ASSERT_TRUE(syn.AddAlly("31 Allies 0"));
    ASSERT_TRUE(syn.AddEnemy("32 Rivals 0"));
    auto* other = HoverRole(kLegionOther, 1);
    other->SetName("Envoy");
    CDlgCorpsDiplomacy& page = Ui().m_CDlgCorpsDiplomacy;
    struct Case {
        const char* what;
        bool bAlly; // mode 10, else 11
        std::uint32_t idLegion;
        std::uint32_t nRank;
        std::vector<std::pair<int, int>> posted;
        std::vector<std::pair<int, std::uint32_t>> sent;
        const char* line;
    };
    const Case cases[] = {
        {"ally: no legion", true, 0, 0, {{154, 0}}, {}, "t200446"},
        {"ally: allied already", true, 31, 1000, {{154, 0}}, {}, "t200422"},
        {"ally: an enemy", true, 32, 1000, {{154, 0}}, {}, "t200438"},
        {"ally: not its leader", true, 40, 990, {{154, 0}}, {}, "t200423"},
        {"ally: the hero's own", true, 5, 1000, {{154, 0}}, {}, "t200490"},
        {"ally: asked", true, 40, 1000, {}, {{55, kLegionOther}}, "t200424"},
        {"ally: the same player within 30 s", true, 41, 1000, {}, {}, "t200425"},
        {"enemy: no legion", false, 0, 0, {{157, 0}}, {}, "t200432"},
        {"enemy: an ally", false, 31, 100, {{157, 0}}, {}, "t200433"},
        {"enemy: an enemy already", false, 32, 100, {{157, 0}}, {}, "t200434"},
        {"enemy: any member of another legion", false, 40, 100, {}, {{57, 40}}, ""},
        {"enemy: the hero's own", false, 5, 100, {{157, 0}}, {}, "t200490"},
    };
    g_objHero.SetSyndicateId(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objChatMsgList.Clear();
        other->SetSyndicateId(c.idLegion);
        other->SetSyndicateRank(c.nRank);
        Corps().ShowDialog(5);
        std::vector<std::pair<int, int>> posted = testshell::CatchPosted([&] {
            if (c.bAlly)
                page.OnClickAlly(kLegionOther);
            else
                page.OnClickEnemy(kLegionOther);
        });
        std::erase_if(posted, [](const auto& p) { return p.first == UICMD_SHOW_SYSTEM_HINT; });
        EXPECT_EQ(posted, c.posted);
        std::vector<std::pair<int, std::uint32_t>> sent;
        for (const auto& s : LegionSent())
            if (s.first != 9 && s.first != 7 && s.first != 48 && s.first != 51)
                sent.push_back(s);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(LastLine(), c.line);
        Corps().ShowDialog(0);
    }
    // Past the guard the same player may be asked again; a handled click
    // brings the window back on the diplomacy page.
    m_clock.Advance(CDlgCorpsDiplomacy::ALLY_REPEAT_MS);
    other->SetSyndicateId(40);
    other->SetSyndicateRank(1000);
    page.OnClickAlly(kLegionOther);
    const std::vector<std::pair<int, std::uint32_t>> again = LegionSent();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), (std::pair<int, std::uint32_t>{55, kLegionOther}));
    EXPECT_TRUE(Corps().IsWindowVisible());
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_FALSE(Base().IsWindowVisible());

    // A diplomacy pick ended without a click opens the diplomacy page.
    Corps().ShowDialog(0);
    m_pDlg->DispatchCommand(UICMD_PICK_MODE_11, 0);
    m_pDlg->ResetMouseMode();
    EXPECT_TRUE(page.IsWindowVisible());
}

} // namespace
