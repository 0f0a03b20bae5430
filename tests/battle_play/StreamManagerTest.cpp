/*
 * Plays command sequences through a stream manager on a clock that the tests move by hand, and
 * compares what the recording host saw run. Sequences are queued on streams, Process moves the
 * streams on, and its answer turns TRUE once nothing is left to play or wait for. The host's busy
 * list decides which fighters still count as playing, and so how long a stream has to wait. Since
 * neither real time nor real fighters take part, the exact call in which a command runs can be
 * checked.
 */
#include "PlayTestSupport.h"

#include "battle/SequenceStreamManager.h"
#include "foundation/BaseFunc.h"

#include <gtest/gtest.h>

namespace {

using namespace playtest;

class StreamTest : public ::testing::Test {
protected:
    // A sequence of the given commands, handed to the manager.
    CBattleCommandSequence* Queue(std::initializer_list<BattleCommandInfo> cmds,
                                  CSequenceStream* pStream = nullptr, BOOL bFront = FALSE) {
        // AddSequence takes the address of the pointer because it can delete the sequence and
        // clear the pointer, so callers go on with the returned pointer, which is null for an
        // empty list.
        CBattleCommandSequence* seq = mgr.NewSequence();
        for (const BattleCommandInfo& c : cmds)
            seq->Append(c);
        return mgr.AddSequence(&seq, pStream, bFront);
    }
    // The clock starts at 100000, so a delay of 500 is expected to run at 100500. The manager is
    // declared after the host it points to and is therefore destroyed before it.
    testsupport::ManualClock clock{100000};
    RecordingHost host;
    CSequenceStreamManager mgr{&host};
};

TEST_F(StreamTest, NothingQueuedIsIdle) {
    EXPECT_TRUE(mgr.Process());
    EXPECT_EQ(mgr.GetStreamAmount(), 0u);
}

TEST_F(StreamTest, ASingleStreamWaitsForItsLastFighterAndStays) {
    Queue({Cmd(1, 0, 7, 1)});
    // The pair has the last two arguments of Cmd in reverse: Cmd(1, 0, 7, 1) is matched by {1, 7}.
    host.busy = {{1, 7}};
    EXPECT_FALSE(mgr.Process()); // runs the command, the fighter starts playing it
    EXPECT_EQ(host.Codes(), std::vector<int>{1});
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(mgr.Process());
    host.busy.clear();
    EXPECT_TRUE(mgr.Process());
    // A finished stream stays when it is the only one.
    EXPECT_EQ(mgr.GetStreamAmount(), 1u);
}

TEST_F(StreamTest, DelaysCountFromTheSequencesFirstStep) {
    // Both later commands carry 500 and both run at 100500. If delays added up, the third would
    // run at 101000.
    Queue({Cmd(10, 0), Cmd(11, 500), Cmd(12, 500)});
    EXPECT_FALSE(mgr.Process());
    EXPECT_EQ(host.Codes(), std::vector<int>{10});
    clock.Advance(499);
    EXPECT_FALSE(mgr.Process());
    EXPECT_EQ(host.ran.size(), 1u);
    clock.Advance(1);
    EXPECT_FALSE(mgr.Process());
    ASSERT_EQ(host.Codes(), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(host.ran[1].dwAt, 100500u);
    EXPECT_EQ(host.ran[2].dwAt, 100500u);
    EXPECT_TRUE(mgr.Process());
}

TEST_F(StreamTest, TheNextSequenceWaitsForEveryFighterOfThePrevious) {
    Queue({Cmd(1, 0, 7, 1), Cmd(2, 0, 8, 2)});
    Queue({Cmd(3, 0, 9, 1)});
    // Only the second of the two fighters is busy, so a wait that looked at the first alone would
    // let command 3 through.
    host.busy = {{2, 8}};
    EXPECT_FALSE(mgr.Process()); // first sequence played and deleted
    EXPECT_EQ(mgr.GetDefaultStream()->GetSequenceAmount(), 1u);
    // The stream itself remembers the fighters, since the sequence that named them is already
    // gone.
    const auto& fighters = mgr.GetDefaultStream()->GetFighters();
    ASSERT_EQ(fighters.size(), 2u);
    EXPECT_EQ(fighters[1], std::make_pair(2, OBJID{8}));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(mgr.Process());
    EXPECT_EQ(host.Codes(), (std::vector<int>{1, 2}));
    host.busy.clear();
    EXPECT_FALSE(mgr.Process());
    EXPECT_EQ(host.Codes(), (std::vector<int>{1, 2, 3}));
    // The second sequence's start forgot the first one's fighters.
    ASSERT_EQ(mgr.GetDefaultStream()->GetFighters().size(), 1u);
}

TEST_F(StreamTest, AStrictSequencePassesItsFlagToTheIdleTest) {
    CBattleCommandSequence* seq = mgr.NewSequence();
    seq->Append(Cmd(1, 0, 7, 1));
    seq->SetStrictIdle();
    mgr.AddSequence(&seq, nullptr, FALSE);
    host.busy = {{1, 7}};
    // Two calls, so that the command has run and its fighter has been asked about before the flag
    // is read.
    mgr.Process();
    mgr.Process();
    EXPECT_EQ(host.lastStrict, 1);
}

TEST_F(StreamTest, AHeldSequenceBlocksOnlyItsStream) {
    CBattleCommandSequence* holder = mgr.NewSequence();
    holder->Append(Cmd(50, 1000));
    CBattleCommandSequence* held = mgr.NewSequence();
    held->Append(Cmd(60));
    // From here on the held sequence cannot start until the holder is gone, which takes the
    // holder's own delay of 1000.
    holder->Link(held, 2, 0, TRUE);

    // Called for its side effect: with no stream yet it creates one, which puts the default stream
    // ahead of the two added below.
    mgr.GetDefaultStream();
    auto* other = new CSequenceStream;
    mgr.AddStream(other);
    auto* third = new CSequenceStream;
    mgr.AddStream(third);
    mgr.AddSequence(&held, nullptr, FALSE);
    Queue({Cmd(61)}); // behind the held one on the default stream
    mgr.AddSequence(&holder, third, FALSE);
    Queue({Cmd(70)}, other);

    EXPECT_FALSE(mgr.Process());
    EXPECT_EQ(host.Codes(), std::vector<int>{70});
    clock.Advance(999);
    EXPECT_FALSE(mgr.Process());
    EXPECT_EQ(host.Codes(), std::vector<int>{70});
    clock.Advance(1);
    EXPECT_FALSE(mgr.Process()); // the holder plays out and is deleted: released
    EXPECT_EQ(host.Codes(), (std::vector<int>{70, 50}));
    // Command 60 did not run in the call that ran 50. Two further calls play it and then 61, in
    // queue order.
    EXPECT_FALSE(mgr.Process());
    EXPECT_FALSE(mgr.Process());
    EXPECT_EQ(host.Codes(), (std::vector<int>{70, 50, 60, 61}));
    EXPECT_TRUE(mgr.Process());
}

TEST_F(StreamTest, TheFrontFlagPutsASequenceBeforeTheQueue) {
    Queue({Cmd(1)});
    Queue({Cmd(2)});
    // Queued last but before any Process call, so nothing has started yet and 0 has to run first.
    Queue({Cmd(0)}, nullptr, TRUE);
    for (int i = 0; i < 4; ++i)
        mgr.Process();
    EXPECT_EQ(host.Codes(), (std::vector<int>{0, 1, 2}));
}

TEST_F(StreamTest, AnEmptySequenceIsDeletedAndThePointerCleared) {
    CBattleCommandSequence* seq = mgr.NewSequence();
    EXPECT_EQ(mgr.AddSequence(&seq, nullptr, FALSE), nullptr);
    EXPECT_EQ(seq, nullptr);
    // The pointer is null by now, so this passes the address of a null pointer and the next line a
    // null address. Neither creates a stream.
    EXPECT_EQ(mgr.AddSequence(&seq, nullptr, FALSE), nullptr);
    EXPECT_EQ(mgr.AddSequence(nullptr, nullptr, FALSE), nullptr);
    mgr.AddStream(nullptr);
    EXPECT_EQ(mgr.GetStreamAmount(), 0u);
}

TEST_F(StreamTest, AFinishedStreamGoesAndTheNextBecomesTheDefault) {
    auto* second = new CSequenceStream;
    CSequenceStream* first = mgr.GetDefaultStream();
    mgr.AddStream(second);
    Queue({Cmd(1)});
    Queue({Cmd(2, 0), Cmd(3, 800)}, second);
    EXPECT_FALSE(mgr.Process());
    EXPECT_FALSE(mgr.Process()); // the first stream is finished and removed
    ASSERT_EQ(mgr.GetStreamAmount(), 1u);
    EXPECT_EQ(mgr.GetDefaultStream(), second);
    EXPECT_NE(first, second);
    // No stream is named, so this goes to the current default, the second stream, behind its
    // unfinished sequence. That makes two.
    Queue({Cmd(4)});
    EXPECT_EQ(second->GetSequenceAmount(), 2u);
    clock.Advance(800);
    for (int i = 0; i < 3; ++i)
        mgr.Process();
    EXPECT_EQ(host.Codes(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(mgr.Process());
}

TEST_F(StreamTest, ASequenceOfTenThousandCommandsIsReportedAndPlayed) {
    testsupport::TempCwd cwd;
    ResetLogRing();
    CBattleCommandSequence* seq = mgr.NewSequence();
    // 10000 is the smallest size that fails the check for fewer than 10000. The failure is only
    // logged, and all commands still run.
    for (int i = 0; i < 10000; ++i)
        seq->Append(Cmd(5));
    mgr.AddSequence(&seq, nullptr, FALSE);
    mgr.Process();
    EXPECT_EQ(host.ran.size(), 10000u);
    // The expected text holds the line number and path of the check, so moving the check in the
    // manager changes it. The literal is split before ASSERT because the A would otherwise be read
    // as another hex digit of the escape.
    EXPECT_EQ(
        CountLogLines("\xa1\xef"
                      "ASSERT(pBattleCommandSequence->m_setBattleCommandInfo.size() < 10000) in "
                      "69 line of battle/SequenceStreamManager\xa1\xef"),
        1);
}

TEST_F(StreamTest, ClearDropsEverythingUnplayed) {
    CBattleCommandSequence* held = mgr.NewSequence();
    held->Append(Cmd(1, 5000));
    CBattleCommandSequence* holder = mgr.NewSequence();
    holder->Append(Cmd(2, 5000));
    holder->Link(held, 2, 0, TRUE);
    mgr.AddSequence(&holder, nullptr, FALSE);
    mgr.AddSequence(&held, nullptr, FALSE);
    // The clock has not moved, so both delays of 5000 are still open and Reset meets a linked pair
    // still waiting to play.
    mgr.Process();
    mgr.Reset();
    EXPECT_EQ(mgr.GetStreamAmount(), 0u);
    EXPECT_TRUE(mgr.Process());
    EXPECT_TRUE(host.ran.empty());
}

} // namespace
