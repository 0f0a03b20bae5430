// The command rows of the social windows: master and students, friends and left words, the
// publishing board and the chat icons of orders and words.
#include "CommandRowFixtures.h"
#include "peer/PeerConnect.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

TEST_F(FeatureTableRows, QuestionsNameTheirPlayers) {
    // The expected texts below follow from these patterns. For the legion question the applicant
    // fills the first %s and the legion the second, the reverse of the order in the stored
    // request: "Bo Ann" becomes "Ann asks to join for Bo".
    GameDataSetQuery()->SetStr(200427, "%s asks to join for %s");
    GameDataSetQuery()->SetStr(200749, "%s wants to learn from you");
    GameDataSetQuery()->SetStr(200750, "%s wants to teach you");
    // Another legion's request line: its first word, then the applicant.
    ASSERT_TRUE(g_objHero.GetSynData().SetAllyRequest("Bo Ann"));
    // This role is in view for the whole loop, so id 1000602 resolves to "Cid". No role is made
    // for 1000603, so its question has an empty name and its expected text begins with a space.
    testshell::CTestRole* pRole = HoverRole(1000602, 1);
    pRole->SetName("Cid");

    struct NamedAskCase {
        const char* what;
        std::uint32_t nCmd;
        std::uint32_t idRequester; // for the teacher rows
        int nKind;
        const char* text;
    };
    for (const NamedAskCase& c : {
             NamedAskCase{"the legion applicant", 1292, 0, 101, "Ann asks to join for Bo"},
             NamedAskCase{"a student in view", 1319, 1000602, 116, "Cid wants to learn from you"},
             NamedAskCase{"a teacher in view", 1320, 1000602, 119, "Cid wants to teach you"},
             NamedAskCase{"a student gone", 1319, 1000603, 116, " wants to learn from you"},
         }) {
        SCOPED_TRACE(c.what);
        // The requester is kept; the question it posted is not looked at.
        if (c.idRequester != 0)
            g_objHero.GetTeacherData().OnStudentApply(c.idRequester);
        // The queue must run dry before NoBox. A question still posted from OnStudentApply could
        // otherwise open its box later and be taken for the one the command under test opens.
        while (plat::window::PumpMessages() > 0) {
        }
        NoBox();
        Run(c.nCmd, 0);
        EXPECT_TRUE(BoxUp(c.nKind));
        EXPECT_EQ(BoxText(), c.text);
    }
    // The hero is a global object, so a requester left here would still be set in the tests that
    // follow.
    g_objHero.GetTeacherData().Reset();
}

TEST_F(FeatureTableRows, ALeftWordGoesThroughTheFriendWindowOnlyForAFriend) {
    CDlgGameInterface& gi = Gi();
    ASSERT_TRUE(g_objHero.GetFriendList().AddFriend(1000701, "Dee"));
    struct LeaveWordCase {
        const char* name;
        int nArg;
        int nBox; // 0: none
    };
    // Dee is on the friend list, Eve is not, and the third word has no sender at all.
    for (const LeaveWordCase& c :
         {LeaveWordCase{"Dee", 9, 143}, LeaveWordCase{"Eve", 9, 144}, LeaveWordCase{"", 4, 0}}) {
        NoBox();
        g_objHero.GetLeaveWordList().SetCurrent(c.name, "see you");
        Run(1345, c.nArg);
        // Both kinds are checked on each pass, so the wrong box fails the test as well as a
        // missing one. For the empty name nBox is 0, which equals neither kind, so both boxes must
        // be down.
        for (int nKind : {143, 144})
            EXPECT_EQ(BoxUp(nKind), nKind == c.nBox) << c.name;
        if (c.nBox == 143) {
            EXPECT_EQ(gi.m_CDlgFriendLeaveWord.GetOfferName(), c.name);
            EXPECT_EQ(gi.m_CDlgFriendLeaveWord.GetOfferText(), "see you");
        }
    }
    NoBox();
    // Opened directly, so that the check after 1348 sees the command close a window and not one
    // that was closed all along.
    gi.m_CDlgFriendLeaveWord.Open("Dee", 0);
    Run(1348, 0);
    EXPECT_FALSE(gi.m_CDlgFriendLeaveWord.IsWindowVisible());
    g_objHero.GetFriendList().Reset();
}

