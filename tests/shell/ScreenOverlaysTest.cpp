// The main dialog's overlays over the battle: the souls of fallen fighters
// fly to the grave button, which rises from the screen's bottom, and every
// soul that arrives counts, also two in one frame.
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "tessary/ITessary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class ScreenOverlays : public ::testing::Test {
protected:
    ScreenOverlays() {
        InstallGameHooks();
        // The souls fly on the battle field's moves.
        SetBattleMapFactory(&CreateNewTessary);
        if (CBattle* pOld = PeekDefaultBattle())
            pOld->Release();
    }
    ~ScreenOverlays() override {
        dlg.reset();
        if (CBattle* p = PeekDefaultBattle())
            p->Release();
        SetBattleMapFactory(nullptr);
        plat::effect3d::Reset();
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        ASSERT_NE(QueryDefaultBattle()->GetBattleMap(), nullptr);
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
    }

    testsupport::TempCwd cwd;
    testsupport::ManualClock clock{200000};
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(ScreenOverlays, SoulsThatArriveTogetherBothCount) {
    dlg->ShowGraveButton(RECT{950, 600, 990, 640}, 1);
    dlg->AddSoulFly(400, 300);
    dlg->AddSoulFly(420, 310);
    // Without a shown grave button the souls wait.
    dlg->HideGraveButton();
    for (int i = 0; i < 30; ++i) {
        dlg->StepSoulFlyEffects();
        clock.Advance(100);
    }
    dlg->DrawSoulEffects();
    EXPECT_EQ(dlg->GetSoulFlyAmount(), 2u);
    dlg->ShowGraveButton(RECT{950, 600, 990, 640}, 1);
    // Both take their target this frame; a long flight later both are there.
    dlg->DrawSoulEffects();
    EXPECT_EQ(dlg->GetSoulFlyAmount(), 2u);
    EXPECT_EQ(dlg->GetGraveCount(), 1);
    clock.Advance(60000);
    dlg->StepSoulFlyEffects();
    dlg->DrawSoulEffects();
    EXPECT_EQ(dlg->GetSoulFlyAmount(), 0u);
    EXPECT_EQ(dlg->GetGraveCount(), 3);
    // The grave button shows the count it reached.
    EXPECT_TRUE(dlg->m_dlgMainButtons.GraveButton().TestEffect("soul02"));
    EXPECT_FALSE(dlg->m_dlgMainButtons.GraveButton().TestEffect("soul01"));
    EXPECT_EQ(dlg->m_effectSet.GetAmount(), 2u);
}

TEST_F(ScreenOverlays, GraveButtonRisesOverTwoAndAHalfSeconds) {
    dlg->ShowGraveButton(RECT{950, 654, 990, 694}, 0);
    dlg->m_bGraveBusy = true;
    dlg->m_tGrave = timeGetTime();
    clock.Advance(1250);
    dlg->DrawSoulEffects();
    EXPECT_EQ(dlg->GetGraveRect().top, 654 - 20);
    EXPECT_EQ(dlg->GetGraveRect().bottom - dlg->GetGraveRect().top, 40);
    clock.Advance(1250);
    dlg->DrawSoulEffects();
    EXPECT_EQ(dlg->GetGraveRect().top, 654 - 40);
    EXPECT_FALSE(dlg->m_bGraveBusy);
}

