// The box answer rows: what each sends on the wire, the boxes and windows
// they open, and what they refuse.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/SynData.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "ui/base/ItemTypes.h"
#include "ui/main/DlgGameInterface.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs a real main dialog against a peer on a local connection. The tests dispatch a command
// straight to its row, without pressing a box button, then look at the records the peer received,
// the last chat line, or the boxes and windows that opened.
class BoxRows : public ::testing::Test {
protected:
    // The ids differ from each other, so a record that carries the wrong one fails its field
    // check.
    static constexpr OBJID kHeroId = 1000888;
    static constexpr OBJID kPhantlingId = 70000077;
    static constexpr OBJID kItemId = 501;
    static constexpr OBJID kPlayerId = 1000999;

    // Puts the globals in a known state and builds the dialog in the login state before moving to
    // the game state. The checks are EXPECT because gtest's ASSERT macros return from the
    // function, which a constructor doesn't allow.
    BoxRows() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        QueryDefaultBattle()->SetActive(false);
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        testsupport::EnterSmallFieldStage();
        // The reset comes before the id and position are set, so that it can't wipe them.
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        g_objChatMsgList.Clear();
        // The peer is a member, so it is already constructed and has its port when this body runs.
        // The client connects first and the peer then accepts that connection.
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
    }
    // The hero, player set, chat list, network, battle and data tables are globals that outlive
    // the fixture, so what a test put in them is cleared by hand or the next test would start with
    // it. The dialog goes early, while the network, the hero and the hooks are still in place.
    ~BoxRows() override {
        g_objPlayerSet.DelAllPlayer(0);
        m_pDlg.reset();
        g_objNetwork.Destroy();
        g_objHero.ClearPhantlings();
        g_objHero.GetBooth().Close();
        g_objHero.GetSynData().Reset();
        g_objHero.ClearPublishRecords();
        g_objHero.SetSyndicateId(0);
        g_objHero.SetMoney(0);
        g_objHero.SetEmoney(0);
        RoleDataExQuery()->Clear();
        g_objHero.Reset();
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
        QueryDefaultBattle()->SetActive(false);
        GameDataSetQuery()->Clear();
        testsupport::LeaveSmallFieldStage();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    // Lets the network do its work first, then returns what the peer has received since the last
    // call. The tests also call it just to throw away earlier records, so that the next call shows
    // one command's traffic.
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    // An empty list gives an empty string, which is how a case says that no line is expected.
    static std::string LastLine() {
        const std::size_t n = g_objChatMsgList.GetAmount();
        return n == 0 ? std::string() : g_objChatMsgList.GetLine(n - 1)->text;
    }
    // The first string of a record's list at `offset`.
    static std::string ListString(const peer::Record& rec, std::size_t offset) {
        // The list starts with a count byte, then a length byte, then the characters. For "Ann" at
        // offset 24, byte 24 is not 0, byte 25 is 3 and the text is in bytes 26 to 28. A record
        // too short for the header or for the stated length gives an empty string, so nothing is
        // read past its end.
        if (rec.bytes.size() < offset + 2 || rec.Get<std::uint8_t>(offset) == 0)
            return {};
        const std::size_t len = rec.Get<std::uint8_t>(offset + 1);
        if (rec.bytes.size() < offset + 2 + len)
            return {};
        return std::string(reinterpret_cast<const char*>(rec.bytes.data()) + offset + 2, len);
    }
    // Hands the Phantling over to the hero, so the test keeps no pointer to it. The destructor
    // clears it again through ClearPhantlings.
    static void OwnPhantling() {
        auto p = std::make_unique<CPhantling>();
        p->m_id = kPhantlingId;
        g_objHero.AddPhantling(std::move(p));
    }
    // Places the other player near the hero at (1, 1), for the marriage row. The player is passed
    // on as a raw pointer and the destructor empties the set. A fatal failure here returns from
    // this helper only, not from the test that called it.
    static void PlayerInView() {
        auto* other = new CPlayer;
        other->m_Info.id = kPlayerId;
        other->SetPos(2, 2);
        other->SetSyncPos(2, 2);
        ASSERT_TRUE(g_objPlayerSet.AddPlayer(other));
    }
    CDlgGameInterface& Ui() { return m_pDlg->m_dlgGameInterface; }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{700000};
    peer::GamePeer m_peer;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

// One row each: the record it sends and the fields that matter.
TEST_F(BoxRows, AnswersGoOnTheWireAsTheServerReadsThem) {
    // This state is shared by the cases below: a legion and 5000 money let the donation of 4000
    // pass, and 4242 is the role id that both refusals must send back.
    g_objHero.SetSyndicateId(77);
    g_objHero.SetMoney(5000);
    g_objHero.GetSynData().SetRequestRole(4242);
    // The first two numbers come back in the stall item record, 31 at offset 8 and 9001 at offset
    // 40.
    g_objHero.GetBooth().Open(31, 9001, 0);
    g_objHero.AddBagItem(std::make_shared<CItem>(kItemId, 1000010));
    OwnPhantling();
    PlayerInView();
    // The stall rows take what is selected in the booth windows, so index 0 has to be chosen in
    // each. The hero owns one item and one Phantling, which makes the expected ids certain.
    Ui().m_CDlgBooth.SetSelectedIndex(0);
    Ui().m_CDlgLongBooth.SetSelectedIndex(0);
    Ui().m_CDlgAnagenesis.SelectPhantling(kPhantlingId);

    // One number to compare in the record, at a byte offset. The width is 1, 2 or 4 bytes, and the
    // switch below reads any other width as 8.
    struct Field {
        std::size_t offset;
        int width;
        std::uint64_t value;
    };
    // A null setup means the shared state is enough. An empty string in text means the record's
    // string list isn't checked.
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::uint32_t nCmd;
        int nArg;
        std::uint16_t type;
        std::vector<Field> fields;
        std::pair<std::size_t, std::string> text; // list offset and first string
    };
    // The cases run in order on the same hero and dialog, so what a setup changes stays for those
    // after it. The second Phantling price passes -1 and expects a 64-bit field with every bit
    // set, which shows that the argument is sign-extended before it is sent.
    const Case cases[] = {
        {"donation", nullptr, 31, 4000, 1107, {{4, 2, 8}, {8, 4, 4000}}, {}},
        {"application refused", nullptr, 105, 0, 1107, {{4, 2, 4}, {8, 4, 4242}, {16, 2, 0}}, {}},
        {"invitation refused", nullptr, 106, 0, 1107, {{4, 2, 3}, {8, 4, 4242}, {16, 2, 0}}, {}},
        {"position accepted",
         [] { g_objHero.GetSynData().SetRequest("Ann", 611); },
         111,
         0,
         1107,
         {{4, 2, 34}, {8, 4, 1}},
         {24, "Ann"}},
        {"position refused",
         [] { g_objHero.GetSynData().SetRequest("Bo", 510); },
         112,
         0,
         1107,
         {{4, 2, 36}, {8, 4, 0}},
         {24, "Bo"}},
        {"double experience", nullptr, 73, 1, 1153, {{4, 2, 2}, {8, 4, 1}, {12, 4, 0}}, {}},
        {"marriage",
         nullptr,
         55,
         kPlayerId,
         1022,
         {{8, 4, kHeroId}, {12, 4, kPlayerId}, {16, 2, 1}, {18, 2, 1}, {20, 2, 9}},
         {}},
        {"stall item",
         nullptr,
         46,
         1500,
         1132,
         {{4, 1, 3}, {8, 4, 31}, {12, 4, kItemId}, {16, 4, 2}, {24, 8, 1500}, {40, 4, 9001}},
         {}},
        {"stall item, second currency", nullptr, 47, 20, 1132, {{16, 4, 3}, {24, 8, 20}}, {}},
        {"stall Phantling",
         nullptr,
         48,
         700,
         1132,
         {{12, 4, kPhantlingId}, {16, 4, 5}, {24, 8, 700}},
         {}},
        {"stall Phantling, second currency",
         nullptr,
         49,
         -1,
         1132,
         {{16, 4, 6}, {24, 8, ~0ull}},
         {}},
        {"transformation 1",
         nullptr,
         121,
         0,
         1311,
         {{4, 2, 2}, {12, 4, kPhantlingId}, {16, 1, 1}},
         {}},
        {"transformation 2", nullptr, 122, 0, 1311, {{16, 1, 2}}, {}},
        {"rename",
         [this] {
             // Row 118 takes its Phantling from the rename window, so row 117 opens that window
             // for the id first. Row 117 must send nothing itself, since the case allows one
             // record in total, setup included.
             m_pDlg->DispatchCommand(117, static_cast<int>(kPhantlingId));
             Ui().m_CDlgPhantlingRename.SetName("Moss");
         },
         118,
         0,
         1015,
         {{8, 4, kPhantlingId}, {12, 1, 29}},
         {13, "Moss"}},
        {"totem species opened",
         [this] { Ui().m_CDlgTotemList.SetSpeciesToOpen(12); },
         114,
         0,
         1107,
         {{4, 2, 30}, {8, 4, 12}},
         {}},
        {"resignation", nullptr, 113, 0, 1107, {{4, 2, 42}, {8, 4, 0}}, {}},
        {"conferral",
         [this] { Ui().m_CDlgCorpsMember.SetConferral("Cy", 610); },
         110,
         0,
         1107,
         {{4, 2, 31}},
         {24, "Cy"}},
        {"dismissal of the vice leader",
         [this] { Ui().m_CDlgCorpsMember.SetDismissal("Di", 990); },
         115,
         0,
         1107,
         {{4, 2, 40}},
         {24, "Di"}},
        {"dismissal of an officer",
         [this] { Ui().m_CDlgCorpsMember.SetDismissal("Ed", 880); },
         115,
         0,
         1107,
         {{4, 2, 61}},
         {24, "Ed"}},
        {"expulsion",
         [this] { Ui().m_CDlgCorpsMember.SetExpulsion("Fay"); },
         116,
         0,
         1107,
         {{4, 2, 6}},
         {24, "Fay"}},
        {"abdication",
         [this] {
             // Abdication needs a member who is online. The fourth field is 1 here, while Hal in
             // the refusal test has 0 there and is turned down as not online.
             g_objHero.GetSynData().AddMember("Gil 600 40 1 3 0 0 555");
             Ui().m_CDlgCorpsMember.SetAbdication("Gil");
         },
         109,
         0,
         1107,
         {{4, 2, 12}},
         {24, "Gil"}},
    };
    // Throws away whatever was sent during the setup above, so the first case counts just its own
    // record.
    Sent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setup)
            c.setup();
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        const auto sent = Sent();
        // Fatal, because the checks below read sent[0], which doesn't exist if nothing was sent.
        // More than one record is a failure too.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, c.type);
        for (const Field& f : c.fields) {
            std::uint64_t v = 0;
            // Each field is read at its own width, since a wider read would take in the
            // neighbouring bytes. The reads are unsigned, so the upper bits of v stay 0 for the
            // narrow ones.
            switch (f.width) {
            case 1:
                v = sent[0].Get<std::uint8_t>(f.offset);
                break;
            case 2:
                v = sent[0].Get<std::uint16_t>(f.offset);
                break;
            case 4:
                v = sent[0].Get<std::uint32_t>(f.offset);
                break;
            default:
                v = sent[0].Get<std::uint64_t>(f.offset);
            }
            EXPECT_EQ(v, f.value) << "offset " << f.offset;
        }
        if (!c.text.second.empty()) {
            EXPECT_EQ(ListString(sent[0], c.text.first), c.text.second);
        }
    }
    // The answers put the stall's offers up on the hero's own booth too.
    EXPECT_EQ(g_objHero.GetBooth().GetItems().size(), 2u);
}

