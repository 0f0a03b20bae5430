#include "role/Dummy.h"

#include "battle/Battle.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/GameStateLink.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "network/msg/MsgObserve.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roleview/IRoleView.h"
#include "support/TestSupport.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// An item that reports its deletion.
class CCountedItem : public CItem {
public:
    CCountedItem(std::uint32_t id, std::uint32_t type, std::uint8_t flags = 0) : CItem(id, type) {
        SetStateFlags(flags);
        ++s_alive;
    }
    ~CCountedItem() override {
        ++s_deleted[GetID()];
        --s_alive;
    }
    static int s_alive;
    static std::map<std::uint32_t, int> s_deleted;
};
int CCountedItem::s_alive = 0;
std::map<std::uint32_t, int> CCountedItem::s_deleted;

constexpr OBJID kHeroId = 1000001;
constexpr OBJID kOtherId = 1000077;

class DummyTest : public ::testing::Test {
protected:
    DummyTest() {
        plat::roleview::Reset();
        plat::gfx::Reset();
        CCountedItem::s_alive = 0;
        CCountedItem::s_deleted.clear();
        g_objHero.SetID(kHeroId);
        g_objHero.SetRoleKind(ROLEKIND_HERO);
    }
    ~DummyTest() override {
        g_objPlayerSet.DelAllPlayer(0);
        g_objNetwork.Destroy();
        g_objHero.SetID(0);
        g_objHero.SetNetworkGuard(false);
        QueryDefaultBattle()->SetActive(false);
        QueryDefaultBattle()->SetMap(nullptr);
        plat::roleview::Reset();
        plat::gfx::Reset();
    }

    void Connect() {
        RequestGameState(GAMESTATE_IN_GAME);
        g_objHero.SetNetworkGuard(true);
        peer::ConnectNetwork(m_peer);
    }

    // A player of the player set with a full look.
    CPlayer* AddOther(OBJID id, int nKind) {
        CPlayer* p = new CPlayer;
        p->m_Info.id = id;
        p->SetRoleKind(nKind);
        p->Create(1003, 1);
        p->SetName("Wren");
        p->SetHair(310);
        p->SetHeadLook(4);
        p->SetArmor(130005);
        p->SetArmet(118005);
        p->SetRWeapon(410005);
        p->SetLWeapon(900005);
        p->SetDress(0);
        p->SetDir(2);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(p));
        return p;
    }

    // The view variables the preview's body was last given.
    static std::int64_t ViewVar(const IRoleView* pView, int nIndex) {
        std::int64_t v = 0;
        for (const auto& c : plat::roleview::Calls(plat::roleview::SerialOf(pView),
                                                   plat::roleview::ViewOp::SetVariable))
            if (c.ints[0] == nIndex)
                v = c.ints[1];
        return v;
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{300000};
    peer::GamePeer m_peer;
};

TEST_F(DummyTest, CopyingAnotherPlayerCopiesTheLookAndAsksForItsEquipment) {
    Connect();
    AddOther(kOtherId, 11);
    CDummy dummy;
    auto* pOld = new CCountedItem(1, 100);
    dummy.SetEquipment(3, pOld);

    ASSERT_EQ(dummy.CopyPlayerLook(kOtherId), 1);
    EXPECT_EQ(dummy.GetPlayerId(), kOtherId);
    EXPECT_STREQ(dummy.GetName(), "Wren");
    CPlayer* pBody = dummy.GetRole();
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pBody->m_Info.nLook, 1003);
    EXPECT_EQ(pBody->m_Info.usHair, 310);
    EXPECT_EQ(pBody->m_Info.usHead, 4);
    EXPECT_EQ(pBody->m_Info.nArmor, 130005);
    EXPECT_EQ(pBody->m_Info.nArmet, 118005);
    EXPECT_EQ(pBody->m_Info.nLWeapon, 900005);
    EXPECT_EQ(dummy.GetRoleRWeapon(), 410005);
    EXPECT_EQ(pBody->GetDir(), 7);
    EXPECT_STREQ(pBody->GetMateName(), "");
    EXPECT_EQ(ViewVar(pBody->GetView(), 6), 410005);
    // The items of the last preview went.
    EXPECT_EQ(dummy.GetEquipment(3, 0), nullptr);
    EXPECT_EQ(CCountedItem::s_alive, 0);

    g_objNetwork.ProcessNetMsg();
    auto rec = m_peer.ReadRecord();
    ASSERT_TRUE(rec.has_value()) << m_peer.LastError();
    EXPECT_EQ(rec->type, _MSG_OBSERVE);
    EXPECT_EQ(rec->size, 64);
    EXPECT_EQ(rec->Get<std::uint32_t>(4), kOtherId);
    EXPECT_EQ(rec->Get<std::uint8_t>(8), OBSERVE_EQUIPMENT);
    EXPECT_EQ(rec->Get<std::uint32_t>(12), 0u);
}

