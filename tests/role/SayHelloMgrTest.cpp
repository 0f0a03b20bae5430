// The hero's greeting bubbles over fighters: a battle view of the test's own
// places the fighters, as the battle does in the program.
#include "role/SayHelloMgr.h"

#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "role/ChatBubble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr OBJID kFighter = 700001;

class FakeBattleView final : public ISayHelloBattleView {
public:
    bool IsBattleRunning() const override { return bRunning; }
    bool GetFighterAnchor(OBJID idFighter, int& x, int& y, int& nMode, int& nHeight,
                          int& nRaise) const override {
        if (idFighter != kFighter)
            return false;
        x = 300;
        y = 400;
        nMode = 3;
        nHeight = height;
        nRaise = raise;
        return true;
    }
    bool bRunning = true;
    int height = 0;
    int raise = 0;
};

class SayHelloMgrTest : public ::testing::Test {
protected:
    SayHelloMgrTest() {
        plat::gfx::Reset();
        SetSayHelloBattleView(&m_view);
    }
    ~SayHelloMgrTest() override {
        SetSayHelloBattleView(nullptr);
        plat::gfx::Reset();
    }
    // The top of the drawn line that holds the text, or -1.
    static int TextTop(const std::string& text) {
        for (const plat::gfx::DrawCall& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
            if (call.text.find(text) != std::string::npos)
                return call.y1;
        return -1;
    }

    testsupport::ManualClock m_clock{1000};
    FakeBattleView m_view;
    CSayHelloMgr m_mgr;
};

TEST_F(SayHelloMgrTest, AFightersLineIsDrawnOverItsHeadRaisedByItsHeights) {
    m_mgr.SayHello(kFighter, SAYHELLO_KIND_FIGHTER, "Charge!", 1);
    // A world role's line means nothing while the battle runs.
    m_mgr.SayHello(5, SAYHELLO_KIND_ROLE, "Hello", 0);
    ASSERT_EQ(m_mgr.GetEntryAmount(), 1);

    m_mgr.Show();
    const int nLow = TextTop("Charge!");
    ASSERT_GE(nLow, 0) << "the fighter's bubble is drawn";

    plat::gfx::Reset();
    m_view.height = 20;
    m_view.raise = 10;
    m_mgr.Show();
    EXPECT_EQ(TextTop("Charge!"), nLow - 30);
}

TEST_F(SayHelloMgrTest, AFightersBubbleIsKeptButNotDrawnOutsideTheBattleOrWithoutItsFighter) {
    m_mgr.SayHello(kFighter + 1, SAYHELLO_KIND_FIGHTER, "gone", 1);
    m_mgr.SayHello(kFighter, SAYHELLO_KIND_FIGHTER, "later", 1);
    m_view.bRunning = false;
    m_mgr.Show();
    EXPECT_EQ(TextTop("later"), -1);
    EXPECT_EQ(TextTop("gone"), -1);
    EXPECT_EQ(m_mgr.GetEntryAmount(), 2);

    // Outside the battle a fighter speaks no more.
    m_mgr.SayHello(kFighter, SAYHELLO_KIND_FIGHTER, "again", 0);
    EXPECT_EQ(m_mgr.GetBubble(kFighter)->GetLineAmount(), 1);

    m_view.bRunning = true;
    m_mgr.Show();
    EXPECT_GE(TextTop("later"), 0);
    EXPECT_EQ(TextTop("gone"), -1) << "a fighter the battle does not know has no place";
}

} // namespace