// What each row refuses: the red line it shows (or none) and nothing sent.
TEST_F(BoxRows, RefusalsSendNothing) {
    // Each refusal gets its own text, so the chat line tells which check turned the command down.
    GameDataSetQuery()->SetStr(100074, "no legion");
    GameDataSetQuery()->SetStr(100075, "not enough money");
    GameDataSetQuery()->SetStr(250101, "not in a battle");
    GameDataSetQuery()->SetStr(200080, "not online");
    GameDataSetQuery()->SetStr(200081, "not a member");
    // Hal is a known member with 0 in the fourth field, which separates "not online" from the "not
    // a member" that the unknown Zed gets.
    g_objHero.GetSynData().AddMember("Hal 600 40 0 3 0 0 556");
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::uint32_t nCmd;
        int nArg;
        const char* line;
    };
    // The order matters, because the hero's state carries over. The legion cases come before the
    // setup that gives him legion 77, after which his lack of money is what stops the donation. An
    // amount of 0 is refused without a line even though he has no legion yet, so the amount is
    // checked before the legion.
    const Case cases[] = {
        {"no amount", nullptr, 31, 0, ""},
        {"no legion", nullptr, 31, 10, "no legion"},
        {"too little money", [] { g_objHero.SetSyndicateId(77); }, 31, 10, "not enough money"},
        {"double experience in a battle", [] { QueryDefaultBattle()->SetActive(true); }, 73, 1,
         "not in a battle"},
        {"rename in a battle",
         [this] {
             // ShowFor opens the window directly, because row 117 opens it only for an own
             // Phantling and the hero has none in this test. With an id and a name in place, the
             // rename isn't stopped for want of a name.
             QueryDefaultBattle()->SetActive(true);
             Ui().m_CDlgPhantlingRename.ShowFor(kPhantlingId);
             Ui().m_CDlgPhantlingRename.SetName("Moss");
         },
         118, 0, ""},
        {"no such member", [this] { Ui().m_CDlgCorpsMember.SetAbdication("Zed"); }, 109, 0,
         "not a member"},
        {"member away", [this] { Ui().m_CDlgCorpsMember.SetAbdication("Hal"); }, 109, 0,
         "not online"},
        {"conferral of an unknown position",
         [this] { Ui().m_CDlgCorpsMember.SetConferral("Hal", 700); }, 110, 0, ""},
        {"dismissal without a name", [this] { Ui().m_CDlgCorpsMember.SetDismissal("", 990); }, 115,
         0, ""},
        {"an unknown request code", [] { g_objHero.GetSynData().SetRequest("Ann", 990); }, 111, 0,
         ""},
        {"no item selected on the stall", nullptr, 46, 100, ""},
        {"no Phantling selected on the stall", nullptr, 48, 100, ""},
        {"nobody to marry", nullptr, 55, static_cast<int>(kPlayerId), ""},
        {"no Phantling to transform", nullptr, 121, 0, ""},
        {"no totem species chosen", nullptr, 114, 0, ""},
    };
    // Opened so that the check after the loop can show that the refused abdications left the
    // window up.
    Ui().m_CDlgCorps.ShowDialog(5);
    Sent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An old line would otherwise be taken for this case's answer, above all where no line is
        // expected.
        g_objChatMsgList.Clear();
        // Two of the cases switch the battle on, and it would block or alter the ones after them.
        QueryDefaultBattle()->SetActive(false);
        if (c.setup)
            c.setup();
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(LastLine(), c.line);
        EXPECT_TRUE(Sent().empty());
    }
    EXPECT_TRUE(Ui().m_CDlgCorps.IsWindowVisible()) << "a refused abdication keeps the window";
    // An abdication with an empty name takes another path than a refused one: the row closes the
    // corps window, where Zed and Hal left it open.
    Ui().m_CDlgCorpsMember.SetAbdication("");
    m_pDlg->DispatchCommand(109, 0);
    EXPECT_FALSE(Ui().m_CDlgCorps.IsWindowVisible());
}