TEST_F(DummyTest, CopyingTheHeroSendsNothingAndKeepsTheItems) {
    Connect();
    g_objHero.SetName("Hero");
    CDummy dummy;
    auto* pItem = new CCountedItem(1, 100);
    dummy.SetEquipment(1, pItem);
    ASSERT_EQ(dummy.CopyPlayerLook(OBJID{0}), 1);
    EXPECT_EQ(dummy.GetPlayerId(), 0u);
    EXPECT_STREQ(dummy.GetName(), "Hero");
    EXPECT_EQ(dummy.GetEquipment(1, 0), pItem);
    // By role the hero's own id is kept, and still nothing is asked.
    ASSERT_EQ(dummy.CopyPlayerLook(&g_objHero), 1);
    EXPECT_EQ(dummy.GetPlayerId(), kHeroId);
    g_objNetwork.ProcessNetMsg();
    EXPECT_FALSE(m_peer.ReadRecord(200).has_value());
}

TEST_F(DummyTest, CopyRefusesWhatIsNotAPlayerOfKind11To13) {
    AddOther(500123, 11);   // a monster id
    AddOther(kOtherId, 14); // a player of another kind
    AddOther(1000099, 13);
    CDummy dummy;
    EXPECT_EQ(dummy.CopyPlayerLook(OBJID{500123}), 0);
    EXPECT_EQ(dummy.CopyPlayerLook(kOtherId), 0);
    EXPECT_EQ(dummy.CopyPlayerLook(OBJID{1000555}), 0) << "not in view";
    EXPECT_EQ(dummy.CopyPlayerLook(static_cast<CPlayer*>(nullptr)), 0);
    EXPECT_EQ(dummy.GetRole(), nullptr);
    EXPECT_EQ(dummy.CopyPlayerLook(OBJID{1000099}), 1);
}

