// The hero info rows of the main dialog's command table in the game, with
// the test peer as the server: what they send, the Phantling data they
// change, the boxes and windows they show and the windows they refresh.
#include "InGameDlgFixture.h"

#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/Anagenesis.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/SynData.h"
#include "foundation/uicmd/UiCommand.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "shell/ShellTrace.h"
#include "trace/Journal.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Hands UI commands straight to the main dialog and checks what reaches the peer, what changes in
// the hero's data and which windows react. Most tests are tables: a row sets up its state, the
// command is dispatched, and the outcome is compared at once. Rows share the dialogs and the
// global hero and run in order, so several expected counts and modes include what earlier rows
// did; moving a row can change them. The fixture connects the game's network object to a test peer
// for the length of each test.
class HeroInfoRowsTest : public testshell::InGameDlg {
protected:
    static constexpr OBJID kHeroInfoHero = 1000999;

    // Open comes first because Accept needs a connection waiting on the peer's port.
    HeroInfoRowsTest() : InGameDlg(kHeroInfoHero, 800000) {
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
    }
    // The network is closed while the peer still exists. Both Phantling lists belong to the global
    // hero, so they are emptied for the next test.
    ~HeroInfoRowsTest() override {
        g_objNetwork.Destroy();
        g_objHero.ClearPhantlings();
        g_objHero.ClearAwayPhantlings();
    }
    CDlgGameInterface& Ui() { return m_pDlg->m_dlgGameInterface; }
    CMyYvDialog& Window(unsigned nId) { return *Ui().GetWindow(nId); }
    // Lets the network work once before reading, so that a request the command has just queued can
    // reach the peer. Reading takes the records away, so a call whose result is dropped clears the
    // ground for the next one.
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    // The hero takes ownership. The object itself stays where it is when the pointer is moved, so
    // the reference is good for as long as the hero keeps this Phantling.
    static CPhantling& OwnPhantling(OBJID id, std::uint16_t usPosition = 0) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_usPosition = usPosition;
        CPhantling& ref = *p;
        g_objHero.AddPhantling(std::move(p));
        return ref;
    }
    // An empty list gives an empty string, so a table can write "no line" as ""; the test for 0
    // also keeps n - 1 from wrapping around.
    static std::string HeroInfoLastLine() {
        const std::size_t n = g_objChatMsgList.GetAmount();
        return n == 0 ? std::string() : g_objChatMsgList.GetLine(n - 1)->text;
    }

    // A member is built before the constructor's body and destroyed after the destructor's, so the
    // peer outlasts the connection at both ends.
    peer::GamePeer m_peer;
};