TEST_F(FeatureTableRows, ChatIconsForOrdersFriendWordsAndLeftWords) {
    CVentickSink& sink = VentickSink();
    sink.ClearAll();
    // Gives the name and kind of each icon in the sink's own order. The comparisons below
    // therefore also check that a new icon goes to the front: 101 is expected before the older
    // 100.
    auto kinds = [&sink] {
        std::vector<std::pair<std::string, int>> out;
        for (const CMsgNotifyIcon& icon : sink.GetIcons())
            out.emplace_back(icon.strName, icon.nKind);
        return out;
    };
    using Icons = std::vector<std::pair<std::string, int>>;
    CMyYvDialog& affiche = Win(435);

    // The leader gave the orders: no icon, no announcement.
    g_objHero.SetSyndicateRank(1000);
    Run(1334, 0);
    EXPECT_EQ(kinds(), Icons{});
    Run(1335, 0);
    EXPECT_FALSE(affiche.IsWindowVisible());
    // A member gets one icon however often the orders come.
    g_objHero.SetSyndicateRank(50);
    Run(1334, 0);
    Run(1334, 0);
    EXPECT_EQ(kinds(), (Icons{{"", 100}}));

    // Friend words refresh their view and keep one icon.
    const unsigned nViews = Win(446).GetRefreshCount();
    Run(1346, 0);
    Run(1346, 0);
    EXPECT_EQ(Win(446).GetRefreshCount(), nViews + 2);
    EXPECT_EQ(kinds(), (Icons{{"", 101}, {"", 100}}));

    // A left word: the entry's sender and face; an index outside the list
    // adds nothing.
    g_objHero.GetLeaveWordList().AddWord("Fay", "Hero", "", "hi", 0, 20005);
    const int nLast = g_objHero.GetLeaveWordList().GetAmount() - 1;
    // The bad indices run first and the list is compared once, after the loop. With a single word
    // stored nLast is 0 and the indices are 1, -1 and 0; an icon from either of the first two
    // would make the list too long.
    for (int nIndex : {nLast + 1, -1, nLast})
        Run(1347, nIndex);
    EXPECT_EQ(kinds(), (Icons{{"Fay", 102}, {"", 101}, {"", 100}}));
    EXPECT_EQ(sink.GetIcons().front().dwFace, 20005u);

    // The chat extension's newest message: an icon with its face; nothing
    // while it holds none.
    plat::chatext::Reset();
    Run(1297, 0);
    EXPECT_EQ(kinds().size(), 3u);
    plat::chatext::SetNewestChatter("Gus", 0, 10003);
    Run(1297, 0);
    Run(1297, 0);
    EXPECT_EQ(kinds().front(), (std::pair<std::string, int>{"Gus", 0}));
    EXPECT_EQ(sink.GetIcons().front().dwFace, 10003u);
    // Three icons stood before, and the two runs for Gus add one between them.
    EXPECT_EQ(kinds().size(), 4u) << "one icon per chatter";
    plat::chatext::Reset();
    // The icon was added as "Gus" and is removed as "gus". The list compared below has no Gus in
    // it, so the name must match without regard to case.
    sink.RemoveNotify("gus", 0);

    // Opening the orders shows the announcement afresh and takes the icon.
    affiche.ShowDialog(5);
    Run(1335, 0);
    EXPECT_TRUE(affiche.IsWindowVisible());
    EXPECT_EQ(kinds(), (Icons{{"Fay", 102}, {"", 101}}));
    g_objHero.GetLeaveWordList().Clear();
    g_objHero.SetSyndicateRank(0);
    sink.ClearAll();
}

