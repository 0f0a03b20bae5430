/*
 * Exercises the battle command sequence: when a delayed command falls due, how appended commands
 * are stored, how linking two sequences holds one of them, and how a command that names a list in
 * the role data is expanded into its entries. The link tests vary which side is destroyed first,
 * because m_nHold and the link nodes have to end up right in both orders. The list tests write to
 * the shared role data, so their fixture clears it before and after each test.
 */
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "foundation/BaseFunc.h"
#include "roledata/RoleData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace playtest;

TEST(CommandSequence, DefaultsOfACommandAndASequence) {
    BattleCommandInfo info;
    EXPECT_EQ(info.dwDueTime, 0xFFFFFFFFu);
    EXPECT_EQ(info.nDir, -1);
    EXPECT_EQ(info.bFlagEx, 1);
    EXPECT_EQ(info.bFlag, 0);
    EXPECT_TRUE(info.strName.empty());
    CBattleCommandSequence seq;
    EXPECT_TRUE(seq.m_setBattleCommandInfo.empty());
    EXPECT_EQ(seq.m_nHold, 0);
    EXPECT_EQ(seq.m_nLinkKind, 0);
    EXPECT_EQ(seq.m_bStrictIdle, 0);
    EXPECT_EQ(seq.GetLinked(), nullptr);
    // The self link sits at the very start of the sequence, so the address of the node is also the
    // address of its sequence.
    EXPECT_EQ(static_cast<void*>(&seq.m_linkSelf), static_cast<void*>(&seq));
}

TEST(CommandSequence, ADelayCountsFromTheFirstLookInUnsignedTicks) {
    struct Case {
        std::uint32_t dwFirst;
        int nDelay;
    };
    // The second case wraps the tick counter.
    for (const Case c : {Case{100000, 500}, Case{0xFFFFFF00u, 500}, Case{5, 0}}) {
        BattleCommandInfo info = Cmd(1, c.nDelay);
        EXPECT_EQ(info.CheckDue(c.dwFirst), c.nDelay == 0);
        if (c.nDelay > 0) {
            // From 0xFFFFFF00 a delay of 500 falls due at tick 244: 256 ticks reach the wrap and
            // 244 follow. The sum here is unsigned and wraps the same way. A zero delay is due at
            // the first look, so it has no earlier tick to test.
            EXPECT_FALSE(info.CheckDue(c.dwFirst + c.nDelay - 1));
            EXPECT_TRUE(info.CheckDue(c.dwFirst + c.nDelay));
        }
    }
}

TEST(CommandSequence, CopyingACommandCopiesItsName) {
    auto first = std::make_unique<BattleCommandInfo>();
    first->strName = "Avoid";
    CBattleCommandSequence seq;
    BattleCommandInfo* stored = seq.Append(*first);
    {
        // This copy dies with the block and the source is freed after it, so the stored name
        // survives only if each command owns its text.
        BattleCommandInfo copy = *stored;
        EXPECT_EQ(copy.strName, "Avoid");
    }
    first.reset();
    EXPECT_EQ(stored->strName, "Avoid");
    EXPECT_EQ(stored, &seq.m_setBattleCommandInfo.back());
}

TEST(CommandSequence, KindTwoHoldLastsUntilTheHolderIsDeleted) {
    auto a = std::make_unique<CBattleCommandSequence>();
    CBattleCommandSequence b;
    // Kind 2 appends no release command; the destructor of a lowers the hold on b and unhooks it.
    a->Link(&b, 2, 0, TRUE);
    EXPECT_EQ(b.m_nHold, 1);
    EXPECT_EQ(a->GetLinked(), &b);
    EXPECT_TRUE(a->m_setBattleCommandInfo.empty());
    a.reset();
    EXPECT_EQ(b.m_nHold, 0);
    EXPECT_EQ(b.m_linkSelf.pNext, nullptr);
}

TEST(CommandSequence, AHeldSequenceDeletedFirstLeavesTheLinkEmpty) {
    CBattleCommandSequence a;
    auto b = std::make_unique<CBattleCommandSequence>();
    a.Link(b.get(), 2, 0, TRUE);
    // The held side goes first, so its destructor has to clear a's end of the link, or a would
    // keep a pointer to freed memory.
    b.reset();
    EXPECT_EQ(a.GetLinked(), nullptr);
    EXPECT_EQ(a.m_linkOther.pPrev, nullptr);
    // Deleting a afterwards reaches nothing (the sanitizer watches).
}

