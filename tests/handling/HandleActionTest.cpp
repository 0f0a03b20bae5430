// The action record from the server: the map entry and its request chain,
// window requests, synchronisation and unknown roles.
#include "role/HeroPeerSupport.h"

#include "foundation/GameStateLink.h"
#include "network/msg/MsgAction.h"
#include "shell/GameState.h"
#include "world/LoginSession.h"

#include <vector>

namespace {

using namespace roletest;
using peer::Bytes;

class HandleAction : public HeroPeerTest {
protected:
    // The game server took the login: a map entry is the answer the client asked for.
    HandleAction() { SetLoginAnswered(true); }
    ~HandleAction() override {
        SetLoginAnswered(false);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }

    static Bytes Action(OBJID idUser, int nAction, std::uint32_t dwData = 0, int x = 0, int y = 0,
                        int dir = 0) {
        Bytes p(32, 0);
        peer::Put<std::uint32_t>(p, 4, idUser);
        peer::Put<std::uint32_t>(p, 12, dwData);
        peer::Put<std::uint16_t>(p, 16, static_cast<std::uint16_t>(x));
        peer::Put<std::uint16_t>(p, 18, static_cast<std::uint16_t>(y));
        peer::Put<std::uint16_t>(p, 20, static_cast<std::uint16_t>(dir));
        peer::Put<std::uint16_t>(p, 28, static_cast<std::uint16_t>(nAction));
        return p;
    }
    // Sends the action and returns what the client sent back within the
    // frames that ran it (waits for at least `nAnswers` records).
    std::vector<peer::Record> Answers(const Bytes& payload, std::size_t nAnswers) {
        std::vector<peer::Record> got;
        EXPECT_TRUE(m_peer.SendRecord(1010, payload));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            for (auto& r : m_peer.ReadSentRecords())
                got.push_back(std::move(r));
            return got.size() >= nAnswers;
        }));
        return got;
    }
    static std::vector<int> Actions(const std::vector<peer::Record>& recs) {
        std::vector<int> out;
        for (const auto& r : recs)
            out.push_back(r.type == 1010 ? r.Get<std::uint16_t>(32) : -r.type);
        return out;
    }
};

TEST_F(HandleAction, AMapEntryBeforeTheLoginWasAnsweredIsDropped) {
    SetLoginAnswered(false);
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
    ASSERT_TRUE(m_peer.SendRecord(1010, Action(kHeroId, 74, 1001, 7, 9, 3)));
    // The next record's answer shows the entry was read first and dropped.
    EXPECT_EQ(Actions(Answers(Action(kHeroId, 75), 1)), std::vector<int>{76});
    EXPECT_EQ(GameState(), GAMESTATE_ACCOUNT_ANSWER);
    EXPECT_FALSE(g_objHero.IsEnterMapSent());
    EXPECT_EQ(CountCommand(Commands(), 1060), 0);
}

TEST_F(HandleAction, EnteringTheMapRunsTheRequestChainOneAnswerAtATime) {
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
    // Any id: action 74 is always the hero's.
    auto sent = Answers(Action(123456, 74, 1001, 7, 9, 3), 1);
    EXPECT_EQ(Actions(sent), std::vector<int>{75});
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
    EXPECT_EQ(GameState(), GAMESTATE_IN_GAME);
    EXPECT_TRUE(g_objHero.IsEnterMapSent());
    POINT cell{};
    g_objHero.GetCellPos(&cell);
    EXPECT_EQ(cell.x, 7);
    EXPECT_EQ(cell.y, 9);
    EXPECT_EQ(g_objHero.GetDir(), 3);
    EXPECT_EQ(CountCommand(Commands(), 1060), 1);

    EXPECT_EQ(Actions(Answers(Action(kHeroId, 75), 1)), std::vector<int>{76});
    EXPECT_EQ(CountCommand(Commands(), 1025), 1);
    EXPECT_EQ(Actions(Answers(Action(kHeroId, 76), 1)), std::vector<int>{77});
    EXPECT_EQ(Actions(Answers(Action(kHeroId, 77), 1)), std::vector<int>{78});
    EXPECT_EQ(Actions(Answers(Action(kHeroId, 78), 3)), (std::vector<int>{97, -2060, 233}));
    const auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 1217), 1);
    EXPECT_EQ(CountCommand(cmds, 1294), 1);
    EXPECT_EQ(Actions(Answers(Action(kHeroId, 97), 1)), std::vector<int>{130});
}

