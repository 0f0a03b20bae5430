// The action intake: parts merged into records, queued by priority, run one
// per step while nothing plays, dispatched by code.
#include "BattleTestSupport.h"

#include "battle/BattleActionInfo.h"
#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommandIds.h"

#include <cstring>

namespace battletest {
namespace {

// A payload of the action message (1045) or the action-part message (1042).
struct Payload {
    // The raw message as it would arrive; bytes that were not written are zero.
    std::vector<unsigned char> bytes;

    // Grows the buffer just far enough for the value: writing four bytes at offset 4 of an empty
    // payload gives 8 bytes, the first four zero. The copy goes through memcpy because an offset
    // need not be aligned for T.
    template <class T> void Put(std::size_t off, T v) {
        if (bytes.size() < off + sizeof(T))
            bytes.resize(off + sizeof(T));
        std::memcpy(bytes.data() + off, &v, sizeof(T));
    }
};

// Lays out a 40-byte header and entries of 24 bytes each. In the header the actor is at 4, its
// type at 8, the code at 24, the flag at 28 and the entry count at 38. Flag 0 leaves the record
// open, while 1 and 2 close it.
Payload Action(std::uint32_t nCode, std::uint8_t ucFlag, int nEntries, OBJID idActor = 1000001) {
    Payload p;
    p.Put<std::uint32_t>(4, idActor);
    p.Put<std::uint32_t>(8, FIGHTER_PLAYER);
    p.Put<std::uint32_t>(24, nCode);
    p.Put<std::uint8_t>(28, ucFlag);
    p.Put<std::uint16_t>(38, static_cast<std::uint16_t>(nEntries));
    p.bytes.resize(40);
    for (int i = 0; i < nEntries; ++i) {
        const std::size_t off = 40 + static_cast<std::size_t>(i) * 24;
        p.Put<std::uint32_t>(off, 1000001);
        p.Put<std::uint32_t>(off + 4, FIGHTER_PLAYER);
        p.Put<std::uint32_t>(off + 16, static_cast<std::uint32_t>(i + 1));
    }
    // The last value written into an entry ends at its byte 20. Without this the final entry would
    // be four bytes short, and a count is cut to the entries that fit.
    p.bytes.resize(40 + static_cast<std::size_t>(nEntries) * 24);
    return p;
}

// The part message has a header of 48 bytes and no entries unless a test adds them. The 7 at
// offset 40 comes back as usParamA of the record.
Payload Brief(std::uint32_t nCode, std::uint8_t ucFlag) {
    Payload p;
    p.Put<std::uint32_t>(24, nCode);
    p.Put<std::uint8_t>(28, ucFlag);
    p.Put<std::uint16_t>(40, 7);
    p.bytes.resize(48);
    return p;
}

class IntakeTest : public BattleTest {
protected:
    void Add(const Payload& p) { m_pBattle->AddAction(p.bytes.data(), p.bytes.size()); }
    // A whole action: an open part with the entries, then a closing part
    // (flag 2 closes the record where it stands).
    void AddWhole(Payload p) {
        Add(p);
        // The closing part must carry the same code, so it is read back from the payload; a
        // different one would be logged as an error.
        Add(Action(Read32(p, 24), 2, 0));
    }
    static std::uint32_t Read32(const Payload& p, std::size_t off) {
        std::uint32_t v = 0;
        std::memcpy(&v, p.bytes.data() + off, 4);
        return v;
    }
    void AddBrief(const Payload& p) { m_pBattle->AddActionBrief(p.bytes.data(), p.bytes.size()); }
    // Needs an index below the queue's length, so check the length before calling it.
    const BattleActionInfo* Queued(std::size_t i) const { return m_pBattle->GetActionQueue()[i]; }
    // Counts lines, not hits: a line that holds the text twice still counts once.
    int LogCount(const std::string& needle) const {
        int n = 0;
        for (const std::string& line : testsupport::DebugLogLines())
            n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(IntakeTest, OpenPartsOfOneCodeMakeOneRecordQueuedOnce) {
    Add(Action(4, 0, 2));
    Add(Action(4, 0, 1));
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u);
    // The entries of both parts add up, 2 + 1 = 3, and the record goes by the phase of code 4.
    EXPECT_EQ(Queued(0)->GetEntryAmount(), 3);
    EXPECT_EQ(Queued(0)->nPhase, 4u);
    EXPECT_EQ(LogCount("Action error!"), 0);
}

TEST_F(IntakeTest, APartOfAnotherCodeIsLoggedAndMergedAllTheSame) {
    Add(Action(4, 0, 1));
    Add(Action(5, 0, 1));
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u);
    EXPECT_EQ(Queued(0)->GetEntryAmount(), 2);
    // The log names the open record's code first and the arriving part's second.
    EXPECT_EQ(LogCount("Action error! front=4,cur=5"), 1);
}

TEST_F(IntakeTest, AClosingPartWithoutAnOpenRecordIsDropped) {
    // Flag 1 closes a record, but none is open here, so the part has nothing to join and its two
    // entries go with it.
    Add(Action(5, 1, 2));
    EXPECT_EQ(m_pBattle->GetActionQueueLength(), 0u);
    EXPECT_EQ(LogCount("Battle action 5 dropped: closed in its first part"), 1);
    // Freed, not leaked: the leak check of the sanitizer build would fail.
}

// The closing part brings its own entries to the record it closes; the
// record keeps its place in the queue and plays with all of them.
TEST_F(IntakeTest, AClosingPartOfAnOpenRecordAddsItsEntriesAndTheRecordPlays) {
    Add(Action(4, 0, 2));
    Add(Action(4, 1, 3));
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u);
    // Two entries from the open part and three from the closing one.
    EXPECT_EQ(Queued(0)->GetEntryAmount(), 5);
    EXPECT_NE(Queued(0)->bClosed, 0);
    EXPECT_EQ(LogCount("dropped"), 0);
    // A new record starts after it.
    Add(Action(4, 0, 1));
    EXPECT_EQ(m_pBattle->GetActionQueueLength(), 2u);
    EXPECT_EQ(Queued(1)->GetEntryAmount(), 1);
}

// A text arrives whole: the action parts that follow it make their own
// record, which plays after the text.
TEST_F(IntakeTest, ATextIsWholeAndTheNextActionMakesItsOwnRecord) {
    m_pBattle->AddActionText(1004, "");
    Add(Action(4, 0, 2));
    // The part message closes the record that the action message opened. Its count at offset 38 is
    // zero, so the record keeps its two entries.
    AddBrief(Brief(4, 1));
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 2u);
    EXPECT_NE(Queued(0)->bText, 0u);
    EXPECT_EQ(Queued(0)->GetEntryAmount(), 0);
    EXPECT_EQ(Queued(1)->bText, 0u);
    EXPECT_EQ(Queued(1)->nAction, 4u);
    EXPECT_EQ(Queued(1)->GetEntryAmount(), 2);
    EXPECT_NE(Queued(1)->bClosed, 0);
}

