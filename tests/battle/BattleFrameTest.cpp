// One battle step beside the playback: the torches of a dark map, the status
// groups of a round (played before any action of the step), the fighter
// under the mouse, and the detail request of the focused fighter.
#include "BattleTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "network/msg/MsgFighterDetail.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "world/RoleDataFile.h"

#include <cstring>

namespace battletest {
namespace {

// The torch records are planted, looked up and shipped under RoleKey(kMap, 0), so the map on
// screen has to carry this same id for its torches to be found.
constexpr int kMap = 9001;

// The body of a status-group record (1061 from offset 4).
struct Group {
    // The first 20 bytes are the fixed head, and they start as zeros, so a group without entries
    // has a count of 0. Entries of 12 bytes each are appended behind it.
    std::vector<unsigned char> bytes = std::vector<unsigned char>(20, 0);
    // Writes a value at a byte offset and lengthens the buffer first when the value would end
    // beyond it. The bytes are copied with memcpy, so the offset needs no alignment, and the group
    // is returned so that calls can be chained.
    template <class T> Group& Put(std::size_t off, T v) {
        if (bytes.size() < off + sizeof(T))
            bytes.resize(off + sizeof(T));
        std::memcpy(bytes.data() + off, &v, sizeof(T));
        return *this;
    }
    Group(std::int32_t idStatus, OBJID idFighter, int nType) {
        Put<std::int32_t>(0, idStatus).Put<std::uint32_t>(4, idFighter).Put<std::int32_t>(8, nType);
    }
    // The number of entries is worked out from the length and not from the count field: with 20
    // bytes the entry goes to 20, 24 and 28, with 32 bytes to 32, 36 and 40. The count at offset
    // 18 is then written anew, so a test that wants a wrong count must put it in after its last
    // entry.
    Group& Entry(std::int32_t nKey, std::int32_t nEffect, std::int32_t nValue) {
        const std::size_t n = (bytes.size() - 20) / 12;
        Put<std::int32_t>(20 + n * 12, nKey).Put<std::int32_t>(24 + n * 12, nEffect);
        Put<std::int32_t>(28 + n * 12, nValue);
        return Put<std::uint16_t>(18, static_cast<std::uint16_t>(n + 1));
    }
};

class BattleFrameTest : public BattleTest {
protected:
    void AddGroup(const Group& g) { m_pBattle->AddActionGroup(g.bytes.data(), g.bytes.size()); }

    // A failed add is reported with EXPECT, because ASSERT can only be used in a function that
    // returns void. Callers therefore check the pointer themselves before they use it.
    CFighter* AddFighter(int nType, OBJID id, int nCamp = 1, int nPlace = 1) {
        FighterRecord r = Record(nType, id);
        r.nCamp = nCamp;
        r.usPlace = static_cast<std::uint16_t>(nPlace);
        EXPECT_NE(m_pBattle->AddFighter(&r), nullptr);
        return m_pBattle->GetFighter(nType, id);
    }

    // Camp 2's cell comes first in the record, at offsets 0 and 4, and camp 1's follows at 8 and
    // 12. Setting it again under the same key replaces the cells, which the cases of the torch
    // test rely on.
    static void SetTorchCells(int x2, int y2, int x1, int y1) {
        CRoleRecord rec(16);
        rec.PutU32(0, static_cast<std::uint32_t>(x2)).PutU32(4, static_cast<std::uint32_t>(y2));
        rec.PutU32(8, static_cast<std::uint32_t>(x1)).PutU32(12, static_cast<std::uint32_t>(y1));
        RoleDataQuery()->SetRecord(ROLETABLE_BATTLE_TORCH, RoleKey(kMap, 0), rec);
    }