TEST_F(HeroInfoRowsTest, RequestsGoOutOnlyWhenTheirWindowsAndChoicesSayAsATable) {
    CDlgPublishBoard& board = Ui().m_CDlgPublishBoard;
    // One value expected in the sent record; the width decides how many bytes are read at the
    // offset.
    struct HeroInfoField {
        std::size_t nOffset;
        int nBytes; // 1, 2 or 4
        std::uint32_t dwValue;
    };
    struct HeroInfoSendCase {
        const char* pszWhat;
        std::uint32_t nCmd;
        int nArg;
        // Run directly before the row's command, not while the table is built.
        std::function<void()> setUp;
        int nType; // 0: nothing is sent
        std::vector<HeroInfoField> fields;
    };
    // Returns a function that holds the row's values and applies them when its turn comes. Mode
    // and page are set after the showing, so they stand whatever the showing did to them.
    auto boardIn = [&board](bool bShown, int nMode, std::uint32_t dwPage) {
        return [&board, bShown, nMode, dwPage] {
            board.ShowDialog(bShown ? 5 : 0);
            board.SetMode(nMode);
            board.SetPage(dwPage);
        };
    };
    // The chosen ids become the message's list: two of them send the count 2 at offset 12 and the
    // ids at 16 and 20, four bytes each. An empty choice sends nothing.
    auto choose = [this](std::vector<std::uint32_t> ids) {
        return [this, ids] { Ui().m_CDlgAnagenesis.SetChoice(ids); };
    };
    // In the board rows the byte at 4 is 1 for modes 0 and 4 and 2 for mode 1, and the page is at
    // 8. Command 1130 asks for the board's current page, so page 3 sends 3. Commands 1131 and 1132
    // ask for page 0 whatever page is set. Modes 2 and 3, or a hidden board, send nothing.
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
        {"totem mode 3 asks its page",
         1211,
         0,
         [this] { Ui().m_CDlgTotemList.SetPage(7, 2); },
         1107,
         {{4, 2, 20}, {8, 4, 7}, {16, 2, 2}}},
        {"totem mode 5 then 1 asks its page", 1213, 0, [] {}, 1107, {{4, 2, 20}}},
        {"totem mode 6 asks nothing", 1214, 0, [] {}, 0, {}},
        {"totem mode 4 asks nothing", 1212, 0, [] {}, 0, {}},
        {"a card Phantling released", 1252, 71001, [] { OwnPhantling(71001, 101); }, 2081, {}},
        {"another Phantling released", 1252, 71002, [] { OwnPhantling(71002, 40); }, 0, {}},
    };
    for (const HeroInfoSendCase& c : cases) {
        c.setUp();
        // Drops whatever the set-up itself sent, so the count below belongs to the command.
        Sent();
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        const auto sent = Sent();
        if (c.nType == 0) {
            EXPECT_TRUE(sent.empty()) << c.pszWhat;
            continue;
        }
        // Ends the test on a wrong count, because the lines below read the first record.
        ASSERT_EQ(sent.size(), 1u) << c.pszWhat;
        EXPECT_EQ(sent[0].type, c.nType) << c.pszWhat;
        for (const HeroInfoField& f : c.fields) {
            const std::uint32_t dwGot = f.nBytes == 1   ? sent[0].Get<std::uint8_t>(f.nOffset)
                                        : f.nBytes == 2 ? sent[0].Get<std::uint16_t>(f.nOffset)
                                                        : sent[0].Get<std::uint32_t>(f.nOffset);
            EXPECT_EQ(dwGot, f.dwValue) << c.pszWhat << " at " << f.nOffset;
        }
    }
    // Left by 1212, the last totem command in the table; the Phantling rows after it do not touch
    // the mode.
    EXPECT_EQ(Ui().m_CDlgTotemRegister.GetMode(), 4);
    // A published notice starts the pigeon even while the board is hidden.
    ASSERT_TRUE(m_pDlg->m_pPigeonEffect);
    EXPECT_TRUE(m_pDlg->m_pPigeonEffect->Has("Pigeon"));
}

TEST_F(HeroInfoRowsTest, PhantlingMarksLineupAndRemovalKeepTheHeroListRight) {
    // Both references point into the hero's list. The first is last read before 1251 takes 72001
    // out of it, and the second before 1252 releases 72002.
    CPhantling& first = OwnPhantling(72001, 10);
    CPhantling& second = OwnPhantling(72002, 42);
    OwnPhantling(72003, 99);

    // The mark moves from one own Phantling to the next; a stranger's id
    // changes nothing; unmarking clears the hero's id.
    m_pDlg->DispatchCommand(1109, 72001);
    m_pDlg->DispatchCommand(1109, 72002);
    // The mark is kept twice, as a flag on the Phantling and as an id on the hero, and the two
    // must agree after each command.
    EXPECT_EQ(first.m_bMarked, 0u);
    EXPECT_EQ(second.m_bMarked, 1u);
    EXPECT_EQ(g_objHero.GetMarkedPhantlingId(), 72002u);
    m_pDlg->DispatchCommand(1109, 55555);
    EXPECT_EQ(g_objHero.GetMarkedPhantlingId(), 72002u);
    m_pDlg->DispatchCommand(1108, 72002);
    EXPECT_EQ(second.m_bMarked, 0u);
    EXPECT_EQ(g_objHero.GetMarkedPhantlingId(), 0u);

    // The line-up takes each at the place of its position code; a code
    // without a place leaves the line-up alone.
    CDlgPhantlingHost& host = Ui().m_CDlgPhantlingHost;
    for (int id : {72001, 72002, 72003})
        m_pDlg->DispatchCommand(1250, id);
    // The slot is asked by position code, not by index, and gives 0 both for an empty place and
    // for a code such as 99 that has none.
    EXPECT_EQ(host.GetLineupSlot(10), 72001u);
    EXPECT_EQ(host.GetLineupSlot(42), 72002u);
    EXPECT_EQ(host.GetLineupSlot(99), 0u);

    // Removed but alive: out of the line-up and the own list, into the away
    // list. Released: gone.
    m_pDlg->DispatchCommand(1251, 72001);
    EXPECT_EQ(host.GetLineupSlot(10), 0u);
    EXPECT_EQ(g_objHero.GetPhantling(72001), nullptr);
    ASSERT_NE(g_objHero.GetAwayPhantling(72001), nullptr);
    m_pDlg->DispatchCommand(1252, 72002);
    EXPECT_EQ(host.GetLineupSlot(42), 0u);
    EXPECT_EQ(g_objHero.GetPhantling(72002), nullptr);
    EXPECT_EQ(g_objHero.GetAwayPhantling(72002), nullptr);
    // Only 72003 is left: 72001 is in the away list and 72002 is gone.
    EXPECT_EQ(g_objHero.GetPhantlingAmount(), 1);
    // An id the hero does not hold changes nothing.
    m_pDlg->DispatchCommand(1251, 72009);
    EXPECT_EQ(g_objHero.GetPhantlingAmount(), 1);
    EXPECT_EQ(g_objHero.GetAwayPhantlingAmount(), 1);
}

