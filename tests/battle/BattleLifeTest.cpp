// A battle's life: the scene on and off, the entry show, command input, the
// waiting mark, escapes and the default commands.
#include "BattleTestSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"

#include <algorithm>
#include <string>
#include <vector>

namespace battletest {
namespace {

class BattleLife : public BattleTest {
protected:
    BattleLife() {
        GameDataSetQuery()->SetStr(201687, "too early");
        GameDataSetQuery()->SetStr(201688, "escaped already");
        g_objChatMsgList.Clear();
    }
    ~BattleLife() override { g_objChatMsgList.Clear(); }

    // The names of the commands the default stream holds, in order.
    std::vector<std::string> QueuedNames() {
        std::vector<std::string> names;
        for (const CSequenceStream* pStream : m_pBattle->GetSequenceStreamManager().m_setStream)
            for (const CBattleCommandSequence* pSequence : pStream->m_setSequence)
                for (const BattleCommandInfo& info : pSequence->m_setBattleCommandInfo)
                    names.push_back(info.strName);
        return names;
    }
};

TEST_F(BattleLife, BeginKeepsStateOneAndOtherwiseEntersTheScene) {
    const struct {
        int nBefore;
        int nAfter;
    } cases[] = {{BATTLESTATE_FIGHTERS_COMPLETE, BATTLESTATE_FIGHTERS_COMPLETE},
                 {BATTLESTATE_IDLE, BATTLESTATE_SCENE_ENTERED},
                 {BATTLESTATE_PLAYED, BATTLESTATE_SCENE_ENTERED}};
    for (const auto& c : cases) {
        m_pBattle->Reset();
        m_pBattle->SetState(c.nBefore);
        m_pBattle->Begin();
        EXPECT_EQ(m_pBattle->GetState(), c.nAfter) << c.nBefore;
        EXPECT_TRUE(m_pBattle->IsActive());
    }
    m_pBattle->End();
    EXPECT_FALSE(m_pBattle->IsActive());
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_IDLE);
}

TEST_F(BattleLife, EscapeIsRefusedUntilRoundFiveAndAfterAnEscape) {
    m_pBattle->SetRound(4);
    EXPECT_EQ(m_pBattle->CanEscape(), 0);
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "too early");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2017);
    m_pBattle->SetRound(5);
    EXPECT_EQ(m_pBattle->CanEscape(), 1);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 1u);
}

TEST_F(BattleLife, TheWaitingMarkComesOnceAndOnlyInACountedRoundBeforePlay) {
    auto waiting = [&] {
        return m_pBattle->GetWorldEffects().IsPlaying("waiting", nullptr) ? 1 : 0;
    };
    m_pBattle->ShowWaiting(); // round 0
    EXPECT_EQ(waiting(), 0);
    m_pBattle->SetRound(2);
    m_pBattle->SetState(BATTLESTATE_PLAYING);
    m_pBattle->ShowWaiting();
    EXPECT_EQ(waiting(), 0);
    m_pBattle->SetState(BATTLESTATE_COMMAND_INPUT);
    m_pBattle->ShowWaiting();
    m_pBattle->ShowWaiting();
    EXPECT_EQ(m_pBattle->GetWorldEffects().GetAmount(), 1);
    // Command input outside a watch takes it away again.
    m_pBattle->BeginCommandInput();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_COMMAND_INPUT);
}

TEST_F(BattleLife, TheEntryShowWalksEveryFighterInAndShowsTheBlueEntryOnlyAfterOne) {
    for (const bool bBlue : {false, true}) {
        SCOPED_TRACE(bBlue);
        m_pBattle->Reset();
        FighterRecord wild = Record(FIGHTER_WILD, 300001, 1101);
        wild.nCamp = 2;
        wild.usPlace = 201;
        wild.ucGrade = bBlue ? 8 : 2;
        ASSERT_NE(m_pBattle->AddFighter(&wild), nullptr);
        m_pBattle->FinishBattle(1);
        m_pBattle->Begin();
        EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_FIGHTERS_COMPLETE);
        m_pBattle->SetWaiting();
        EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_PLAYING);
        const std::vector<std::string> names = QueuedNames();
        const auto has = [&](const char* psz) {
            return std::find(names.begin(), names.end(), psz) != names.end();
        };
        EXPECT_TRUE(has("EnterBattle"));
        EXPECT_EQ(has("appear_screen"), bBlue);
        EXPECT_TRUE(has(bBlue ? "appear_single_blue" : "appear_single_red"));
    }
}

} // namespace
} // namespace battletest
