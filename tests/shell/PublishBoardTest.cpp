// The publishing board and the game master's command tree played as a
// person does: the floating layer's buttons open them, clicks go through the
// GUI's dispatch, the board's pages come from the loopback peer and its
// requests are read back there.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "network/msg/MsgTalk.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMainButtons.h"
#include "ui/social/DlgGmCommand.h"
#include "ui/social/DlgPublishBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace publishboard {

using testshell::CentreOf;

// Drives the board through three channels: clicks, list records sent from the peer, and the hero's
// locally stored notices. ListReply builds a record, ServeList sends it and waits until the board
// has refreshed, and Rows and TextOf read back what the controls show. BoardSent and SentWords
// drain what the client sent, so a test reads once to discard the opening traffic before it checks
// that a later step sent nothing. The hero, the role data and the chat list are globals shared by
// the tests, which is why the fixture empties what it filled. The command tree tests reuse the
// same fixture and add their own table records.
constexpr OBJID kBoardHero = 1000661;
constexpr OBJID kOther = 1000662;
// Requests leave the client as this type and are counted by BoardSent; the answers travel as
// kListType, so the two directions cannot be confused.
constexpr std::uint16_t kBoardType = 2050;
constexpr std::uint16_t kListType = 2051;
using BoardDlg = CDlgPublishBoard;

// The member order follows the initialisers in the tests, not the wire: place stands before owner
// here, while an entry carries the owner first. Places count from 0, and the board prints place +
// 1.
struct QueueNotice {
    std::uint32_t id;
    std::uint32_t place;
    OBJID owner;
    std::uint32_t urgency;
    std::string name;
    std::string text;
};

// A list reply as the server sends it: the page at 4, the keep word at 8,
// the count at 10, then entries of 128 bytes (id, owner, place, name,
// urgency, text).
peer::Bytes ListReply(std::uint32_t dwPage, const std::vector<QueueNotice>& notices) {
    // Offsets into p are 4 lower than those in the comment above, because p holds only what
    // follows the 4-byte record header. Three notices give 8 + 3 * 128 = 392 bytes. The zero fill
    // also ends the strings and leaves the keep word at 0.
    peer::Bytes p(8 + notices.size() * 128, 0);
    peer::Put(p, 0, dwPage);
    peer::Put(p, 6, static_cast<std::int16_t>(notices.size()));
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const QueueNotice& n = notices[i];
        // Entry 0 starts at 8, entry 1 at 136 and entry 2 at 264.
        const std::size_t at = 8 + i * 128;
        peer::Put(p, at, n.id);
        peer::Put(p, at + 4, static_cast<std::uint32_t>(n.owner));
        peer::Put(p, at + 8, n.place);
        // The name has the 32 bytes from at + 12 up to the urgency at + 44, and the text the last
        // 80 of the entry. Neither copy checks a length, so test strings must stay shorter than
        // their field.
        std::copy(n.name.begin(), n.name.end(), p.begin() + static_cast<std::ptrdiff_t>(at + 12));
        peer::Put(p, at + 44, n.urgency);
        std::copy(n.text.begin(), n.text.end(), p.begin() + static_cast<std::ptrdiff_t>(at + 48));
    }
    return p;
}

// One request reduced to its action byte and value. The value depends on the action: a page for 1
// (queue) and 2 (own queue), a notice id for 5 (urgent 5). The defaulted comparison lets a test
// compare whole vectors.
struct SentBoard {
    int nAction;
    std::uint32_t dwValue;
    bool operator==(const SentBoard&) const = default;
};

