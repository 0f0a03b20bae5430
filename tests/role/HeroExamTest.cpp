// The hero's exam data (message 1163 requests, shuffled answers, scores and
// the result) and the away-training predictions.
#include "crt/CrtRand.h"
#include "foundation/GameStateLink.h"
#include "network/Network.h"
#include "network/msg/MsgPhantlingScore.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"
#include "world/RoleDataFile.h"

#include "feature/Phantling.h"
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>
#include <optional>

namespace {

// Runs the exams and training on a hero of its own, while the network, the role tables and the
// network guard are globals that the constructor or destructor must reset. Time stands still
// unless a test advances m_clock, so a stamp can be compared with timeGetTime() exactly.
class HeroExamTest : public ::testing::Test {
protected:
    HeroExamTest() {
        g_objNetwork.Destroy();
        RequestGameState(GAMESTATE_IN_GAME);
        g_objHero.SetNetworkGuard(true);
    }
    ~HeroExamTest() override {
        // Closed here, before the members go, so that the peer outlives the connection.
        g_objNetwork.Destroy();
        g_objHero.SetNetworkGuard(false);
        // Drops the levels planted by SetLevelExp, so that later tests do not read them.
        RoleDataQuery()->Clear();
    }

    void Connect() { peer::ConnectNetwork(m_peer); }

    // The next exam request the peer receives.
    std::optional<SMsgPhantlingScore> NextRequest() {
        // A request may still be waiting to go out, so one network frame runs before the peer is
        // asked for it.
        g_objNetwork.ProcessNetMsg();
        peer::Record rec;
        if (!m_peer.ExpectRecord(_MSG_PHANTLINGSCORE, &rec))
            return std::nullopt;
        SMsgPhantlingScore msg{};
        // The copy below reads sizeof msg bytes, so a record of another size is turned away first.
        // The caller then fails on the empty result.
        if (rec.bytes.size() != sizeof msg)
            return std::nullopt;
        std::memcpy(&msg, rec.bytes.data(), sizeof msg);
        return msg;
    }

    // Planted: the shipped levels ask the same experience and second
    // requirement, so they cannot tell which of the two a step reads.
    static void SetLevelExp(std::uint32_t nLevel, std::uint64_t u64Exp, std::uint32_t dwExp2) {
        CRoleRecord rec;
        rec.PutU64(RoleDataLayout::LEVEL_EXP, u64Exp).PutU32(RoleDataLayout::LEVEL_EXP2, dwExp2);
        RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, nLevel, rec);
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{700000};
    peer::GamePeer m_peer;
    CHero m_hero; // the exams of a fresh hero
};

TEST_F(HeroExamTest, ShuffleIsTheRuntimeSequenceAndAnswersTranslateBack) {
    // The order the runtime's generator gives for this seed, drawn the same
    // way: a slot per answer number, redrawn until a free one comes up.
    CrtSrand(4242);
    // 0 marks a free slot, which is why the answers are numbered from 1.
    int expected[4] = {0, 0, 0, 0};
    for (int i = 1; i <= 4; ++i) {
        int r = 0;
        do {
            // Rejected draws use up numbers of the sequence too, so the hero must redraw in the
            // same way to arrive at this order.
            r = CrtRand() % 4;
        } while (expected[r] != 0);
        expected[r] = i;
    }

    // Seeding again starts the same sequence over. Nothing may draw between this line and
    // SetQuestion, or the two orders would part.
    CrtSrand(4242);
    m_hero.SetQuestion(77, "Q", "one", "two", "three", "four", "six", "seven");
    const char* answers[] = {"one", "two", "three", "four"};
    for (int k = 0; k < 4; ++k) {
        const char letter = static_cast<char>('A' + k);
        // expected holds answer numbers from 1, hence the -1. If expected[0] is 3, the letter A
        // must show "three" and answer 3 must translate back to A.
        EXPECT_STREQ(m_hero.GetAnswerText(letter), answers[expected[k] - 1]) << letter;
        EXPECT_EQ(m_hero.GetLetterOfAnswer(expected[k]), letter);
    }
    // Past the four answers, the text is null and the letter is 0.
    EXPECT_EQ(m_hero.GetAnswerText('E'), nullptr);
    EXPECT_EQ(m_hero.GetLetterOfAnswer(5), 0);
    EXPECT_STREQ(m_hero.GetQuestionText(), "Q");
    EXPECT_STREQ(m_hero.GetQuestionText7(), "seven");

    // Many shuffles: each a permutation of 1 to 4.
    for (int n = 0; n < 200; ++n) {
        m_hero.AddQuestion(static_cast<OBJID>(n + 1), "q", "1", "2", "3", "4");
        const auto* q = m_hero.GetListQuestion(static_cast<OBJID>(n + 1));
        ASSERT_NE(q, nullptr);
        // Sorting a copy leaves the stored question as it was. A permutation sorts to 1, 2, 3, 4,
        // so a repeated or missing number shows at once.
        int sorted[4];
        std::copy(std::begin(q->nOrder), std::end(q->nOrder), sorted);
        std::sort(std::begin(sorted), std::end(sorted));
        EXPECT_TRUE((sorted[0] == 1 && sorted[1] == 2 && sorted[2] == 3 && sorted[3] == 4)) << n;
    }
}

TEST_F(HeroExamTest, SingleQuestionExamRequestsCarryKindAndAnswerNumber) {
    Connect();
    // The hero keeps the kind 31, and the later requests of this exam must repeat it without being
    // given it again.
    m_hero.StartExam(31, 2, 5);
    auto msg = NextRequest();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->unMsgSize, 39);
    EXPECT_EQ(msg->ucCode, EXAMCODE_START);
    EXPECT_EQ(msg->dwValue, 31u);
    EXPECT_EQ(msg->ucFirst, 2);
    EXPECT_EQ(msg->ucSecond, 5);
    EXPECT_EQ(m_hero.GetExamKind(), 31);

