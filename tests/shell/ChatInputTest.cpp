// The chat input bar in the running main dialog: what a player types goes
// out as the hero's talk (1004) to the loopback peer on the channel's rules;
// the bar keeps its history and recent targets, inserts emotions, keeps the
// world channel's wait and takes slash lines first.
#include "PeerWindowsFixture.h"
#include "SentTalks.h"

#include "feature/CardManager.h"
#include "feature/Item.h"
#include "feature/SendMsgInformation.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "network/msg/MsgTalk.h"
#include "peer/GamePeer.h"
#include "roledata/RoleData.h"
#include "support/PlaceholderTexts.h"
#include "support/TestRoleData.h"
#include "trace/Journal.h"
#include "ui/base/DragManager.h"
#include "ui/base/MyYvGrid.h"
#include "ui/chat/DlgChatInput.h"
#include "window/KeyFilter.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace chat_input_test {

namespace {

using testshell::InGameDlg;

constexpr OBJID kHero = 1000321;

using testshell::SSentTalk;

class ChatInput : public PeerLinkedDlg {
protected:
    ChatInput() : PeerLinkedDlg(kHero, 100000, true) {
        g_objHero.SetName("Keeper");
        g_objHero.SetLevel(20);
        GameDataSetQuery()->SetStr(100026, "ALLUSERS");
        testsupport::PlaceholderTexts(
            {10044u, 200358u, TEXTID_CHATINPUT_NOT_SENT, 160487u, 250193u});
        GameDataSetQuery()->SetStr(160487, "%s waits for a %s");
        GameDataSetQuery()->SetStr(160492, "tame a %s");
        Pump();
    }
    ~ChatInput() override {
        g_objHero.ClearTeam();
        g_objHero.SetFamilyId(0);
        g_objHero.SetLevel(0);
    }
    CDlgChatInput& Input() { return m_pDlg->m_dlgGameInterface.m_CDlgChatInput; }
    static void Pump() { testshell::PumpAll(); }
    // A key as the window system hands it on: the edit with the keyboard
    // first, then the top window.
    static void Key(UINT msg, WPARAM w) { YvGuiMgrQuery()->DispatchMessage(msg, w, 0); }
    static void Type(const std::string& text) {
        for (char c : text)
            Key(WM_CHAR, static_cast<unsigned char>(c));
    }
    static void Enter() {
        Key(WM_KEYDOWN, VK_RETURN);
        Key(WM_KEYUP, VK_RETURN);
        Pump();
    }
    // Sets the channel and target, types the line and sends it, a second
    // after the last send.
    void Say(int nCode, const char* pszTarget, const char* pszLine) {
        m_clock.Advance(1000);
        Input().SetChannel(nCode);
        Input().SetTargetText(pszTarget);
        Input().SetLineText(pszLine);
        Input().OnSend();
        Pump();
    }
    std::vector<SSentTalk> SentTalks() { return testshell::TalksOf(Sent()); }
    // The talks sent since the last look: none for channel 0, else one
    // line on the channel with the words (and the receiver, when named).
    void ExpectSent(int nChannel, const char* pszWords, const char* pszReceiver = nullptr) {
        const auto sent = SentTalks();
        if (nChannel == 0) {
            EXPECT_TRUE(sent.empty());
            return;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].nChannel, nChannel);
        EXPECT_EQ(sent[0].strWords, pszWords);
        if (pszReceiver != nullptr) {
            EXPECT_EQ(sent[0].strReceiver, pszReceiver);
        }
    }
};

