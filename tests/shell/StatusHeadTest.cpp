// The head panel in game over the test peer: the hero's portrait and bars,
// the Phantling slots it closes up, its tips, its portrait clicks (windows,
// and the experience ball's 2055 requests in mouse mode 22) and the icon bar
// that shows and hides with it.
#include "CommandRowFixtures.h"

#include "battle/Battle.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "ui/main/DlgStatusHead.h"
#include "ui/main/DlgStatusIconBar.h"
#include "ui/phantling/DlgPhantlingHost.h"

#include "gfx/GfxRecorder.h"
#include "trace/Journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr unsigned kMouseModeExpBall = 22;
constexpr OBJID kHeadHeroId = 1000556;

// The panel's controls take their places from the shipped layout, so the
// tips find them under the cursor.
class StatusHead : public testshell::PeerLinkedDlg {
protected:
    StatusHead() : PeerLinkedDlg(kHeadHeroId, 800000, true) {
        IGameDataSet* data = GameDataSetQuery();
        data->SetStr(HEAD_TEXT_LEVEL, "Lv%u");
        data->SetStr(HEAD_TEXT_STARS, "%u*");
        data->SetStr(HEAD_TEXT_EXP, "exp %I64u/%I64u");
        data->SetStr(HEAD_TEXT_STAMINA, "stamina %u/%u");
        data->SetStr(HEAD_TEXT_LIFE, "life %u/%u");
        data->SetStr(HEAD_TEXT_MANA, "mana %u/%u");
        g_objHero.SetLevel(20);
        g_objHero.SetMaxLife(1000);
        g_objHero.SetLife(250);
        g_objHero.SetStamina(75);
        // The panel came up with the interface, before these texts.
        Head().ShowDialog(5);
        Head().Refresh();
    }
    ~StatusHead() override {
        m_pDlg->SetMouseMode(1);
        g_objHero.SetCursorItem(0);
        g_objHero.SetCursorItemLock(false);
        g_objHero.ClearItems();
        Host().ClearLineup();
        Host().SelectPhantling(0);
        Host().SetObserveFlags(false, false, false);
        g_objHero.ClearPhantlings();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgStatusHead& Head() { return Gi().m_CDlgStatusHead; }
    CDlgPhantlingHost& Host() { return Gi().m_CDlgPhantlingHost; }
    static void AddPhantling(std::uint32_t id, const char* pszName, std::uint32_t nLife,
                             int nPosition = 0) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_usPosition = static_cast<std::uint16_t>(nPosition);
        p->m_nLevel = 12;
        p->m_nLife = nLife;
        p->m_nBaseScore = 345;
        p->SetName(pszName);
        g_objHero.AddPhantling(std::move(p));
    }
    void Click(unsigned nCtrl) { Head().SendMessageA(WM_COMMAND, MAKEWPARAM(nCtrl, 0), 0); }
    std::vector<std::array<std::uint32_t, 3>> ExpBalls() {
        std::vector<std::array<std::uint32_t, 3>> out;
        for (const peer::Record& r : Sent())
            if (r.type == 2055)
                out.push_back(
                    {r.Get<std::uint32_t>(4), r.Get<std::uint16_t>(8), r.Get<std::uint32_t>(12)});
        return out;
    }
};

TEST(StatusHeadParts, PortraitAndShortName) {
    const struct {
        std::uint32_t look, sex, face, expected;
    } faces[] = {
        {1, 1, 3, 3}, {9999, 1, 2, 3}, {5, 2, 0, 0}, {1, 2, 1000, 0}, {1, 2, 1001, 1},
    };
    for (const auto& c : faces)
        EXPECT_EQ(CDlgStatusHead::HeroFace(c.look, c.sex, c.face), c.expected)
            << c.look << " " << c.sex << " " << c.face;

    const struct {
        const char* name;
        const char* shown;
    } names[] = {
        {"Abcdefghi", "Abcdefgh"},
        // Five double-byte characters: four fit in eight bytes.
        {"\xb0\xa1\xb0\xa2\xb0\xa3\xb0\xa4\xb0\xa5", "\xb0\xa1\xb0\xa2\xb0\xa3\xb0\xa4"},
        // A double-byte character across the eighth byte stays out whole.
        {"abcdefg\xb0\xa1", "abcdefg"},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& c : names)
        EXPECT_EQ(CDlgStatusHead::ShortName(c.name), c.shown) << (c.name ? c.name : "null");
}

