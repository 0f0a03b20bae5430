// The social windows in game that answer other players: the marriage
// question, driven by clicks, with its answer reaching the test peer.
#include "PeerWindowsFixture.h"

#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/FlowerRank.h"
#include "feature/FriendList.h"
#include "feature/Guide.h"
#include "feature/LeaveWordList.h"
#include "feature/TeamData.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "support/PlaceholderTexts.h"
#include "support/SentRecords.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/StatusIcon.h"
#include "ui/base/TipWnd.h"
#include "ui/chat/ChatPickers.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgCoachHint.h"
#include "ui/social/DlgContactRequest.h"
#include "ui/social/DlgFriend.h"
#include "ui/social/DlgFriendInfo.h"
#include "ui/social/DlgFriendLeaveWord.h"
#include "ui/social/DlgFriendWordView.h"
#include "ui/social/DlgGreetReply.h"
#include "ui/social/DlgLeaveWord.h"
#include "ui/social/DlgMarryConfirm.h"
#include "ui/social/DlgPrivateChatNotice.h"
#include "ui/social/DlgReadWord.h"
#include "window/Window.h"

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

namespace {

// The hero's id: the fixture is built with it, the team test adds it as a member, and the coach
// records name it on one side or the other to choose the hero's part.
constexpr OBJID kSocialHero = 1000554;
constexpr OBJID kSuitor = 1000555;

// Base for the tests of the social windows. The dialogs and g_objHero outlive a single test, so
// the constructor puts texts in and the destructor takes the hero's state back to empty.
class SocialWindows : public testshell::PeerLinkedDlg {
protected:
    // The texts set here spell out their own id, so an expected string such as "text 201052 35"
    // shows both which entry the code looked up and what it put into it.
    SocialWindows() : PeerLinkedDlg(kSocialHero, 120000, true) {
        // The server's answers run through the program's own handlers.
        RegisterMessageHandlers();
        // The proposal joins the suitor's name, this text and the next with blanks: "Groom asks
        // for your hand - yes?".
        GameDataSetQuery()->SetStr(10365, "asks for your hand");
        GameDataSetQuery()->SetStr(10001, "- yes?");
        // These entries take a number. Where the code shows one without formatting it, the "%d"
        // stays in the output, and the delete test expects it that way.
        for (std::uint32_t id :
             {201022u, 201023u, 201041u, 201042u, 201043u, 201058u, 201059u, 201052u, 201056u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id) + " %d");
        // These entries take a text: the name, legion, position and family lines of the friend
        // detail.
        for (std::uint32_t id : {201051u, 201053u, 201054u, 201055u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id) + " %s");
        // The position line falls back on this entry when the code the server sends has no name of
        // its own, as 123 has none in the detail test.
        GameDataSetQuery()->SetStr(250290, "no rank");
        // Plain hints with nothing to fill in; the tests find them by comparing the last chat line
        // with "text " and the id.
        testsupport::PlaceholderTexts({201087u, 201090u, 201095u, 201096u, 201104u});
        for (std::uint32_t id : {201081u, 201082u, 201085u, 201092u, 201103u, 201083u, 201084u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id) + " %s");
    }
    // Undoes what the tests leave in shared objects: open dialogs, left words, the message box,
    // friends, VIP level, mate and team. A test that changes more of the hero than this must put
    // it back by itself.
    ~SocialWindows() override {
        Gi().m_CDlgFriend.ShowDialog(0);
        Gi().m_CDlgFriendInfo.ShowDialog(0);
        // The casts give the braced list one element type; pointers to four different dialog
        // classes would leave the loop nothing to deduce it from.
        for (CMyYvDialog* pDlg : {static_cast<CMyYvDialog*>(&Gi().m_CDlgFriendLeaveWord),
                                  static_cast<CMyYvDialog*>(&Gi().m_CDlgLeaveWord),
                                  static_cast<CMyYvDialog*>(&Gi().m_CDlgFriendWordView),
                                  static_cast<CMyYvDialog*>(&Gi().m_CDlgReadWord)})
            pDlg->ShowDialog(0);
        g_objHero.GetLeaveWordList().Clear();
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.GetFriendList().Reset();
        g_objHero.SetVipLevel(0);
        g_objHero.SetMateName("");
        g_objHero.ClearTeam();
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    static void ClickOn(const CYvDialog& dlg, unsigned id) { testshell::ClickCentreOf(dlg, id); }

    // The records the client sent of one type.
    std::vector<peer::Record> SentOf(std::uint16_t type) {
        // Sent() hands over the records gathered so far and starts afresh, so asking for one type
        // also drops the records of other types. A test that needs two types from one step must
        // take Sent() once and sort it itself.
        return testsupport::OfType(Sent(), type);
    }
    // The server's friend detail for a role: level, legion position code,
    // power, legion name and family name.
    void SendDetail(std::uint32_t id, std::uint8_t level, std::uint32_t position,
                    std::uint32_t power, const char* pszLegion, const char* pszFamily) {
        // The payload starts after the record's four leading bytes, so an offset here is four less
        // than in the received record. The two texts have 32 bytes each, 20 to 51 and 52 to 83,
        // and the zero fill ends them: a text must stay under 32 characters.
        peer::Bytes p(84, 0);
        peer::Put<std::uint32_t>(p, 4, id);
        p[8] = level;
        peer::Put<std::uint32_t>(p, 12, position);
        peer::Put<std::uint32_t>(p, 16, power);
        std::memcpy(p.data() + 20, pszLegion, std::strlen(pszLegion));
        std::memcpy(p.data() + 52, pszFamily, std::strlen(pszFamily));
        // A fatal check in a helper leaves the helper alone, not the test that called it; the
        // test's next expectations then fail too.
        ASSERT_TRUE(m_peer.SendRecord(2033, p));
        // Read after sending but before the first ProcessNetMsg, so the answer cannot have been
        // counted yet. The count has to move for another friend's answer as well, since the test
        // waits here for one that changes no line.
        const unsigned nBefore = Gi().m_CDlgFriendInfo.GetRefreshCount();
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            plat::window::PumpMessages();
            return Gi().m_CDlgFriendInfo.GetRefreshCount() != nBefore;
        }));
    }
    // A double-click on the list's first row.
    void DoubleClickFirstRow() {
        // The point lies 40 right and 10 down from the list's corner, inside the first row, as
        // rows are 32 high.
        RECT rc{};
        Gi().m_CDlgFriend.GetList().GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(rc.left + 40),
                                     static_cast<std::uint16_t>(rc.top + 10));
        // A double-click arrives as a press and release, then WM_LBUTTONDBLCLK in place of the
        // second press, then a release. Leaving out the first pair would skip the plain click that
        // selects the row.
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDBLCLK, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }

    // Keys typed into the top window's edit.
    static void Type(const std::string& text) {
        // The cast through unsigned char keeps a character above 127 from turning into a negative
        // number on its way into the message parameter.
        for (char ch : text)
            YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<unsigned char>(ch), 0);
    }
    static std::string LastLine() { return testshell::LastChatText(); }
    // The talk records sent that carry the text.
    std::size_t TalksWith(const std::string& text) {
        // Searches the raw bytes, so it doesn't depend on where the talk record keeps its text. It
        // counts records, not occurrences, and uses up what was sent: a second call sees just what
        // came after the first.
        std::size_t n = 0;
        for (const peer::Record& rec : SentOf(1004))
            if (std::search(rec.bytes.begin(), rec.bytes.end(), text.begin(), text.end()) !=
                rec.bytes.end())
                ++n;
        return n;
    }
    // The last call to the chat extension opened a private chat with `name`,
    // carrying the look, the first text and the flag.
    static void ExpectChatOpened(const char* name, int nLook, const char* text, int nFlag) {
        // Looks at the last call alone, so the tests reset the extension's log first; otherwise a
        // call left by an earlier test could answer for this one.
        const auto calls = plat::chatext::Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().op, "open-chat");
        EXPECT_EQ(calls.back().card.strName, name);
        EXPECT_EQ(calls.back().nValue, nLook);
        EXPECT_EQ(calls.back().text, text);
        EXPECT_EQ(calls.back().nFlag, nFlag);
    }
};

