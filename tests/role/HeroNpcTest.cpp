/*
 * Tests how the hero deals with NPCs, their dialogs and the KO count. Clicks and answers are
 * checked by the bytes of the records sent to the test peer; each call of Sent() hands over what
 * came since the last one, so a test can check one action at a time. Dialog options and KO counts
 * are checked through the hero's own state. The KO counter depends on time, so those tests must
 * move the fixture's clock before a new count can show at once.
 */
#include "HeroPeerSupport.h"

#include "feature/TaskDialogList.h"
#include "network/msg/MsgLuaTask.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgTaskDialog.h"
#include "roleview/IRoleView.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace roletest;

class HeroNpcTest : public HeroPeerTest {
protected:
    ~HeroNpcTest() override {
        // The hero outlives the test and its reset keeps the counts that wait
        // on its KO counter: they show now, not in the next test.
        CKoCounter* counter = g_objHero.GetKoCounter();
        // Each pass moves the clock on by one show time, so that Process can bring up the next
        // waiting count or end the one shown. Without the clock step the loop would not finish.
        while (counter != nullptr && (counter->GetPendingAmount() > 0 || counter->IsShowing())) {
            m_clock.Advance(KOCOUNTER_SHOW_MS);
            counter->Process();
        }
    }
    static std::unique_ptr<STaskDialogLine> Line(int nKind, const char* pszText) {
        auto line = std::make_unique<STaskDialogLine>();
        line->nKind = nKind;
        // The copy stops one byte short of the buffer and does not touch the last byte, so for a
        // text that fills it the terminator has to come from the line's initial value.
        std::strncpy(line->szText, pszText, sizeof line->szText - 1);
        return line;
    }
    // The last direction written to the role view's variable 21.
    static std::optional<std::int64_t> ViewDir(const CRole& role) {
        // Later calls overwrite earlier ones, so the last direction wins. The result stays empty
        // if variable 21 was not written, and an empty result equals no direction in the checks.
        std::optional<std::int64_t> dir;
        for (const auto& call :
             plat::roleview::Calls(ViewOf(role), plat::roleview::ViewOp::SetVariable))
            if (call.ints.size() == 2 && call.ints[0] == 21)
                dir = call.ints[1];
        return dir;
    }
};

TEST_F(HeroNpcTest, ClickingAnNpcSendsItsEventAndTurnsItTowardTheHero) {
    // The hero stands at (2, 2); the NPC east of it, facing away.
    CTestPlayer* npc = AddRole(5001, 0, 5, 2, "Shopkeeper", true);
    npc->SetDir(0);
    // Taken before the click, because the click changes the NPC's facing.
    const int toHero = npc->GetDirToRole(&g_objHero);

    g_objHero.ClickNpc(5001, 77, 9);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_NPC);
    EXPECT_EQ(sent[0].size, 16);
    // The NPC's id stands at offset 4, the second argument at 8 and the third at 14; the event at
    // 12 is 0 for a click.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 5001u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 77u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(12), 0);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(14), 9);
    EXPECT_EQ(npc->GetDir(), toHero);
    EXPECT_EQ(ViewDir(*npc), toHero);

    // Roles that are not in view, and id 0, get nothing.
    g_objHero.ClickNpc(5999, 1, 1);
    g_objHero.ClickNpc(0, 1, 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HeroNpcTest, NpcsOfFixedKindsKeepFacingAndKind203IsToldTheDirectionToTheHero) {
    CTestPlayer* facing = AddRole(5002, 203, 5, 5, "Gate", true);
    facing->SetDir(1);
    const int toHero = facing->GetDirToRole(&g_objHero);
    // If the NPC already faced the hero, the check that its direction stays 1 would prove nothing.
    ASSERT_NE(toHero, 1);
    g_objHero.ClickNpc(5002, 77, 4);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // For kind 203 the direction to the hero takes the place of the second argument, so the 77
    // passed in is not sent.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), static_cast<std::uint32_t>(toHero));
    EXPECT_EQ(sent[0].Get<std::uint16_t>(14), 4);
    EXPECT_EQ(facing->GetDir(), 1);

    // These kinds still send their event; only the turn toward the hero is left out.
    for (int kind : {9, 10, 14, 21, 22, 23}) {
        CTestPlayer* npc = AddRole(6000 + kind, kind, 5, 2, "Statue");
        npc->SetDir(0);
        g_objHero.ClickNpc(6000 + kind, 3, 0);
        EXPECT_EQ(Sent().size(), 1u) << kind;
        EXPECT_EQ(npc->GetDir(), 0) << kind;
    }
}