class PublishBoardWindows : public testshell::PeerLinkedDlg {
protected:
    PublishBoardWindows() : PeerLinkedDlg(kBoardHero, 700000, true) {
        // Without the registered handlers a list record from the peer would not reach the board,
        // and ServeList would wait in vain.
        RegisterMessageHandlers();
        // Published notices carry only a name and a text, so this name is what marks one as the
        // hero's own. Queued notices carry an owner id as well.
        g_objHero.SetName("Ysolde");
        testshell::SetTexts({{250197, "queue empty"},
                             {250198, "mine empty"},
                             {250199, "published empty"},
                             {250200, "my published empty"},
                             {250201, "To publish"},
                             {250202, "Mine"},
                             {250203, "Published"},
                             {250204, "My published"},
                             {250205, "too few points"},
                             {250206, "up %d for %d to %u"},
                             {250207, "to the front?"},
                             {250212, "urgent"},
                             {250373, "Published:"}});
        // Open starts with a click on this button, so it has to be shown first.
        Layer().ShowButton(MAINBTN_PIGEON_QUERY, true);
    }
    // The hero and the role data outlive the fixture. Notices, currency or commands left in them
    // would show up in the next test.
    ~PublishBoardWindows() override {
        Board().ShowDialog(0);
        Gm().ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.ClearPublishRecords();
        g_objHero.ClearPublishNotices();
        g_objHero.SetEmoney(0);
        RoleDataExQuery()->ClearTable(ROLETABLE_GM_COMMAND);
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    BoardDlg& Board() { return Gi().m_CDlgPublishBoard; }
    CDlgGmCommand& Gm() { return Gi().m_CDlgGmCommand; }
    CDlgMainButtons& Layer() { return m_pDlg->m_dlgMainButtons; }
    CDlgMessageBox& Box() { return m_pDlg->m_dlgMsgBox; }
    // The control is used without a check, so the id must belong to the given dialog. The same
    // holds for Shown.
    std::string TextOf(CYvDialog& dlg, unsigned id) { return dlg.GetCtrl(id)->GetWindowText(); }
    bool Shown(CYvDialog& dlg, unsigned id) { return dlg.GetCtrl(id)->IsWindowVisible(); }

    static void Pump() { testshell::PumpAll(); }
    // Sends the click through the GUI's dispatch. With bDouble the double-click message follows
    // the complete single click, as a mouse delivers it, so the single click's effect happens
    // first.
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId, bool bDouble = false) {
        testshell::ClickCtrl(dlg, nCtrlId);
        // Looked up again after the click, since the click may have changed the dialog.
        CYvCtrl* p = dlg.GetCtrl(nCtrlId);
        if (bDouble && p != nullptr)
            YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDBLCLK, 0, CentreOf(*p));
        // Posted commands run only when pumped; without this a caller would check the state from
        // before the click.
        Pump();
    }
    void ClickLayer(unsigned id) {
        EXPECT_TRUE(testshell::ClickMainButton(*m_pDlg, id)) << id;
        Pump();
    }
    // Returns the board requests since the last read and drops records of other types on the way.
    // Two steps without a read between them therefore appear together, in order.
    std::vector<SentBoard> BoardSent() {
        g_objNetwork.ProcessNetMsg();
        std::vector<SentBoard> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == kBoardType) {
                // Checks the length of the whole record; the offsets below count from its start,
                // header included.
                EXPECT_EQ(r.size, 15);
                out.push_back({r.Get<std::uint8_t>(4), r.Get<std::uint32_t>(8)});
            }
        return out;
    }
    // A list reply served and taken by the board.
    void ServeList(std::uint32_t dwPage, const std::vector<QueueNotice>& notices) {
        // Taken before the record goes out, so that a refresh caused by the reply cannot be
        // missed.
        const unsigned before = Board().GetRefreshCount();
        ASSERT_TRUE(m_peer.SendRecord(kListType, ListReply(dwPage, notices)));
        // The loopback delivers at its own pace, so network and GUI are polled until the refresh
        // count moves. A timeout is recorded as a failure, but the test goes on.
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            Pump();
            return Board().GetRefreshCount() != before;
        }));
    }
    // The button toggles the board, so Open must be called while it is hidden; a second call would
    // close it.
    void Open() {
        ClickLayer(MAINBTN_PIGEON_QUERY);
        ASSERT_TRUE(Board().IsWindowVisible());
    }
    // Oldest first: the last pair becomes the newest notice and leads the published rows.
    static void Publish(std::initializer_list<std::pair<const char*, const char*>> notices) {
        for (const auto& [name, text] : notices)
            g_objHero.AddPublishNotice(name, text);
    }
    // The numbers and authors of the ten rows, "" for an empty row.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < BoardDlg::ROWS; ++i) {
            const std::string number = TextOf(Board(), BoardDlg::kNumberIds[i]);
            const std::string name = TextOf(Board(), BoardDlg::kNameIds[i]);
            // Only a row with both cells empty becomes "". A heading has a number cell but no
            // name, which is why it reads "Published: " with a trailing space.
            out.push_back(number.empty() && name.empty() ? "" : number + " " + name);
        }
        return out;
    }
    // Places 0, 1 and 2 show as 1, 2 and 3. Wren's notice in the middle is the only foreign one
    // and the only one with an urgency, so it tests the contact button and the count.
    static std::vector<QueueNotice> ThreeQueued() {
        return {{501, 0, kBoardHero, 0, "Ysolde", "Selling herbs"},
                {502, 1, kOther, 2, "Wren", "Duel at dusk?"},
                {503, 2, kBoardHero, 0, "Ysolde", "Fox tamer wanted"}};
    }
};

