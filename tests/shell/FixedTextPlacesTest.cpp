// Windows stand clear of the texts the screen draws at fixed places: the
// system hints in the screen's middle, drawn over every window for five
// seconds, and the chat's screen notice in the left middle. The windows'
// places come from the shipped layout and role data files.
#include "PeerWindowsFixture.h"
#include "dataset/GameDataSet.h"
#include "feature/ScreenNotice.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "ui/base/SystemHintList.h"
#include "ui/chat/DlgChat.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/trade/DlgTrade.h"
#include "world/RoleDataFile.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr OBJID kPlacesHero = 1000461;
constexpr unsigned kTradeAgree = 1139;

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Text(const RECT& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "-" + std::to_string(rc.right) +
           "," + std::to_string(rc.bottom);
}

class FixedTextPlaces : public testshell::PeerLinkedDlg {
protected:
    FixedTextPlaces() : PeerLinkedDlg(kPlacesHero, 90000, true) {
        EXPECT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    }
    ~FixedTextPlaces() override {
        Gi().m_CDlgTrade.ShowDialog(0);
        Gi().m_CDlgPhantlingHost.ShowDialog(0);
        Gi().m_CDlgHeroBag.ShowDialog(0);
        Gi().m_CDlgCageSmall.ShowDialog(0);
        Gi().m_CDlgCageLarge.ShowDialog(0);
        RoleDataExQuery()->Clear();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }

    // The box a centred hint of one short line is drawn in.
    static RECT HintBox(const char* pszText) {
        CSystemHintList list;
        list.Add(pszText, 0xff0000, 0);
        plat::gfx::Reset();
        PlayScreen();
        list.ShowCentered();
        const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
        if (blocks.empty())
            return RECT{};
        return RECT{blocks.front().x1, blocks.front().y1, blocks.front().x2, blocks.front().y2};
    }
    // The screen the program plays on: the hints and the notice take their
    // places from its size.
    static void PlayScreen() { plat::gfx::SetScreenSize(SCREEN_WIDTH_NORMAL, SCREEN_HEIGHT); }
    static RECT WindowRect(const CYvBaseWindow& w) {
        RECT rc{};
        w.GetWindowRect(rc);
        return rc;
    }
};

// "You asked Mira to trade." stands in the middle while the trade opens:
// the trade's Agree lies clear of it and of every window drawn after the
// trade.
TEST_F(FixedTextPlaces, TheTradesAgreeIsClearOfTheHintsAndOfTheWindowsOpenedWithIt) {
    m_pDlg->DispatchCommand(UICMD_TRADE_OPEN, 0);
    testshell::PumpAll();
    CDlgTrade& trade = Gi().m_CDlgTrade;
    ASSERT_TRUE(trade.IsWindowVisible());
    const CYvCtrl* pAgree = trade.GetCtrl(kTradeAgree);
    ASSERT_NE(pAgree, nullptr);
    ASSERT_TRUE(pAgree->IsWindowVisible());
    const RECT agree = WindowRect(*pAgree);
    const RECT hint = HintBox("You asked Mira to trade.");
    ASSERT_LT(hint.left, hint.right) << "no hint box drawn";
    EXPECT_FALSE(Overlap(agree, hint)) << "Agree " << Text(agree) << ", hint " << Text(hint);

    const auto& dialogs = YvGuiMgrQuery()->GetDialogs();
    const auto at = std::find(dialogs.begin(), dialogs.end(), &trade);
    ASSERT_NE(at, dialogs.end());
    for (auto it = at + 1; it != dialogs.end(); ++it)
        if ((*it)->IsWindowVisible() && YvGuiMgrQuery()->IsOnScreen(*it)) {
            const RECT rc = WindowRect(**it);
            EXPECT_FALSE(Overlap(agree, rc)) << "window " << (*it)->GetDialogID() << " at "
                                             << Text(rc) << " over Agree " << Text(agree);
        }
}

// In a battle the small cage stands left of the Phantling host for the
// whole battle, on the line of the chat's screen notice: shown at the
// battle's start, it lies over the chat window, so the notice, the chat's
// own text, goes under it. The large cage, opened from it, lies neither on
// the notice nor under the hints in the middle; neither covers the command
// bars, whose lowest buttons a click must reach in every round.
TEST_F(FixedTextPlaces, TheCagesLieOverTheScreenNoticeAndClearOfTheHintsAndBars) {
    GameDataSetQuery()->SetStr(SCREENNOTICE_TEXT_PREFIX, "[Notice] ");
    g_objHero.GetScreenNotice().SetText("The arena opens in ten minutes.");
    PlayScreen();
    ASSERT_TRUE(Gi().m_CDlgChat.IsWindowVisible());
    Gi().m_CDlgCageSmall.ShowDialog(5);
    Gi().m_CDlgCageLarge.ShowDialog(1);
    const RECT small = WindowRect(Gi().m_CDlgCageSmall);
    const RECT large = WindowRect(Gi().m_CDlgCageLarge);
    ASSERT_LT(small.left, small.right);
    ASSERT_LT(large.left, large.right);

    plat::gfx::Reset();
    PlayScreen();
    m_pDlg->DrawWindows();
    const auto calls = plat::gfx::Journal();
    std::size_t nNotice = calls.size(), nGround = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (nNotice == calls.size() && calls[i].kind == plat::gfx::DrawKind::String &&
            calls[i].text.find("arena") != std::string::npos)
            nNotice = i;
        if (nGround == calls.size() && calls[i].kind != plat::gfx::DrawKind::String &&
            calls[i].x1 == small.left && calls[i].y1 == small.top)
            nGround = i;
    }
    ASSERT_LT(nNotice, calls.size()) << "the notice was not drawn";
    ASSERT_LT(nGround, calls.size()) << "the small cage's ground was not drawn";
    EXPECT_LT(nNotice, nGround) << "the notice over the small cage";

    // The notice's first line: from x 100 at (screen height - 150) / 2, one
    // font height high, at most wrapped at the screen's width less 200.
    const int nFont = CMyBitmap::GetFontSize();
    const int y = (CMyBitmap::GetScreenHeight() - 150) / 2;
    const RECT notice{100, y, CMyBitmap::GetScreenWidth() - 100, y + nFont};
    const RECT hint = HintBox("The wind turns");
    PlayScreen();
    ASSERT_LT(hint.left, hint.right) << "no hint box drawn";
    EXPECT_FALSE(Overlap(large, notice)) << Text(large) << " on the notice " << Text(notice);
    EXPECT_FALSE(Overlap(large, hint)) << Text(large) << " under the hint " << Text(hint);
    EXPECT_FALSE(Overlap(small, large)) << Text(small) << " and " << Text(large);
    for (const RECT& rc : {small, large}) {
        EXPECT_LE(rc.right, CMyBitmap::GetScreenWidth());
        EXPECT_LE(rc.bottom, CMyBitmap::GetScreenHeight());
    }
    for (const CYvDialog* pBar : {static_cast<const CYvDialog*>(&Gi().m_CDlgBattleCmdHero),
                                  static_cast<const CYvDialog*>(&Gi().m_CDlgBattleCmdPhantling)}) {
        const RECT bar = WindowRect(*pBar);
        for (const RECT& rc : {small, large})
            EXPECT_FALSE(Overlap(rc, bar)) << Text(rc) << " on the bar " << Text(bar);
    }
    g_objHero.GetScreenNotice().SetText(nullptr);
}

} // namespace
