// The hero's jumps on the wire: a Ctrl-click's jump (or a team leader's team
// position) waits in the hero's queue and leaves in a later frame, one a
// frame and in order; a map change drops what still waits. The other way, a
// team leader's jump from the server waits in that leader's own jump queue
// and is jumped at the times the leader made it.
#include "PeerWindowsFixture.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgTypes.h"
#include "peer/GamePeer.h"
#include "role/Command.h"
#include "role/JumpMessage.h"
#include "shell/WorldClick.h"
#include "support/SentRecords.h"
#include "support/SmallFieldStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace jumpqueuetest {

constexpr OBJID kHeroId = 1000777;
constexpr OBJID kMate = 1000801;
constexpr OBJID kOtherLeader = 1000901;

class JumpQueue : public testshell::PeerLinkedDlg {
protected:
    JumpQueue() : PeerLinkedDlg(kHeroId, 500000) {
        // The hero stands on the test field, whatever an earlier test left.
        testsupport::EnterSmallFieldStage();
        QueryDefaultGamemap()->SetMapId(1001);
        // The map runs the hero's frame, as after a map entry (the hero
        // stays on the map, as a map entry leaves it).
        QueryDefaultGamemap()->AddMapObj(&g_objHero);
        RegisterMessageHandlers();
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
    }
    ~JumpQueue() override {
        QueryDefaultGamemap()->SetMapId(m_idMapBefore);
        testsupport::LeaveSmallFieldStage();
        g_objHero.ClearTeam();
    }
    static POINT CellPoint(int x, int y) { return testshell::CellScreenPoint(x, y); }
    // One frame of the game after the clock moved on by ms.
    std::vector<peer::Record> Frame(unsigned ms) {
        m_clock.Advance(ms);
        m_pDlg->RunGameFrame();
        return testsupport::SentRecords(m_peer);
    }
    static std::vector<peer::Record> Of(std::uint16_t type, const std::vector<peer::Record>& all) {
        return testsupport::OfType(all, type);
    }
    int Queued() const { return g_objHero.GetJumpMessage()->GetCount(); }
    // A role of the set on a cell.
    static testshell::CTestRole* AddRole(OBJID id, int x, int y) {
        auto* pRole = new testshell::CTestRole;
        pRole->m_Info.id = id;
        pRole->SetRoleKind(11);
        pRole->SetPos(x, y);
        pRole->SetSyncPos(x, y);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
        return pRole;
    }

    int m_idMapBefore = QueryDefaultGamemap()->GetMapId();
};

TEST_F(JumpQueue, ACtrlClickJumpLeavesInALaterFrameWithItsFields) {
    struct Case {
        const char* what;
        bool bLeader;
        std::uint16_t type;
    };
    const Case cases[] = {
        {"a hero alone sends its jump action", false, _MSG_ACTION},
        {"a team leader sends the team's position", true, _MSG_TEAMPOS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.ClearTeam();
        if (c.bLeader) {
            g_objHero.AddTeamMember(kHeroId);
            g_objHero.AddTeamMember(kMate);
        }
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        // A hero jumps no sooner than 3 s after it was made.
        Frame(3000);
        std::vector<std::pair<int, int>> posted;
        posted =
            testshell::CatchPosted([&] { m_pDlg->OnWorldClick(MK_CONTROL_FLAG, CellPoint(3, 4)); });
        // The hero's command step queues it in this frame; nothing leaves in
        // the same millisecond.
        posted = testshell::CatchPosted([&] { EXPECT_TRUE(Of(c.type, Frame(0)).empty()); });
        EXPECT_NE(std::find(posted.begin(), posted.end(), std::pair{4019, 0}), posted.end())
            << "the trade's range check hears of the move";
        EXPECT_EQ(Queued(), 1);
        const std::vector<peer::Record> sent = Of(c.type, Frame(1));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Queued(), 0);
        const peer::Record& r = sent[0];
        const int nMapDoc = QueryDefaultGamemap()->GetMapDocId();
        if (c.bLeader) {
            EXPECT_EQ(r.Get<std::uint8_t>(4), TEAMPOS_JUMP);
            EXPECT_EQ(r.Get<std::uint32_t>(12), static_cast<std::uint32_t>(nMapDoc));
            EXPECT_EQ(r.Get<std::int32_t>(16), 3);
            EXPECT_EQ(r.Get<std::int32_t>(20), 4);
            EXPECT_EQ(r.Get<std::uint8_t>(25), 2); // members
            EXPECT_EQ(r.Get<std::uint32_t>(28), kHeroId);
            EXPECT_EQ(r.Get<std::uint32_t>(32), kMate);
        } else {
            EXPECT_EQ(r.Get<std::uint32_t>(8), kHeroId);
            EXPECT_EQ(r.Get<std::uint32_t>(12), static_cast<std::uint32_t>(nMapDoc));
            EXPECT_EQ(r.Get<std::uint16_t>(16), 3); // the target cell
            EXPECT_EQ(r.Get<std::uint16_t>(18), 4);
            EXPECT_EQ(r.Get<std::uint16_t>(20), 1); // the hero's cell
            EXPECT_EQ(r.Get<std::uint16_t>(22), 1);
            EXPECT_EQ(r.Get<std::uint32_t>(28), 130u); // one jump of a chain + 129
            EXPECT_EQ(r.Get<std::uint16_t>(32), actionJump);
        }
        EXPECT_TRUE(Of(c.type, Frame(1)).empty()) << "sent once";
    }
}