    m_hero.SetExamRunning(1);
    EXPECT_EQ(m_hero.GetExamValue(), timeGetTime());
    m_hero.SendExamCode2();
    msg = NextRequest();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->ucCode, EXAMCODE_NEXT);
    EXPECT_EQ(msg->dwValue, 31u);

    m_hero.SetQuestion(900, "Q", "a1", "a2", "a3", "a4", "", "");
    // The shuffle is not seeded here, so the letter is looked up from the answer number. Whichever
    // letter that is, the request must carry 3, not the letter's position.
    const char letter = m_hero.GetLetterOfAnswer(3);
    m_hero.AnswerQuestion(letter);
    msg = NextRequest();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->ucCode, EXAMCODE_ANSWER);
    EXPECT_EQ(msg->dwValue, 31u);
    EXPECT_EQ(msg->ucAnswer, 3) << "the server's number of the answer shown under the letter";
    EXPECT_EQ(msg->dwNumber, 900u);

    // These are the characters just after D and just before A, the two edges of the valid letters.
    m_hero.AnswerQuestion('E');
    m_hero.AnswerQuestion('@');
    // The frame must run before the check, or a request still waiting in the client would go
    // unnoticed.
    g_objNetwork.ProcessNetMsg();
    EXPECT_EQ(m_peer.PendingBytes(50), 0u) << "other letters send nothing";

    // The three calls bring the first count to 3 and the second to 2, so one of these results does
    // not count in the second.
    m_hero.CountAnswer(1);
    m_hero.CountAnswer(0);
    m_hero.CountAnswer(7);
    EXPECT_EQ(m_hero.GetExamTicks5(), 3);
    EXPECT_EQ(m_hero.GetExamTicks15(), 2);
}