TEST_F(HeroInfoRowsTest, TheSettlementStepsAsATable) {
    g_objHero.SetAwayTrainingValue(5400);
    g_objHero.SetAwayTrainingTimes(7200, 1800);
    GameDataSetQuery()->SetStr(11001, "Settle now?");
    CDlgAfkSettleAsk& ask = Ui().m_CDlgAfkSettleAsk;
    CDlgAfkSettle& settle = Ui().m_CDlgAfkSettle;
    // The rows are one running sequence, not separate cases. Nothing is hidden or reset between
    // them, so the refresh numbers are totals so far and a window or box shown by one step is
    // still expected in the next.
    struct HeroInfoAfkCase {
        int nStep;
        bool bAskShown;
        unsigned nCostRefreshes; // settlement refreshes after the step
        int nBoxKind;            // 0: no box
        std::vector<std::pair<int, int>> posted;
        bool bTimedShown;
    };
    // Steps 2, 7 and -1 come first, while the question is still hidden, so a step that wrongly
    // opened it would show. Step 0 opens it, 1 and 3 each add a settlement refresh, 4 brings the
    // box, 5 posts command 65, and 6 opens window 542.
    const HeroInfoAfkCase cases[] = {
        {2, false, 0, 0, {}, false},  {7, false, 0, 0, {}, false},
        {-1, false, 0, 0, {}, false}, {0, true, 0, 0, {}, false},
        {1, true, 1, 0, {}, false},   {3, true, 2, 0, {}, false},
        {4, true, 2, 28, {}, false},  {5, true, 2, 28, {{65, 0}}, false},
        {6, true, 2, 28, {}, true},
    };
    // Set beforehand, so that the last check proves a step has cleared it.
    m_pDlg->SetExitConfirmReady(true);
    for (const HeroInfoAfkCase& c : cases) {
        // This runs the step and so has to come first; the checks below look at its effects.
        EXPECT_EQ(PostedBy(1092, c.nStep), c.posted) << c.nStep;
        EXPECT_EQ(ask.IsWindowVisible() != 0, c.bAskShown) << c.nStep;
        EXPECT_EQ(settle.GetRefreshCount(), c.nCostRefreshes) << c.nStep;
        // Rows without a box ask for kind 0 and must get no for an answer.
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nBoxKind), c.nBoxKind != 0) << c.nStep;
        EXPECT_EQ(Window(542).IsWindowVisible() != 0, c.bTimedShown) << c.nStep;
    }
    EXPECT_EQ(ask.GetSeconds(), 5400u);
    EXPECT_EQ(settle.GetTotalSeconds(), 7200u);
    EXPECT_EQ(settle.GetBlessedSeconds(), 1800u);
    EXPECT_FALSE(m_pDlg->IsExitConfirmReady()) << "the question clears the exit mark";
}