TEST(AuctionNotice, PiecesNeedBothMarksInOrderAndKeepWholeCharacters) {
    std::string pieces[3];
    EXPECT_FALSE(SplitAuctionNotice("sale \x01\x02\x03 sword", pieces));
    EXPECT_FALSE(SplitAuctionNotice("a\x03\x02\x01 b \x01\x02\x03 c", pieces));
    // Overlapping marks: the end mark starts inside the start mark.
    EXPECT_FALSE(SplitAuctionNotice("\x01\x02\x03\x02\x01", pieces));
    ASSERT_TRUE(SplitAuctionNotice("\x01\x02\x03sword\x03\x02\x01", pieces));
    EXPECT_EQ(pieces[0], "");
    EXPECT_EQ(pieces[1], "sword");
    EXPECT_EQ(pieces[2], "");
    // 254 single bytes and a double-byte character: the character would end
    // at byte 256, so the piece keeps 254 bytes.
    const std::string longer = std::string(254, 'a') + "\xb0\xa1" + "tail";
    ASSERT_TRUE(SplitAuctionNotice(longer + "\x01\x02\x03x\x03\x02\x01", pieces));
    EXPECT_EQ(pieces[0], std::string(254, 'a'));
    ASSERT_TRUE(SplitAuctionNotice(std::string(300, 'b') + "\x01\x02\x03x\x03\x02\x01", pieces));
    EXPECT_EQ(pieces[0].size(), 255u);
}

TEST_F(ScreenOverlays, AuctionNoticeWithoutItsEndMarkShowsOnlyTheLine) {
    GameDataSetQuery()->SetStr(251075, "Auction news");
    const RECT link{10, 20, 110, 34};
    plat::gfx::Reset();
    EXPECT_FALSE(dlg->DrawAuctionNotice("", true, link, POINT{200, 20}));
    EXPECT_FALSE(dlg->DrawAuctionNotice("x", false, link, POINT{200, 20}));
    EXPECT_TRUE(plat::gfx::Strings().empty());
    EXPECT_TRUE(dlg->DrawAuctionNotice("only \x01\x02\x03 start", true, link, POINT{200, 20}));
    EXPECT_EQ(plat::gfx::Strings(), (std::vector<std::string>{"Auction news", "Auction news"}));
    EXPECT_EQ(plat::gfx::Calls(plat::gfx::DrawKind::Line).size(), 2u);
    plat::gfx::Reset();
    dlg->DrawAuctionNotice("ab\x01\x02\x03"
                           "cd\x03\x02\x01",
                           true, link, POINT{200, 20});
    const auto strings = plat::gfx::Strings();
    EXPECT_EQ(strings,
              (std::vector<std::string>{"Auction news", "Auction news", "ab", "ab", "cd", "cd"}));
    GameDataSetQuery()->Clear();
}

TEST(NumberCounter, TakesTheFirstUncoveredPlaceOrTheBase) {
    const POINT base{512, 200};
    auto place = [&](std::function<bool(POINT)> covered) {
        const POINT pt = ChooseNumberCounterPlace(base, covered);
        return std::make_pair(pt.x, pt.y);
    };
    EXPECT_EQ(place([](POINT) { return false; }), std::make_pair(512, 200));
    // One corner point 40 pixels off is enough to cover a place.
    EXPECT_EQ(place([](POINT p) { return p.x == 472 && p.y == 160; }), std::make_pair(812, 75));
    // Everything right of 600 and the base covered: the third place.
    EXPECT_EQ(place([](POINT p) { return p.x > 600 || (p.x > 450 && p.y < 300); }),
              std::make_pair(212, 400));
    EXPECT_EQ(place([](POINT) { return true; }), std::make_pair(512, 200));
}

} // namespace

namespace {

TEST_F(ScreenOverlays, HoverTipTextLinesStandBelowThePointAndOtherArgsDrawNothing) {
    GameDataSetQuery()->SetStr(10068, "first");
    GameDataSetQuery()->SetStr(10069, "second");
    // (100, -5): the position's words are signed.
    dlg->DispatchCommand(7, static_cast<int>((0xFFFBu << 16) | 100u));
    dlg->DispatchCommand(4, 7);
    // The tip's lines among what the windows draw (the login screen's among
    // them).
    auto tipLines = [] {
        std::vector<plat::gfx::DrawCall> out;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String))
            if (c.text == "first" || c.text == "second")
                out.push_back(c);
        return out;
    };
    plat::gfx::Reset();
    dlg->DrawScreenEffects();
    EXPECT_TRUE(tipLines().empty());
    dlg->DispatchCommand(4, 15);
    plat::gfx::Reset();
    dlg->DrawScreenEffects();
    const auto calls = tipLines();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "first");
    EXPECT_EQ(calls[0].x1, 100);
    EXPECT_EQ(calls[0].y1, 15);
    EXPECT_EQ(calls[1].text, "second");
    EXPECT_EQ(calls[1].y1, 33);
    // Kind 9 does not replace a shown tip; 6 takes it away.
    dlg->DispatchCommand(9, 3);
    EXPECT_EQ(dlg->m_nTipKind, 4);
    dlg->DispatchCommand(6, 0);
    plat::gfx::Reset();
    dlg->DrawScreenEffects();
    EXPECT_TRUE(tipLines().empty());
    GameDataSetQuery()->Clear();
}