TEST_F(SocialWindows, AProposalIsAskedAndItsAcceptanceGoesOut) {
    CDlgMarryConfirm& ask = Gi().m_CDlgMarryConfirm;
    // A null name is refused with 0 and opens nothing, while the empty name below is accepted with
    // 1.
    EXPECT_EQ(ask.Ask(nullptr, kSuitor), 0);
    EXPECT_FALSE(ask.IsWindowVisible());
    // A second proposal replaces the first; an empty name leaves a blank.
    EXPECT_EQ(ask.Ask("", 77), 1);
    // The command carries nothing but an id, so the name in the question has to come from the role
    // placed here.
    HoverRole(kSuitor, 1)->SetName("Groom");
    m_pDlg->DispatchCommand(UICMD_MARRY_ASK, static_cast<int>(kSuitor));
    EXPECT_EQ(ask.GetQuestion(), "Groom asks for your hand - yes?");
    EXPECT_EQ(ask.GetPlayerId(), kSuitor);

    // CatchPosted shows what the click posts; the record to the server is tested apart, by
    // dispatching UICMD_COURT_MARRY below. By the time the click returns, the window has closed
    // and forgotten the suitor, so the posted id is the one thing that carries him on.
    const auto posted = testshell::CatchPosted([&] { ClickOn(ask, MARRYCONFIRM_IDC_OK); });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{55, static_cast<int>(kSuitor)}}));
    EXPECT_FALSE(ask.IsWindowVisible());
    EXPECT_EQ(ask.GetPlayerId(), 0u);
    EXPECT_EQ(ask.GetName(), "");
    // Drops what was sent up to here, so that the count of one below belongs to the command alone.
    Sent();
    m_pDlg->DispatchCommand(UICMD_COURT_MARRY, static_cast<int>(kSuitor));
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1022);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(20), 9); // INTERACT_MARRY
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kSuitor);

    // Cancel lets it pass without a word to the server.
    ask.Ask("Groom", kSuitor);
    ClickOn(ask, MARRYCONFIRM_IDC_CANCEL);
    EXPECT_FALSE(ask.IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
}

// Adds friends with ids from 2000 and names from "F0", so id 2000 is "F0" and 2001 is "F1". The
// tests rely on this pairing and on friend 0 standing in the list's first row.
void AddFriends(int n, bool bOnline) {
    CFriendList& friends = g_objHero.GetFriendList();
    for (int i = 0; i < n; ++i) {
        const std::string name = "F" + std::to_string(i);
        friends.AddFriend(static_cast<std::uint32_t>(2000 + i), 120000, bOnline ? 1 : 0,
                          name.c_str(), i == 0 ? "" : "busy", false);
    }
}

TEST_F(SocialWindows, TheFriendListPagesTenARowWithTheCapOfTheVipLevel) {
    CDlgFriend& list = Gi().m_CDlgFriend;
    // One list size and VIP level with what the window should show for them.
    struct Case {
        int nFriends;
        int nVip;
        int nRows;
        const char* pszPage; // null: no page text
        bool bNext;
        const char* pszCap;
    };
    // Ten friends just fill a page and give "1/1" without a next button; the eleventh makes it
    // "1/2" with one. An empty list shows no page text. The cap goes by VIP level alone: 25 at
    // level 0, 80 at 5, 100 at 6.
    for (const Case& c : {Case{0, 0, 0, nullptr, false, "text 201023 25"},
                          Case{10, 5, 10, "1/1", false, "text 201023 80"},
                          Case{11, 6, 10, "1/2", true, "text 201023 100"}}) {
        SCOPED_TRACE(c.nFriends);
        g_objHero.GetFriendList().Reset();
        AddFriends(c.nFriends, true);
        g_objHero.SetVipLevel(c.nVip);
        // The toolbar button toggles the window, so it must be hidden first; with the window left
        // open from the case before, the click would close it.
        list.ShowDialog(0);
        ClickOn(Gi(), 1026); // the toolbar's friends button
        ASSERT_TRUE(list.IsWindowVisible());
        EXPECT_EQ(list.GetList().GetRowCount(), c.nRows);
        EXPECT_EQ(list.GetCtrl(FRIEND_IDC_PAGE)->IsWindowVisible(), c.pszPage != nullptr);
        if (c.pszPage != nullptr) {
            EXPECT_EQ(list.GetPageText(), c.pszPage);
        }
        EXPECT_EQ(list.GetCtrl(FRIEND_IDC_NEXT)->IsWindowVisible(), c.bNext);
        EXPECT_FALSE(list.GetCtrl(FRIEND_IDC_PREV)->IsWindowVisible());
        EXPECT_FALSE(list.GetCtrl(FRIEND_IDC_DELETE)->IsWindowVisible());
        EXPECT_EQ(list.GetCapText(), c.pszCap);
        EXPECT_EQ(list.GetVipText().empty(), c.nVip == 0);
    }
    // Goes on from the last case: of eleven friends the second page holds the one left over.
    ClickOn(list, FRIEND_IDC_NEXT);
    EXPECT_EQ(list.GetPageText(), "2/2");
    EXPECT_EQ(list.GetList().GetRowCount(), 1);
    // Hiding goes back to the first page.
    ClickOn(Gi(), 1026);
    EXPECT_FALSE(list.IsWindowVisible());
    // GetPage counts from 0, while the page text counts from 1.
    EXPECT_EQ(list.GetPage(), 0);
}