TEST_F(StatusHead, HeroBarsLevelAndTips) {
    g_objHero.SetLevel(20);
    Head().Refresh();
    EXPECT_EQ(Head().GetHeroLevelText(), "Lv20");
    CMyYvImage& life = Head().HeroBar(HEAD_BAR_LIFE);
    EXPECT_EQ(life.GetBarKind(), HEAD_BAR_LIFE);
    EXPECT_EQ(life.GetBarValue(), 250U);
    EXPECT_FLOAT_EQ(life.GetBarRatio(), 0.25F);
    // Stamina's maximum is level x 5 + 50.
    EXPECT_EQ(g_objHero.GetMaxStamina(), 150U);
    EXPECT_FLOAT_EQ(Head().HeroBar(HEAD_BAR_STAMINA).GetBarRatio(), 0.5F);
    EXPECT_EQ(Head().HeroFaceCtrl().GetFrame(), 0);

    std::string text;
    int x = 0;
    int y = 0;
    std::uint32_t idPhantling = 0;
    RECT rc{};
    life.GetWindowRect(rc);
    ASSERT_TRUE(Head().GetFlyTip(POINT{rc.left + 1, rc.top + 1}, text, x, y, idPhantling));
    EXPECT_EQ(text, "life 250/1000");
    EXPECT_EQ(x, rc.right);
    EXPECT_EQ(y, rc.bottom);
    Head().HeroBar(HEAD_BAR_STAMINA).GetWindowRect(rc);
    ASSERT_TRUE(Head().GetFlyTip(POINT{rc.left, rc.top}, text, x, y, idPhantling));
    EXPECT_EQ(text, "stamina 75/150");

    // At the top level experience counts for nothing, on the bar and in
    // its tip.
    g_objHero.SetLevel(255);
    g_objHero.SetExp(123456);
    Head().Refresh();
    EXPECT_EQ(Head().HeroBar(HEAD_BAR_EXP).GetBarValue(), 0U);
    EXPECT_FLOAT_EQ(Head().HeroBar(HEAD_BAR_EXP).GetBarRatio(), 0.0F);
    Head().HeroBar(HEAD_BAR_EXP).GetWindowRect(rc);
    ASSERT_TRUE(Head().GetFlyTip(POINT{rc.left, rc.top}, text, x, y, idPhantling));
    EXPECT_EQ(text, "exp 0/0");

    // A dead hero's portrait shows its second frame.
    g_objHero.SetFace(1);
    g_objHero.SetSex(1);
    g_objHero.SetLife(0);
    Head().Refresh();
    EXPECT_EQ(Head().HeroFaceCtrl().GetFrame(), 1);
    // Nothing under the cursor, no tip.
    EXPECT_FALSE(Head().GetFlyTip(POINT{-50, -50}, text, x, y, idPhantling));
}