TEST_F(DummyTest, EquipmentPositionsAndSubSlots) {
    testsupport::TraceCapture trace;
    CDummy dummy;
    auto* pHelm = new CCountedItem(1, 111);
    EXPECT_EQ(dummy.SetEquipment(1, pHelm), 1);
    EXPECT_EQ(dummy.GetEquipment(1, 0), pHelm);
    EXPECT_EQ(dummy.GetEquipment(1, 3), pHelm);
    EXPECT_EQ(dummy.GetEquipment(1, 4), nullptr);
    EXPECT_EQ(dummy.SetEquipment(2, nullptr), 0);

    // Position 11 and positions outside store nothing; the item stays the
    // caller's.
    CCountedItem outside(2, 222);
    EXPECT_EQ(dummy.SetEquipment(11, &outside), 1);
    EXPECT_EQ(dummy.GetEquipment(11, 0), nullptr);
    EXPECT_EQ(dummy.SetEquipment(12, &outside), 1);
    EXPECT_EQ(dummy.SetEquipment(0, &outside), 1);
    EXPECT_EQ(dummy.GetEquipment(0, 0), nullptr);
    const auto lines = testsupport::DebugLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("ASSERT(nPosition-1>=0 && nPosition-1<_MAX_EQUIPMENT)") !=
                   std::string::npos &&
               l.find("3DRole/Dummy") != std::string::npos;
    }));

    // Position 9: flags 0 and 3 take their sub-slots, flags 1 and 2 the first
    // free of sub-slots 1 and 2.
    auto* pBoth = new CCountedItem(3, 900, 0x6);
    dummy.SetEquipment(9, pBoth);
    EXPECT_EQ(dummy.GetEquipment(9, 1), pBoth);
    EXPECT_EQ(dummy.GetEquipment(9, 2), pBoth);
    EXPECT_EQ(dummy.GetEquipment(9, 0), nullptr);
    EXPECT_EQ(dummy.GetEquipment(9, 3), nullptr);
    auto* pEnds = new CCountedItem(4, 900, 0x9);
    dummy.SetEquipment(9, pEnds);
    EXPECT_EQ(dummy.GetEquipment(9, 0), pEnds);
    EXPECT_EQ(dummy.GetEquipment(9, 3), pEnds);
    EXPECT_EQ(dummy.CountSubItems(900), 4);
    EXPECT_EQ(dummy.CountSubItems(111), 0);
    // Sub-slots 1 and 2 taken: a flag-1 item finds no place.
    CCountedItem late(5, 901, 0x2);
    dummy.SetEquipment(9, &late);
    EXPECT_EQ(dummy.CountSubItems(901), 0);

    dummy.ClearEquipment();
    EXPECT_EQ(CCountedItem::s_alive, 2) << "only the caller's two are left";
    for (std::uint32_t id : {1u, 3u, 4u})
        EXPECT_EQ(CCountedItem::s_deleted[id], 1) << id;
    for (int pos = 1; pos <= 10; ++pos)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dummy.GetEquipment(pos, i), nullptr);
}

TEST_F(DummyTest, EachItemIsFreedExactlyOnce) {
    {
        CDummy dummy;
        // Replaced items are freed at once.
        dummy.SetEquipment(2, new CCountedItem(10, 1));
        dummy.SetEquipment(2, new CCountedItem(11, 1));
        EXPECT_EQ(CCountedItem::s_deleted[10], 1);
        dummy.SetEquipment(9, new CCountedItem(12, 1, 0x1));
        dummy.SetEquipment(9, new CCountedItem(13, 1, 0x1));
        EXPECT_EQ(CCountedItem::s_deleted[12], 1);
        // Setting the same item again keeps it.
        CItem* pSame = dummy.GetEquipment(2, 0);
        dummy.SetEquipment(2, pSame);
        EXPECT_EQ(CCountedItem::s_deleted[11], 0);
        // One item in a position and in sub-slots: replacing one slot keeps it.
        auto* pShared = new CCountedItem(14, 1, 0x8);
        dummy.SetEquipment(5, pShared);
        dummy.SetEquipment(9, pShared);
        dummy.SetEquipment(5, new CCountedItem(15, 1));
        EXPECT_EQ(CCountedItem::s_deleted[14], 0);
        EXPECT_EQ(dummy.GetEquipment(9, 3), pShared);
        // An item in sub-slots 0 and 3 replaced by another in both.
        dummy.SetEquipment(9, new CCountedItem(16, 1, 0x9));
        EXPECT_EQ(CCountedItem::s_deleted[13], 1);
        EXPECT_EQ(CCountedItem::s_deleted[14], 1);
        // Sub-slots 1 and 2 with the same item are freed once by the clear.
        dummy.SetEquipment(9, new CCountedItem(17, 1, 0x6));
        dummy.ClearEquipment();
        EXPECT_EQ(CCountedItem::s_deleted[17], 1);
        // What is held at destruction goes with the preview.
        dummy.SetEquipment(9, new CCountedItem(18, 1, 0x6));
        dummy.SetEquipment(4, new CCountedItem(19, 1));
    }
    EXPECT_EQ(CCountedItem::s_alive, 0);
    for (const auto& [id, n] : CCountedItem::s_deleted)
        EXPECT_EQ(n, 1) << id;
    EXPECT_EQ(CCountedItem::s_deleted.size(), 10u);
}