// Follows the overview from opening to reopening: the queue part waits for the server, while the
// published part comes from the hero's own store.
TEST_F(PublishBoardWindows, OpeningShowsTheOverviewAndAsksTheFirstQueuePage) {
    Publish({{"Wren", "old news"}, {"Ysolde", "my news"}, {"Fay", "newest"}});
    Open();
    EXPECT_EQ(BoardSent(), (std::vector<SentBoard>{{1, 0}}));
    EXPECT_EQ(Board().GetMode(), BoardDlg::MODE_OVERVIEW);
    EXPECT_EQ(TextOf(Board(), BoardDlg::IDC_TITLE), "To publish");
    EXPECT_EQ(Rows(), std::vector<std::string>(BoardDlg::ROWS, "")) << "empty until the reply";
    EXPECT_FALSE(Shown(Board(), BoardDlg::IDC_MORE));

    ServeList(0, ThreeQueued());
    // The ten rows are split: six for the queue, row 6 for the heading and three for the published
    // notices. Fay was added last and so comes first.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Ysolde", "2 Wren", "3 Ysolde", "", "", "",
                                                "Published: ", "1 Fay", "2 Ysolde", "3 Wren"}));
    // Own queued rows offer the urgent buttons, another player's the contact.
    const struct {
        std::size_t row;
        bool bUrgent;
        bool bContact;
        const char* count;
    } rows[] = {
        {0, true, false, ""}, {1, false, true, "2"}, {7, false, true, ""}, {8, false, false, ""}};
    // Rows 0 and 1 are queued, rows 7 and 8 published. Row 8 is the hero's own published notice
    // and offers neither button: there is nothing left to hurry and nobody else to contact.
    for (const auto& r : rows) {
        EXPECT_EQ(Shown(Board(), BoardDlg::kUrgent5Ids[r.row]), r.bUrgent) << r.row;
        EXPECT_EQ(Shown(Board(), BoardDlg::kUrgentUrgentIds[r.row]), r.bUrgent) << r.row;
        EXPECT_EQ(Shown(Board(), BoardDlg::kContactIds[r.row]), r.bContact) << r.row;
        EXPECT_EQ(TextOf(Board(), BoardDlg::kCountIds[r.row]), r.count) << r.row;
    }
    EXPECT_EQ(TextOf(Board(), BoardDlg::kCountLabelIds[1]), "urgent");
    EXPECT_EQ(TextOf(Board(), BoardDlg::kContentIds[1]), "Duel at dusk?");
    EXPECT_TRUE(Shown(Board(), BoardDlg::IDC_MORE));

    // The selected tab again sends nothing; the more button opens the full
    // queue page.
    ClickOn(Board(), BoardDlg::IDC_TAB_OVERVIEW);
    // An empty result also proves that the reply itself triggered no further request.
    EXPECT_TRUE(BoardSent().empty());
    ClickOn(Board(), BoardDlg::IDC_MORE);
    EXPECT_EQ(Board().GetMode(), BoardDlg::MODE_QUEUE);
    EXPECT_EQ(BoardSent(), (std::vector<SentBoard>{{1, 0}}));
    // The board asked for page 0 but is answered with page 3, and it takes the page from the
    // reply.
    ServeList(3, ThreeQueued());
    EXPECT_EQ(Board().GetPage(), 3u);
    ClickOn(Board(), BoardDlg::IDC_PAGE_UP);
    ClickOn(Board(), BoardDlg::IDC_PAGE_DOWN);
    // Both requests count from page 3: up asks 2 and down asks 4. Had the first click already
    // moved the page, the second would have asked 3 again. The page changes only with a reply.
    EXPECT_EQ(BoardSent(), (std::vector<SentBoard>{{1, 2}, {1, 4}}));

    // Hidden and shown again: the overview's first page once more.
    ClickLayer(MAINBTN_PIGEON_QUERY);
    EXPECT_FALSE(Board().IsWindowVisible());
    Open();
    EXPECT_EQ(Board().GetMode(), BoardDlg::MODE_OVERVIEW);
    EXPECT_EQ(Board().GetPage(), 0u);
    EXPECT_EQ(BoardSent(), (std::vector<SentBoard>{{1, 0}}));
}

