// The zoom map over the test peer: its polls by the wall clock's seconds, the
// keypad's zoom within 1 to 2, a click that sends the chosen cell and shrinks
// the window closed, and the tip of the marked role under the cursor.
#include "CommandRowFixtures.h"

#include "feature/MapMarkSet.h"
#include "gamemap/IGamemap.h"
#include "role/MiniMap.h"
#include "time/TimeSource.h"
#include "ui/main/DlgZoomMap.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

constexpr unsigned kZoomMapId = 1000;

class ZoomMap : public testshell::PeerLinkedDlg {
protected:
    ZoomMap() : PeerLinkedDlg(10000, 600000, true) {
        GameDataSetQuery()->SetAni(MINIMAP_ANI, std::to_string(kZoomMapId),
                                   {{400, 200}, {800, 400}});
        m_idMapBefore = QueryDefaultGamemap()->GetMapId();
        QueryDefaultGamemap()->SetMapId(static_cast<int>(kZoomMapId));
        // Well past the poll time the window set when it was made.
        m_now = std::time(nullptr) + 100000;
        plat::clock::SetWallTime(m_now);
    }
    ~ZoomMap() override {
        plat::clock::ClearWallTime();
        g_objHero.GetMapMarkSet().Clear();
        YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
        QueryDefaultGamemap()->SetMapId(m_idMapBefore);
    }
    CDlgZoomMap& Zoom() { return m_pDlg->m_dlgGameInterface.m_CDlgZoomMap; }
    // The map-member requests sent since the last call: action, x, y.
    // The name request (1172) has its kind at 4.
    std::vector<std::array<int, 3>> Sent(std::uint16_t type = 1171) {
        const std::size_t nKindAt = type == 1171 ? 12 : 4;
        g_objNetwork.ProcessNetMsg();
        std::vector<std::array<int, 3>> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == type)
                out.push_back({r.Get<std::uint8_t>(nKindAt), r.Get<std::uint16_t>(8),
                               r.Get<std::uint16_t>(10)});
        return out;
    }
    void Press(int x, int y) {
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, testshell::PointIn(Zoom(), x, y));
    }

    std::time_t m_now = 0;
    int m_idMapBefore = 0;
};

using Sent_t = std::vector<std::array<int, 3>>;

TEST_F(ZoomMap, PollsEveryThreeSecondsAndTheKeypadZoomsWithinOneAndTwo) {
    Zoom().Open();
    ASSERT_TRUE(Zoom().IsWindowVisible());
    int nPolls = 0;
    for (int s = 0; s <= 9; ++s) {
        plat::clock::SetWallTime(m_now + s);
        Zoom().Show();
        nPolls += static_cast<int>(Sent().size());
    }
    EXPECT_EQ(nPolls, 4) << "at seconds 0, 3, 6 and 9";

    for (int i = 0; i < 15; ++i)
        Zoom().Zoom(true, ZOOMMAP_KEY_STEP);
    EXPECT_FLOAT_EQ(Zoom().GetZoom(), 2.0F);
    for (int i = 0; i < 15; ++i)
        Zoom().Zoom(false, ZOOMMAP_KEY_STEP);
    EXPECT_FLOAT_EQ(Zoom().GetZoom(), 1.0F);
    // Hidden, the keys change nothing; shown again it starts at 1.
    Zoom().Zoom(true, ZOOMMAP_KEY_STEP);
    Zoom().ShowDialog(0);
    Zoom().Zoom(true, ZOOMMAP_KEY_STEP);
    Zoom().Open();
    EXPECT_FLOAT_EQ(Zoom().GetZoom(), 1.0F);
    // Without a map id it stays closed.
    Zoom().ShowDialog(0);
    QueryDefaultGamemap()->SetMapId(0);
    Zoom().Open();
    EXPECT_FALSE(Zoom().IsWindowVisible());
}

TEST_F(ZoomMap, AClickSendsItsCellAndTheWindowShrinksClosedOnFrame128) {
    Zoom().Open();
    Zoom().Show(); // the poll of this second
    Sent();
    RECT rc{};
    Zoom().GetWindowRect(rc);
    // The window is 640 x 320 over the 800 x 400 frame: (416, 128) is its
    // point (520, 160), the cell (6, 1).
    Press(416, 128);
    EXPECT_EQ(Sent(), (Sent_t{{1, 0, 0}, {2, 6, 1}}));
    EXPECT_TRUE(Zoom().IsShrinking());
    EXPECT_EQ(Zoom().GetCenter(), (POINT{416, 128}));
    Press(10, 10);
    EXPECT_TRUE(Sent().empty()) << "a click while shrinking sends nothing";

    // Once the shrinking map is below half its size, the world behind
    // takes the view scale 128 every frame.
    IGamemap* pMap = QueryDefaultGamemap();
    pMap->SetViewScale(100);
    int nFrames = 0;
    int nWorldZoomed = 0;
    while (Zoom().IsWindowVisible() && nFrames < 1000) {
        pMap->SetViewScale(100);
        Zoom().Show();
        ++nFrames;
        const float fZoom = Zoom().GetZoom();
        if (Zoom().IsWindowVisible()) {
            EXPECT_EQ(pMap->GetViewScale(), fZoom < 0.5F ? 128 : 100) << fZoom;
            nWorldZoomed += pMap->GetViewScale() == 128 ? 1 : 0;
        }
    }
    EXPECT_EQ(nFrames, 128);
    EXPECT_GT(nWorldZoomed, 0);
    pMap->SetViewScale(pMap->GetNormalViewScale());
    EXPECT_FALSE(Zoom().IsShrinking());

    // Off the picture there is no cell: the click goes, no cell follows.
    GameDataSetQuery()->Clear();
    Zoom().Open();
    Press(416, 128);
    EXPECT_EQ(Sent(), (Sent_t{{1, 0, 0}}));
}