TEST_F(HeroNpcTest, AnswersGoBackByTheKindOfTheOpenDialogWithAnswerCode101) {
    // The string list starts at listAt, and base is the part of the record's size that does not
    // depend on the text. Mode 1 answers with the Lua task message, modes 0 and 2 with the task
    // dialog message, whose list starts 8 bytes earlier.
    struct Case {
        int mode;
        std::uint16_t type;
        std::size_t listAt;
        std::size_t base;
    };
    const Case cases[] = {
        {1, _MSG_LUATASK, 28, 31}, {0, _MSG_TASKDIALOG, 20, 23}, {2, _MSG_TASKDIALOG, 20, 23}};
    for (const Case& c : cases) {
        g_objHero.SetTaskDialogMode(c.mode);
        g_objHero.AnswerTaskDialog(3, "yes");
        auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.mode;
        const peer::Record& r = sent[0];
        EXPECT_EQ(r.type, c.type) << c.mode;
        EXPECT_EQ(r.Get<std::uint32_t>(4), 0u);
        EXPECT_EQ(r.Get<std::uint8_t>(8), TASKDIALOG_ANSWER);
        EXPECT_EQ(r.Get<std::uint8_t>(14), 3);
        // One string "yes": count byte, length byte, three bytes.
        EXPECT_EQ(r.size, c.base + 5) << c.mode;
        EXPECT_EQ(r.Get<std::uint8_t>(c.listAt), 1);
        EXPECT_EQ(r.Get<std::uint8_t>(c.listAt + 1), 3);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes.data() + c.listAt + 2), 3),
                  "yes");
    }
    // No text: an empty list.
    g_objHero.SetTaskDialogMode(1);
    g_objHero.AnswerTaskDialog(0, nullptr);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // An empty list still has its count byte: 31 + 1 = 32.
    EXPECT_EQ(sent[0].size, 32);
}

TEST_F(HeroNpcTest, AnswerTooLongForTheRecordIsNotSent) {
    // A string's length is sent in one byte, which holds at most 255. An answer of 300 characters
    // is dropped whole rather than cut short.
    const std::string longText(300, 'x');
    g_objHero.AnswerTaskDialog(1, longText.c_str());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HeroNpcTest, ANewDialogsFirstOptionReplacesTheOptionsOfTheOneBefore) {
    g_objHero.SetTaskDialogMode(0);
    g_objHero.AddTaskDialogOption(Line(0, "hello"));
    g_objHero.AddTaskDialogOption(Line(1, "bye"));
    ASSERT_EQ(g_objHero.GetTaskDialogOptionAmount(), 2);
    EXPECT_STREQ(g_objHero.GetTaskDialogOption(1)->szText, "bye");
    EXPECT_EQ(g_objHero.GetTaskDialogOption(-1), nullptr);
    EXPECT_EQ(g_objHero.GetTaskDialogOption(2), nullptr);

    // The next dialog: the old options stay until its first option arrives.
    g_objHero.SetTaskDialogMode(1);
    EXPECT_EQ(g_objHero.GetTaskDialogMode(), 1);
    EXPECT_EQ(g_objHero.GetTaskDialogOptionAmount(), 2);
    g_objHero.AddTaskDialogOption(Line(4, "again"));
    ASSERT_EQ(g_objHero.GetTaskDialogOptionAmount(), 1);
    EXPECT_STREQ(g_objHero.GetTaskDialogOption(0)->szText, "again");

    // A null line is ignored, even by a list marked to start anew.
    g_objHero.SetTaskDialogMode(0);
    g_objHero.AddTaskDialogOption(nullptr);
    EXPECT_EQ(g_objHero.GetTaskDialogOptionAmount(), 1);
    // Clearing by hand also leaves no mark behind, so the next line is simply added to the empty
    // list.
    g_objHero.ClearTaskDialogOptions();
    EXPECT_EQ(g_objHero.GetTaskDialogOptionAmount(), 0);
    EXPECT_FALSE(g_objHero.GetTaskDialogList().IsClearOnNextAdd());
}

TEST(TaskDialogList, TheRewardChoicesNeedAConfirmAndACloseLine) {
    // Kind 6 gives the confirm id, kind 4 the close id and kind 0 the text. In the third case the
    // close line at index 2 gives 12 and the confirm line at index 3 gives 13; both are then
    // known, so the text at index 4 and the second confirm line at index 5 change nothing.
    struct Case {
        std::vector<int> kinds;
        bool bFound;
        const char* pszText;
        std::uint32_t idConfirm;
        std::uint32_t idClose;
    };
    // Each line's option id is its index + 10, its text "line <index>".
    const Case cases[] = {
        {{0, 6}, false, "line 0", 11, 0},
        {{6, 4}, true, "", 10, 11},
        {{0, 1, 4, 6, 0, 6}, true, "line 0", 13, 12},
        {{4, 6, 0}, true, "", 11, 10}, // the text after both choices is not read
    };
    for (const Case& c : cases) {
        CTaskDialogList list;
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            auto pLine = std::make_unique<STaskDialogLine>();
            pLine->nKind = c.kinds[i];
            pLine->ucValue = static_cast<std::uint8_t>(10 + i);
            std::snprintf(pLine->szText, sizeof pLine->szText, "line %zu", i);
            list.Add(std::move(pLine));
        }
        std::string strText;
        // Both ids start at 99, so the first case shows that an id without a line is set to 0 even
        // when the search fails.
        std::uint32_t idConfirm = 99;
        std::uint32_t idClose = 99;
        EXPECT_EQ(list.FindRewardChoices(strText, idConfirm, idClose), c.bFound) << c.kinds.size();
        EXPECT_EQ(strText, c.pszText);
        EXPECT_EQ(idConfirm, c.idConfirm);
        EXPECT_EQ(idClose, c.idClose);
    }
}