// Covers the two views filled from the hero's store, where paging happens without the server.
TEST_F(PublishBoardWindows, ThePublishedViewsPageByTenNewestFirst) {
    // Fifteen notices, every third one the hero's.
    for (int i = 0; i < 15; ++i)
        g_objHero.AddPublishNotice(i % 3 == 0 ? "Ysolde" : "Wren",
                                   ("notice " + std::to_string(i)).c_str());
    Open();
    // Discards the opening request, so the later check for silence covers only the paging clicks.
    BoardSent();
    // Page up does nothing on page 0 and in the overview; page down there
    // opens the published view.
    ClickOn(Board(), BoardDlg::IDC_PAGE_UP);
    ClickOn(Board(), BoardDlg::IDC_PAGE_DOWN);
    EXPECT_EQ(Board().GetMode(), BoardDlg::MODE_PUBLISHED);
    EXPECT_EQ(TextOf(Board(), BoardDlg::IDC_TITLE), "Published");
    EXPECT_TRUE(BoardSent().empty()) << "the published views ask nothing";

    auto contentOf = [this](std::size_t row) {
        return TextOf(Board(), BoardDlg::kContentIds[row]);
    };
    // Page 0: entries 9 down to 0 numbered 1 to 10.
    EXPECT_EQ(Board().GetPage(), 0u);
    // Page 0 holds the ten oldest notices, newest of them on top: row r shows entry 9 - r with the
    // number r + 1. The newest of all, entry 14, is on page 1.
    EXPECT_EQ(contentOf(0), "notice 9");
    EXPECT_EQ(TextOf(Board(), BoardDlg::kNumberIds[0]), "1");
    EXPECT_EQ(contentOf(9), "notice 0");
    EXPECT_EQ(TextOf(Board(), BoardDlg::kNumberIds[9]), "10");
    EXPECT_FALSE(Board().IsLastPage());
    ClickOn(Board(), BoardDlg::IDC_PAGE_UP);
    EXPECT_EQ(Board().GetPage(), 0u);
    // Page 1: entries 14 down to 10 numbered 11 to 15, the last page.
    ClickOn(Board(), BoardDlg::IDC_PAGE_DOWN);
    EXPECT_EQ(Board().GetPage(), 1u);
    // The page starts at the newest entry, 14, and its numbers go on from page 0: 10 + 0 + 1 = 11.
    // Only five entries remain, so row 5 is empty.
    EXPECT_EQ(contentOf(0), "notice 14");
    EXPECT_EQ(TextOf(Board(), BoardDlg::kNumberIds[0]), "11");
    EXPECT_EQ(contentOf(4), "notice 10");
    EXPECT_EQ(TextOf(Board(), BoardDlg::kNumberIds[4]), "15");
    EXPECT_EQ(contentOf(5), "");
    EXPECT_TRUE(Board().IsLastPage());
    // Page down on the last page must leave the page number alone, or an empty page would follow.
    ClickOn(Board(), BoardDlg::IDC_PAGE_DOWN);
    EXPECT_EQ(Board().GetPage(), 1u);

    // My published: own entries only (0, 3, ..., 12), numbered by their
    // distance from the newest.
    ClickOn(Board(), BoardDlg::IDC_TAB_MY_PUBLISHED);
    EXPECT_EQ(Board().GetPage(), 0u);
    // With 15 notices, entry e gets the number 15 - e: entry 12 gives 3, entry 9 gives 6 and entry
    // 0 gives 15. This is a different count from the published view, which numbers by page and
    // row.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"3 Ysolde", "6 Ysolde", "9 Ysolde", "12 Ysolde",
                                                "15 Ysolde", "", "", "", "", ""}));
    EXPECT_EQ(contentOf(0), "notice 12");
    EXPECT_FALSE(Shown(Board(), BoardDlg::kContactIds[0])) << "an own notice is not whispered";
    EXPECT_TRUE(Board().IsLastPage());

    // A view with nothing to show says so.
    g_objHero.ClearPublishNotices();
    // The notices are cleared before the tab changes, so the new view is built from an empty
    // store.
    ClickOn(Board(), BoardDlg::IDC_TAB_PUBLISHED);
    EXPECT_EQ(TextOf(Board(), BoardDlg::IDC_CENTRE), "published empty");
    ClickOn(Board(), BoardDlg::IDC_TAB_MY_PUBLISHED);
    EXPECT_EQ(TextOf(Board(), BoardDlg::IDC_CENTRE), "my published empty");
}