TEST_F(SocialWindows, AFriendRowsTipSaysWhetherTheFriendIsOnline) {
    GameDataSetQuery()->SetStr(201039, "online tip");
    GameDataSetQuery()->SetStr(201089, "offline tip");
    CFriendList& friends = g_objHero.GetFriendList();
    // The third argument is the online flag; the two friends differ in it so that their rows must
    // give different tips.
    friends.AddFriend(2000, 120000, 1, "On", "", false);
    friends.AddFriend(2001, 120000, 0, "Off", "", false);
    CDlgFriend& list = Gi().m_CDlgFriend;
    list.Open();
    RECT rc{};
    list.GetList().GetWindowRect(rc);
    // Drawing calls are kept while this object lives; the tip is checked by the string it draws.
    const plat::ScopedRecording recording{true};
    struct Case {
        int nRow;
        const char* pszTip;
    };
    for (const Case& c : {Case{0, "online tip"}, Case{1, "offline tip"}}) {
        SCOPED_TRACE(c.nRow);
        // The tip depends on the row under the mouse, so the move comes before ShowControlTip. Row
        // 1 is hit at 1 * 32 + 10 = 42 below the list's top.
        YvGuiMgrQuery()->DispatchMessage(
            WM_MOUSEMOVE, 0,
            MAKELPARAM(static_cast<std::uint16_t>(rc.left + 40),
                       static_cast<std::uint16_t>(rc.top + c.nRow * 32 + 10)));
        // Cleared after the move and right before the tip is drawn, so that the single string
        // counted below is the tip's.
        plat::gfx::Reset();
        ASSERT_TRUE(ShowControlTip());
        const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0].text, c.pszTip);
        EXPECT_EQ(strings[0].colour, 0xFFFFFFFFu);
    }
}

TEST_F(SocialWindows, AFriendIsDeletedOnlyAfterTheQuestion) {
    CDlgFriend& list = Gi().m_CDlgFriend;
    // Both friends are offline; deleting needs a selected row, not a friend in game.
    AddFriends(2, false);
    list.Open();
    // Drops what opening the list may have sent, as the test goes on to count records.
    Sent();
    // Nothing selected: the delete button hides; asked anyway, it refuses.
    EXPECT_FALSE(list.GetCtrl(FRIEND_IDC_DELETE)->IsWindowVisible());
    // Called directly because the hidden button can't be clicked: the handler has to check the
    // selection by itself and answer with a chat line, without opening the question.
    list.OnDelete();
    EXPECT_EQ(g_objChatMsgList.GetLine(g_objChatMsgList.GetAmount() - 1)->text, "text 201041 %d");
    // A click on the first row selects it and shows the delete button.
    RECT rc{};
    list.GetList().GetWindowRect(rc);
    const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(rc.left + 40),
                                 static_cast<std::uint16_t>(rc.top + 10));
    // A plain press and release is enough to select; the double-click is kept for opening the
    // friend.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(list.GetCtrl(FRIEND_IDC_DELETE)->IsWindowVisible());
    ClickOn(list, FRIEND_IDC_DELETE);
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    ASSERT_TRUE(box.IsShowingKind(CDlgFriend::MSGBOX_DELETE));
    // The click on delete has just raised the question. The record must wait for OnOK, so nothing
    // may have gone out yet.
    EXPECT_TRUE(Sent().empty());
    box.OnOK();
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1019);
    // The byte at 4 tells the requests of type 1019 apart: 15 deletes a friend, 18 asks for the
    // detail. The friend's id follows at 8 in both.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 15);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 2000u);
}

// Checks which message box a waiting request raises, by its kind, the asker's name and whether the
// asker is in the hero's team.
TEST_F(SocialWindows, AFriendRequestAsksInTheWordsOfWhoAsks) {
    CDlgFriend& list = Gi().m_CDlgFriend;
    CFriendList& friends = g_objHero.GetFriendList();
    g_objHero.SetMateName("Wife");
    struct Case {
        const char* pszName;
        std::uint8_t ucKind;
        bool bTeam;
        int nBox;
    };
    // For kind 1 the name decides: the mate "Wife" gets box 138, "Pal" gets 137. Kind 2 gets 136.
    // For kind 0 the team decides: 135 with the asker in it, 139 without. "Mate" is just a name
    // here and doesn't match the hero's mate.
    for (const Case& c :
         {Case{"Wife", 1, true, 138}, Case{"Pal", 1, true, 137}, Case{"Pal", 2, false, 136},
          Case{"Mate", 0, true, 135}, Case{"Other", 0, false, 139}}) {
        SCOPED_TRACE(c.nBox);
        g_objHero.ClearTeam();
        if (c.bTeam) {
            // The team needs the hero as well as the asker, whose id 3000 is the one the pending
            // request carries.
            g_objHero.AddTeamMember(kSocialHero)->id = kSocialHero;
            g_objHero.AddTeamMember(3000)->id = 3000;
        }
        friends.SetPendingRequest(3000, c.pszName, c.ucKind);
        list.ShowPendingRequest();
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nBox));
        // Hidden after each case, so the next one can't pass on a box still standing from this
        // one.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
    }
}

TEST_F(SocialWindows, TheFriendDetailShowsTheServersAnswerForItsFriendOnly) {
    plat::ScopedRecording recording{true};
    plat::chatext::Reset();
    // The friends are online, which makes the double-click open the detail; for a friend who is
    // away it opens the writing window instead.
    AddFriends(2, true);
    Gi().m_CDlgFriend.Open();
    Sent();
    DoubleClickFirstRow();
    CDlgFriendInfo& info = Gi().m_CDlgFriendInfo;
    ASSERT_TRUE(info.IsWindowVisible());
    EXPECT_EQ(info.GetFriendId(), 2000u);
    // Opening the detail sends one request for the clicked friend; the lines fill when the answer
    // comes, not from the list.
    const std::vector<peer::Record> asked = SentOf(1019);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Get<std::uint8_t>(4), 18);
    EXPECT_EQ(asked[0].Get<std::uint32_t>(8), 2000u);
    // Before its answer the lines stay as they were; another friend's
    // answer changes nothing.
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_NAME), "");
    // The answer is for friend 2001 while 2000 is shown. The helper still sees the refresh count
    // move, so the empty name line proves the answer was handled and passed over, not merely late.
    SendDetail(2001, 20, 0, 1, "Other", "Other");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_NAME), "");
    // The name line comes from the friend list, as the record holds no name of the friend; the
    // level, legion, family and power come from the record.
    SendDetail(2000, 35, 123, 5000, "Iron Wolves", "Ashes");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_NAME), "text 201051 F0");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_LEVEL), "text 201052 35");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_LEGION), "text 201053 Iron Wolves");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_POSITION), "text 201054 no rank");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_FAMILY), "text 201055 Ashes");
    EXPECT_EQ(info.GetLine(FRIENDINFO_IDC_POWER), "text 201056 5000");
    EXPECT_TRUE(info.GetFace().HasPicture());

    // The private chat hands the friend to the chat extension and closes.
    ClickOn(info, FRIENDINFO_IDC_CHAT);
    EXPECT_FALSE(info.IsWindowVisible());
    // The look 120000 is the one AddFriends gave. Opened from the detail, the chat has no first
    // text and flag 0.
    ExpectChatOpened("F0", 120000, "", 0);

    // A friend removed while shown closes the detail.
    info.Open(2000);
    ASSERT_TRUE(info.IsWindowVisible());
    // The window is told nothing by the removal here; the command below makes it look its friend
    // up again, and finding none it closes and drops the id to 0.
    g_objHero.GetFriendList().RemoveFriend(2000);
    m_pDlg->DispatchCommand(UICMD_FRIEND_INFO, 0);
    EXPECT_FALSE(info.IsWindowVisible());
    EXPECT_EQ(info.GetFriendId(), 0u);
    plat::chatext::Reset();
}