TEST(CommandSequence, KindOneAppendsAReleaseAndDeletionDoesNotRelease) {
    CBattleCommandSequence b;
    {
        CBattleCommandSequence a;
        // Kind 1 leaves the release to command 113, appended with the third argument, 300, as its
        // delay. That command is never run here, so b still counts one hold after a is gone.
        a.Link(&b, 1, 300, TRUE);
        ASSERT_EQ(a.m_setBattleCommandInfo.size(), 1u);
        const BattleCommandInfo& rel = a.m_setBattleCommandInfo.front();
        EXPECT_EQ(rel.nCommand, 113);
        EXPECT_EQ(rel.nDelay, 300);
        EXPECT_EQ(rel.nParam2, 0);
        EXPECT_EQ(rel.idFighter, 0u);
    }
    EXPECT_EQ(b.m_nHold, 1);
}

TEST(CommandSequence, RelinkingDetachesAndKeepsTheOldHold) {
    CBattleCommandSequence b, c;
    {
        CBattleCommandSequence a;
        a.Link(&b, 2, 0, TRUE);
        // Linking again unhooks b but does not lower its count; the destructor then releases only
        // c, the sequence linked at that time.
        a.Link(&c, 2, 0, TRUE);
        EXPECT_EQ(b.m_linkSelf.pNext, nullptr);
        EXPECT_EQ(a.GetLinked(), &c);
    }
    EXPECT_EQ(b.m_nHold, 1);
    EXPECT_EQ(c.m_nHold, 0);
}

class NamedListTest : public ::testing::Test {
protected:
    void SetUp() override { RoleDataExQuery()->Clear(); }
    void TearDown() override { RoleDataExQuery()->Clear(); }
    static CRoleRecord Entry(std::uint32_t idNext, int nDelay, const char* pszName) {
        using namespace CommandListLayout;
        CRoleRecord r;
        r.PutU32(NEXT_ID, idNext).PutU32(DELAY_MS, static_cast<std::uint32_t>(nDelay));
        r.PutText(NAME, pszName, NAME_SIZE);
        return r;
    }
};

TEST_F(NamedListTest, EachEntryAppendsACopyWithItsNameAndDelay) {
    using namespace CommandListLayout;
    IRoleDataEx* data = RoleDataExQuery();
    // The first entry is looked up by name and the later ones by number: "burst" leads to 2, 2
    // leads to 3, and a next id of 0 ends the list.
    data->SetRecordByName(TABLE_FIRST, "burst", Entry(2, 0, "flashA"));
    data->SetRecord(TABLE_NEXT, 2, Entry(3, 150, "flashB"));
    data->SetRecord(TABLE_NEXT, 3, Entry(0, 400, "flashC"));
    CBattleCommandSequence seq;
    // The 999 must not show up in the result: each copy takes the delay and name of its entry and
    // keeps fighter 7 from this command.
    BattleCommandInfo info = Cmd(40, 999, 7, 1);
    info.strName = "burst";
    EXPECT_TRUE(seq.ExpandNamedCommand(info));
    ASSERT_EQ(seq.m_setBattleCommandInfo.size(), 3u);
    const char* names[] = {"flashA", "flashB", "flashC"};
    const int delays[] = {0, 150, 400};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seq.m_setBattleCommandInfo[i].strName, names[i]);
        EXPECT_EQ(seq.m_setBattleCommandInfo[i].nDelay, delays[i]);
        EXPECT_EQ(seq.m_setBattleCommandInfo[i].idFighter, 7u);
    }
    info.strName = "plain";
    EXPECT_FALSE(seq.ExpandNamedCommand(info));
    EXPECT_EQ(seq.m_setBattleCommandInfo.size(), 3u);
}

TEST_F(NamedListTest, ALoopInTheListIsCutWithALogLine) {
    using namespace CommandListLayout;
    testsupport::TempCwd cwd;
    ResetLogRing();
    IRoleDataEx* data = RoleDataExQuery();
    data->SetRecordByName(TABLE_FIRST, "loop", Entry(5, 10, "a"));
    // Entry 5 names itself as its successor, so the walk never meets a 0 and only the entry limit
    // ends it. What was appended up to the limit stays, and the call still returns true.
    data->SetRecord(TABLE_NEXT, 5, Entry(5, 10, "b"));
    CBattleCommandSequence seq;
    BattleCommandInfo info = Cmd(42);
    info.strName = "loop";
    EXPECT_TRUE(seq.ExpandNamedCommand(info));
    EXPECT_EQ(seq.m_setBattleCommandInfo.size(), static_cast<std::size_t>(MAX_ENTRIES));
    EXPECT_EQ(CountLogLines("named command list \"loop\" cut at 10000"), 1);
}

} // namespace