TEST_F(ZoomMap, TheTipNamesTheMarkUnderTheCursorAndAsksOnceForAMissingName) {
    CMapMarkSet& marks = g_objHero.GetMapMarkSet();
    CMapMark* pPlain = marks.Add(501);
    pPlain->SetCell(6, 1, 0);
    pPlain->SetInfo(501, "Mira");
    CMapMark* pFlagged = marks.Add(502);
    pFlagged->SetCell(5, 3, 1); // frame 1 point (400, 180)
    pFlagged->SetInfo(9001, "Pip");
    pFlagged->SetInfo(9002, "Moss");
    Zoom().Open();
    Zoom().Show();
    ASSERT_TRUE(pPlain->IsZoomShown());
    ASSERT_TRUE(pFlagged->IsZoomShown());
    EXPECT_EQ(pPlain->GetZoomX(), 416);
    EXPECT_EQ(pPlain->GetZoomY(), 128);
    RECT rc{};
    Zoom().GetWindowRect(rc);
    RECT tip{};
    Zoom().TipText().GetWindowRect(tip);
    const int h = tip.bottom - tip.top;

    // Less than 4 pixels off the plain mark: its name to the cursor's right.
    const POINT plainAt{rc.left + 416 + 3, rc.top + 128 - 3};
    YvGuiMgrQuery()->SetCursorPos(plainAt);
    Zoom().Show();
    EXPECT_TRUE(Zoom().TipText().IsWindowVisible());
    EXPECT_EQ(Zoom().TipText().GetWindowText(), "Mira");
    Zoom().TipText().GetWindowRect(tip);
    EXPECT_EQ(tip.left, plainAt.x + 20);
    EXPECT_EQ(tip.top, plainAt.y - h);

    // The flagged mark lists its details; its missing name is asked once.
    const POINT flaggedAt{rc.left + pFlagged->GetZoomX(), rc.top + pFlagged->GetZoomY()};
    YvGuiMgrQuery()->SetCursorPos(flaggedAt);
    Zoom().Show();
    Zoom().Show();
    EXPECT_EQ(Zoom().TipText().GetWindowText(), "\r\nPip\r\nMoss");
    Zoom().TipText().GetWindowRect(tip);
    EXPECT_EQ(tip.left, flaggedAt.x);
    EXPECT_EQ(tip.top, flaggedAt.y - 2 * h);
    const auto asked = Sent(1172);
    EXPECT_EQ(asked.size(), 1u);
    // The request says the mark is flagged (its byte at 4).
    EXPECT_EQ(asked[0][0], 1);

    // Four pixels away nothing is hit.
    YvGuiMgrQuery()->SetCursorPos(POINT{rc.left + 416 + 4, rc.top + 128});
    Zoom().Show();
    EXPECT_FALSE(Zoom().TipText().IsWindowVisible());
}

TEST_F(ZoomMap, TheViewMapCommandAsksOpensOnlyOnAMapAndClosesAnOpenWindow) {
    const std::string nameBefore = g_objHero.GetName();
    g_objHero.SetName("[QX]Keeper"); // the slash commands are a game master's
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    Sent();
    QueryDefaultGamemap()->SetMapId(0);
    EXPECT_TRUE(input.ParseSlashCommand("/ViewMap"));
    EXPECT_EQ(Sent(), (Sent_t{{3, 0, 0}}));
    EXPECT_FALSE(Zoom().IsWindowVisible()) << "no map, no window";
    QueryDefaultGamemap()->SetMapId(static_cast<int>(kZoomMapId));
    EXPECT_TRUE(input.ParseSlashCommand("/ViewMap"));
    EXPECT_EQ(Sent(), (Sent_t{{3, 0, 0}}));
    EXPECT_TRUE(Zoom().IsWindowVisible());
    EXPECT_TRUE(input.ParseSlashCommand("/ViewMap"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Zoom().IsWindowVisible());
    g_objHero.SetName(nameBefore.c_str());
}

} // namespace