TEST_F(HeroExamTest, QuestionListAnswersOnceAndScoresTwoPerCorrectAnswer) {
    Connect();
    m_hero.StartQuestionList(8, 1, 3);
    auto msg = NextRequest();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->ucCode, EXAMCODE_LIST_START);
    EXPECT_EQ(msg->dwValue, 8u);

    // Moves the clock off the moment the list was started, so the stamp checked below can come
    // from ClearQuestions alone.
    m_clock.Advance(40);
    m_hero.ClearQuestions();
    EXPECT_EQ(m_hero.GetExamValue2(), timeGetTime());
    for (OBJID id = 1; id <= 10; ++id)
        m_hero.AddQuestion(id, "q", "w", "x", "y", "z");
    EXPECT_EQ(m_hero.GetQuestionCount(), 10);
    EXPECT_EQ(m_hero.GetQuestionIdByIndex(9), 10u);
    EXPECT_EQ(m_hero.GetQuestionIdByIndex(10), 0u);

    // Takes B when the second slot holds answer 2, otherwise A. Either letter is valid, and the
    // expected number is read from the same slot of nOrder.
    const char letter = m_hero.GetListQuestion(4)->nOrder[1] == 2 ? 'B' : 'A';
    m_hero.AnswerListQuestion(4, letter);
    msg = NextRequest();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->ucCode, EXAMCODE_LIST_ANSWER);
    EXPECT_EQ(msg->dwValue, 8u);
    EXPECT_EQ(msg->ucAnswer, m_hero.GetListQuestion(4)->nOrder[letter - 'A']);
    EXPECT_EQ(msg->dwNumber, 4u);

    // The results are 1, 0, 3 and 1. A result other than 0 counts as correct, even 3, so three
    // answers at two points make the 6 checked below.
    m_hero.SetListAnswer(4, 1);
    m_hero.SetListAnswer(5, 0);
    m_hero.SetListAnswer(6, 3);
    m_hero.SetListAnswer(7, 1);
    EXPECT_EQ(m_hero.IsListQuestionAnswered(4), 1);
    // Question 4 has its result and 99 was never added, so neither call may send a request.
    m_hero.AnswerListQuestion(4, 'A');
    m_hero.AnswerListQuestion(99, 'A');
    g_objNetwork.ProcessNetMsg();
    EXPECT_EQ(m_peer.PendingBytes(50), 0u) << "an answered or unknown question sends nothing";
    EXPECT_EQ(m_hero.GetListScore(), 6) << "three correct answers of ten";
    EXPECT_EQ(m_hero.GetListAnswerText(99, 'A'), nullptr);
    EXPECT_EQ(m_hero.GetListQuestionText(99), nullptr);

    m_hero.SendListCode9();
    msg = NextRequest();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->ucCode, EXAMCODE_LIST_HANDIN);
    EXPECT_EQ(msg->dwValue, 8u);
}

TEST_F(HeroExamTest, ExamResultCountsTheLevelsPassed) {
    SetLevelExp(28, 1000, 0);
    SetLevelExp(29, 2000, 0);
    m_hero.SetLevel(30);
    m_hero.SetExp(500);
    // The hero went from level 28 with 900 experience to level 30 with 500. The gain is 1000 and
    // 2000 for the two levels passed, plus 500, less 900: 2600.
    m_hero.SetExamResult(4, 900, 0, 28);
    EXPECT_EQ(m_hero.GetExamResultValue(), 4);
    EXPECT_EQ(m_hero.GetExamGainedExp(), 2600);

    // A wild level word from the server: only the levels below the top count
    // (and the experience of a top-level hero counts 0), without a walk over
    // four billion levels.
    m_hero.SetLevel(0xFFFFFFFFu);
    m_hero.SetExamResult(4, 900, 0, 28);
    EXPECT_EQ(m_hero.GetExamGainedExp(), 1000 + 2000 - 900);
    // The next case starts from level 30 too, so the wild level must not stay.
    m_hero.SetLevel(30);

    // More experience before than now: nothing gained, never below 0.
    m_hero.SetExamResult(1, 0, 1, 30);
    EXPECT_EQ(m_hero.GetExamGainedExp(), 0);

    m_hero.Reset();
    EXPECT_EQ(m_hero.GetExamGainedExp(), 0);
    EXPECT_EQ(m_hero.GetQuestionCount(), 0);
}

// ---------------------------------------------------------------------------
// Away training.

