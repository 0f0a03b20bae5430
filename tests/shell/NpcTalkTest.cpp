// The NPC talk box in game: the server's dialog lines lay out its page, the
// player's clicks and keys answer, and each answer leaves as the dialog's
// record; a secret entry is masked and wiped.
#include "PeerWindowsFixture.h"

#include "feature/TaskDialogList.h"
#include "foundation/NetStringList.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "trace/Journal.h"
#include "ui/quest/DlgNpcTalk.h"
#include "window/Window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using testshell::CatchPosted;

constexpr OBJID kTalkHero = 1000321;

// These number the lines in the hero's list, not the action bytes on the wire. The server page
// further down sends its text as action 1 and its answer as action 2, which the list holds as 0
// and 1.
enum : int { kText = 0, kAnswer = 1, kInput = 2, kFace = 3, kClose = 4, kButton = 6 };

// What nValue means depends on the kind: for an entry it carries the length limit, for a face the
// face's id. Page narrows nOption to 8 bits and nValue to 16.
struct SLine {
    int nKind;
    int nOption;
    const char* pszText;
    int nValue = 0;
};

class NpcTalk : public testshell::PeerLinkedDlg {
protected:
    NpcTalk() : PeerLinkedDlg(kTalkHero, 60000, true) {}
    ~NpcTalk() override {
        // The hero is a global that outlives the fixture, so the dialog mode and any lines left
        // over are dropped here, before the base destructor closes the network.
        g_objHero.SetTaskDialogMode(0);
        g_objHero.ClearTaskDialogOptions();
    }

    CDlgNpcTalk& Box() { return m_pDlg->m_dlgNpcTalk; }