TEST_F(SocialWindows, AWordToAFriendIsLeftOrBecomesAPrivateChat) {
    plat::ScopedRecording recording{true};
    plat::chatext::Reset();
    AddFriends(1, false);
    Gi().m_CDlgFriend.Open();
    // A double-click on a friend who is away opens the writing window.
    DoubleClickFirstRow();
    CDlgFriendLeaveWord& write = Gi().m_CDlgFriendLeaveWord;
    ASSERT_TRUE(write.IsWindowVisible());
    EXPECT_EQ(write.GetReceiver(), "F0");
    // Empties the log so that TalksWith sees just the words sent from this window.
    Sent();
    // Blanks alone are refused; a text with blanks around goes untrimmed,
    // as a word, and the window waits for the server.
    Type("   ");
    ClickOn(write, FRIENDWORD_IDC_SEND);
    EXPECT_EQ(LastLine(), "text 201087");
    EXPECT_EQ(TalksWith("   "), 0u);
    // Replaces the three blanks. The check for blanks must not alter the text: the record has to
    // carry " see you " with both of its outer blanks.
    write.GetEdit().SetWindowTextA(" see you ");
    ClickOn(write, FRIENDWORD_IDC_SEND);
    EXPECT_EQ(TalksWith(" see you "), 1u);
    EXPECT_TRUE(write.IsWindowVisible());

    // To a friend online the player is asked, then the chat takes the text.
    g_objHero.GetFriendList().AddFriend(2100, 130000, 1, "Pal", "", false);
    write.Open("Pal", 0);
    Type("yo");
    ClickOn(write, FRIENDWORD_IDC_SEND);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(CDlgFriendLeaveWord::MSGBOX_TO_CHAT));
    m_pDlg->m_dlgMsgBox.OnOK();
    EXPECT_FALSE(write.IsWindowVisible());
    // The text went to one place alone: once the chat has it, no talk record may carry it too.
    EXPECT_EQ(TalksWith("yo"), 0u);
    // Flag 1 and the text mark a chat opened from the writing window, against flag 0 and no text
    // from the detail.
    ExpectChatOpened("Pal", 130000, "yo", 1);

    // The 256th character is refused with a hint, a backspace is not.
    write.Open("Pal", 0);
    // The edit holds 255 characters. Filling it exactly must not bring up the hint; the next
    // character does.
    Type(std::string(255, 'a'));
    EXPECT_NE(LastLine(), "text 201090");
    Type("b");
    EXPECT_EQ(LastLine(), "text 201090");
    // With the chat emptied, an empty last line proves that the backspace added no hint, though
    // the edit was full when it came.
    g_objChatMsgList.Clear();
    Type("\b");
    EXPECT_EQ(LastLine(), "");
    plat::chatext::Reset();
}

TEST_F(SocialWindows, AWordToAnotherPlayerNeedsLevelFiftyAndTheOfferItsVip) {
    CDlgLeaveWord& write = Gi().m_CDlgLeaveWord;
    write.Open("Eve");
    ASSERT_TRUE(write.IsWindowVisible());
    // The button goes by whether the edit is empty: two blanks enable it, and the refusal of a
    // text of blanks is left to OnSend.
    EXPECT_FALSE(write.GetCtrl(LEAVEWORD_IDC_SEND)->IsWindowEnabled());
    Type("  ");
    EXPECT_TRUE(write.GetCtrl(LEAVEWORD_IDC_SEND)->IsWindowEnabled());
    Sent();
    write.OnSend();
    EXPECT_EQ(LastLine(), "text 201096");
    write.GetEdit().SetWindowTextA(" hello ");
    // 49 and 50 stand on both sides of the limit. The refusal leaves the text in the edit, so the
    // same text goes out on the second try without being set again.
    g_objHero.SetLevel(49);
    write.OnSend();
    EXPECT_EQ(LastLine(), "text 201095");
    EXPECT_EQ(TalksWith(" hello "), 0u);
    g_objHero.SetLevel(50);
    write.OnSend();
    EXPECT_EQ(TalksWith(" hello "), 1u);
    // This window closes as soon as the word is sent, unlike the friends' one, which stays open
    // and waits for the server.
    EXPECT_FALSE(write.IsWindowVisible());

    // The server's offer: five words need VIP level 4; a flag asks once
    // more with the name; then the window opens with the text.
    struct Case {
        // The low half counts the words and bit 16 is the flag: 5 is five words without it, and
        // 0x10001 is one word with it.
        std::uint32_t dwValue;
        int nVip;
        int nSecondBox; // 0: none
        bool bOpens;
    };
    // Five words are turned down at VIP level 3 and pass at 4. One word passes at level 0, but its
    // flag brings up box 145 before the window opens.
    for (const Case& c : {Case{5, 3, 0, false}, Case{5, 4, 0, true}, Case{0x10001, 0, 145, true}}) {
        SCOPED_TRACE(c.dwValue);
        // The window, the chat and the box are shared by the cases, so the window is hidden and
        // the chat cleared before a new offer is made.
        write.ShowDialog(0);
        g_objChatMsgList.Clear();
        g_objHero.SetVipLevel(c.nVip);
        write.AskSend("Eve", "hold this", c.dwValue);
        CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
        ASSERT_TRUE(box.IsShowingKind(CDlgLeaveWord::MSGBOX_ASK));
        // The VIP level is checked after the player agrees, not when the offer comes: the first
        // box shows up in the refused case too.
        box.OnOK();
        if (c.nSecondBox != 0) {
            ASSERT_TRUE(box.IsShowingKind(c.nSecondBox));
            EXPECT_EQ(box.Text().GetWindowText(), "text 201103 Eve");
            box.OnOK();
        }
        EXPECT_EQ(write.IsWindowVisible(), c.bOpens);
        EXPECT_EQ(LastLine() == "text 201104", !c.bOpens);
        if (c.bOpens) {
            EXPECT_EQ(write.GetEdit().GetWindowText(), "hold this");
            EXPECT_TRUE(write.GetCtrl(LEAVEWORD_IDC_SEND)->IsWindowEnabled());
        }
    }
    // An offer without a text asks nothing.
    m_pDlg->m_dlgMsgBox.ShowDialog(0);
    write.AskSend("Eve", "", 0);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(CDlgLeaveWord::MSGBOX_ASK));
}