TEST_F(HeroExamTest, PredictLevelAddsTheGainInUnitsOfTheLevel) {
    // Level 10 has equal requirements, level 11 has 4000 and 2000, so only the step into level 11
    // shows which one is used.
    SetLevelExp(10, 1000, 1000);
    SetLevelExp(11, 4000, 2000);
    m_hero.SetLevel(10);
    m_hero.SetExp(500);
    EXPECT_FLOAT_EQ(m_hero.PredictLevel(0), 10.5f) << "half of the level's experience";
    EXPECT_FLOAT_EQ(m_hero.PredictLevel(500), 11.0f) << "exactly the rest of the level";
    // 500 of the gain completes level 10 and 1000 is left. Against the second requirement of 2000
    // that is half a level; against 4000 the result would be 11.25.
    EXPECT_FLOAT_EQ(m_hero.PredictLevel(1500), 11.5f) << "half of level 11 in its units";

    // At level 255 a gain adds nothing, not even a fraction.
    m_hero.SetLevel(255);
    EXPECT_FLOAT_EQ(m_hero.PredictLevel(100000), 255.0f);
}

TEST_F(HeroExamTest, FirstTrainingGainPerOwnerStays) {
    SetLevelExp(10, 1000, 1000);
    m_hero.SetLevel(10);
    m_hero.SetExp(0);
    // Owner 0 is the hero: 250 of 1000 gives 10.25. The 750 that follows would give 10.75 and must
    // be ignored.
    m_hero.AddTrainingGain(0, 250);
    m_hero.AddTrainingGain(0, 750);
    const auto* gain = m_hero.GetTrainingGain(0);
    ASSERT_NE(gain, nullptr);
    EXPECT_DOUBLE_EQ(gain->dLevel, 10.25);
    EXPECT_EQ(m_hero.GetTrainingGain(5001), nullptr);
    m_hero.AddTrainingGain(5001, 100);
    EXPECT_EQ(m_hero.GetTrainingGain(5001), nullptr) << "a Phantling the hero lacks";

    // An entry is found by the first and last arguments, 3 and 9. Unlike the gains, where the
    // first one stays, the second call replaces both values.
    m_hero.AddTrainingListEntry(3, 40, 7, 9);
    m_hero.AddTrainingListEntry(3, 41, 8, 9);
    const auto* entry = m_hero.GetTrainingListEntry(3, 9);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->idKey, 9u);
    EXPECT_DOUBLE_EQ(entry->dValue, 41.0) << "a later entry of the same key overwrites";
    EXPECT_EQ(entry->dwValue, 8u);

    // An own Phantling predicts by its own level-up curve from its own level
    // and experience, not by the hero's tables: the shipped curves ask 5600
    // of a level-10 Phantling and 6500 of a level-10 hero.
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("phantlings.txt").string()), 0);
    auto pPhantling = std::make_unique<CPhantling>();
    pPhantling->m_id = 5001;
    pPhantling->m_nLevel = 10;
    pPhantling->m_i64Exp = 1400;
    m_hero.AddPhantling(std::move(pPhantling));
    // 1400 held plus 1400 gained is 2800 of 5600, so 10.5; the hero's 6500 would give about 10.43.
    // The second gain of 2800 would make 10.75 and is ignored.
    m_hero.AddTrainingGain(5001, 1400);
    m_hero.AddTrainingGain(5001, 2800);
    ASSERT_NE(m_hero.GetTrainingGain(5001), nullptr);
    EXPECT_DOUBLE_EQ(m_hero.GetTrainingGain(5001)->dLevel, 10.5);

    // From level 60 the shipped curve counts 80 per cent of a gain: half of
    // level 60's 153600 by the plain curve is two fifths by the rated one.
    auto pOld = std::make_unique<CPhantling>();
    pOld->m_id = 5002;
    pOld->m_nLevel = 60;
    pOld->m_i64Exp = 0;
    m_hero.AddPhantling(std::move(pOld));
    // 80 per cent of 76800 is 61440, and 61440 of 153600 is 0.4.
    m_hero.AddTrainingGain(5002, 76800);
    ASSERT_NE(m_hero.GetTrainingGain(5002), nullptr);
    EXPECT_DOUBLE_EQ(m_hero.GetTrainingGain(5002)->dLevel, 60.4);
    // The destructor clears RoleDataQuery() but not this second store, so the test that filled it
    // empties it here.
    RoleDataExQuery()->Clear();

    m_hero.ClearTrainingData();
    EXPECT_EQ(m_hero.GetTrainingGain(0), nullptr);
    EXPECT_EQ(m_hero.GetTrainingListEntry(3, 9), nullptr);
}

} // namespace