TEST_F(HeroNpcTest, KoCountingModeQueuesCountsAndReplaysThemOnStop) {
    CKoCounter* counter = g_objHero.GetKoCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_STREQ(counter->GetFamily(), "CountB");
    g_objHero.SetKoCount(10);
    // A shown count stands KOCOUNTER_SHOW_MS; counts that come sooner wait
    // and follow one by one (SetCount answers how many wait).
    m_clock.Advance(KOCOUNTER_SHOW_MS);

    EXPECT_EQ(g_objHero.StartKoCount(), 0);
    EXPECT_TRUE(g_objHero.IsKoMode());
    EXPECT_STREQ(counter->GetFamily(), "CountT");
    EXPECT_STREQ(counter->GetFamily2(), "CountT");
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    // The count of this mode is separate from the normal one: the 4 shows on the counter but is
    // not part of the total of 13 below, which is 10 plus the 3 queued.
    EXPECT_EQ(g_objHero.SetKoCountT(4), 0);
    EXPECT_STREQ(counter->GetNumber(), "4");
    g_objHero.SetKoQueued(3);

    m_clock.Advance(KOCOUNTER_SHOW_MS);
    EXPECT_EQ(g_objHero.StopKoCount(), 2); // 11 shows, 12 and 13 wait
    EXPECT_FALSE(g_objHero.IsKoMode());
    EXPECT_EQ(g_objHero.GetKoCount(), 13);
    EXPECT_EQ(g_objHero.GetKoCountT(), 0);
    EXPECT_EQ(g_objHero.GetKoQueued(), 0);
    EXPECT_STREQ(counter->GetFamily(), "CountB");
    EXPECT_STREQ(counter->GetFamily2(), "CountB");
    EXPECT_STREQ(counter->GetNumber(), "11");
    // Two counts wait, and each needs a full show time before Process replaces the one on display:
    // first 12, then 13.
    for (int i = 0; i < 2; ++i) {
        m_clock.Advance(KOCOUNTER_SHOW_MS);
        counter->Process();
    }
    EXPECT_STREQ(counter->GetNumber(), "13");

    // Nothing queued: the normal count is shown again.
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    g_objHero.StartKoCount();
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    EXPECT_EQ(g_objHero.StopKoCount(), 0);
    EXPECT_STREQ(counter->GetNumber(), "13");

    // A reset brings the normal family back.
    g_objHero.StartKoCount();
    g_objHero.Reset();
    g_objHero.SetID(kHeroId);
    EXPECT_STREQ(counter->GetFamily(), "CountB");
    EXPECT_EQ(g_objHero.GetKoCount(), 0);
}

TEST_F(HeroNpcTest, AHugeQueueOfKosReplaysOnlyWhatTheCounterCanHoldAndStopsAtTheTop) {
    CKoCounter* counter = g_objHero.GetKoCounter();
    ASSERT_NE(counter, nullptr);
    g_objHero.SetKoCount(10);
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    g_objHero.StartKoCount();
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    g_objHero.SetKoQueued(1000);
    // One count shows at once and the waiting list is filled to its limit, so most of the 1000
    // steps are skipped. The total still takes in all of them: 10 + 1000 = 1010.
    EXPECT_EQ(g_objHero.StopKoCount(), static_cast<int>(KOCOUNTER_PENDING_MAX));
    EXPECT_EQ(g_objHero.GetKoCount(), 1010);
    // The last waiting count is the total.
    for (std::size_t i = 0; i < KOCOUNTER_PENDING_MAX; ++i) {
        m_clock.Advance(KOCOUNTER_SHOW_MS);
        counter->Process();
    }
    EXPECT_STREQ(counter->GetNumber(), "1010");

    m_clock.Advance(KOCOUNTER_SHOW_MS);
    g_objHero.StartKoCount();
    // 1010 + INT_MAX does not fit in an int, so the total has to stop at INT_MAX instead of
    // wrapping round. Counts still waiting after this are played out by the fixture's destructor.
    g_objHero.SetKoQueued(INT_MAX);
    g_objHero.StopKoCount();
    EXPECT_EQ(g_objHero.GetKoCount(), INT_MAX);
}

} // namespace