TEST_F(SocialWindows, TheWordReadersStepThroughFriendsAndTakeOthersWords) {
    AddFriends(2, false);
    CLeaveWordList& words = g_objHero.GetLeaveWordList();
    // Places in the list matter below: 0 is from "F0", 1 from the stranger, 2 from "F1" and 3 from
    // "F0" again.
    words.AddWord("F0", "Hero", "", "first", 0, 120000);
    words.AddWord("Stranger", "Hero", "", "who am I", 0, 0);
    words.AddWord("F1", "Hero", "", "second", 0, 0);
    words.AddWord("F0", "Hero", "", "third", 0, 0);
    CDlgFriendWordView& view = Gi().m_CDlgFriendWordView;
    view.Open();
    EXPECT_EQ(view.GetCtrl(WORDVIEW_IDC_TEXT)->GetWindowText(), "first");
    EXPECT_FALSE(view.GetCtrl(WORDVIEW_IDC_PREV)->IsWindowEnabled());
    EXPECT_TRUE(view.GetCtrl(WORDVIEW_IDC_REPLY)->IsWindowVisible());
    EXPECT_FALSE(view.GetCtrl(WORDVIEW_IDC_CHAT)->IsWindowVisible());
    // Next skips the stranger's word; previous from the last lands on the
    // first.
    ClickOn(view, WORDVIEW_IDC_NEXT);
    // The index counts places in the whole list, strangers' words included, so one step on from 0
    // gives 2.
    EXPECT_EQ(view.GetIndex(), 2);
    ClickOn(view, WORDVIEW_IDC_NEXT);
    EXPECT_EQ(view.GetCtrl(WORDVIEW_IDC_TEXT)->GetWindowText(), "third");
    EXPECT_FALSE(view.GetCtrl(WORDVIEW_IDC_NEXT)->IsWindowEnabled());
    ClickOn(view, WORDVIEW_IDC_PREV);
    EXPECT_EQ(view.GetIndex(), 0);
    ClickOn(view, WORDVIEW_IDC_REPLY);
    EXPECT_TRUE(Gi().m_CDlgFriendLeaveWord.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgFriendLeaveWord.GetReceiver(), "F0");
    EXPECT_EQ(words.GetAmount(), 4) << "viewing friends' words removes nothing";
    // A sender no longer a friend gets no answer: the hint names them.
    Gi().m_CDlgFriendLeaveWord.ShowDialog(0);
    // The viewer stays open over the removal, so the reply has to look the sender up at the click
    // and not trust what was true when it opened.
    g_objHero.GetFriendList().RemoveFriend(2000);
    ClickOn(view, WORDVIEW_IDC_REPLY);
    EXPECT_FALSE(Gi().m_CDlgFriendLeaveWord.IsWindowVisible());
    EXPECT_EQ(LastLine(), "text 201083 F0");

    // The stranger's word is read once: it leaves the list; reply writes
    // back to the stranger.
    CDlgReadWord& read = Gi().m_CDlgReadWord;
    // Opening the reader takes the word out of the list, 4 down to 3, so the window has to keep
    // its own copy of the text for display.
    read.Open("Stranger");
    EXPECT_EQ(read.GetShownText(), "who am I");
    EXPECT_EQ(words.GetAmount(), 3);
    // The words of "F0" are still in the list, and "F0" is no longer a friend, yet the reader
    // opened for "Stranger" must not move on to them.
    read.Refresh();
    EXPECT_EQ(read.GetShownText(), "who am I") << "no more words keeps what it shows";
    ClickOn(read, READWORD_IDC_REPLY);
    EXPECT_FALSE(read.IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgLeaveWord.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgLeaveWord.GetReceiver(), "Stranger");
}

// ---- The coach and flower popups. ----

constexpr OBJID kCoach = 1000601;
// The contact record is stored under this key, the server's coach record carries it, and the
// message shows it as "key 7".
constexpr std::uint16_t kContactKey = 7;
// The flower record is stored under this key; it comes last in the gift lines below.
constexpr std::uint32_t kGiftKey = 4055;