    // A page in the hero's list, then the server's end line's command.
    void Page(const std::vector<SLine>& lines, int nMode = 0) {
        // Page does not clear the list itself. The layout test calls it repeatedly and still
        // expects its own answers alone, so the lines of the page before must be gone by the time
        // the box is laid out again.
        g_objHero.SetTaskDialogMode(nMode);
        for (const SLine& l : lines) {
            auto p = std::make_unique<STaskDialogLine>();
            p->nKind = l.nKind;
            p->ucValue = static_cast<std::uint8_t>(l.nOption);
            p->usLineId = static_cast<std::uint16_t>(l.nValue);
            // A text longer than szText is cut to fit and still ends in a null.
            std::snprintf(p->szText, sizeof p->szText, "%s", l.pszText);
            g_objHero.AddTaskDialogOption(std::move(p));
        }
        g_objHero.SetTaskDialogMode(nMode);
        // The box is hidden first, so finding it visible afterwards proves that the command showed
        // it and not the page before. Hiding also wipes a typed entry.
        Box().ShowDialog(0);
        m_pDlg->DispatchCommand(1017, 0);
    }
    // Sends the move before the press and release, as a real mouse would. No messages are pumped
    // here, so the checks that follow a click rely on the box acting during the dispatch.
    static void Click(POINT pt) {
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    // Answer rectangles are relative to the box, while the mouse messages take screen-side points,
    // so the box's origin is added. The first answer spans 75 to 255, which puts its centre 165
    // right of the box's left edge. An index without an answer throws from at().
    POINT LineCentre(int i) {
        RECT rcBox{};
        Box().GetWindowRect(rcBox);
        const RECT& rc = Box().GetAnswers().at(static_cast<std::size_t>(i)).rc;
        return POINT{rcBox.left + (rc.left + rc.right) / 2, rcBox.top + (rc.top + rc.bottom) / 2};
    }
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended into a huge
    // WPARAM.
    static void Type(const char* keys) {
        for (const char* p = keys; *p; ++p)
            YvGuiMgrQuery()->DispatchMessage(
                WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 0);
    }
    // The strings of an answer record (list at 20 for 2032, 28 for 3001).
    static std::vector<std::string> Strings(const peer::Record& rec) {
        // The list is a count byte followed by strings, each led by its length byte: 1, 12 and
        // twelve characters give one string. A record that ends before the list gives none.
        const std::size_t at = rec.type == 3001 ? 28 : 20;
        std::vector<std::string> out;
        if (rec.bytes.size() <= at)
            return out;
        const std::size_t n = rec.bytes[at];
        std::size_t p = at + 1;
        for (std::size_t i = 0; i < n && p < rec.bytes.size(); ++i) {
            const std::size_t len = rec.bytes[p++];
            // The length comes from the record, so it is capped at the bytes that remain; a string
            // cut short is returned as far as it goes.
            out.emplace_back(reinterpret_cast<const char*>(rec.bytes.data() + p),
                             std::min(len, rec.bytes.size() - p));
            p += len;
        }
        return out;
    }
};

TEST_F(NpcTalk, ThePageGrowsUpwardsByItsRowsOfAnswers) {
    struct Case {
        // Answers stand two to a row, and the frame is the number of rows less one, plus two when
        // there is an entry. Five answers make three rows and frame 2; four answers with an entry
        // make two rows and frame 1 + 2 = 3. The last answer's top depends on its row alone: 140,
        // 160, 180.
        int nAnswers;
        int nInputs;
        int nFrame;
        int nLastTop; // the last answer's row
    };
    const int nScreenW = CMyBitmap::GetScreenWidth();
    for (const Case& c : {Case{1, 0, 0, 140}, Case{2, 0, 0, 140}, Case{3, 0, 1, 160},
                          Case{5, 0, 2, 180}, Case{4, 1, 3, 160}}) {
        // The trace packs both counts into one number: 41 is four answers and one entry.
        SCOPED_TRACE(c.nAnswers * 10 + c.nInputs);
        std::vector<SLine> lines{{kText, 0, "Hello"}};
        for (int i = 0; i < c.nAnswers; ++i)
            lines.push_back({kAnswer, i + 1, "An answer"});
        for (int i = 0; i < c.nInputs; ++i)
            lines.push_back({kInput, 9, "Name?", 12});
        lines.push_back({kClose, 0, ""});
        Page(lines);
        ASSERT_TRUE(Box().IsWindowVisible());
        EXPECT_EQ(Box().GetFrame(), c.nFrame);
        RECT rc{};
        Box().GetWindowRect(rc);
        EXPECT_EQ(rc.left, (nScreenW - 510) / 2);
        // Top and height change by the same 20 per frame step, so the bottom edge stays at 480:
        // frame 3 gives top 240 and height 240.
        EXPECT_EQ(rc.top, 300 - 20 * c.nFrame);
        EXPECT_EQ(rc.bottom - rc.top, 180 + 20 * c.nFrame);
        EXPECT_EQ(rc.right - rc.left, 510);
        ASSERT_EQ(Box().GetAnswers().size(), static_cast<std::size_t>(c.nAnswers));
        // Odd lines in the left column, even ones in the right.
        const RECT& first = Box().GetAnswers()[0].rc;
        EXPECT_EQ(first.left, 45 + 30);
        EXPECT_EQ(first.right, 45 + 30 + 180);
        if (c.nAnswers >= 2) {
            EXPECT_GT(Box().GetAnswers()[1].rc.left, first.right - 1);
        }
        EXPECT_EQ(Box().GetAnswers().back().rc.top, c.nLastTop);
    }
    EXPECT_EQ(Box().GetNpcText(), "Hello");
    // A face without a picture shifts nothing; the last face of a page wins.
    Page({{kFace, 0, "", 7}, {kFace, 0, "", 8}, {kAnswer, 1, "x"}});
    EXPECT_EQ(Box().GetFaceId(), 8);
    EXPECT_FALSE(Box().IsFaceShown());
    EXPECT_EQ(Box().GetFaceShift(), 0);
}

TEST_F(NpcTalk, AnswersCutOnACharacterAfterThirtyBytes) {
    struct Case {
        std::string text;
        std::size_t nShown;
    };
    // The 29 letters put the two-byte character on bytes 30 and 31. A plain cut at 30 would keep
    // half of it, so the expected length is 31.
    std::string dbcs(29, 'a');
    dbcs += "\xB0\xA1tail"; // a two-byte character from the 30th byte
    for (const Case& c : {Case{std::string(40, 'x'), 30}, Case{dbcs, 31}, Case{"short", 5}})
        EXPECT_EQ(CDlgNpcTalk::CutAnswer(c.text.c_str()).size(), c.nShown) << c.text;
}

TEST_F(NpcTalk, EachAnswerLeavesAsTheDialogsRecordAndClosesTheBox) {
    struct Case {
        const char* pszName;
        // The mode also decides the record's type: 1 leaves as 3001, 0 as 2032.
        int nMode; // 1: a script dialog (3001)
        int nPick; // 0 a line, 1 "C", 2 button 1550, 3 button 1551
        int nOption;
        std::vector<std::string> strings;
    };
    const Case cases[] = {
        {"line", 0, 0, 2, {}},
        {"line in a script dialog", 1, 0, 2, {}},
        {"close without its line", 0, 1, 0, {}},
        {"first button", 1, 2, 40, {""}},
        {"second button", 1, 3, 41, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::vector<SLine> lines{{kText, 0, "Pick"}, {kAnswer, 1, "One"}, {kAnswer, 2, "Two"}};
        if (c.nPick >= 2) {
            lines.push_back({kButton, 40, ""});
            lines.push_back({kButton, 41, ""});
        }
        Page(lines, c.nMode);
        ASSERT_TRUE(Box().IsWindowVisible());
        switch (c.nPick) {
        case 0:
            // Index 1 is the second answer, whose option is 2, so a mix-up of index and option
            // would show in the record.
            Click(LineCentre(1));
            break;
        case 1:
            Click(Centre(Box().GetCloseButton()));
            break;
        default:
            // Picks 2 and 3 become option buttons 0 and 1, which answer with the options 40 and 41
            // of their lines.
            Click(Centre(Box().GetOptionButton(c.nPick - 2)));
            break;
        }
        EXPECT_FALSE(Box().IsWindowVisible());
        // Sent gives what arrived since the last look, so one record here means this pass sent
        // exactly one, with nothing carried over from the pass before.
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, c.nMode == 1 ? 3001 : 2032);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(8), 101);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(14), c.nOption);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 0u);
        EXPECT_EQ(Strings(sent[0]), c.strings);
    }
}