// A Phantling that counts its deletions.
struct CCountedPhantling : CPhantling {
    ~CCountedPhantling() override { ++s_gone; }
    static inline int s_gone = 0;
};

TEST_F(DummyTest, ClearingTheEquipmentDeletesTheHerosObservedPhantlings) {
    CCountedPhantling::s_gone = 0;
    // Distinct ids: a second one with an id already observed replaces it.
    for (std::uint32_t id : {1u, 2u, 2u}) {
        auto p = std::make_unique<CCountedPhantling>();
        p->m_id = id;
        g_objHero.AddObservedPhantling(std::move(p));
    }
    EXPECT_EQ(CCountedPhantling::s_gone, 1);
    g_objHero.AddObservedPhantling(nullptr);
    ASSERT_EQ(g_objHero.GetObservedPhantlingAmount(), 2);
    EXPECT_EQ(g_objHero.GetObservedPhantlingByIndex(2), nullptr);

    CDummy dummy;
    dummy.ClearEquipment();
    EXPECT_EQ(g_objHero.GetObservedPhantlingAmount(), 0);
    EXPECT_EQ(CCountedPhantling::s_gone, 3);

    // Without the delete flag they go all the same: the hero is their owner.
    g_objHero.AddObservedPhantling(std::make_unique<CCountedPhantling>());
    g_objHero.ClearObservedPhantlings(0);
    EXPECT_EQ(g_objHero.GetObservedPhantlingAmount(), 0);
    EXPECT_EQ(CCountedPhantling::s_gone, 4);
}

TEST_F(DummyTest, CountedActionPlaysItsLoopsThenStands) {
    CDummy dummy;
    dummy.SetAction(300, 2); // nothing without a body
    EXPECT_EQ(dummy.GetAction(), DUMMY_STAND_ACTION);
    EXPECT_EQ(dummy.Show(POINT{100, 100}, 100, 0, 0, 0), 0);

    ASSERT_TRUE(dummy.SetLook(1003));
    ASSERT_NE(dummy.GetRole(), nullptr);
    EXPECT_EQ(plat::roleview::KindOf(dummy.GetRole()->GetView()), 1);
    plat::roleview::SetFrameAmount(300, 3);
    dummy.SetAction(300, 2);
    EXPECT_EQ(dummy.GetAction(), 300);
    EXPECT_EQ(dummy.GetLoops(), 2);
    std::vector<int> actions;
    for (int i = 0; i < 9; ++i) {
        m_clock.Advance(1000); // more than a frame interval
        dummy.Show(POINT{100, 100}, 100, 5, 30, 0);
        actions.push_back(dummy.GetAction());
    }
    // Frames 1, 2, then back to 0: two plays of three frames.
    EXPECT_EQ(actions, (std::vector<int>{300, 300, 300, 300, 300, 100, 100, 100, 100}));
    EXPECT_EQ(dummy.GetLoops(), -1);

    // The body was placed at the point's effect position with zoom x 0.007.
    IRoleView* pView = dummy.GetRole()->GetView();
    const auto pos =
        plat::roleview::Calls(plat::roleview::SerialOf(pView), plat::roleview::ViewOp::SetPos);
    ASSERT_FALSE(pos.empty());
    int vx = 0, vy = 0;
    QueryDefaultGamemap()->ScreenToEffectPos(100, 100, &vx, &vy);
    EXPECT_FLOAT_EQ(pos.back().floats[0], static_cast<float>(vx));
    EXPECT_FLOAT_EQ(pos.back().floats[1], static_cast<float>(vy));
    EXPECT_FLOAT_EQ(pos.back().floats[3], 0.7f);
    EXPECT_EQ(pos.back().ints[0], 30);
    EXPECT_EQ(ViewVar(pView, 11), 5);
    EXPECT_EQ(dummy.GetRole()->m_Info.nScale, 100);
    EXPECT_FALSE(plat::gfx::Calls(plat::gfx::DrawKind::Clear).empty());

    // Frames stand still while animation is off.
    dummy.SetAnimate(0);
    const int frame = dummy.GetFrame();
    m_clock.Advance(1000);
    dummy.Show(POINT{100, 100}, 100, 0, 0, 0);
    EXPECT_EQ(dummy.GetFrame(), frame);
}