TEST_F(HeroInfoRowsTest, TheServersTrainingTimeReachesTheSettlementQuestion) {
    // Without the registration the record sent next would find no handler.
    RegisterMessageHandlers();
    // Action 6 of the away-training message carries the seconds to settle.
    ASSERT_TRUE(m_peer.SendRecord(2060, {6, 0, 0, 0, 0x18, 0x15, 0, 0}));
    CDlgAfkSettleAsk& ask = Ui().m_CDlgAfkSettleAsk;
    // The record may not have arrived on the first try. Each round reads the network and then
    // pumps the window messages, so a command that the handler posts is carried out too.
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        plat::window::PumpMessages();
        return ask.IsWindowVisible() != 0;
    }));
    // The message holds the seconds in its fifth to eighth bytes, low byte first: 0x18, 0x15, 0, 0
    // make 0x1518, which is 5400.
    EXPECT_EQ(g_objHero.GetAwayTrainingValue(), 0x1518u);
    EXPECT_EQ(ask.GetSeconds(), 0x1518u);
}

TEST_F(HeroInfoRowsTest, QuestionsAndWindowStatesAsATable) {
    GameDataSetQuery()->SetStr(201646, "Not now.");
    // Puts one player in view; the row with 1000556 uses an id that no role here has.
    auto* pRole = HoverRole(1000555, 1);
    pRole->SetName("Bride");
    struct HeroInfoWindowCase {
        const char* pszWhat;
        std::uint32_t nCmd;
        int nArg;
        std::function<void()> setUp;
        std::function<bool()> check;
    };
    CDlgExpBall& ball = Ui().m_CDlgExpBall;
    CDlgXpSkillBar& bar = Ui().m_CDlgXpSkillBar;
    CDlgCorps& corps = Ui().m_CDlgCorps;
    // Order counts in this table: the XP bar must still hold the mode the row before switched on,
    // and the last row's refresh count of 2 includes the one made by the row above it.
    const HeroInfoWindowCase cases[] = {
        {"marriage from a player in view", 1068, 1000555, [] {},
         [&] {
             return Ui().m_CDlgMarryConfirm.IsWindowVisible() &&
                    Ui().m_CDlgMarryConfirm.GetName() == "Bride" &&
                    Ui().m_CDlgMarryConfirm.GetPlayerId() == 1000555u;
         }},
        {"marriage from nobody in view", 1068, 1000556,
         [&] { Ui().m_CDlgMarryConfirm.ShowDialog(0); },
         [&] { return !Ui().m_CDlgMarryConfirm.IsWindowVisible(); }},
        {"equipment view of a role", 1074, 1000555, [] {},
         [&] { return Ui().m_CDlgEquipView.GetRoleId() == 1000555u; }},
        {"equipment view keeps its role on 0", 1074, 0, [] {},
         [&] {
             // Argument 0 redraws the picture but leaves the role alone; the count is 2 because
             // the row before made the first refresh.
             return Ui().m_CDlgEquipView.GetRoleId() == 1000555u &&
                    Ui().m_CDlgEquipView.GetPictureRefreshCount() == 2u;
         }},
        {"XP bar mode on", 1075, 0, [&] { bar.EnableWindow(true); },
         [&] { return bar.IsSpecialFlag(1); }},
        {"XP bar disabled keeps its mode", 1076, 0, [&] { bar.EnableWindow(false); },
         [&] { return bar.IsSpecialFlag(1); }},
        {"XP bar mode off", 1076, 0, [&] { bar.EnableWindow(true); },
         [&] { return !bar.IsSpecialFlag(1); }},
        // The box's own check then decides whether an item waits for it.
        {"ball answer without a request asks", 1200, 0, [&] { m_pDlg->DispatchCommand(1052, 0); },
         [&] { return m_pDlg->m_dlgMsgBox.GetKind() == 58 && ball.GetRefreshCount() == 0u; }},
        {"ball answer for the window's request", 1200, 0,
         [&] {
             m_pDlg->DispatchCommand(1052, 0);
             ball.SetLevelRequested(true);
             g_objHero.GetExpBallRecord().id = 73001;
             g_objHero.GetExpBallRecord().dwValue2 = 45;
         },
         [&] {
             // With the request mark set, the answer goes to the window, and the record's id and
             // dwValue2 appear there as shown id and expected level. Without it, the row above
             // gets box 58 and no refresh.
             return m_pDlg->m_dlgMsgBox.GetKind() == 23 && ball.GetShownId() == 73001u &&
                    ball.GetExpectedLevel() == 45u;
         }},
        {"flower pick", 1106, 0, [] { g_objHero.SetSex(1); },
         [&] { return m_pDlg->GetMouseMode() == 17; }},
        {"flower refused while bound", 1106, 0,
         [&] {
             // The row before left the mouse in the picking mode 17. Setting 1 first makes a
             // refused pick visible as an unchanged mode.
             m_pDlg->SetMouseMode(1, 1);
             g_objHero.SetStatus(0x400, 0);
         },
         [&] { return m_pDlg->GetMouseMode() == 1 && HeroInfoLastLine() == "Not now."; }},
        {"legion base page while shown", 1222, 0,
         [&] {
             // The page is set after the showing, so the 0 found later must come from the command.
             corps.ShowDialog(5);
             corps.SetPage(3);
         },
         [&] { return corps.IsWindowVisible() && corps.GetPage() == 0; }},
        {"legion hidden keeps its page", 1222, 0,
         [&] {
             corps.ShowDialog(0);
             corps.SetPage(3);
         },
         [&] { return !corps.IsWindowVisible() && corps.GetPage() == 3; }},
        {"business answer with the merge flag", 1125, 1 << 24, [&] { Window(339).ShowDialog(5); },
         [&] { return Window(333).IsWindowVisible() && !Window(339).IsWindowVisible(); }},
        {"business answer without it", 1125, 0, [&] { Window(333).ShowDialog(0); },
         [&] { return !Window(333).IsWindowVisible() && Window(333).GetRefreshCount() == 2u; }},
    };
    for (const HeroInfoWindowCase& c : cases) {
        c.setUp();
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_TRUE(c.check()) << c.pszWhat;
    }
    // Takes the binding status off the global hero again.
    g_objHero.SetStatus(0, 0);
}