TEST_F(NpcTalk, ASecretEntryIsMaskedSentOnceAndWiped) {
    plat::ScopedRecording recording{true};
    // The entry's value holds two things: the low byte 0x0C is the limit of 12 characters, and the
    // 0x0100 above it turns the masking on. The plain entry below passes 12 alone and gets no mask
    // character.
    Page({{kText, 0, "Password?"}, {kInput, 5, "Word", 0x010C}});
    CMyYvEdit& edit = Box().GetInputEdit();
    EXPECT_EQ(edit.GetLimitText(), 12);
    EXPECT_EQ(edit.GetPasswordChar(), '*');
    // "A" with nothing typed does nothing.
    Click(Centre(Box().GetAnswerButton()));
    EXPECT_TRUE(Box().IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
    Click(Centre(edit));
    // Fourteen characters are typed against the limit of 12, so the last two are refused.
    Type("open-sesame-42");
    EXPECT_EQ(edit.GetWindowText(), "open-sesame-");
    // The recorder is emptied just before drawing, so the strings found belong to this one Show.
    // Both checks are needed: the mask is there and the typed text is not.
    plat::gfx::Reset();
    Box().Show();
    const std::vector<std::string> drawn = plat::gfx::Strings();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::string(12, '*')), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "open-sesame-"), drawn.end());
    Click(Centre(Box().GetAnswerButton()));
    EXPECT_FALSE(Box().IsWindowVisible());
    EXPECT_EQ(edit.GetWindowText(), "");
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(14), 5);
    EXPECT_EQ(Strings(sent[0]), std::vector<std::string>{"open-sesame-"});
    // A plain entry shows what is typed; a hide wipes it unsent.
    Page({{kInput, 6, "Name", 12}});
    EXPECT_EQ(Box().GetInputEdit().GetPasswordChar(), 0);
    Click(Centre(Box().GetInputEdit()));
    Type("Wren");
    EXPECT_EQ(Box().GetInputEdit().GetWindowText(), "Wren");
    Box().ShowDialog(0);
    EXPECT_EQ(Box().GetInputEdit().GetWindowText(), "");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(NpcTalk, TheServersPageShowsTheBoxAndAPromptPageTheTextPrompt) {
    // Builds a payload, whose offsets are four lower than those read from a whole record: the
    // action at 4 is read at 8, the option at 10 is read at 14, and the list at 16 starts at 20.
    // The value is stored low byte first.
    auto line = [](std::uint8_t action, std::uint8_t option, const std::string& text,
                   std::uint16_t value = 0) {
        std::vector<std::uint8_t> p(16, 0);
        p[4] = action;
        p[8] = static_cast<std::uint8_t>(value & 0xff);
        p[9] = static_cast<std::uint8_t>(value >> 8);
        p[10] = option;
        char area[300] = {};
        CNetStringList list;
        list.Bind(area, sizeof area);
        list.Append(text.c_str());
        // Just the bytes the list has used are sent, not the whole 300-byte area.
        p.insert(p.end(), area, area + list.GetSize());
        return p;
    };
    // PeerLinkedDlg connects the network but does not register the handlers, so a test that takes
    // in server records must do it.
    RegisterMessageHandlers();
    auto deliver = [&](std::uint16_t type, const std::vector<std::vector<std::uint8_t>>& lines) {
        for (const auto& l : lines)
            ASSERT_TRUE(m_peer.SendRecord(type, l));
        // The wait ends as soon as either window is visible, so both must be hidden before a
        // delivery or it returns at once. Its result is not checked here; the visibility checks
        // after each call do that.
        testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            plat::window::PumpMessages();
            return Box().IsWindowVisible() ||
                   m_pDlg->m_dlgGameInterface.m_CDlgTextPrompt.IsWindowVisible();
        });
    };
    deliver(2032, {line(1, 0, "Welcome~to the square"), line(2, 1, "More"), line(100, 0, "Bye")});
    ASSERT_TRUE(Box().IsWindowVisible());
    // The tilde in the server's text is shown as a space.
    EXPECT_EQ(Box().GetNpcText(), "Welcome to the square");
    ASSERT_EQ(Box().GetAnswers().size(), 1u);
    // The box is drawn in the frame: its text and its answer.
    {
        plat::ScopedRecording recording{true};
        plat::gfx::Reset();
        Box().Show();
        const std::vector<std::string> drawn = plat::gfx::Strings();
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), "More"), drawn.end());
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Welcome to the square"), drawn.end());
    }
    Click(LineCentre(0));
    EXPECT_FALSE(Box().IsWindowVisible());
    ASSERT_EQ(Sent().size(), 1u);
    // A script page whose end carries 1 asks in the text prompt instead.
    deliver(3001, {line(1, 0, "Say it"), line(100, 0, "", 1)});
    EXPECT_FALSE(Box().IsWindowVisible());
    EXPECT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgTextPrompt.IsWindowVisible());
}