TEST_F(DummyTest, ShowDrawsAtTheEffectPointOrInBattleAtTheScreenPoint) {
    CDummy dummy;
    dummy.SetLook(1003);
    IRoleView* pView = dummy.GetRole()->GetView();
    int vx = 0, vy = 0;
    QueryDefaultGamemap()->ScreenToEffectPos(40, 50, &vx, &vy);
    plat::roleview::SetMouseBox(pView, vx - 1, vy - 1, vx + 1, vy + 1);
    EXPECT_NE(dummy.Show(POINT{40, 50}, 100, 0, 0, 0), 0);
    // The battle draws on its own field; the world map stands in for it here.
    QueryDefaultBattle()->SetMap(QueryDefaultGamemap());
    QueryDefaultBattle()->SetActive(true);
    plat::roleview::SetMouseBox(pView, 39, 49, 41, 51);
    EXPECT_NE(dummy.Show(POINT{40, 50}, 100, 0, 0, 0), 0);
    const auto tests =
        plat::roleview::Calls(plat::roleview::SerialOf(pView), plat::roleview::ViewOp::MouseTest);
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[1].ints[0], 40);
    EXPECT_EQ(tests[1].ints[1], 50);
}

// A window's preview stands at the window's point wherever the map's view
// lies: the body placed at the point's effect position is drawn back there.
TEST_F(DummyTest, APreviewIsDrawnAtTheWindowsPointWhateverTheMapsView) {
    CDummy dummy;
    dummy.SetLook(1003);
    IGamemap* pMap = QueryDefaultGamemap();
    for (const POINT view : {POINT{0, 0}, POINT{-223, -229}, POINT{900, 400}}) {
        pMap->SetViewOrigin(&view);
        CMyBitmap::SetFlatCamera(0, 0, 100);
        plat::gfx::Reset();
        dummy.Show(POINT{300, 250}, 100, 0, 0, 0);
        const auto figures = plat::gfx::Calls(plat::gfx::DrawKind::Figure);
        ASSERT_EQ(figures.size(), 1u) << view.x;
        EXPECT_EQ(figures[0].x1, 300) << view.x;
        EXPECT_EQ(figures[0].y1, 250) << view.x;
        // The windows drawn after it see the screen through the flat camera.
        int sx = 0, sy = 0;
        CMyBitmap::SceneToScreen(10.0f, 20.0f, 0.0f, sx, sy);
        EXPECT_EQ(sx, 10);
        EXPECT_EQ(sy, 20);
    }
    const POINT none{0, 0};
    pMap->SetViewOrigin(&none);
}

TEST_F(DummyTest, NamesAndRelease) {
    CDummy dummy;
    dummy.SetMateName("a-very-long-mate-name-over-thirty-one-bytes");
    EXPECT_EQ(std::string(dummy.GetMateName()).size(), 31u);
    dummy.SetMateName(nullptr);
    EXPECT_EQ(std::string(dummy.GetMateName()).size(), 31u);
    EXPECT_EQ(dummy.GetRoleRWeapon(), 0);
    EXPECT_EQ(dummy.Process(), 0);
    const int nViews = plat::roleview::LiveViews();
    dummy.SetLook(1003);
    EXPECT_EQ(dummy.Process(), 1);
    // A second look with recreate builds a new view; the old one is released.
    dummy.CreateRole(1004, 1);
    EXPECT_EQ(plat::roleview::LiveViews(), nViews + 1);
    dummy.CreateRole(1005, 0);
    EXPECT_EQ(dummy.GetRole()->m_Info.nLook, 1005);
    dummy.ReleaseRole();
    EXPECT_EQ(dummy.GetRole(), nullptr);
    EXPECT_EQ(dummy.GetPlayerId(), 0u);
    EXPECT_EQ(plat::roleview::LiveViews(), nViews);
}

} // namespace