TEST_F(HeroInfoRowsTest, AnAppointmentTellsTheHeroOnlyWhatConcernsIt) {
    // The notices spell the name as HERO, Hero and hero, and all of them must match.
    g_objHero.SetName("Hero");
    // Each text is its own number, so the chat line tells which text was chosen.
    for (std::uint32_t id : {200104u, 200123u, 200127u, 200105u, 200118u})
        GameDataSetQuery()->SetStr(id, std::to_string(id).c_str());
    struct HeroInfoNoticeCase {
        const char* pszNotice;
        const char* pszLine; // "": no line
    };
    // A notice is two names and a number. With the hero first, 511 gives 200104 and 990 nothing.
    // With the hero second the number picks the text: 510, 511, 610 and 611 have one each, 1000
    // has none. A notice about others, without its number or empty adds no line.
    for (const HeroInfoNoticeCase& c : {
             HeroInfoNoticeCase{"HERO Other 511", "200104"},
             HeroInfoNoticeCase{"Hero Other 990", ""},
             HeroInfoNoticeCase{"Boss hero 510", "200123"},
             HeroInfoNoticeCase{"Boss Hero 511", "200127"},
             HeroInfoNoticeCase{"Boss Hero 610", "200105"},
             HeroInfoNoticeCase{"Boss Hero 611", "200118"},
             HeroInfoNoticeCase{"Boss Hero 1000", ""},
             HeroInfoNoticeCase{"Boss Other 510", ""},
             HeroInfoNoticeCase{"Boss Hero", ""},
             HeroInfoNoticeCase{"", ""},
         }) {
        g_objChatMsgList.Clear();
        // The command reads the notice from the hero's legion data, so its argument stays 0.
        g_objHero.GetSynData().SetResultText(c.pszNotice);
        m_pDlg->DispatchCommand(1221, 0);
        EXPECT_EQ(HeroInfoLastLine(), c.pszLine) << c.pszNotice;
    }
}