TEST_F(IntakeTest, TheEarlyCodesRunAheadOfTheWaitingActions) {
    // This record waits first, so a later one can reach the front only by its early code.
    AddWhole(Action(4, 0, 0)); // closed, priority 4
    Payload first = Action(11, 0, 1, 7);
    // Byte 37 must be set in the opening part; without it the record is dropped when it closes.
    first.Put<std::uint8_t>(37, 1); // the early-effect switch
    Add(first);
    Add(Action(11, 1, 1, 7)); // closes, taken off and queued again in front
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 2u);
    EXPECT_EQ(Queued(0)->nAction, 11u);
    EXPECT_EQ(Queued(0)->GetEntryAmount(), 2);
    EXPECT_EQ(Queued(1)->nAction, 4u);
}

TEST_F(IntakeTest, EarlyCodesWithoutTheirSwitchAndCode107AreDropped) {
    AddWhole(Action(4, 0, 0));
    for (std::uint32_t nCode : {11u, 13u, 107u}) {
        Payload first = Action(nCode, 0, 1, 7);
        // Code 107 gets the switch and is dropped all the same, while 11 and 13 are dropped for
        // lack of it.
        if (nCode == 107)
            first.Put<std::uint8_t>(37, 1);
        Add(first);
        Add(Action(nCode, 1, 1, 7));
        // The waiting code 4 must be the one record left after every round, or a dropped one has
        // stayed behind.
        ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u) << nCode;
        EXPECT_EQ(Queued(0)->nAction, 4u);
    }
}

TEST_F(IntakeTest, ACountIsCutToTheEntriesThePayloadHolds) {
    Payload p = Action(4, 0, 1);
    // The payload is 64 bytes long, so (64 - 40) / 24 leaves room for one entry, whatever the
    // count says.
    p.Put<std::uint16_t>(38, 500);
    Add(p);
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u);
    EXPECT_EQ(Queued(0)->GetEntryAmount(), 1);

    Payload shortOne = Action(4, 0, 0);
    // Shorter than the 40-byte header, so not even the code at offset 24 could be read.
    shortOne.bytes.resize(20);
    // Takes away the record of the first half, so that a length of 0 can only mean the short one
    // was refused.
    m_pBattle->Reset();
    Add(shortOne);
    EXPECT_EQ(m_pBattle->GetActionQueueLength(), 0u);
    EXPECT_EQ(LogCount("Battle action dropped: 20 bytes"), 1);
    // A null payload with a size must be turned away before a byte is read; the test passes by
    // getting through both calls.
    m_pBattle->AddAction(nullptr, 100);
    m_pBattle->AddActionBrief(nullptr, 100);
}