// Follows both urgent buttons from the click through the question to the request, with the balance
// checked at the click and again at the OK.
TEST_F(PublishBoardWindows, UrgentRequestsAskFirstAndNeedTheSecondCurrency) {
    Open();
    ServeList(0, {{601, 3, kBoardHero, 0, "Ysolde", "a"},
                  {602, 9, kBoardHero, 0, "Ysolde", "b"},
                  {603, 5, kBoardHero, 0, "Ysolde", "c"}});
    BoardSent();
    // 14 covers the price of 5 but falls one short of the 15 that urgent urgent needs. All three
    // asks below go through on it without a refill.
    g_objHero.SetEmoney(14);
    // Urgent 5 offers place - 4 above place 5, else 1.
    const struct {
        std::size_t row;
        const char* text;
        std::uint32_t id;
    } asks[] = {
        {0, "up 5 for 5 to 1", 601}, {1, "up 5 for 5 to 5", 602}, {2, "up 5 for 5 to 1", 603}};
    // Place 9 gives 9 - 4 = 5. Place 3 lies below the limit and gives 1; place 5 is the boundary
    // and also gives 1.
    for (const auto& a : asks) {
        ClickOn(Board(), BoardDlg::kUrgent5Ids[a.row]);
        ASSERT_TRUE(Box().IsShowingKind(56)) << a.row;
        EXPECT_EQ(Box().Text().GetWindowText(), a.text);
        EXPECT_TRUE(BoardSent().empty()) << "nothing before the OK";
        ClickOn(Box(), Box().OkButton().GetDlgCtrlID());
        // The request names the notice by its id, not by its row, so it still means the same
        // notice if the queue has moved.
        EXPECT_EQ(BoardSent(), (std::vector<SentBoard>{{5, a.id}})) << a.row;
    }
    // 14 of the second currency are too few for urgent urgent.
    g_objChatMsgList.Clear();
    // The balance is checked before the question: a refusal shows as a chat line and no box opens.
    ClickOn(Board(), BoardDlg::kUrgentUrgentIds[0]);
    EXPECT_FALSE(Box().IsShowingKind(57));
    EXPECT_EQ(testshell::LastChatLine(),
              (std::pair<std::string, int>{"too few points", CHAT_CHANNEL_HINT_SECOND}));
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->colour, 0xff0000u);
    g_objHero.SetEmoney(15);
    ClickOn(Board(), BoardDlg::kUrgentUrgentIds[0]);
    ASSERT_TRUE(Box().IsShowingKind(57));
    // The currency went meanwhile: the OK checks again and sends nothing.
    g_objHero.SetEmoney(4);
    ClickOn(Box(), Box().OkButton().GetDlgCtrlID());
    EXPECT_TRUE(BoardSent().empty());
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "too few points");

    // A row asked after a shorter list arrived finds no record: no box.
    ServeList(0, {{601, 3, kBoardHero, 0, "Ysolde", "a"}});
    // Row 2 was filled by the list of three and is empty in the list of one. Sending the commands
    // directly reaches the row lookup although that row has no notice to click on.
    m_pDlg->DispatchCommand(100, 2);
    m_pDlg->DispatchCommand(102, 2);
    EXPECT_FALSE(Box().IsShowingKind(56));
    EXPECT_FALSE(Box().IsShowingKind(57));
}