// One long run on a single dialog, where later steps build on earlier ones. The box is hidden
// before checks that an older box could satisfy or spoil.
TEST_F(BoxRows, BoxesAndWindowsTheRowsOpen) {
    GameDataSetQuery()->SetStr(250353, "name it first");
    GameDataSetQuery()->SetStr(250357, "stop practising?");
    GameDataSetQuery()->SetStr(250358, "the practice ends");
    GameDataSetQuery()->SetStr(250359, "stop with credit?");
    GameDataSetQuery()->SetStr(250360, "%d minutes earned");
    GameDataSetQuery()->SetStr(200209, "transformation declined");

    // The rename and forget-skill windows open only for an own Phantling.
    m_pDlg->DispatchCommand(117, static_cast<int>(kPhantlingId));
    // The hero owns no Phantling at this point, so both rows must leave their windows closed. The
    // same two commands are sent again once he has one.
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
    // The rename window is open for an own Phantling but no name was set, so the row opens a box
    // of kind 38 and sends nothing.
    m_pDlg->DispatchCommand(118, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(38));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "name it first");

    // The practice questions: two texts on two lines, the credit in minutes.
    for (int i = 0; i < 10; ++i)
        g_objHero.CountAnswer(i < 6 ? 1 : 0);
    // The loop counted six answers with 1 and four with 0. Their 140 seconds make 2 whole minutes,
    // and the 20 seconds left over are dropped.
    m_pDlg->DispatchCommand(138, 0);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(93));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(),
              "stop with credit?\n2 minutes earned"); // 6 x 15 + 10 x 5 = 140 s
    // The credit is still there, but this row asks the question that doesn't mention it, under its
    // own kind 92.
    m_pDlg->DispatchCommand(140, 0);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(92));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "stop practising?\nthe practice ends");

    // The income window opens on the investment the argument names.
    m_pDlg->DispatchCommand(80, 2);
    EXPECT_TRUE(Ui().m_CDlgBoothIncome.IsWindowVisible());
    EXPECT_FALSE(Ui().m_CDlgBoothIncome.IsPersonal());
    // The window is already open from the argument 2, so this also shows that a second command
    // switches it over.
    m_pDlg->DispatchCommand(80, 1);
    EXPECT_TRUE(Ui().m_CDlgBoothIncome.IsPersonal());

    // The chat history for a channel.
    struct Channel {
        // A channel and the filter ticks expected for it. The cases share one window, so 2003 must
        // also clear the private tick that 2001 set, and 2005 must leave both clear.
        int nChannel;
        bool bPrivate;
        bool bTeam;
    };
    for (const Channel& c :
         {Channel{2001, true, false}, Channel{2003, false, true}, Channel{2005, false, false}}) {
        // The counter keeps growing over the cases, so the check uses the difference: 1 when the
        // channel ticks a filter, 0 for 2005, which ticks none.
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
    // A notice's place in the queue, the command that asks about it, and the box kind and text
    // that must come up.
    struct Urgent {
        std::uint32_t dwPlace;
        std::uint32_t nCmd;
        int nKind;
        const char* text;
    };
    // Place 9 gives 5 places to move up and place 5 gives 1, so the text shows the place less 4.
    // Place 2 goes through row 102, whose question has no numbers to fill in.
    for (const Urgent& c : {Urgent{9, 100, 56, "pay 5 of 5 to move up 5 places?"},
                            Urgent{5, 100, 56, "pay 5 of 5 to move up 1 places?"},
                            Urgent{2, 102, 57, "pay for the top?"}}) {
        // Leaves exactly one record, so argument 0 names a row and argument 1 names none.
        g_objHero.ClearPublishRecords();
        auto pRecord = std::make_unique<CHero::SPublishRecord>();
        pRecord->dwValue[0] = 3001;
        pRecord->dwValue[1] = c.dwPlace;
        g_objHero.AddPublishRecord(std::move(pRecord));
        // The first two cases use the same kind 56, so a box left open by the first would make the
        // "no second row" check fail.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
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
    // The item's price in the second currency, the hero's holding of it, and the box expected for
    // that pair.
    struct Amount {
        std::uint32_t dwPrice2;
        std::uint64_t u64Emoney;
        int nKind;
        const char* text;
    };
    // This item takes up room in the bag, and the expected room of 39 is what remains with it
    // there.
    g_objHero.AddBagItem(std::make_shared<CItem>(kItemId, 1000010));
    // With 250 at a price of 100 he can afford 2, the remainder being dropped, and 2 is tighter
    // than the room of 39. With 100000 he could afford 1000, so the room decides. A price of 0
    // sets no limit and must not be divided by.
    for (const Amount& c : {Amount{100, 250, 53, "2 Lucky charm affordable"},
                            Amount{100, 100000, 54, "room for 39 Lucky charm"},
                            Amount{0, 0, 54, "room for 39 Lucky charm"}}) {
        CRoleRecord r;
        r.PutText(ItemTypeLayout::NAME, "Lucky charm", ItemTypeLayout::NAME_SIZE);
        r.PutU32(ItemTypeLayout::PRICE2, c.dwPrice2);
        // Each pass stores its record under the same type id, so the row sees the price of the
        // current case.
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 720001, r);
        g_objHero.SetEmoney(c.u64Emoney);
        m_pDlg->DispatchCommand(96, 720001);
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind)) << c.dwPrice2;
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), c.text);
    }
    // The box from the last case is still up, so it is hidden first. Otherwise the check for an
    // unknown type would see the old box.
    m_pDlg->m_dlgMsgBox.ShowDialog(0);
    m_pDlg->DispatchCommand(96, 720002);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible()) << "a type without a record";
    RoleDataExQuery()->Clear();

    // Locks first and then unlocks, so each check sees a change that the command made and not the
    // state the bag started in.
    m_pDlg->DispatchCommand(70, 1);
    EXPECT_TRUE(Ui().m_CDlgHeroBag.IsLocked());
    m_pDlg->DispatchCommand(70, 0);
    EXPECT_FALSE(Ui().m_CDlgHeroBag.IsLocked());

    // This answer shows up as a chat line, with the text stored under 200209 above.
    m_pDlg->DispatchCommand(124, 0);
    EXPECT_EQ(LastLine(), "transformation declined");
    // These two rows are checked for being present and are not run here.
    for (std::uint32_t nCmd : {3u, 56u})
        EXPECT_TRUE(m_pDlg->HasCommand(nCmd)) << nCmd;
}

} // namespace