TEST_F(IntakeTest, PartMessagesQueueByCodeAndRecallQueuesNothing) {
    AddBrief(Brief(106, 0));
    EXPECT_EQ(m_pBattle->GetActionQueueLength(), 0u);

    Payload join = Brief(105, 0);
    join.Put<std::uint16_t>(38, 2);
    // A join entry is 48 bytes, so two of them behind the 48-byte header make 144.
    join.bytes.resize(48 + 2 * 48);
    AddBrief(join);
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u);
    EXPECT_EQ(Queued(0)->nPhase, 3u);
    EXPECT_EQ(Queued(0)->usParamA, 7);
    ASSERT_EQ(Queued(0)->GetEntryAmount(), 2);
    EXPECT_NE(Queued(0)->GetJoinEntry(1), nullptr);
}

TEST_F(IntakeTest, ATextRunsInCommandInputBeforeAnEarlierAction) {
    m_pBattle->BeginCommandInput();
    AddWhole(Action(4, 0, 0));
    EXPECT_EQ(m_pBattle->AddActionText(1004, ""), 2);
    // One step takes one record. The text came second but is allowed in command input, so it goes
    // first.
    m_pBattle->StepActionQueue();
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u);
    EXPECT_EQ(Queued(0)->bText, 0u) << "the text ran; the priority-4 record waits for state 4";
}

TEST_F(IntakeTest, WhileTheFightersEnterActionsAreSetAsideButTextsQueue) {
    m_pBattle->FinishBattle(1);
    ASSERT_EQ(m_pBattle->GetState(), BATTLESTATE_FIGHTERS_COMPLETE);
    // Kept in a list apart from the queue, so each of the two lengths below is 1.
    Add(Action(4, 0, 1));
    m_pBattle->AddActionText(0, "hello");
    EXPECT_EQ(m_pBattle->GetSetAsideLength(), 1u);
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u);
    EXPECT_EQ(Queued(0)->strText, "hello");
}

TEST_F(IntakeTest, ActionTextsByCode) {
    // Two runs of codes map to one unbroken run of text ids: 1000 to 1005 give 150100 to 150105,
    // and 1100 to 1107 give 150106 to 150113.
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(CBattle::GetActionTextId(1000 + i), 150100 + i);
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(CBattle::GetActionTextId(1100 + i), 150106 + i);
    // The codes just outside both runs give 0, and GetActionText then returns null, so its callers
    // must check.
    for (int code : {0, 999, 1006, 1099, 1108})
        EXPECT_EQ(CBattle::GetActionTextId(code), 0) << code;
    GameDataSetQuery()->SetStr(150104, "Escaped");
    EXPECT_STREQ(m_pBattle->GetActionText(1004), "Escaped");
    EXPECT_EQ(m_pBattle->GetActionText(999), nullptr);
}

TEST_F(IntakeTest, AnEmptyQueueEndsThePlayingStateAndTellsTheMainWindow) {
    m_pBattle->SetWaiting();
    ASSERT_EQ(m_pBattle->GetState(), BATTLESTATE_PLAYING);
    AddWhole(Action(7, 0, 0)); // a code without a class: runs as nothing
    TakeCommands();
    // The first step runs the last record but keeps the playing state; only the next step finds
    // the queue empty and ends it.
    Call([&] { m_pBattle->StepActionQueue(); });
    EXPECT_EQ(m_pBattle->GetActionQueueLength(), 0u);
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_PLAYING);
    Call([&] { m_pBattle->StepActionQueue(); });
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_PLAYED);
    const std::vector<UiCommand> cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].nCmd, UICMD_BATTLE_ACTIONS_DONE);
    EXPECT_FALSE(cmds[0].bSent) << "posted, not sent";
}

TEST_F(IntakeTest, TheStatusSwitchAddsAndRemovesAStatus) {
    const FighterRecord r = Record(FIGHTER_PLAYER, 1000001);
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    CFighter* f = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000001);
    // Set before the status arrives, because the round becomes its strength in the check below.
    m_pBattle->SetRound(6);
    m_pBattle->SetWaiting();
    const std::uint32_t idStatus = 30054000;
    // Adds first and removes second, so that the removal has something to take away.
    for (int nValue : {1, 0}) {
        Payload p = Action(160, 0, 1);
        // The first entry starts at 40: its status id is at +8 and the switch at +20, where 1 adds
        // and 0 removes.
        p.Put<std::uint32_t>(40 + 8, idStatus);
        p.Put<std::uint32_t>(40 + 16, 50);
        p.Put<std::int32_t>(40 + 20, nValue);
        AddWhole(p);
        m_pBattle->StepActionQueue();
        EXPECT_EQ(f->HasStatus(idStatus), nValue != 0) << nValue;
        if (nValue) {
            EXPECT_EQ(f->FindStatus(idStatus), 6) << "strength 255: the current round";
        }
    }
}

} // namespace
} // namespace battletest