TEST_F(StatusHead, AFrameDrawsThePortraitBarsLevelAndTipEvenWithoutPictures) {
    plat::ScopedRecording journal(true);
    g_objHero.SetFace(1);
    g_objHero.SetSex(1);
    AddPhantling(7001, "Ember", 40, 22);
    Host().SetLineupSlot(7001);
    Head().Refresh();
    RECT face{};
    Head().HeroFaceCtrl().GetWindowRect(face);
    RECT life{};
    Head().HeroBar(HEAD_BAR_LIFE).GetWindowRect(life);
    RECT level{};
    Head().GetCtrl(3879)->GetWindowRect(level);
    // The cursor rests on the life bar: the frame ends with its tip.
    YvGuiMgrQuery()->SetCursorPos(POINT{life.left + 1, life.top + 1});
    plat::gfx::Reset();
    Head().Show();
    const auto calls = plat::gfx::Journal();
    const auto drawn = [&](plat::gfx::DrawKind kind, auto&& pred) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const plat::gfx::DrawCall& c) { return c.kind == kind && pred(c); });
    };
    using plat::gfx::DrawKind;
    // The portrait: its face's tile where the data set has no picture.
    const std::string tile = "ani/PlayerFace.ani:" +
                             std::to_string(CDlgStatusHead::HeroFace(
                                 static_cast<std::uint32_t>(g_objHero.GetLookValue()), 1, 1)) +
                             ":0";
    EXPECT_TRUE(drawn(DrawKind::Picture, [&](const auto& c) {
        return c.text == tile && c.x1 == face.left && c.y1 == face.top;
    })) << tile;
    // The life bar a quarter filled in red over its track.
    const int w = life.right - life.left;
    EXPECT_TRUE(drawn(DrawKind::Block, [&](const auto& c) {
        return c.x1 == life.left && c.y1 == life.top && c.x2 == life.left + w / 4 &&
               c.colour == 0xFFD02828u;
    }));
    EXPECT_TRUE(drawn(DrawKind::Block, [&](const auto& c) {
        return c.x1 == life.left && c.x2 == life.right && c.colour == 0xFF202020u;
    }));
    // The level written out; the Phantling's name, level and stars too.
    EXPECT_TRUE(drawn(DrawKind::String, [&](const auto& c) {
        return c.text == "Lv20" && c.x1 == level.left && c.y1 == level.top;
    }));
    for (const char* text : {"Ember", "Lv12", "3*"})
        EXPECT_TRUE(drawn(DrawKind::String, [&](const auto& c) { return c.text == text; })) << text;
    EXPECT_TRUE(
        drawn(DrawKind::Picture, [&](const auto& c) { return c.text.rfind("portrait:", 0) == 0; }));
    EXPECT_TRUE(drawn(DrawKind::String, [&](const auto& c) {
        return std::string(c.text).find("250/1000") != std::string::npos &&
               (c.colour & 0xffffffu) == 0xffffffu;
    }));
    YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
}

TEST_F(StatusHead, PhantlingSlotsCloseUpAndClicksUseTheHostsIds) {
    AddPhantling(7001, "Abcdefghi", 0, 22);
    AddPhantling(7002, "Second", 40);
    AddPhantling(7009, "Gone", 40, 21);
    // No main Phantling; the first deputy has left the hero since it took
    // its place.
    Host().SetLineupSlot(7009);
    Host().SetLineupSlot(7001);
    ASSERT_EQ(Host().GetDeputies()[0], 7009U);
    ASSERT_EQ(Host().GetDeputies()[1], 7001U);
    g_objHero.DelPhantling(7009, true);
    Head().Refresh();
    // The deputy takes the main slot; the hero no longer has 7009, whose
    // slot shows nothing.
    EXPECT_EQ(Head().GetSlotPhantling(0), 7009U);
    EXPECT_FALSE(Head().SlotFace(0).IsWindowVisible());
    EXPECT_EQ(Head().GetSlotPhantling(1), 7001U);
    EXPECT_TRUE(Head().SlotFace(1).IsWindowVisible());
    EXPECT_EQ(Head().SlotName(1).GetWindowText(), "Abcdefgh");
    EXPECT_EQ(Head().GetSlotLevelText(1), "Lv12");
    EXPECT_EQ(Head().GetSlotStarsText(1), "3*");
    EXPECT_EQ(Head().SlotFace(1).GetFrame(), 1); // fainted
    EXPECT_EQ(Head().SlotLife(1).GetBarKind(), HEAD_BAR_LIFE);
    EXPECT_EQ(Head().GetSlotPhantling(2), 0U);
    EXPECT_FALSE(Head().SlotFace(2).IsWindowVisible());

    // The portrait's tip is the Phantling's card.
    std::string text;
    int x = 0;
    int y = 0;
    std::uint32_t idPhantling = 0;
    RECT rc{};
    Head().SlotFace(1).GetWindowRect(rc);
    ASSERT_TRUE(Head().GetFlyTip(POINT{rc.left, rc.top}, text, x, y, idPhantling));
    EXPECT_EQ(idPhantling, 7001U);
    EXPECT_TRUE(text.empty());

    // The main portrait acts on the host's main id (none): the host toggles.
    ASSERT_FALSE(Host().IsWindowVisible());
    Click(HEAD_IDC_MAIN_FACE);
    EXPECT_TRUE(Host().IsWindowVisible());
    Click(HEAD_IDC_MAIN_FACE);
    EXPECT_FALSE(Host().IsWindowVisible());
    // The second deputy's portrait opens the host on it; again closes it.
    Click(HEAD_IDC_DEPUTY2_FACE);
    EXPECT_TRUE(Host().IsWindowVisible());
    EXPECT_EQ(Host().GetSelectedPhantling(), 7001U);
    Click(HEAD_IDC_DEPUTY2_FACE);
    EXPECT_FALSE(Host().IsWindowVisible());
    // Nothing opens while a battle runs.
    QueryDefaultBattle()->SetActive(true);
    Click(HEAD_IDC_DEPUTY2_FACE);
    EXPECT_FALSE(Host().IsWindowVisible());
    QueryDefaultBattle()->SetActive(false);
}