TEST_F(NpcTalk, ClickingAnNpcAsksForItsPageOnlyWhileNoTalkStands) {
    testshell::CTestRole* pNpc = HoverRole(2001, 4);
    ASSERT_NE(pNpc, nullptr);
    const POINT at{500, 400};
    m_pDlg->ClickWorld(0, at, pNpc);
    std::vector<peer::Record> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].type, 2031);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 2001u);
    EXPECT_EQ(m_pDlg->GetCurrentNpc(), 2001u);
    Page({{kText, 0, "Busy"}});
    m_pDlg->ClickWorld(0, at, pNpc);
    sent = Sent();
    // The second click may still send other records, so the check is for the absence of the page
    // request 2031, not for silence.
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
                             [](const peer::Record& r) { return r.type == 2031; }));
    // A team follower led away: the NPC gone from view closes the box
    // without a word.
    class CFollowing : public CPlayerSetWorld {
    public:
        int GetTeamMemberAmount() override { return 2; }
        // The hero comes second of the two members, which makes it a follower.
        OBJID GetTeamMemberId(int nIndex) override { return nIndex == 0 ? 1000001 : kTalkHero; }
    } follower;
    IPlayerWorld* pBefore = &PlayerWorld();
    SetPlayerWorld(&follower);
    g_objPlayerSet.DelPlayer(2001, TRUE);
    m_pDlg->CloseNpcWindowsWhenAway();
    // The follower world is a local object, so the former one must be put back before the test
    // returns. No ASSERT may stand between the two SetPlayerWorld calls, since its early return
    // would leave a dangling pointer.
    SetPlayerWorld(pBefore);
    EXPECT_FALSE(Box().IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
}

} // namespace