TEST_F(HeroInfoRowsTest, RefreshRowsReachTheirWindowsAsATable) {
    // Three booths with three different ids, so that the argument of 1062 and 1063 decides which
    // windows are reached: with 1062, id 501 refreshes window 234, 503 refreshes 437, and 0
    // neither.
    g_objHero.GetBoothView(0).Open(501, 0);
    g_objHero.GetBooth().Open(502, 0, 0);
    Ui().m_CDlgLongBoothList.SetBoothId(503);
    struct HeroInfoRefreshCase {
        std::uint32_t nCmd;
        int nArg;
        // Some windows refresh only when open: 1062 with 501 reaches window 335 only in the row
        // that lists it here.
        std::vector<unsigned> shown; // shown before the command
        std::vector<unsigned> refreshed;
        std::vector<unsigned> untouched;
    };
    const HeroInfoRefreshCase cases[] = {
        {1062, 501, {}, {234}, {335, 437}},
        {1062, 501, {335}, {234, 335}, {437}},
        {1062, 503, {}, {437}, {234}},
        {1062, 0, {}, {}, {234, 437}},
        {1063, 502, {233, 334}, {233, 334}, {437}},
        {1063, 502, {}, {}, {233, 334}},
        {1063, 503, {}, {437}, {233}},
        {1093, 0, {}, {456, 503, 288, 453, 289, 463, 467, 496, 379, 517, 552}, {363}},
        {1094, 7, {}, {503, 467, 496, 498, 379, 519, 517, 552}, {363, 347}},
        {1094, 7, {363}, {363, 503}, {}},
        {1095, 0, {}, {347, 503, 467, 519}, {363, 496}},
        {1112, 0, {}, {289}, {503}},
        {1118, 1, {}, {550}, {}},
        {1126, 0, {}, {339}, {}},
        {1071, 0, {}, {360, 361}, {}},
        {1072, 0, {}, {361}, {360}},
        {1217, 0, {}, {369}, {370}},
        {1253, 0, {}, {379, 503, 467}, {}},
        {1254, 0, {}, {503, 467}, {379}},
        {1129, 4, {}, {}, {343}},
        {1129, 4, {343}, {343}, {}},
        {1135, 0, {343}, {343}, {}},
        {1209, 0, {}, {356}, {}},
    };
    for (const HeroInfoRefreshCase& c : cases) {
        // Must name each window that a row's shown list uses; one left out would stay open for the
        // rows after it.
        for (unsigned nId : {233u, 234u, 334u, 335u, 343u, 363u})
            Window(nId).ShowDialog(0);
        for (unsigned nId : c.shown)
            Window(nId).ShowDialog(5);
        // Counted after the showing, which may refresh a window by itself. Working with
        // differences also makes each row independent of the totals before it.
        std::vector<unsigned> before;
        for (unsigned nId : c.refreshed)
            before.push_back(Window(nId).GetRefreshCount());
        std::vector<unsigned> untouched;
        for (unsigned nId : c.untouched)
            untouched.push_back(Window(nId).GetRefreshCount());
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        // Exactly one more, so a window refreshed twice by one command fails too.
        for (std::size_t i = 0; i < c.refreshed.size(); ++i)
            EXPECT_EQ(Window(c.refreshed[i]).GetRefreshCount(), before[i] + 1)
                << c.nCmd << " " << c.nArg << " window " << c.refreshed[i];
        for (std::size_t i = 0; i < c.untouched.size(); ++i)
            EXPECT_EQ(Window(c.untouched[i]).GetRefreshCount(), untouched[i])
                << c.nCmd << " " << c.nArg << " window " << c.untouched[i];
    }
    // This is the argument of the two 1129 rows; 1135, which runs after them with 0, leaves the
    // page as it is.
    EXPECT_EQ(Ui().m_CDlgPublishBoard.GetPage(), 4u);

    // The totem rows: the registration part, and the legion totem slots
    // only while that window is shown.
    m_pDlg->DispatchCommand(1208, 0);
    EXPECT_EQ(Ui().m_CDlgTotemList.GetRegistrationRefreshCount(), 1u);
    m_pDlg->DispatchCommand(1211, 0);
    // Nothing is counted while the window is hidden, although the same command sets the
    // registration's mode.
    EXPECT_EQ(Ui().m_CDlgCorpsTotem.GetSlotRefreshCount(), 0u);
    Ui().m_CDlgCorpsTotem.ShowDialog(5);
    m_pDlg->DispatchCommand(1213, 0);
    EXPECT_EQ(Ui().m_CDlgCorpsTotem.GetSlotRefreshCount(), 1u);
    EXPECT_EQ(Ui().m_CDlgTotemRegister.GetMode(), 1);
    m_pDlg->DispatchCommand(1214, 0);
    // The window is still open, so the unchanged count comes from the command: 1214 does not
    // refresh the slots.
    EXPECT_EQ(Ui().m_CDlgCorpsTotem.GetSlotRefreshCount(), 1u);
}