TEST_F(ChatInput, ShowsAtEntryAndATypedLineWithEnterReachesTheServer) {
    ASSERT_TRUE(Input().IsWindowVisible());
    EXPECT_TRUE(Input().IsEditFocused());
    EXPECT_EQ(Input().GetChannelPicture(), "ChatChannelPublicBtn");
    // Drawn through the GUI: the channel button's picture tile and the
    // typed text.
    Type("hi there");
    EXPECT_EQ(Input().GetLineText(), "hi there");
    plat::ScopedRecording rec{true};
    plat::gfx::Reset();
    YvGuiMgrQuery()->Show();
    const auto strings = plat::gfx::Strings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), "hi there"), strings.end());

    m_clock.Advance(1000);
    Enter();
    ExpectSent(2000, "hi there", "ALLUSERS");
    EXPECT_EQ(Input().GetLineText(), "");
    EXPECT_STREQ(Input().GetHistoryEntry(0), "hi there");

    // With nothing typed (or blanks alone) the send button and Enter say
    // nothing: no empty talk reaches the channel, the keys stay in the line.
    for (const char* pszLine : {"", "   "}) {
        SCOPED_TRACE(pszLine);
        m_clock.Advance(1000);
        Input().SetLineText(pszLine);
        testshell::ClickCentreOf(Input(), CHATINPUT_IDC_SEND);
        Pump();
        Enter();
        ExpectSent(0, "");
        EXPECT_TRUE(Input().IsEditFocused());
        EXPECT_STREQ(Input().GetHistoryEntry(0), "hi there");
    }
}

TEST_F(ChatInput, EachChannelSendsByItsRule) {
    g_objHero.SetFamilyId(7);
    const struct {
        int nCode;
        const char* pszTarget;
        int nChannel; // 0: nothing sent
        const char* pszReceiver;
    } cases[] = {
        {CHATCODE_PUBLIC, "", 2000, "ALLUSERS"},
        {CHATCODE_PUBLIC, "Alba", 2000, "Alba"},
        {CHATCODE_PRIVATE, "", 0, ""},
        {CHATCODE_PRIVATE, "Alba", 2001, "Alba"},
        {CHATCODE_PRIVATE, "Keeper", 0, ""},
        {CHATCODE_TEAM, "", 2003, "ALLUSERS"},
        {CHATCODE_FACTION, "", 2004, "ALLUSERS"},
        {CHATCODE_FRIEND, "Bren", 2009, "Bren"},
        {CHATCODE_SPOUSE, "Bren", 2015, "ALLUSERS"},
        {CHATCODE_FAMILY, "", 2006, "ALLUSERS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCode);
        Say(c.nCode, c.pszTarget, "a line");
        ExpectSent(c.nChannel, "a line", c.pszReceiver);
    }
}

TEST_F(ChatInput, LinesWithoutASendingRuleStayInTheEditWithARefusal) {
    // The family channel without a family, the teacher channel and the two
    // shortcuts that name no sending rule.
    const struct {
        int nCode;
        const char* pszLine;
        int nRefusalChannel;
        std::uint32_t idText;
    } cases[] = {
        {CHATCODE_FAMILY, "for the family", CHAT_CHANNEL_HINT_SECOND, 200358},
        {CHATCODE_TEACHER, "to the teacher", CHAT_CHANNEL_SYSTEM, TEXTID_CHATINPUT_NOT_SENT},
        {CHATCODE_PUBLIC, "//F to my spouse", CHAT_CHANNEL_SYSTEM, TEXTID_CHATINPUT_NOT_SENT},
        {CHATCODE_PUBLIC, "//s to my mentor", CHAT_CHANNEL_SYSTEM, TEXTID_CHATINPUT_NOT_SENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszLine);
        const int nLinesBefore = g_objChatMsgList.GetLineCount();
        Say(c.nCode, "", c.pszLine);
        EXPECT_TRUE(SentTalks().empty());
        EXPECT_EQ(Input().GetLineText(), c.pszLine);
        if (c.nRefusalChannel == CHAT_CHANNEL_HINT_SECOND) {
            // A hint is handed over at once, never kept.
            EXPECT_EQ(g_objChatMsgList.GetLineCount(), nLinesBefore);
        } else {
            const auto [text, nChannel] = testshell::LastChatLine();
            EXPECT_EQ(text, GameDataSetQuery()->GetStr(c.idText));
            EXPECT_EQ(nChannel, c.nRefusalChannel);
        }
        EXPECT_EQ(Input().GetHistoryCount(), 0);
    }
}

TEST_F(ChatInput, ShortcutsSendOneLineElsewhereAndSpacingDropsAFastLine) {
    const struct {
        const char* pszLine;
        int nChannel;
        const char* pszWords;
    } cases[] = {
        {"//t word", 2003, "word"},     {"//T word", 2003, "word"},
        {"//x word", 2000, "//x word"}, // no such letter
        {"//tword", 2000, "//tword"},   // the fourth byte is no blank
        {"//m Alba hi", 0, ""},         // private without a target
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszLine);
        Say(CHATCODE_PUBLIC, "", c.pszLine);
        ExpectSent(c.nChannel, c.pszWords);
        EXPECT_EQ(Input().GetChannel(), CHATCODE_PUBLIC);
    }
    EXPECT_STREQ(Input().GetHistoryEntry(0), "Alba hi") << "kept without its prefix";

    // Off the training map lines may follow each other after 500 ms.
    EXPECT_EQ(CDlgChatInput::GetSendInterval(), 500u);
    m_clock.Advance(500);
    Input().SetLineText("too soon");
    Input().OnSend();
    EXPECT_TRUE(SentTalks().empty());
    EXPECT_EQ(Input().GetLineText(), "") << "the fast line is lost";
    EXPECT_EQ(testshell::LastChatText(), GameDataSetQuery()->GetStr(10044));
    m_clock.Advance(501);
    Input().SetLineText("in time");
    Input().OnSend();
    EXPECT_EQ(SentTalks().size(), 1u);
}