// Adds the coach and flower tables to the base and lends the hero a fixed name, sex, level and
// experience. What it changes is kept first and put back by the destructor.
class SocialPopups : public SocialWindows {
protected:
    SocialPopups() {
        for (std::uint32_t id : {180040u, 180045u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id) + " %s");
        // Name first, then the worth; the greeting test reads both from this line.
        GameDataSetQuery()->SetStr(180039, "%s greets: worth %d");
        GameDataSetQuery()->SetStr(180041, "%s admires %s");
        GameDataSetQuery()->SetStr(180044, "%d minutes, %d exp");
        GameDataSetQuery()->SetStr(180046, "coach at %d");
        // The two sides take their values in opposite order, name then key for the student and key
        // then name for the coach, so the code has to fill them in by side.
        GameDataSetQuery()->SetStr(88001, "student: meet %s by key %d");
        GameDataSetQuery()->SetStr(88002, "coach: key %d for %s");
        GameDataSetQuery()->SetStr(88011, "he got roses");
        GameDataSetQuery()->SetStr(88012, "she got roses");
        // One record serves both sides of a pairing: an effect and a text id for the coach, and
        // another pair for the student.
        CRoleRecord contact;
        contact.PutText(CoachContactLayout::COACH_EFFECT, "coach_fx",
                        CoachContactLayout::EFFECT_SIZE);
        contact.PutU32(CoachContactLayout::COACH_TEXT, 88002);
        contact.PutText(CoachContactLayout::STUDENT_EFFECT, "student_fx",
                        CoachContactLayout::EFFECT_SIZE);
        contact.PutU32(CoachContactLayout::STUDENT_TEXT, 88001);
        RoleDataExQuery()->SetRecord(ROLETABLE_COACH_CONTACT, kContactKey, contact);
        // The receiver's view differs by sex: one effect name and one text id for each.
        CRoleRecord gift;
        gift.PutText(RoleDataLayout::FLOWER_EFFECT_MALE, "gift_m", 64);
        gift.PutText(RoleDataLayout::FLOWER_EFFECT_FEMALE, "gift_f", 64);
        gift.PutU32(RoleDataLayout::FLOWER_TEXT_MALE, 88011);
        gift.PutU32(RoleDataLayout::FLOWER_TEXT_FEMALE, 88012);
        RoleDataExQuery()->SetRecord(ROLETABLE_FLOWER_EFFECT, kGiftKey, gift);
        // The old record is kept before the new one goes in. Level 30 then needs 1000 and level 29
        // needs 800, which the greeting's worth is worked out from. A level without a record is
        // kept as an empty one.
        for (std::uint32_t nLevel : {29u, 30u}) {
            if (const CRoleRecord* pOld = RoleDataQuery()->GetRecord(ROLETABLE_LEVEL_EXP, nLevel))
                m_oldLevels.emplace_back(nLevel, *pOld);
            else
                m_oldLevels.emplace_back(nLevel, CRoleRecord{});
            CRoleRecord rec;
            rec.PutU64(RoleDataLayout::LEVEL_EXP, nLevel == 30 ? 1000 : 800);
            RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, nLevel, rec);
        }
        // Read before the tests run, because the gift lines add to the hero's flower sums and
        // counts.
        for (int k = 0; k < 4; ++k)
            m_nFlowers[k] = {g_objHero.GetFlowerSum(k), g_objHero.GetFlowerCount(k)};
        m_nLastFlower = {g_objHero.GetLastFlowerAmount(), g_objHero.GetLastFlowerKind()};
        m_strName = g_objHero.GetName();
        m_nSex = g_objHero.GetSex();
        m_nLevel = g_objHero.GetLevel();
        m_nExp = g_objHero.GetExp();
        // The gift lines name the hero as "Hero", and 250 of the 1000 for level 30 puts him a
        // quarter of the way through it.
        g_objHero.SetName("Hero");
        g_objHero.SetSex(1);
        g_objHero.SetLevel(30);
        g_objHero.SetExp(250);
    }
    // Runs before the base destructor, which then closes its own windows and clears its lists.
    ~SocialPopups() override {
        for (CMyYvDialog* pDlg : {static_cast<CMyYvDialog*>(&Gi().m_CDlgGreetReply),
                                  static_cast<CMyYvDialog*>(&Gi().m_CDlgCoachHint),
                                  static_cast<CMyYvDialog*>(&Gi().m_CDlgContactRequest),
                                  static_cast<CMyYvDialog*>(&Gi().m_CDlgPrivateChatNotice)})
            pDlg->ShowDialog(0);
        for (const auto& [nLevel, rec] : m_oldLevels)
            RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, nLevel, rec);
        if (CGuide* pGuide = g_objHero.GetGuide())
            pGuide->Reset();
        // Removes the roles the tests placed in view, the coach or the student.
        g_objPlayerSet.DelAllPlayer(FALSE);
        VentickSink().ClearAll();
        // The gifts' traces on the hero go as they came.
        std::string counts;
        // SetFlowerCounts takes one line of numbers, so the four pairs are written out as sum then
        // count, eight numbers in the order they were read.
        for (const auto& [nSum, nCount] : m_nFlowers)
            counts += std::to_string(nSum) + " " + std::to_string(nCount) + " ";
        g_objHero.SetFlowerCounts(counts.c_str());
        g_objHero.SetLastFlower(m_nLastFlower.first, m_nLastFlower.second);
        g_objHero.SetFlowerEffect(nullptr);
        g_objHero.GetFlowerRank().Reset();
        g_objHero.SetName(m_strName.c_str());
        g_objHero.SetSex(m_nSex);
        g_objHero.SetLevel(m_nLevel);
        g_objHero.SetExp(m_nExp);
        Gi().m_CDlgChatInput.SetTargetText("");
    }

    // The server's coach record: action, the id at 8, the value at 12, the
    // word at 16 and the contact key at 20; runs through the handlers.
    template <class Done>
    void SendCoach(std::uint8_t ucAction, std::uint32_t id, std::uint32_t dwValue,
                   std::uint32_t dwWord, std::uint16_t usKey, Done&& done) {
        // An offset here is four less than the one in the record: the action at 4 is p[0], and the
        // id at 8 starts at p[4].
        peer::Bytes p(20, 0);
        p[0] = ucAction;
        peer::Put<std::uint32_t>(p, 4, id);
        peer::Put<std::uint32_t>(p, 8, dwValue);
        peer::Put<std::uint32_t>(p, 12, dwWord);
        peer::Put<std::uint16_t>(p, 16, usKey);
        ASSERT_TRUE(m_peer.SendRecord(2064, p));
        // done() must be false before the call. If it already held, the wait would end after the
        // first round, whether or not the record had come.
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            plat::window::PumpMessages();
            return done();
        }));
        // One more round handles messages still queued when done() turned true, so the caller sees
        // the finished state.
        plat::window::PumpMessages();
    }

    // The level and its former record, in the order they were replaced.
    std::vector<std::pair<std::uint32_t, CRoleRecord>> m_oldLevels;
    // Sum first, then count, indexed by flower kind.
    std::pair<int, int> m_nFlowers[4];
    std::pair<int, int> m_nLastFlower;
    std::string m_strName;
    int m_nSex = 0;
    std::uint32_t m_nLevel = 0;
    std::int64_t m_nExp = 0;
};