TEST_F(HeroInfoRowsTest, RequestsGoOutOnlyWhenTheirWindowsAndChoicesSayAsATable) {
    CDlgPublishBoard& board = Ui().m_CDlgPublishBoard;
    struct HeroInfoField {
        std::size_t nOffset;
        int nBytes; // 1, 2 or 4
        std::uint32_t dwValue;
    };
    struct HeroInfoSendCase {
        const char* pszWhat;
        std::uint32_t nCmd;
        int nArg;
        // Runs in the loop just before the row's command, not while the table is built, so later
        // rows see the state earlier rows left behind.
        std::function<void()> setUp;
        // Also chooses the check: with 0 the fields are not read.
        int nType; // 0: nothing is sent
        std::vector<HeroInfoField> fields;
    };
    auto boardIn = [&board](bool bShown, int nMode, std::uint32_t dwPage) {
        return [&board, bShown, nMode, dwPage] {
            board.ShowDialog(bShown ? 5 : 0);
            board.SetMode(nMode);
            board.SetPage(dwPage);
        };
    };
    // The transformation asks for the Phantlings of its page: the hero's.
    auto choose = [](std::vector<std::uint32_t> ids) {
        // The ids are copied into the returned function, because the parameter is gone by the time
        // the row runs. The old Phantlings are cleared first so that the count sent at offset 12
        // covers just these: 70001 and 70002 give 2 there, with the ids at 16 and 20.
        return [ids] {
            g_objHero.ClearPhantlings();
            for (std::uint32_t id : ids)
                OwnPhantling(id);
        };
    };
    // In the board rows offset 4 holds 1 for modes 0 and 4 and 2 for mode 1. Offset 8 holds the
    // board's page for the pigeon, but 0 for the urgent reply and the accepted notice even when
    // the board stands on page 2 or 3.
    const HeroInfoSendCase cases[] = {
        {"urgent reply, overview", 1131, 0, boardIn(true, 4, 2), 2050, {{4, 1, 1}, {8, 4, 0}}},
        {"urgent reply, queue page", 1131, 0, boardIn(true, 0, 2), 2050, {{4, 1, 1}, {8, 4, 0}}},
        {"urgent reply, published view", 1131, 0, boardIn(true, 2, 0), 0, {}},
        {"urgent reply, board hidden", 1131, 0, boardIn(false, 4, 0), 0, {}},
        {"notice accepted, own queue", 1132, 0, boardIn(true, 1, 3), 2050, {{4, 1, 2}, {8, 4, 0}}},
        {"notice accepted, overview", 1132, 0, boardIn(true, 4, 3), 2050, {{4, 1, 1}, {8, 4, 0}}},
        {"notice accepted, own published", 1132, 0, boardIn(true, 3, 0), 0, {}},
        {"pigeon, queue page 3", 1130, 0, boardIn(true, 0, 3), 2050, {{4, 1, 1}, {8, 4, 3}}},
        {"pigeon, own queue page 2", 1130, 0, boardIn(true, 1, 2), 2050, {{4, 1, 2}, {8, 4, 2}}},
        {"pigeon, board hidden", 1130, 0, boardIn(false, 0, 3), 0, {}},
        {"transform without a choice", 1219, 0, choose({}), 0, {}},
        {"transform two Phantlings",
         1219,
         0,
         choose({70001, 70002}),
         1311,
         {{4, 2, 0}, {12, 4, 2}, {16, 4, 70001}, {20, 4, 70002}}},
        {"transform result asks the next",
         1218,
         0,
         choose({70003}),
         1311,
         {{12, 4, 1}, {16, 4, 70003}}},
        {"totem mode 3: the shown totem list asks its page",
         1211,
         0,
         [this] {
             // Both windows stay shown for the three totem rows that follow, whose own set-up does
             // little or nothing. Moving this row below them would change what they test.
             Ui().m_CDlgTotemList.ShowDialog(5);
             Ui().m_CDlgTotemRegister.ShowDialog(5);
         },
         1107,
         {{4, 2, 19}, {8, 4, 0}, {16, 2, 0}}},
        {"totem mode 5 then 1 asks its page", 1213, 0, [] {}, 1107, {{4, 2, 19}}},
        {"totem mode 6 asks nothing", 1214, 0, [] {}, 0, {}},
        {"totem mode 4 asks nothing", 1212, 0, [] {}, 0, {}},
        {"a card Phantling released",
         1252,
         71001,
         [] { OwnPhantling(71001).SetAppointedPosition(101); },
         2081,
         {}},
        {"another Phantling released",
         1252,
         71002,
         [] { OwnPhantling(71002).SetAppointedPosition(40); },
         0,
         {}},
    };
    for (const HeroInfoSendCase& c : cases) {
        c.setUp();
        // Takes and drops whatever the set-up itself sent, so that the records read below come
        // from the command.
        Sent();
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        const auto sent = Sent();
        if (c.nType == 0) {
            EXPECT_TRUE(sent.empty()) << c.pszWhat;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.pszWhat;
        EXPECT_EQ(sent[0].type, c.nType) << c.pszWhat;
        for (const HeroInfoField& f : c.fields) {
            // Reads exactly the field's width, so neighbouring bytes cannot leak into the value; a
            // size other than 1 or 2 is read as 4 bytes.
            const std::uint32_t dwGot = f.nBytes == 1   ? sent[0].Get<std::uint8_t>(f.nOffset)
                                        : f.nBytes == 2 ? sent[0].Get<std::uint16_t>(f.nOffset)
                                                        : sent[0].Get<std::uint32_t>(f.nOffset);
            EXPECT_EQ(dwGot, f.dwValue) << c.pszWhat << " at " << f.nOffset;
        }
    }
    // The last totem row, 1212, sets mode 4, so this check depends on the order of the table.
    EXPECT_EQ(Ui().m_CDlgTotemRegister.GetMode(), 4);
    Ui().m_CDlgTotemRegister.ShowDialog(0);
    Ui().m_CDlgTotemList.ShowDialog(0);
    // A published notice starts the pigeon even while the board is hidden.
    ASSERT_TRUE(m_pDlg->m_pPigeonEffect);
    EXPECT_TRUE(m_pDlg->m_pPigeonEffect->Has("Pigeon"));
}

TEST_F(HeroRows, PaidBoardRequestsNeedTheirPointsAndTheCodeGoesAtLogOut) {
    GameDataSetQuery()->SetStr(250205, "not enough points");
    struct Case {
        std::uint32_t nCmd;
        std::uint64_t u64Points;
        bool bSent;
        std::uint8_t ucAction;
    };
    // Each command is tried one point below its price and exactly at it: 4 and 5 points for 101,
    // 14 and 15 for 103.
    for (const Case& c : {Case{101, 4, false, 0}, Case{101, 5, true, 5}, Case{103, 14, false, 0},
                          Case{103, 15, true, 4}}) {
        // Emptied for each case, so that neither the refusal line nor the count of 0 can be
        // affected by the case before.
        g_objChatMsgList.Clear();
        g_objHero.SetEmoney(c.u64Points);
        m_pDlg->DispatchCommand(c.nCmd, 3);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), c.bSent ? 1u : 0u) << c.nCmd << " " << c.u64Points;
        if (c.bSent) {
            EXPECT_EQ(sent[0].type, 2050);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(4), c.ucAction);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 3u);
            EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
        } else {
            EXPECT_EQ(LastLine().first, "not enough points");
        }
    }

    // The code checked last is sent with a new one, but not after a log-out.
    m_pDlg->DispatchCommand(127, 4242);
    m_pDlg->DispatchCommand(133, 0);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 4242u);
    EXPECT_EQ(sent[1].type, 1161);
    EXPECT_EQ(sent[1].Get<std::uint16_t>(4), 1);
    // The log-out closes the connection; the next login opens a new one.
    m_pDlg->DispatchCommand(65, 3);
    EXPECT_FALSE(g_objNetwork.IsConnected());
    // A fatal failure inside the helper would return from the helper alone; this wrapper ends the
    // test as well, before it sends over a dead connection.
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(m_peer));
    // The lowest byte of 0x030201 is 1, the value expected at offset 12. Offset 8 would still read
    // 4242 if the log-out had kept the old code.
    m_pDlg->DispatchCommand(128, 0x030201);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 3);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 0u) << "wiped at log-out";
    EXPECT_EQ(sent[0].Get<std::uint8_t>(12), 1);
}

} // namespace