// Checks where the own queue stops, and how a place there leads back to a page of the whole queue.
TEST_F(PublishBoardWindows, TheOwnQueueEndsAtAnotherOwnerAndADoubleClickFindsItsPage) {
    Open();
    ClickOn(Board(), BoardDlg::IDC_TAB_MINE);
    EXPECT_EQ(TextOf(Board(), BoardDlg::IDC_TITLE), "Mine");
    // Nothing was read after Open, so its queue request stands before the own queue's request.
    EXPECT_EQ(BoardSent(), (std::vector<SentBoard>{{1, 0}, {2, 0}}));
    // The third notice is the hero's again. It must stay hidden too: the view ends at the first
    // foreign owner instead of skipping it.
    ServeList(0, {{701, 23, kBoardHero, 0, "Ysolde", "first"},
                  {702, 24, kOther, 0, "Wren", "not mine"},
                  {703, 25, kBoardHero, 0, "Ysolde", "later"}});
    EXPECT_EQ(Rows()[0], "24 Ysolde");
    EXPECT_EQ(Rows()[1], "") << "another owner ends the view";
    EXPECT_EQ(Rows()[2], "");
    // A double click on the notice at place 23: the overview asks page 2.
    ClickOn(Board(), BoardDlg::kContentIds[0], true);
    EXPECT_EQ(Board().GetMode(), BoardDlg::MODE_OVERVIEW);
    EXPECT_EQ(TextOf(Board(), BoardDlg::IDC_TITLE), "To publish");
    EXPECT_EQ(BoardSent(), (std::vector<SentBoard>{{1, 2}})) << "the queue page of place 23";
}

TEST_F(PublishBoardWindows, ANameClickWhispersAnotherAuthorOnly) {
    CDlgChatInput& input = Gi().m_CDlgChatInput;
    // A known channel and an empty target make any change by the clicks visible.
    input.SetChannel(CHATCODE_PUBLIC);
    input.SetTargetText("");
    Open();
    ServeList(0, ThreeQueued());
    g_objChatMsgList.Clear();
    ClickOn(Board(), BoardDlg::kNameIds[0]);
    EXPECT_EQ(input.GetTargetText(), "") << "the hero's own notice";
    EXPECT_EQ(input.GetChannel(), CHATCODE_PUBLIC);
    ClickOn(Board(), BoardDlg::kNameIds[1]);
    EXPECT_EQ(input.GetTargetText(), "Wren");
    EXPECT_EQ(input.GetChannel(), CHATCODE_PRIVATE);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u) << "no notice line of the whisper";
    // Emptied again, so the name that follows can only come from the contact button.
    input.SetTargetText("");
    ClickOn(Board(), BoardDlg::kContactIds[1]);
    EXPECT_EQ(input.GetTargetText(), "Wren");
}