    // Commands of every stream of the stream manager, in order.
    std::vector<int> QueuedCodes() {
        std::vector<int> codes;
        for (CSequenceStream* pStream : m_pBattle->GetStreamManager()->m_setStream)
            if (pStream)
                for (CBattleCommandSequence* pSeq : pStream->m_setSequence)
                    for (const BattleCommandInfo& c : pSeq->m_setBattleCommandInfo)
                        codes.push_back(c.nCommand);
        return codes;
    }
};

TEST_F(BattleFrameTest, ADarkMapBurnsOneTorchPerCampWithACellAndABrightOneNone) {
    ITessary* pMap = m_pBattle->GetBattleMap();
    ASSERT_NE(pMap, nullptr);
    pMap->SetMapId(kMap);
    // A camp's torch needs a dark map and an x other than 0 for its cell. One byte below 0xCC is
    // enough for dark: 0xFFCCCBCC has a single 0xCB and lights both. Torch 0 belongs to camp 2 and
    // torch 1 to camp 1.
    const struct {
        DWORD dwColor;
        int x2, x1;
        bool bCamp2, bCamp1;
    } cases[] = {
        {0xFFCCCCCC, 4, 16, false, false}, // every byte at least 0xCC: bright
        {0xFFCCCBCC, 4, 16, true, true},   {0xFF202020, 4, 0, true, false},
        {0xFF202020, 0, 16, false, true},  {0xFFFFFFFF, 4, 16, false, false},
    };
    for (const auto& c : cases) {
        // A torch that burns is kept from step to step, so the torches of the case before have to
        // go first. Otherwise the second case would leave camp 1's torch burning for the third,
        // which expects none.
        m_pBattle->ReleaseTorches();
        SetTorchCells(c.x2, 3, c.x1, 13);
        pMap->SetColor(c.dwColor);
        m_pBattle->Process();
        EXPECT_EQ(m_pBattle->GetTorch(0) != nullptr, c.bCamp2) << std::hex << c.dwColor;
        EXPECT_EQ(m_pBattle->GetTorch(1) != nullptr, c.bCamp1) << std::hex << c.dwColor;
    }
    // A torch is made once; the map turning bright puts both out.
    SetTorchCells(4, 3, 16, 13);
    pMap->SetColor(0xFF101010);
    m_pBattle->Process();
    const ITessaryEffect* pFirst = m_pBattle->GetTorch(0);
    m_pBattle->Process();
    EXPECT_EQ(m_pBattle->GetTorch(0), pFirst);
    pMap->SetColor(0xFFE0E0E0);
    m_pBattle->Process();
    EXPECT_EQ(m_pBattle->GetTorch(0), nullptr);
    EXPECT_EQ(m_pBattle->GetTorch(1), nullptr);
}

TEST_F(BattleFrameTest, TheShippedRoleDataPlacesTheDemoMapsTorches) {
    // The tables are emptied so that the record found below comes from the file and not from a
    // test that planted one under the same key.
    RoleDataQuery()->Clear();
    ASSERT_GT(LoadRoleDataFile(testsupport::DataDir().string() + "/../../data/roledata.txt"), 0);
    const CRoleRecord* pRec = RoleDataQuery()->GetRecord(ROLETABLE_BATTLE_TORCH, RoleKey(kMap, 0));
    ASSERT_NE(pRec, nullptr);
    EXPECT_GT(pRec->I32(BattleRoleLayout::TORCH_CAMP2_X), 0);
    EXPECT_GT(pRec->I32(BattleRoleLayout::TORCH_CAMP1_X), 0);
}

TEST_F(BattleFrameTest, StatusGroupsPlayBeforeAnyActionOfTheirStep) {
    // A whole action of code 4 for the playing state: an open part, then
    // the part that closes it.
    m_pBattle->SetState(BATTLESTATE_PLAYING);
    for (std::uint8_t ucFlag : {0, 2}) {
        std::vector<unsigned char> part(40, 0);
        const std::uint32_t words[] = {1000001, FIGHTER_PLAYER};
        std::memcpy(part.data() + 4, words, sizeof words);
        part[24] = 4;
        part[28] = ucFlag;
        m_pBattle->AddAction(part.data(), part.size());
    }
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), 1u);
    // The group changes nothing, as its fighter does not exist, yet it still takes up the step:
    // the first Process leaves the action in the queue and the second plays it.
    AddGroup(Group(-1, 4242, FIGHTER_PLAYER).Entry(0, 22, -5)); // nobody of that id
    m_pBattle->Process();
    EXPECT_EQ(m_pBattle->GetActionQueueLength(), 1u) << "the step ended with the groups";
    m_pBattle->Process();
    EXPECT_EQ(m_pBattle->GetActionQueueLength(), 0u);
}

TEST_F(BattleFrameTest, StatusGroupEntriesChangeLifeAndStateAndQueueTheirDisplays) {
    CFighter* p = AddFighter(FIGHTER_PLAYER, 1000001);
    ASSERT_NE(p, nullptr);
    // Only entries with effect 22 change the life: 100 - 30 + 10 = 80. The change by 0 queues no
    // display, so just the hurt (17) and the heal (68) appear among the commands.
    AddGroup(Group(-1, 1000001, FIGHTER_PLAYER)
                 .Entry(0, 22, -30) // a hurt without a status
                 .Entry(0, 22, 10)  // a heal
                 .Entry(0, 22, 0)   // nothing to show
                 .Entry(0, 50, 99)  // ignored
                 .Entry(11, 7, 0)); // the state word
    // A second group in the same step plays into the same sequence.
    AddGroup(Group(-1, 1000001, FIGHTER_PLAYER).Entry(4, 3, 0));
    // True means that there were groups to play, and playing them uses them up. This is why the
    // second call returns false.
    ASSERT_TRUE(m_pBattle->ProcessSkillStatusEfecet());
    EXPECT_EQ(p->GetLife(), 80);
    EXPECT_EQ(p->GetState(), 4) << "each entry of another kind sets the state word";
    EXPECT_EQ(QueuedCodes(), (std::vector<int>{17, 68}));
    EXPECT_FALSE(m_pBattle->ProcessSkillStatusEfecet()) << "the groups are gone";
}