TEST_F(HeroInfoRowsTest, TheSecurityCardCellsStayOutOfTheTraceAndGoAtLogOut) {
    CDlgSecurityInput& input = Ui().m_CDlgSecurityInput;
    // Both trace switches are global, so they are put back once the commands have run.
    const bool bTrace = IsShellTraceOn();
    const bool bTraceAll = IsShellTraceAll();
    SetShellTrace(true);
    SetShellTraceAll(true); // the commands run are traced on stdout too
    struct HeroInfoCardCase {
        std::uint32_t nCmd;
        int nMode;
    };
    for (const HeroInfoCardCase& c :
         {HeroInfoCardCase{1223, 0}, HeroInfoCardCase{1224, 1}, HeroInfoCardCase{1225, 2}}) {
        // Hidden for each row, so the window can only be visible again through this row's command.
        input.ShowDialog(0);
        // One label per byte from the lowest up: C is label 0, K label 1 and Q label 2, which
        // makes 0x7f514b43. The filled top byte shows that it is left out of the labels.
        const int nCells = 0x7f000000 | ('Q' << 16) | ('K' << 8) | 'C';
        testing::internal::CaptureStdout();
        m_pDlg->DispatchCommand(c.nCmd, nCells);
        const std::string trace = testing::internal::GetCapturedStdout();
        EXPECT_EQ(input.GetMode(), c.nMode);
        EXPECT_TRUE(input.IsWindowVisible()) << c.nCmd;
        EXPECT_EQ(CDlgSecurityInput::GetLabel(0), 'C');
        EXPECT_EQ(CDlgSecurityInput::GetLabel(1), 'K');
        EXPECT_EQ(CDlgSecurityInput::GetLabel(2), 'Q');
        EXPECT_EQ(CDlgSecurityInput::GetLabel(3), 0) << "the top byte carries nothing";
        // Looks for the cells in both forms they could be written in, the decimal argument and the
        // letters.
        EXPECT_EQ(trace.find(std::to_string(nCells)), std::string::npos) << trace;
        EXPECT_EQ(trace.find("QKC"), std::string::npos) << trace;
        // Proves that the command was traced at all; with an empty trace the two checks above
        // would pass for nothing.
        EXPECT_NE(trace.find("UICMD_SECURITY_INPUT"), std::string::npos) << "the name only";
    }
    SetShellTrace(bTrace);
    SetShellTraceAll(bTraceAll);
    // The labels are static and belong to no single window, so command 65 has to clear them
    // itself.
    m_pDlg->DispatchCommand(65, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CDlgSecurityInput::GetLabel(i), 0) << i;
}

TEST_F(HeroInfoRowsTest, TeamChatResetsOnlyForItsArgumentAndTheKoBoxIsFormatted) {
    // Recording is a global switch; the old setting is kept and restored after the calls are read.
    // The reset drops calls recorded earlier.
    const bool bWas = plat::SetRecording(plat::JournalKind::ChatExt, true);
    plat::chatext::Reset();
    // The arguments without effect go first, and a single call is expected for all three.
    for (int nArg : {0, 2, 1})
        m_pDlg->DispatchCommand(1204, nArg);
    const auto calls = plat::chatext::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "team");
    EXPECT_EQ(calls[0].text, "");
    EXPECT_EQ(calls[0].nFlag, 1);
    plat::chatext::Reset();
    plat::SetRecording(plat::JournalKind::ChatExt, bWas);

    GameDataSetQuery()->SetStr(10399, "KO by %s");
    GameDataSetQuery()->SetStr(10117, "counter");
    // The box's text is looked for on the error output. "KO by counter" can appear there only if
    // text 10117 was put into the %s of 10399.
    testing::internal::CaptureStderr();
    m_pDlg->DispatchCommand(1083, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("KO by counter"), std::string::npos);
}

} // namespace