TEST_F(PublishBoardWindows, ARowShowsSixteenBytesWithoutHalfACharacter) {
    // A cut between these two bytes would leave a lone lead byte, which would spoil the display.
    const std::string lead = "\xc4\xe3"; // one double-byte character
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"exactly sixteen!", "exactly sixteen!"},
        {"fifteen bytes..\xc4\xe3", "fifteen bytes.."},
        // Eight characters: the sixteenth byte is a trail byte in the
        // range of lead bytes, and the cut keeps all of them.
        {lead + lead + lead + lead + lead + lead + lead + lead + "x",
         lead + lead + lead + lead + lead + lead + lead + lead},
        {"short", "short"},
    };
    // The second text has 15 + 2 = 17 bytes; cutting at 16 would split its last character, so 15
    // remain. The third has 8 * 2 + 1 = 17 and keeps 16. Looking at the sixteenth byte alone
    // cannot tell these cases apart; the characters have to be counted from the start.
    for (const auto& c : cases)
        EXPECT_EQ(BoardDlg::CutContent(c.text), c.shown) << c.text;
    Open();
    ServeList(0, {{801, 0, kOther, 0, "Wren", cases[1].text}});
    // The same cut seen through a real reply: the row gets the short form, while the kept text
    // holds all 17 bytes.
    EXPECT_EQ(TextOf(Board(), BoardDlg::kContentIds[0]), cases[1].shown);
    EXPECT_EQ(Board().GetKeptText(0), cases[1].text) << "the tip shows the whole notice";
}

// The game master's tree: records of the role data's command table.
class GmCommandWindow : public PublishBoardWindows {
protected:
    // Stores one command under its id. Parent 0 puts it at the top level, and an empty line makes
    // it a mere heading. The order of the calls matters, since a child met before its parent is
    // left out of the tree.
    static void AddCommand(std::uint32_t id, std::uint32_t idParent, const char* pszCaption,
                           const char* pszLine) {
        namespace L = GmCommandLayout;
        CRoleRecord rec(L::SIZE);
        rec.PutU32(L::ID, id);
        rec.PutU32(L::PARENT, idParent);
        rec.PutText(L::COMMAND, pszLine, L::COMMAND_SIZE);
        rec.PutText(L::CAPTION, pszCaption, L::CAPTION_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_GM_COMMAND, id, rec);
    }
    // Marks a row with a parent by two spaces, however deep it lies, so the expected list shows
    // the nesting at a glance.
    std::vector<std::string> TreeRows() {
        std::vector<std::string> out;
        CMyYvTree& tree = Gm().GetTree();
        for (CYvTree::HTREEITEM h : tree.GetRows())
            out.push_back((tree.GetParentItem(h) != 0 ? "  " : "") + tree.GetItemText(h));
        return out;
    }
    // A press on the tree's row (a double click when asked), as the mouse
    // gives it.
    void ClickRow(int nRow, bool bDouble) {
        CMyYvTree& tree = Gm().GetTree();
        RECT rc{};
        tree.GetWindowRect(rc);
        // Aims at the middle of the row, counted from the first visible one. With a height of 20
        // and nothing scrolled, row 2 is hit at rc.top + 2 * 20 + 10 = rc.top + 50.
        const int y =
            rc.top + (nRow - tree.GetTopIndex()) * tree.GetItemHeight() + tree.GetItemHeight() / 2;
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>(rc.left + 30), static_cast<std::uint16_t>(y));
        // Another window lying over the tree would otherwise take the mouse messages.
        Gm().BringWindowToTop();
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        if (bDouble)
            YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDBLCLK, 0, at);
        Pump();
    }
    // Reads the words of the talk records sent since the last read; like BoardSent, it uses up the
    // other records too.
    std::vector<std::string> SentWords() {
        g_objNetwork.ProcessNetMsg();
        std::vector<std::string> out;
        for (const peer::Record& r : m_peer.ReadSentRecords()) {
            if (r.type != _MSG_TALK)
                continue;
            CMsgTalk msg;
            // Starts out empty, so a record that cannot be parsed still adds an empty string and
            // cannot pass for silence.
            char szWords[300] = {};
            if (msg.Create(reinterpret_cast<const char*>(r.bytes.data()),
                           static_cast<unsigned>(r.bytes.size())))
                msg.GetString(TALK_STRING_WORDS, szWords, sizeof szWords);
            out.emplace_back(szWords);
        }
        return out;
    }
};