TEST_F(ChatInput, HistoryKeepsTwentyLinesAndTheArrowKeysWalkIt) {
    for (int i = 0; i < 21; ++i)
        Input().AddHistory(("line " + std::to_string(i)).c_str());
    EXPECT_EQ(Input().GetHistoryCount(), 20);
    EXPECT_STREQ(Input().GetHistoryEntry(0), "line 20");
    EXPECT_STREQ(Input().GetHistoryEntry(19), "line 1") << "the oldest went";
    Input().AddHistory("line 5");
    EXPECT_EQ(Input().GetHistoryCount(), 20) << "an equal line moves, no copy";
    EXPECT_STREQ(Input().GetHistoryEntry(0), "line 5");
    EXPECT_EQ(Input().GetHistoryEntry(20), nullptr);

    // Down takes the newest, then older ones; Up goes back.
    Key(WM_KEYUP, VK_DOWN);
    EXPECT_EQ(Input().GetLineText(), "line 5");
    Key(WM_KEYUP, VK_DOWN);
    EXPECT_EQ(Input().GetLineText(), "line 20");
    Key(WM_KEYUP, VK_UP);
    EXPECT_EQ(Input().GetLineText(), "line 20");
    Key(WM_KEYUP, VK_UP);
    EXPECT_EQ(Input().GetLineText(), "line 5");
}