TEST_F(HandleAction, WindowRequestsPostTheirCommandWithTheFlag) {
    const struct {
        std::uint32_t data;
        int cmd;
        int arg;
    } cases[] = {
        {10002, 1088, 1}, {20002, 1088, 0}, {10004, 1090, 1}, {10021, 1219, 0}, {10099, 1511, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        ASSERT_TRUE(m_peer.SendRecord(1010, Action(kHeroId, 126, c.data)));
        std::vector<std::pair<int, int>> cmds;
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            for (const auto& cmd : Commands())
                cmds.push_back(cmd);
            return !cmds.empty();
        }));
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0], std::make_pair(c.cmd, c.arg));
    }
}

TEST_F(HandleAction, SynchroOnTheHerosOwnCellSendsNothingElseTheHerosCell) {
    g_objHero.SetPos(5, 6);
    // On its own cell nothing goes back: the question about the unknown
    // role of the turn that follows is the only answer.
    ASSERT_TRUE(m_peer.SendRecord(1010, Action(kHeroId, 138, 5 | 6u << 16)));
    auto sent = Answers(Action(424242, 79), 1);
    ASSERT_EQ(Actions(sent), std::vector<int>{102});
    // 79 of an unknown role asks who it is.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 424242u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);

    sent = Answers(Action(kHeroId, 138, 9 | 9u << 16), 1);
    ASSERT_EQ(Actions(sent), std::vector<int>{138});
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 5);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 6);
}

TEST_F(HandleAction, ARoleThatLeavesIsRemovedAndAnUnknownOneChangesNothing) {
    AddRole(500123, 11, 3, 3, "Walker");
    ASSERT_NE(g_objPlayerSet.GetPlayer(500123, 0), nullptr);
    ASSERT_TRUE(Receive(1010, Action(500123, 132),
                        [] { return g_objPlayerSet.GetPlayer(500123, 0) == nullptr; }));
    const int before = g_objPlayerSet.GetPlayerAmount();
    ASSERT_TRUE(m_peer.SendRecord(1010, Action(777777, 132)));
    // The turn after it is answered once the leave has run.
    EXPECT_EQ(Actions(Answers(Action(424242, 79), 1)), std::vector<int>{102});
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), before);
}

TEST_F(HandleAction, TheServerPlacesTheHeroAndRolesAndPostsItsCommands) {
    // 108: the hero stands where the server says and confirms the cell.
    auto sent = Answers(Action(kHeroId, 108, 0, 8, 7), 1);
    ASSERT_EQ(Actions(sent), std::vector<int>{138});
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 8);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 7);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(28), 0xFFFFFFFFu);
    POINT cell{};
    g_objHero.GetCellPos(&cell);
    EXPECT_EQ(cell.x, 8);
    EXPECT_EQ(g_objHero.GetSyncY(), 7);

    // 129 puts another role on the target cell; 116 posts the command named.
    CTestPlayer* pRole = AddRole(500200, 11, 1, 1, "Runner");
    ASSERT_TRUE(Receive(1010, Action(500200, 129, 5 | 6u << 16), [&] {
        POINT c{};
        pRole->GetCellPos(&c);
        return c.x == 5 && c.y == 6;
    }));
    ASSERT_TRUE(m_peer.SendRecord(1010, Action(kHeroId, 116, 1234)));
    std::vector<std::pair<int, int>> cmds;
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        for (const auto& c : Commands())
            cmds.push_back(c);
        return !cmds.empty();
    }));
    EXPECT_EQ(cmds[0], std::make_pair(1234, 0));
}

} // namespace