// Goes from the button's condition through the tree's order to the three outcomes of a row:
// nothing, a sent line, or a command run locally.
TEST_F(GmCommandWindow, TheButtonShowsForAGameMasterAndTheTreeRunsItsLines) {
    // Without the name tag the button stays hidden.
    m_pDlg->DispatchCommand(1820, 0);
    EXPECT_FALSE(Layer().IsButtonShown(MAINBTN_COMMAND));
    g_objHero.SetName("[QX]Ysolde");
    // The button is decided when this command runs, so it is dispatched again after the name has
    // changed.
    m_pDlg->DispatchCommand(1820, 0);
    ASSERT_TRUE(Layer().IsButtonShown(MAINBTN_COMMAND));

    AddCommand(1, 0, "Talk", "");
    AddCommand(3, 2, "Orphan", "/orphan"); // before its parent: left out
    AddCommand(2, 1, "Greet", "hello all");
    AddCommand(4, 0, "Reset", "/ResetGui");
    Gi().m_CDlgChatInput.ShowDialog(5);
    Gi().m_CDlgChatInput.SetChannel(CHATCODE_PUBLIC);
    ClickLayer(MAINBTN_COMMAND);
    ASSERT_TRUE(Gm().IsWindowVisible());
    // The orphan is absent although its parent comes later in the table.
    EXPECT_EQ(TreeRows(), (std::vector<std::string>{"Talk", "  Greet", "Reset"}));

    // Nothing selected, or a heading without a line: nothing goes out.
    ClickOn(Gm(), CDlgGmCommand::IDC_OK);
    ClickRow(0, true);
    // The double click did select the heading; nothing went out because its line is empty.
    EXPECT_EQ(Gm().GetTree().GetItemText(Gm().GetTree().GetSelectedItem()), "Talk");
    EXPECT_TRUE(SentWords().empty());
    // A line goes out as typed, by OK or by a double click on the tree.
    ClickRow(1, false);
    ClickOn(Gm(), CDlgGmCommand::IDC_OK);
    // Exactly one line: the single click only selected the row, and the OK sent it.
    EXPECT_EQ(SentWords(), (std::vector<std::string>{"hello all"}));
    // The chat's own slash command runs here and sends nothing.
    g_objChatMsgList.Clear();
    ClickRow(2, true);
    EXPECT_TRUE(SentWords().empty());
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "ResetGui Complete");

    // Shown again, the tree is built afresh and the selection is gone.
    ClickLayer(MAINBTN_COMMAND);
    // The first click hides the window and the second shows it again, since this button toggles as
    // well.
    EXPECT_FALSE(Gm().IsWindowVisible());
    ClickLayer(MAINBTN_COMMAND);
    EXPECT_EQ(Gm().GetTree().GetSelectedItem(), 0);
    // Three items, not six: the old ones are dropped before the tree is filled again.
    EXPECT_EQ(Gm().GetItems().size(), 3u);
    ClickOn(Gm(), CDlgGmCommand::IDC_OK);
    EXPECT_TRUE(SentWords().empty());
}

} // namespace publishboard