TEST_F(ChatInput, RecentTargetsKeepFiveAndChannelsCycleWithinTheTable) {
    const struct {
        int nCode;
        const char* pszTarget;
    } sends[] = {{CHATCODE_PRIVATE, "Alba"}, {CHATCODE_PRIVATE, "Alba"}, {CHATCODE_TEAM, "x"},
                 {CHATCODE_TEAM, "y"},       {CHATCODE_FRIEND, "Bren"},  {CHATCODE_FACTION, ""},
                 {CHATCODE_PUBLIC, "Cato"},  {CHATCODE_PRIVATE, "Dara"}};
    for (const auto& s : sends)
        Say(s.nCode, s.pszTarget, "hello");
    // Alba, team, Bren, faction, Cato, Dara: six, the first is gone.
    EXPECT_EQ(Input().GetRecentCount(), 5);
    Input().CycleRecentTarget(CHATINPUT_FORWARD);
    EXPECT_EQ(Input().GetChannel(), CHATCODE_FRIEND);
    EXPECT_EQ(Input().GetTargetText(), "Bren");
    Input().CycleRecentTarget(CHATINPUT_BACK);
    EXPECT_EQ(Input().GetChannel(), CHATCODE_TEAM);
    EXPECT_EQ(Input().GetTargetText(), "");

    const struct {
        int nFrom;
        int nDirection;
        int nTo;
    } steps[] = {
        {CHATCODE_PUBLIC, CHATINPUT_BACK, CHATCODE_SPOUSE},
        {CHATCODE_TEACHER, CHATINPUT_BACK, CHATCODE_FRIEND},
        {CHATCODE_WORLD, CHATINPUT_BACK, CHATCODE_FAMILY},
        {CHATCODE_FRIEND, CHATINPUT_FORWARD, CHATCODE_TEACHER},
        {CHATCODE_SPOUSE, CHATINPUT_FORWARD, CHATCODE_PUBLIC},
        {CHATCODE_FAMILY, CHATINPUT_FORWARD, CHATCODE_WORLD},
        {CHATCODE_WORLD, CHATINPUT_FORWARD, CHATCODE_PUBLIC}, // no code past the world
    };
    for (const auto& s : steps) {
        Input().SetChannel(s.nFrom);
        Input().CycleChannel(s.nDirection);
        EXPECT_EQ(Input().GetChannel(), s.nTo) << s.nFrom << " " << s.nDirection;
    }
    EXPECT_EQ(Input().GetChannelPicture(), "ChatChannelPublicBtn");
}

TEST_F(ChatInput, AnEmotionFitsUpToEightyEightBytes) {
    const std::string l85(85, 'a');
    Input().SetLineText(l85.c_str());
    Input().PostMessageA(WM_MAINCMD, CHATCODE_EMOTION, 7);
    Pump();
    EXPECT_EQ(Input().GetLineText(), l85 + "#07");
    const std::string l86(86, 'a');
    Input().SetLineText(l86.c_str());
    EXPECT_FALSE(Input().InsertEmotion(12));
    EXPECT_EQ(Input().GetLineText(), l86);
    Input().SetLineText("ab");
    Input().SetLineText("ab");
    EXPECT_TRUE(Input().InsertEmotion(12));
    EXPECT_EQ(Input().GetLineText(), "ab#12");
    // The channel picker's message selects through the same path.
    Input().SelectChannel(CHATCODE_FACTION);
    Pump();
    EXPECT_EQ(Input().GetChannel(), CHATCODE_FACTION);
}

TEST_F(ChatInput, TheWorldChannelWantsLevelTenAndKeepsItsWait) {
    g_objHero.SetLevel(9);
    Say(CHATCODE_WORLD, "", "hello world");
    EXPECT_TRUE(SentTalks().empty());
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    ASSERT_GT(pCards->GetCardAmount(), 0);
    EXPECT_EQ(pCards->GetCardType(pCards->GetCardAmount() - 1), 50009);

    g_objHero.SetLevel(10);
    m_clock.Advance(120000);
    Say(CHATCODE_WORLD, "", "hello world");
    ExpectSent(CHAT_CHANNEL_WORLD, "hello world");
    // At once again: nothing goes out; the notice is a world talk line that
    // names the Phantling type whose stars would shorten the wait (its line,
    // through the role data file's reader).
    ASSERT_EQ(testsupport::LoadTestRoleData("worldchat.txt"), 1);
    Say(CHATCODE_WORLD, "", "again");
    EXPECT_TRUE(SentTalks().empty());
    const auto [notice, nChannel] = testshell::LastChatLine();
    EXPECT_EQ(nChannel, CHAT_CHANNEL_WORLD);
    EXPECT_EQ(notice, "again waits for a Chatter Finch");
    // The shipped Phantling types name the one whose stars shorten the wait.
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("phantlings.txt").string()), 0);
    Say(CHATCODE_WORLD, "", "again");
    EXPECT_EQ(testshell::LastChatLine().first, "again waits for a Herald Finch");
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
}