TEST_F(SocialPopups, ACoachsGreetingIsWorthTheLevelsShareAndItsAnswerGoesOut) {
    CPlayer* pCoach = HoverRole(kCoach, 1);
    pCoach->SetName("Mentor");
    // The hero is the student of the pairing: the greeting and the contact
    // message come up; the share arrives after the first second in game.
    CDlgGreetReply& greet = Gi().m_CDlgGreetReply;
    // Action 4 pairs two roles, the student's id first and the coach's second. The hero's place
    // among the two decides which windows open.
    SendCoach(4, kSocialHero, kCoach, 0, kContactKey, [&] { return greet.IsWindowVisible(); });
    CDlgContactRequest& contact = Gi().m_CDlgContactRequest;
    EXPECT_TRUE(greet.IsWindowVisible());
    EXPECT_EQ(greet.GetCoachName(), "Mentor");
    // The share hasn't come yet, so the worth stands at 0 until the record with action 6 is
    // handled.
    EXPECT_EQ(greet.GetLine(0), "Mentor greets: worth 0");
    EXPECT_EQ(greet.GetLine(1), "text 180040 Mentor");
    EXPECT_TRUE(contact.IsWindowVisible());
    // The flag is false on the student's side and true on the coach's.
    EXPECT_FALSE(contact.GetOpenFlag());
    EXPECT_EQ(contact.GetText(), "student: meet Mentor by key 7");
    EXPECT_TRUE(g_objHero.TestEffect("student_fx"));

    // Steps just past a full second of 1000 ms, so that the share sent next is due.
    m_clock.Advance(1001);
    float fShare = 0.5F;
    std::uint32_t dwShare = 0;
    // The share travels as the bits of a float in a 32-bit word. A plain conversion would turn 0.5
    // into 0, so the bytes are copied.
    std::memcpy(&dwShare, &fShare, sizeof dwShare);
    // The window is already visible here, so its refresh count is what tells that the new record
    // was handled.
    const unsigned nBefore = greet.GetRefreshCount();
    SendCoach(6, 0, 0, dwShare, 0, [&] { return greet.GetRefreshCount() != nBefore; });
    // A quarter through level 30 (1000): 250, and the other quarter of 29.
    EXPECT_EQ(greet.GetLine(0), "Mentor greets: worth 450");

    Sent();
    ClickOn(greet, GREETREPLY_IDC_ADMIRE);
    EXPECT_FALSE(greet.IsWindowVisible());
    EXPECT_TRUE(m_pDlg->m_impartEffect.IsShowingRole());
    const std::vector<peer::Record> coach = SentOf(2064);
    // Admiring sends one record: action 9, the coach's id at 8 and a 1 at 12.
    ASSERT_EQ(coach.size(), 1u);
    EXPECT_EQ(coach[0].Get<std::uint8_t>(4), 9);
    EXPECT_EQ(coach[0].Get<std::uint32_t>(8), kCoach);
    EXPECT_EQ(coach[0].Get<std::uint32_t>(12), 1u);

    // The contact button whispers to the coach.
    Gi().m_CDlgChatInput.ShowDialog(5);
    contact.ShowDialog(5);
    ClickOn(contact, CONTACT_IDC_CONTACT);
    plat::window::PumpMessages();
    EXPECT_FALSE(contact.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgChatInput.GetTargetText(), "Mentor");
}

TEST_F(SocialPopups, TheCoachSideNamesTheStudentAndAMissingRecordLeavesNoText) {
    CPlayer* pStudent = HoverRole(kCoach + 1, 1);
    pStudent->SetName("Pupil");
    // The hero is the coach: the student comes first in the record.
    CDlgContactRequest& contact = Gi().m_CDlgContactRequest;
    // The same action as for the student, with the hero in second place. Just the contact message
    // opens; the greeting is for students.
    SendCoach(4, kCoach + 1, kSocialHero, 0, kContactKey,
              [&] { return contact.IsWindowVisible(); });
    EXPECT_TRUE(contact.IsWindowVisible());
    EXPECT_TRUE(contact.GetOpenFlag());
    EXPECT_EQ(contact.GetText(), "coach: key 7 for Pupil");
    EXPECT_TRUE(g_objHero.TestEffect("coach_fx"));
    EXPECT_FALSE(Gi().m_CDlgGreetReply.IsWindowVisible());

    // The student went out of view: the message is empty.
    g_objPlayerSet.DelAllPlayer(FALSE);
    // The name is looked up when the message is built, so with no role left in view the text comes
    // out empty and not with a gap in it.
    m_pDlg->DispatchCommand(UICMD_CONTACT_REQUEST, 1);
    EXPECT_EQ(contact.GetText(), "");
}

TEST_F(SocialPopups, TheGreetingsWorthCountsBackThroughTheLevelsBelow) {
    // Level k needs 100 * (k + 1).
    const auto need = [](int k) { return static_cast<std::uint64_t>(100 * (k + 1)); };
    struct Case {
        int nLevel;
        std::int64_t nExp;
        float fShare;
        std::int32_t nWorth;
    };
    // In the second case the progress is 250 / 1000 = 0.25, worth 250; the missing 0.25 comes from
    // the level below, 0.25 * 900 = 225. In the fifth, a share of 5 runs out of levels after level
    // 0 and ends at 100. In the last, 0.5 * 25500 = 12750 and the 900 counts for nothing.
    const Case cases[] = {
        {9, 500, 0.5F, 0},         // the share equals the progress
        {9, 250, 0.5F, 250 + 225}, // a quarter of 10's need, a quarter of 9's
        {9, 800, 0.5F, 500},       // progress beyond the share: half the need
        {9, 0, -1.0F, 0},          // nothing for a negative share
        {1, 0, 5.0F, 100},         // levels 0 gives 100; the count stops there
        {255, 900, 0.5F, 12750},   // no progress above 254: half of 254's need
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDlgGreetReply::GreetExp(c.nLevel, c.nExp, c.fShare, need), c.nWorth)
            << c.nLevel << " " << c.nExp << " " << c.fShare;
}

TEST_F(SocialPopups, AFlowerGiftsMessageFollowsTheHerosSexAndItsChatTheOtherSide) {
    CDlgPrivateChatNotice& notice = Gi().m_CDlgPrivateChatNotice;
    Gi().m_CDlgChatInput.ShowDialog(5);
    struct Case {
        int nSex;
        const char* pszLine;
        const char* pszText;
        const char* pszWhisper; // by the sex alone, whoever gave
    };
    // The line names two players and ends with the record's key. Sex 1 takes the second name as
    // the chat's target and sex 2 the first, without a look at which of them is the hero.
    const Case cases[] = {
        {1, "Hero Juliet 1 0 4055", "he got roses", "Juliet"},
        {2, "Romeo Hero 1 0 4055", "she got roses", "Romeo"},
        {1, "Romeo Hero 1 0 4055", "he got roses", "Hero"},
    };
    for (const Case& c : cases) {
        g_objHero.SetSex(c.nSex);
        // Hidden first, so the visible window below must come from this gift.
        notice.ShowDialog(0);
        g_objHero.OnFlowerGift(c.pszLine);
        plat::window::PumpMessages();
        ASSERT_TRUE(notice.IsWindowVisible()) << c.pszLine;
        EXPECT_EQ(notice.GetText(), c.pszText);
        ClickOn(notice, CHATNOTICE_IDC_CHAT);
        plat::window::PumpMessages();
        EXPECT_FALSE(notice.IsWindowVisible());
        EXPECT_EQ(Gi().m_CDlgChatInput.GetTargetText(), c.pszWhisper);
    }
    // A gift between two others shows nothing; got it closes.
    notice.ShowDialog(0);
    // Neither name is the hero's, and the messages are pumped before the check so that a window
    // still on its way would be seen.
    g_objHero.OnFlowerGift("Romeo Juliet 1 0 4055");
    plat::window::PumpMessages();
    EXPECT_FALSE(notice.IsWindowVisible());
    m_pDlg->DispatchCommand(UICMD_PRIVATE_CHAT_NOTICE, 0);
    ClickOn(notice, CHATNOTICE_IDC_OK);
    EXPECT_FALSE(notice.IsWindowVisible());
}