TEST_F(StatusHead, PortraitsFeedTheExperienceBallInItsMouseMode) {
    AddPhantling(7001, "Main", 40, 10);
    Host().SetLineupSlot(7001);
    ASSERT_EQ(Host().GetLeader(), 7001U);
    Head().Refresh();

    // Outside the mode the hero's portrait toggles the equipment window.
    CMyYvDialog& equipment = Gi().m_CDlgEquipment;
    Click(HEAD_IDC_HERO_FACE);
    EXPECT_TRUE(equipment.IsWindowVisible());
    Click(HEAD_IDC_HERO_FACE);
    EXPECT_FALSE(equipment.IsWindowVisible());
    EXPECT_TRUE(ExpBalls().empty());

    const struct {
        const char* what;
        unsigned nCtrl;
        std::uint32_t idItemType; // 0: no item on the cursor
        std::uint32_t dwStored;
        std::vector<std::array<std::uint32_t, 3>> sent;
    } cases[] = {
        {"hero", HEAD_IDC_HERO_FACE, 0, 0, {{kHeadHeroId, 3, 600}}},
        {"ball item", HEAD_IDC_MAIN_FACE, HEAD_EXPBALL_ITEM, 0, {{7001, 4, 1800}}},
        {"crystal", HEAD_IDC_MAIN_FACE, ITEMTYPE_EXP_CRYSTAL, 5555, {{7001, 4, 5555}}},
        {"other item", HEAD_IDC_MAIN_FACE, 1000001, 0, {{7001, 4, 0}}},
        {"no item", HEAD_IDC_MAIN_FACE, 0, 0, {}},
        // An empty deputy slot keeps the mode and sends nothing.
        {"no deputy", HEAD_IDC_DEPUTY1_FACE, HEAD_EXPBALL_ITEM, 0, {}},
    };
    for (const auto& c : cases) {
        g_objHero.ClearItems();
        if (c.idItemType != 0) {
            auto pItem = std::make_unique<CItem>(90001, c.idItemType);
            pItem->m_dwStoredExp = c.dwStored;
            g_objHero.AddBagItem(std::move(pItem));
            g_objHero.SetCursorItem(90001);
        }
        m_pDlg->SetMouseMode(kMouseModeExpBall);
        g_objHero.SetCursorItemLock(true);
        Click(c.nCtrl);
        EXPECT_EQ(ExpBalls(), c.sent) << c.what;
        const bool bEnds = c.nCtrl != HEAD_IDC_DEPUTY1_FACE;
        EXPECT_EQ(m_pDlg->GetMouseMode(), bEnds ? 1 : static_cast<int>(kMouseModeExpBall))
            << c.what;
        EXPECT_EQ(g_objHero.GetCursorItemLock(), c.sent.empty()) << c.what;
        EXPECT_FALSE(equipment.IsWindowVisible()) << c.what;
        EXPECT_FALSE(Host().IsWindowVisible()) << c.what;
    }
}

TEST_F(StatusHead, IconBarShowsAndHidesWithThePanel) {
    CDlgStatusIconBar& bar = Gi().m_CDlgStatusIconBar;
    EXPECT_TRUE(bar.IsWindowVisible());
    const unsigned nBefore = Head().GetRefreshCount();
    Head().ShowDialog(0);
    EXPECT_FALSE(bar.IsWindowVisible());
    // Hidden, it refreshes nothing: the level text stays.
    g_objHero.SetLevel(30);
    Head().Refresh();
    EXPECT_EQ(Head().GetHeroLevelText(), "Lv20");
    Head().ShowDialog(5);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_GT(Head().GetRefreshCount(), nBefore);
    EXPECT_EQ(Head().GetHeroLevelText(), "Lv30");
    // The interface's own closing reasons leave it up.
    EXPECT_EQ(Head().OnCloseWindow(1), 0);
    EXPECT_EQ(Head().OnCloseWindow(2), 0);
}

} // namespace