TEST_F(ChatInput, SlashLinesAreCommandsOnlyWhereTheParserTakesThem) {
    // TeamShow for every player in a team: action 236 and a line per member.
    g_objHero.AddTeamMember(kHero);
    g_objHero.AddTeamMember(1000999);
    Say(CHATCODE_PUBLIC, "", "/teamshow");
    int nActions = 0;
    for (const peer::Record& r : Sent())
        nActions += r.type == _MSG_ACTION && r.Get<std::uint16_t>(32) == 236;
    EXPECT_EQ(nActions, 1);
    EXPECT_EQ(Input().GetHistoryCount(), 0) << "a command is not kept";
    const auto* pLast = g_objChatMsgList.GetLast();
    ASSERT_NE(pLast, nullptr);
    EXPECT_NE(pLast->text.find("1000999"), std::string::npos) << pLast->text;
    g_objHero.ClearTeam();

    const struct {
        const char* pszName;
        const char* pszLine;
        bool bSent;
    } cases[] = {
        {"Keeper", "/Load 3", true},           // no game master: chat
        {"[QX]Keeper", "/SaveGui 1 2", false}, // taken
        {"[QX]Keeper", "/pip", false},         // taken without its number
        {"[QX]Keeper", "/NoSuchWord 1", true}, // no row: chat
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszLine);
        g_objHero.SetName(c.pszName);
        Say(CHATCODE_PUBLIC, "", c.pszLine);
        EXPECT_EQ(SentTalks().size(), c.bSent ? 1u : 0u);
    }
    // The first word is read into 255 bytes whatever the line holds.
    const std::string longWord = "/" + std::string(2000, 'w');
    EXPECT_FALSE(Input().ParseSlashCommand(longWord.c_str()));
    EXPECT_FALSE(Input().ParseSlashCommand("/"));
    EXPECT_FALSE(Input().ParseSlashCommand("no slash"));
}

TEST_F(ChatInput, OnTheTrainingMapTheSpacingFollowsTheLevel) {
    // A map of the training document: a one-cell map file of ours.
    auto LoadMapOfDoc = [](int nDoc) {
        const std::string file = "doc" + std::to_string(nDoc) + ".DMap";
        std::ofstream(file) << "BRISEL-MAP 1\nsize 1 1\ndoc " << nDoc << "\nrows\n.\n";
        return QueryDefaultGamemap()->LoadDataMap(file.c_str());
    };
    ASSERT_TRUE(LoadMapOfDoc(9999));
    ASSERT_TRUE(g_objHero.IsInTrainingMap());
    const struct {
        std::uint32_t nLevel;
        std::uint32_t dwMs;
    } cases[] = {{0, 500},    {1, 30000},  {9, 30000}, {10, 20000}, {29, 20000},
                 {30, 10000}, {59, 10000}, {60, 5000}, {79, 5000},  {80, 3000},
                 {99, 3000},  {100, 1000}, {150, 1000}};
    for (const auto& c : cases) {
        g_objHero.SetLevel(c.nLevel);
        EXPECT_EQ(CDlgChatInput::GetSendInterval(), c.dwMs) << c.nLevel;
    }
    // Level 5 there: a second line 30 s later is still too soon.
    g_objHero.SetLevel(5);
    Say(CHATCODE_PUBLIC, "", "first");
    m_clock.Advance(29000);
    Input().SetLineText("second");
    Input().OnSend();
    EXPECT_EQ(SentTalks().size(), 1u);
    EXPECT_TRUE(LoadMapOfDoc(7));
}