TEST_F(SocialPopups, TheCoachHintOpensOnTheIconAndItsCloseFliesTheClewWhenAsked) {
    CDlgCoachHint& hint = Gi().m_CDlgCoachHint;
    // Without the coach icon nothing opens.
    m_pDlg->DispatchCommand(UICMD_COACH_HINT_SHOW, 0);
    EXPECT_FALSE(hint.IsWindowVisible());
    // Puts up the icon the hint needs; from here on the same command opens the window.
    m_pDlg->DispatchCommand(UICMD_COACH_ICON_EXP_GRASP, 0);
    // The third line depends on the hero's level, so the hint is asked for again after the level
    // changes: 70 at level 30 and 80 at level 60.
    for (auto [nLevel, pszThird] : {std::pair{30u, "coach at 70"}, std::pair{60u, "coach at 80"}}) {
        g_objHero.SetLevel(nLevel);
        m_pDlg->DispatchCommand(UICMD_COACH_HINT_SHOW, 0);
        ASSERT_TRUE(hint.IsWindowVisible());
        EXPECT_EQ(hint.GetHint(2), pszThird);
    }
    // This line is shown as the entry stands, so its "%s" is still there.
    EXPECT_EQ(hint.GetHint(1), "text 180045 %s");
    // Opened by the icon (flag 0): close only hides.
    auto posted = testshell::CatchPosted([&] { ClickOn(hint, COACHHINT_IDC_CLOSE); });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{UICMD_COACH_HINT, 0}}));
    m_pDlg->DispatchCommand(UICMD_COACH_HINT, 0);
    EXPECT_FALSE(hint.IsWindowVisible());
    // Opened by a greeting (flag 1): close sends the clew to the icon.
    m_pDlg->DispatchCommand(UICMD_COACH_HINT_SHOW, 1);
    posted = testshell::CatchPosted([&] { ClickOn(hint, COACHHINT_IDC_CLOSE); });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{UICMD_COACH_HINT, 1}}));
    m_pDlg->DispatchCommand(UICMD_COACH_HINT, 1);
    EXPECT_FALSE(hint.IsWindowVisible());
}

TEST_F(SocialWindows, AnEmotionIsTypedIntoTheWordWhileItHasRoom) {
    CDlgFriendLeaveWord& write = Gi().m_CDlgFriendLeaveWord;
    CDlgLeaveWord& leave = Gi().m_CDlgLeaveWord;
    CDlgEmotionPicker& picker = Gi().m_CDlgEmotionPicker;
    write.Open("F0", 0);
    ClickOn(write, FRIENDWORD_IDC_EMOTION);
    ASSERT_TRUE(picker.IsWindowVisible());
    // The picker is shared by the two writing windows and remembers which one asked for it; picks,
    // closing and taking over go by that owner.
    EXPECT_EQ(picker.GetPickOwner(), &write);
    RECT rcWrite{};
    RECT rcPicker{};
    write.GetWindowRect(rcWrite);
    picker.GetWindowRect(rcPicker);
    EXPECT_EQ(rcPicker.top, rcWrite.top);
    // Either side is accepted: to the right the picker overlaps the window's edge by 2, to the
    // left it ends where the window begins.
    EXPECT_TRUE(rcPicker.left == rcWrite.right - 2 || rcPicker.right == rcWrite.left);
    for (int nEmotion : {7, 12}) {
        // The pick is posted straight to the writing window as 5006 with the emotion's number,
        // without a click in the picker.
        write.PostMessageA(WM_MAINCMD, 5006, nEmotion);
        plat::window::PumpMessages();
    }
    // An emotion goes into the text as "#" and two digits, so 7 is padded to "#07".
    EXPECT_EQ(write.GetEdit().GetWindowText(), "#07#12");
    // The writing window's second press closes the picker; the other
    // window takes it over.
    ClickOn(write, FRIENDWORD_IDC_EMOTION);
    EXPECT_FALSE(picker.IsWindowVisible());
    ClickOn(write, FRIENDWORD_IDC_EMOTION);
    leave.Open("Stranger");
    ClickOn(leave, LEAVEWORD_IDC_EMOTION);
    EXPECT_EQ(picker.GetPickOwner(), &leave);
    // 252 characters leave room for exactly one more emotion of three: 252 + 3 = 255. The second
    // would make 258 and is dropped whole, not cut short.
    leave.GetEdit().SetWindowTextA(std::string(252, 'a').c_str());
    leave.PostMessageA(WM_MAINCMD, 5006, 3);
    plat::window::PumpMessages();
    EXPECT_EQ(leave.GetEdit().GetWindowText(), std::string(252, 'a') + "#03");
    leave.PostMessageA(WM_MAINCMD, 5006, 4);
    plat::window::PumpMessages();
    EXPECT_EQ(leave.GetEdit().GetWindowText().size(), 255u);
    // Hiding the owner hides its picker.
    leave.ShowDialog(0);
    EXPECT_FALSE(picker.IsWindowVisible());
}

TEST_F(SocialWindows, ANewMessageIconOpensItsReaderOnASecondClick) {
    g_objHero.GetLeaveWordList().AddWord("Stranger", "Hero", "", "hello there", 0, 0);
    m_pDlg->DispatchCommand(UICMD_LEAVE_WORD_ENTRY, 0);
    ASSERT_EQ(VentickSink().GetIcons().size(), 1u);
    CDlgFuncMenu& bar = Gi().m_CDlgFuncMenu;
    // The bar must be shown and laid out before the icon has a rectangle to click; the check below
    // makes sure of it.
    bar.ShowDialog(5);
    bar.Show();
    const CMsgNotifyIcon& icon = VentickSink().GetIcons().front();
    ASSERT_GT(icon.rc.right, icon.rc.left);
    // The point is kept as a value because the icon leaves the list once opened, and the reference
    // to it is not usable after that. The friends' icon later takes the same first place, so the
    // point serves again.
    const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(icon.rc.left + 10),
                                 static_cast<std::uint16_t>(icon.rc.top + 10));
    // The first click arms it; the double-click's second opens the reader.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(Gi().m_CDlgReadWord.IsWindowVisible());
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDBLCLK, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(Gi().m_CDlgReadWord.IsWindowVisible());
    EXPECT_TRUE(VentickSink().GetIcons().empty());

    // The friends' words icon, a second later, opens their viewer.
    m_clock.Advance(1000);
    m_pDlg->DispatchCommand(UICMD_LEAVE_WORD_VIEW, 0);
    bar.Show();
    for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})
        YvGuiMgrQuery()->DispatchMessage(msg, 0, at);
    EXPECT_TRUE(Gi().m_CDlgFriendWordView.IsWindowVisible());
    EXPECT_TRUE(VentickSink().GetIcons().empty());
    // The base destructor doesn't hide this bar, so the test does.
    bar.ShowDialog(0);
}

} // namespace