TEST_F(BattleFrameTest, AGroupWithAnUnknownStatusOrForADeadFighterPlaysNothing) {
    CFighter* p = AddFighter(FIGHTER_PLAYER, 1000001);
    ASSERT_NE(p, nullptr);
    // Without a record for status 3200 the whole group is passed over, its entry included. It
    // still counts as played, so the call returns true.
    AddGroup(Group(3200, 1000001, FIGHTER_PLAYER).Entry(0, 22, -30)); // no status record
    ASSERT_TRUE(m_pBattle->ProcessSkillStatusEfecet());
    EXPECT_EQ(p->GetLife(), 100);
    EXPECT_TRUE(QueuedCodes().empty());

    p->SetDead(1);
    AddGroup(Group(-1, 1000001, FIGHTER_PLAYER).Entry(0, 22, -30));
    ASSERT_TRUE(m_pBattle->ProcessSkillStatusEfecet());
    EXPECT_EQ(p->GetLife(), 100);
    // The log is searched for the trace of the entry that met a dead fighter. Exactly one line is
    // expected, so the group with the unknown status must not have written one.
    int nLogged = 0;
    for (const std::string& line : testsupport::DebugLogLines())
        nLogged += line.find("ProcessSkillStatusEfecet, EffectType=22, ") != std::string::npos;
    EXPECT_EQ(nLogged, 1);

    // A count beyond the group's bytes reads only the entries it holds.
    p->SetDead(0);
    Group g = Group(-1, 1000001, FIGHTER_PLAYER).Entry(0, 22, -1);
    // The group is 32 bytes long, so (32 - 20) / 12 leaves one entry to read although 900 are
    // claimed, and the life drops by 1 only.
    g.Put<std::uint16_t>(18, 900);
    AddGroup(g);
    ASSERT_TRUE(m_pBattle->ProcessSkillStatusEfecet());
    EXPECT_EQ(p->GetLife(), 99);
}

TEST_F(BattleFrameTest, TheMouseFighterIsTheHighestThenLeftmostCandidate) {
    CFighter* a = AddFighter(FIGHTER_PLAYER, 1, 1, 1);
    CFighter* b = AddFighter(FIGHTER_PLAYER, 2, 1, 2);
    CFighter* c = AddFighter(FIGHTER_PLAYER, 3, 1, 3);
    ASSERT_TRUE(a && b && c);
    for (CFighter* p : {a, b, c}) {
        // A hit box this wide takes in any mouse point, so all three fighters are candidates and
        // only their positions and states decide.
        plat::roleview::SetHitBox(p->GetView(), -100000, -100000, 100000, 100000);
        p->SetActive(1);
    }
    // The smallest y wins first, which puts c out in spite of its x of 100. Fighters a and b share
    // y 200, and b has the smaller x.
    a->SetPos(BattlePoint{300, 200, 0});
    b->SetPos(BattlePoint{200, 200, 0});
    c->SetPos(BattlePoint{100, 400, 0});
    SetMousePick(10, 10, 1);
    EXPECT_EQ(m_pBattle->PickMouseFighter(0), b) << "equal y: the smaller x";
    m_pBattle->Process();
    ASSERT_NE(m_pBattle->GetMouseFighterInfo(), nullptr);
    EXPECT_EQ(m_pBattle->GetMouseFighterInfo()->GetID(), 2u);

    b->SetState(2); // busy
    EXPECT_EQ(m_pBattle->PickMouseFighter(0), a);
    EXPECT_EQ(m_pBattle->PickMouseFighter(2), b) << "flag 2 takes busy fighters too";
    a->SetFlagA(1);
    // Now a is out through its flag and b is still busy, so c is the only one left although it
    // stands lowest.
    EXPECT_EQ(m_pBattle->PickMouseFighter(0), c);
    // A plain move points as well as a press; only no pick point at all
    // (the state before any mouse event, or a move a window took) finds
    // nobody.
    SetMousePick(10, 10, 0);
    EXPECT_EQ(m_pBattle->PickMouseFighter(0), c);
    SetMousePick(0, 0, -1);
    EXPECT_EQ(m_pBattle->PickMouseFighter(0), nullptr);
    m_pBattle->Process();
    EXPECT_EQ(m_pBattle->GetMouseFighterInfo(), nullptr);
}