TEST_F(JumpQueue, QueuedMovesLeaveOneAFrameInOrderAndAMapChangeDropsThem) {
    CJumpMessage& queue = *g_objHero.GetJumpMessage();
    auto add = [&](int x) {
        auto* pMsg = new CMsgTeamPos;
        ASSERT_TRUE(pMsg->Create(x, 2, 7u));
        queue.Add(pMsg);
    };
    Frame(1000);
    for (int x : {11, 12, 13})
        add(x);
    std::vector<int> order;
    for (int i = 0; i < 4; ++i)
        for (const peer::Record& r : Of(_MSG_TEAMPOS, Frame(1)))
            order.push_back(r.Get<std::int32_t>(16));
    EXPECT_EQ(order, (std::vector<int>{11, 12, 13}));

    // The map change (action 86) of a hero alone drops the two waiting.
    add(21);
    add(22);
    SMsgAction change{};
    change.idUser = kHeroId;
    change.dwData = 1001;
    change.usPosX = 6;
    change.usPosY = 7;
    change.usAction = 86;
    peer::Bytes payload(sizeof change - 4, 0);
    std::memcpy(payload.data(), reinterpret_cast<const std::uint8_t*>(&change) + 4, payload.size());
    ASSERT_TRUE(m_peer.SendRecord(_MSG_ACTION, payload));
    ASSERT_TRUE(testsupport::NetworkFramesUntil([&] { return Queued() == 0; }));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Of(_MSG_TEAMPOS, Frame(1)).empty());
}

TEST_F(JumpQueue, ALeadersJumpFromTheServerWaitsInItsQueueForItsTime) {
    // kind 1 with the leader's time at 8: each jump goes when its time has
    // come, counted from the first.
    struct Case {
        const char* what;
        bool bHeroTeam;
        POINT cell;    // the target
        bool bQueued;  // the leader waits to jump there
        bool bDropped; // the leader left the set (out of the hero's sight)
    };
    const Case cases[] = {
        {"the hero's team", true, {5, 5}, true, false},
        {"another team in sight", false, {5, 5}, true, false},
        {"another team out of sight", false, {4000, 4000}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objPlayerSet.DelAllPlayer(0);
        g_objHero.ClearTeam();
        const OBJID idLeader = c.bHeroTeam ? kMate : kOtherLeader;
        testshell::CTestRole* pLeader = AddRole(idLeader, 3, 3);
        if (c.bHeroTeam) {
            g_objHero.AddTeamMember(kMate);
            g_objHero.AddTeamMember(kHeroId);
        }
        Frame(1000);
        auto send = [&](std::uint32_t dwTime, POINT cell) {
            peer::Bytes p(44, 0);
            p[0] = TEAMPOS_JUMP;
            peer::Put<std::uint32_t>(p, 4, dwTime);
            peer::Put<std::int32_t>(p, 12, cell.x);
            peer::Put<std::int32_t>(p, 16, cell.y);
            p[21] = 1;
            peer::Put<std::uint32_t>(p, 24, idLeader);
            ASSERT_TRUE(m_peer.SendRecord(_MSG_TEAMPOS, p));
        };
        send(70000, c.cell);
        send(70400, POINT{c.cell.x + 1, c.cell.y});
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            // A leader out of range is gone: asked first.
            return g_objPlayerSet.GetPlayer(idLeader, 0) == nullptr ||
                   pLeader->GetJumpRequestCount() == 2;
        }));
        if (c.bDropped) {
            EXPECT_EQ(g_objPlayerSet.GetPlayer(idLeader, 0), nullptr);
            continue;
        }
        // Nothing jumps before the leader's own step: the first goes at
        // once, the second 400 ms after it.
        EXPECT_NE(pLeader->GetCommand().iType, _COMMAND_JUMP);
        pLeader->Process();
        EXPECT_EQ(pLeader->GetCommand().iType, _COMMAND_JUMP);
        EXPECT_EQ(pLeader->GetCommand().posCell.x, c.cell.x);
        EXPECT_EQ(pLeader->GetJumpRequestCount(), 1);
        m_clock.Advance(399);
        pLeader->Process();
        EXPECT_EQ(pLeader->GetJumpRequestCount(), 1);
        m_clock.Advance(2);
        pLeader->Process();
        EXPECT_EQ(pLeader->GetJumpRequestCount(), 0);
        EXPECT_EQ(pLeader->GetCommand().posCell.x, c.cell.x + 1);
    }
}

} // namespace jumpqueuetest