TEST_F(ChatInput, DraggedItemsBecomeLinksColouredByQualityAndNewsLinksAreCut) {
    GameDataSetQuery()->SetStr(160003, "Excellent ");
    CItem item(77, 410123); // kind 4 (a weapon), quality digit 3
    std::snprintf(item.m_szName, sizeof item.m_szName, "Sword");
    Input().SetLineText("look: ");
    EXPECT_TRUE(Input().InsertAtCaret(Input().BuildItemLink(item)));
    EXPECT_EQ(Input().GetLineText(), "look: Excellent Sword");
    const CSendMsgInformation* pLink = g_objHero.GetSendMsgInformation();
    ASSERT_NE(pLink, nullptr);
    EXPECT_TRUE(pLink->m_bArmed);
    EXPECT_EQ(pLink->m_id, 77u);
    EXPECT_EQ(pLink->m_dwColor, 0xffe804fdu);
    // A second link while the first stands in the line: nothing.
    EXPECT_EQ(Input().BuildItemLink(item), "");
    // A plain item keeps the link colour and its name alone: its type's kind
    // digits (10, a consumable) are no equipment kind, so the last digit is
    // no quality.
    Input().SetLineText("");
    CItem plain(77, 1000013);
    std::snprintf(plain.m_szName, sizeof plain.m_szName, "Sword");
    EXPECT_EQ(Input().BuildItemLink(plain), "Sword");
    EXPECT_EQ(pLink->m_dwColor, 0xfffc06ffu);
    // The line goes out with the link in front of it.
    Input().SetLineText("Sword");
    m_clock.Advance(1000);
    Input().OnSend();
    const auto sent = SentTalks();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].strWords.find("ID=77"), std::string::npos) << sent[0].strWords;

    // A news title over 18 bytes is cut (never half a character) and marked.
    m_clock.Advance(1000);
    Input().SendNewsLink("A very long title of news", "https://example.org/n");
    const auto news = SentTalks();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].strWords, "@news=A very long title ... @url=https://example.org/n");
    Input().SendNewsLink("", "https://example.org/n");
    EXPECT_TRUE(SentTalks().empty());
}

TEST_F(ChatInput, ThePigeonChannelHintsAndKeepsTheTextFromLevelFifty) {
    Input().SetChannel(CHATCODE_PIGEON);
    EXPECT_EQ(Input().GetLineText(), GameDataSetQuery()->GetStr(250193));
    Input().SetChannel(CHATCODE_PUBLIC);
    EXPECT_EQ(Input().GetLineText(), "") << "the hint goes with the channel";
    g_objHero.SetLevel(50);
    Say(CHATCODE_PIGEON, "", "fly far");
    EXPECT_TRUE(SentTalks().empty());
    EXPECT_STREQ(g_objHero.GetPublishText(), "fly far");
}

TEST_F(ChatInput, AnItemOrPhantlingDraggedOntoTheLineBecomesALink) {
    auto pItem = std::make_unique<CItem>(88, 510002);
    std::snprintf(pItem->m_szName, sizeof pItem->m_szName, "Herb");
    g_objHero.AddBagItem(std::move(pItem));
    CDragManager& drag = *m_pDlg->GetDragManager();
    SDragInfo info{4, 0, GRIDCONTENT_ITEM, 0, 88, 0};
    drag.StartDrag(1, &info);
    ASSERT_TRUE(drag.IsDragging());
    const LPARAM at = testshell::PointIn(*Input().GetCtrl(CHATINPUT_IDC_LINE), 3, 3);
    Input().SetLineText("have a ");
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_FALSE(drag.IsDragging()) << "the drop ended the drag";
    EXPECT_NE(Input().GetLineText().find("Herb"), std::string::npos) << Input().GetLineText();
    EXPECT_EQ(g_objHero.GetSendMsgInformation()->m_id, 88u);

    // Without a drag a press on the line only puts the caret there.
    Input().SetLineText("");
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Input().GetLineText(), "");
    EXPECT_TRUE(Input().IsEditFocused());
}

} // namespace

} // namespace chat_input_test