TEST_F(BattleFrameTest, WhileCommandsAreInputANormalMonsterUnderTheMouseShowsItsLife) {
    GameDataSetQuery()->SetStr(251157, "Life %d of %d");
    CFighter* pMonster = AddFighter(FIGHTER_MONSTER, 501, 2, 1);
    CFighter* pPlayer = AddFighter(FIGHTER_PLAYER, 1000001, 1, 1);
    ASSERT_TRUE(pMonster && pPlayer);
    pMonster->SetName("Wolf");
    pMonster->SetLife(40);
    plat::roleview::SetHitBox(pMonster->GetView(), -100000, -100000, 100000, 100000);
    pMonster->SetActive(1);
    SetMousePick(10, 10, 1);
    // The recorder is emptied before each Show, so the strings returned are those of a single
    // frame.
    const auto shown = [&] {
        plat::gfx::Reset();
        m_pBattle->Show();
        return plat::gfx::Strings();
    };
    EXPECT_TRUE(shown().empty()) << "only while commands are input";
    m_pBattle->BeginCommandInput();
    ASSERT_EQ(m_pBattle->GetState(), BATTLESTATE_COMMAND_INPUT);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Wolf", "Life 40 of 100"}));
    // A player under the mouse gets no box.
    plat::roleview::SetHitBox(pMonster->GetView(), 0, 0, -1, -1);
    plat::roleview::SetHitBox(pPlayer->GetView(), -100000, -100000, 100000, 100000);
    pPlayer->SetActive(1);
    EXPECT_TRUE(shown().empty());
    // The pick point is not kept in the battle object, so it is put back to none for the tests
    // that follow.
    SetMousePick(0, 0, -1);
}

TEST_F(BattleFrameTest, TheFocusedFighterIsAskedForOnceAfter1500Ms) {
    g_objNetwork.Destroy();
    peer::GamePeer peer;
    // The helper makes fatal checks of its own, which end only the helper. The wrapper ends this
    // test too when the connection was not made.
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    m_pBattle->SetHeroId(1000001);
    m_pBattle->SetHeroPhantlingId(2000001);
    const struct {
        OBJID id;
        int nType;
        bool bAsked;
    } cases[] = {
        {1000002, FIGHTER_PLAYER, true},
        {3000001, FIGHTER_WILD, true},
        {1000001, FIGHTER_PLAYER, false}, // the hero
        {3000002, FIGHTER_MONSTER, false},
    };
    for (const auto& c : cases) {
        m_pBattle->SetFocusFighter(c.id, c.nType);
        // Setting the focus starts the wait anew for each case. At 1500 ms nothing has been asked
        // yet, and one millisecond later the next Show asks.
        m_clock.Advance(1500);
        m_pBattle->Show();
        EXPECT_EQ(m_pBattle->GetFighterDetail(c.nType, c.id), nullptr) << "not before 1500 ms";
        m_clock.Advance(1);
        m_pBattle->Show();
        m_pBattle->Show();
        m_clock.Advance(5000);
        m_pBattle->Show();
        // The record is already there before ProcessNetMsg has run below, so the battle files it
        // when it asks and does not wait for the answer. The further Shows, even 5000 ms later,
        // ask no second time.
        EXPECT_EQ(m_pBattle->GetFighterDetail(c.nType, c.id) != nullptr, c.bAsked) << c.id;
    }
    g_objNetwork.ProcessNetMsg();
    const auto recs = peer.ReadSentRecords();
    g_objNetwork.Destroy();
    // Of the four cases the hero and the monster send nothing. Each focused fighter was shown
    // three times after its time was up, so a repeated request would make this more than two.
    ASSERT_EQ(recs.size(), 2u) << "one request per fighter";
    EXPECT_EQ(recs[0].type, _MSG_FIGHTERDETAIL);
    EXPECT_EQ(recs[0].size, 32u);
    EXPECT_EQ(recs[0].Get<std::uint8_t>(4), 0u);
    EXPECT_EQ(recs[0].Get<std::uint32_t>(8), 1000002u);
    EXPECT_EQ(recs[0].Get<std::uint32_t>(12), static_cast<std::uint32_t>(FIGHTER_PLAYER));
    EXPECT_EQ(recs[1].Get<std::uint32_t>(8), 3000001u);
}

} // namespace
} // namespace battletest