TEST(PhantlingTipPlace, StandsLeftOfAWindowNearTheRightEdge) {
    const RECT right{800, 100, 1000, 400};
    const POINT left = PlaceTipBesideWindow(right, 310, 322, 1024);
    EXPECT_EQ(left.x, 490);
    EXPECT_EQ(left.y, 89);
    const POINT beside = PlaceTipBesideWindow(RECT{100, 100, 300, 400}, 310, 322, 1024);
    EXPECT_EQ(beside.x, 300);
    // Rounded towards zero: (100 + 401 - 322) / 2 = 89.
    EXPECT_EQ(PlaceTipBesideWindow(RECT{100, 100, 300, 401}, 310, 322, 1024).y, 89);
    // Too wide for the tip on either side: on the screen, over its right edge.
    EXPECT_EQ(PlaceTipBesideWindow(RECT{220, 110, 820, 630}, 310, 322, 1024).x, 714);
}

} // namespace

namespace {

TEST_F(ScreenOverlays, WindowGroupsShowOnlyTheirHiddenWindows) {
    dlg->EnterGame();
    CDlgGameInterface& ui = dlg->m_dlgGameInterface;
    CMyYvDialog* pEquip = ui.GetWindow(453);
    CMyYvDialog* pHost = ui.GetWindow(363);
    ASSERT_NE(pEquip, nullptr);
    ASSERT_NE(pHost, nullptr);
    pHost->ShowDialog(5);
    dlg->DispatchCommand(1511, 'A');
    EXPECT_FALSE(pEquip->IsWindowVisible());
    dlg->DispatchCommand(1511, '4');
    EXPECT_TRUE(pEquip->IsWindowVisible());
    EXPECT_TRUE(pHost->IsWindowVisible());
    EXPECT_TRUE(ui.GetWindow(552)->IsWindowVisible());
    dlg->DispatchCommand(1511, '-');
    EXPECT_TRUE(ui.GetWindow(486)->IsWindowVisible());
}

} // namespace

namespace {

// Loads a one-cell map of that document id into the world map.
void LoadMapOfDoc(int nDoc) {
    const std::string file = "doc" + std::to_string(nDoc) + ".DMap";
    std::ofstream(file) << "BRISEL-MAP 1\nsize 1 1\ndoc " << nDoc << "\nrows\n.\n";
    ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap(file.c_str()));
}

TEST_F(ScreenOverlays, TrainingGroundHintShowsOnTheFirstEntryOnly) {
    dlg->EnterGame();
    CMyYvDialog* pMembers = dlg->m_dlgGameInterface.GetWindow(544);
    ASSERT_NE(pMembers, nullptr);
    LoadMapOfDoc(9999);
    dlg->UpdateHiddenChars();
    EXPECT_TRUE(dlg->m_effectSet.HasEffect("hidechar"));
    pMembers->ShowDialog(5);
    LoadMapOfDoc(7);
    dlg->UpdateHiddenChars();
    EXPECT_FALSE(dlg->m_effectSet.HasEffect("hidechar"));
    EXPECT_FALSE(pMembers->IsWindowVisible());
    LoadMapOfDoc(9999);
    dlg->UpdateHiddenChars();
    EXPECT_FALSE(dlg->m_effectSet.HasEffect("hidechar"));
}

} // namespace
