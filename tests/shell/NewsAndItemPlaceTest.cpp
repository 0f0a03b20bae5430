// The news list, the information display settings and the item placement
// bar played as a person does: the floating layer's news button and clicks
// through the GUI's dispatch, the links checked where the browser would be
// started, the settings where the character's file keeps them.
#include "InGameDlgFixture.h"
#include "OpenedPages.h"

#include "browser/Browser.h"
#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "roledata/RoleData.h"
#include "ui/base/WebLinkHelper.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMainButtons.h"
#include "ui/social/DlgInfoFilter.h"
#include "ui/social/DlgItemPlace.h"
#include "ui/social/DlgNewsList.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace newswindows {

constexpr OBJID kNewsHero = 1000993;
constexpr unsigned kNewsButton = 1803;

class NewsWindows : public testshell::InGameDlg {
protected:
    NewsWindows() : InGameDlg(kNewsHero, 900000, true) {
        testshell::RecordOpenedPages();
        // Two categories of the news configuration, items ticked by default
        // or not.
        IRoleData* pData = RoleDataExQuery();
        for (const char* pszName : {"Game", "Community"}) {
            CRoleRecord rec(NEWS_NAME_SIZE);
            rec.PutText(0, pszName, NEWS_NAME_SIZE);
            pData->SetRecord(
                ROLETABLE_NEWS_CATEGORY,
                static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_NEWS_CATEGORY)), rec);
        }
        const struct {
            std::uint32_t nCategory, nTicked;
            const char* pszName;
        } items[] = {{0, 1, "Events"}, {0, 0, "Updates"}, {1, 1, "Guides"}, {5, 1, "Stray"}};
        for (const auto& item : items) {
            namespace L = NewsItemLayout;
            CRoleRecord rec(L::SIZE);
            rec.PutU32(L::CATEGORY, item.nCategory);
            rec.PutU32(L::TICKED, item.nTicked);
            rec.PutText(L::NAME, item.pszName, NEWS_NAME_SIZE);
            pData->SetRecord(
                ROLETABLE_NEWS_ITEM,
                static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_NEWS_ITEM)), rec);
        }
    }
    ~NewsWindows() override {
        plat::browser::WaitWorkers();
        testshell::StopRecordingOpenedPages();
        RoleDataQuery()->ClearTable(ROLETABLE_LINK_KEY);
        RoleDataExQuery()->ClearTable(ROLETABLE_NEWS_CATEGORY);
        RoleDataExQuery()->ClearTable(ROLETABLE_NEWS_ITEM);
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgNewsList& News() { return Gi().m_CDlgNewsList; }
    CDlgInfoFilter& Filter() { return Gi().m_CDlgInfoFilter; }

    static void Pump() { testshell::PumpAll(); }
    // The floating layer's news button, pressed where the player sees it.
    void PressNewsButton() {
        CDlgMainButtons& layer = m_pDlg->m_dlgMainButtons;
        ASSERT_TRUE(layer.IsButtonShown(kNewsButton));
        testshell::ClickMainButton(*m_pDlg, kNewsButton);
        Pump();
    }
    static LPARAM CentreOf(const CYvCtrl& ctrl) {
        RECT rc{};
        ctrl.GetWindowRect(rc);
        return MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                          static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
    }
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId) {
        testshell::ClickCtrl(dlg, nCtrlId);
        Pump();
    }
    bool Shown(CYvDialog& dlg, unsigned nCtrlId) { return dlg.GetCtrl(nCtrlId)->IsWindowVisible(); }
    std::string Text(CYvDialog& dlg, unsigned nCtrlId) {
        return dlg.GetCtrl(nCtrlId)->GetWindowText();
    }
    // The ticks of the check list's item rows, in order.
    std::vector<int> Ticks() {
        std::vector<int> states;
        Filter().GetList().GetCheckStates(states);
        return states;
    }
    // A click on a row of the check list, near its top left corner.
    void ClickRow(int nRow) {
        CMyYvNewsList& list = Filter().GetList();
        RECT rc{};
        ASSERT_TRUE(list.GetItemRect(nRow, rc));
        RECT at{};
        list.GetWindowRect(at);
        const LPARAM pt = MAKELPARAM(static_cast<std::uint16_t>(at.left + rc.left + 20),
                                     static_cast<std::uint16_t>(at.top + rc.top + 2));
        Filter().BringWindowToTop();
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, pt);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, pt);
        Pump();
    }
};

TEST_F(NewsWindows, TheButtonTogglesTheListNewestFirstEightAPage) {
    for (int i = 0; i < 9; ++i)
        News().AddNews(("News " + std::to_string(i)).c_str(), "https://www.example.com/n");
    PressNewsButton();
    ASSERT_TRUE(News().IsWindowVisible());
    // Page 0: records 8 down to 1 numbered 1 to 8.
    for (int row = 0; row < CDlgNewsList::PAGE_ROWS; ++row) {
        EXPECT_EQ(Text(News(), CDlgNewsList::kNumberIds[row]), std::to_string(row + 1));
        EXPECT_EQ(Text(News(), CDlgNewsList::kTitleIds[row]), "News " + std::to_string(8 - row));
    }
    EXPECT_FALSE(Shown(News(), CDlgNewsList::IDC_PREV));
    ClickOn(News(), CDlgNewsList::IDC_NEXT);
    // Page 1: record 0 numbered 9, the other rows hidden.
    EXPECT_EQ(Text(News(), CDlgNewsList::kNumberIds[0]), "9");
    EXPECT_EQ(Text(News(), CDlgNewsList::kTitleIds[0]), "News 0");
    for (int row = 1; row < CDlgNewsList::PAGE_ROWS; ++row)
        EXPECT_FALSE(Shown(News(), CDlgNewsList::kTitleIds[row])) << row;
    EXPECT_FALSE(Shown(News(), CDlgNewsList::IDC_NEXT));
    EXPECT_TRUE(Shown(News(), CDlgNewsList::IDC_PREV));
    PressNewsButton();
    EXPECT_FALSE(News().IsWindowVisible());
    // The page stays while hidden; the in-game reset empties the list.
    EXPECT_EQ(News().GetPage(), 1);
    m_pDlg->ClearGameData();
    EXPECT_EQ(News().GetNewsAmount(), 0);
    PressNewsButton();
    for (int row = 0; row < CDlgNewsList::PAGE_ROWS; ++row)
        EXPECT_FALSE(Shown(News(), CDlgNewsList::kTitleIds[row])) << row;
    EXPECT_FALSE(Shown(News(), CDlgNewsList::IDC_NEXT));
}

TEST_F(NewsWindows, LongTitlesAreCutWholeAndOnlyAllowedLinksOpen) {
    const std::string forty(40, 'a');
    // 34 bytes, then a double-byte character across the 35th and 36th.
    const std::string split = std::string(34, 'b') + "\xC4\xE3" + "cccc";
    const struct {
        std::string title;
        const char* link;
        std::string shown;
        const char* opened; // null: nothing opens
    } cases[] = {
        {forty, "https://news.example.com/a", std::string(35, 'a') + "...",
         "https://news.example.com/a"},
        {split, "https://example.com.evil.net/b", std::string(34, 'b') + "...", nullptr},
        {"Short", "http://evil.net/?example.com", "Short", nullptr},
        {"Plain", "file:///etc/passwd", "Plain", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        News().Clear();
        News().AddNews(c.title.c_str(), c.link);
        News().ShowDialog(0);
        PressNewsButton();
        EXPECT_EQ(Text(News(), CDlgNewsList::kTitleIds[0]), c.shown);
        EXPECT_EQ(News().GetCtrl(CDlgNewsList::kTitleIds[0])->GetTip(), c.title);
        testshell::OpenedPages().clear();
        ClickOn(News(), CDlgNewsList::kLinkIds[0]);
        EXPECT_EQ(testshell::TakeOpenedPages(), testshell::PagesOf(c.opened));
    }
}

TEST_F(NewsWindows, SettingsKeepTicksOnlyThroughOkAndAllUntickedSwitchesOff) {
    Filter().SetShowFlag();
    Filter().RefreshTree();
    // The defaults of the configuration; an item of a missing category
    // stands nowhere.
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 0, 1}));
    PressNewsButton();
    ClickOn(News(), CDlgNewsList::IDC_SETTINGS);
    EXPECT_FALSE(News().IsWindowVisible());
    ASSERT_TRUE(Filter().IsWindowVisible());
    EXPECT_EQ(Filter().GetShownStates(), (std::vector<int>{1, 0, 1}));

    // Cancel after changing a tick leaves the saved ticks.
    ClickRow(1); // the first item row ("Events")
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 1}));
    ClickOn(Filter(), CDlgInfoFilter::IDC_CANCEL);
    EXPECT_FALSE(Filter().IsWindowVisible());
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 0, 1}));

    // Select all, OK: kept, the information stays on.
    Filter().ShowDialog(5);
    ClickOn(Filter(), CDlgInfoFilter::IDC_ALL);
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 1, 1}));
    ClickOn(Filter(), CDlgInfoFilter::IDC_OK);
    EXPECT_TRUE(Filter().GetShowFlag());
    ASSERT_EQ(Filter().GetSavedNodes().size(), 2u);
    EXPECT_TRUE(Filter().GetSavedNodes()[0].vecChildren[1].bChecked);

    // Every item unticked switches the information off although "do not
    // show" is not ticked.
    Filter().ShowDialog(5);
    ClickOn(Filter(), CDlgInfoFilter::IDC_ALL);
    EXPECT_EQ(Ticks(), (std::vector<int>{0, 0, 0}));
    ClickOn(Filter(), CDlgInfoFilter::IDC_OK);
    EXPECT_FALSE(Filter().GetShowFlag());

    // "Do not show" with items ticked switches it off too.
    Filter().ShowDialog(5);
    ClickOn(Filter(), CDlgInfoFilter::IDC_ALL);
    ClickOn(Filter(), CDlgInfoFilter::IDC_HIDE);
    ClickOn(Filter(), CDlgInfoFilter::IDC_OK);
    EXPECT_FALSE(Filter().GetShowFlag());
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 1, 1}));
}

TEST_F(NewsWindows, TheSettingsBarScrollsTheListAndFollowsItsButtons) {
    // Twenty more items under the first category: 25 rows, 12 shown.
    IRoleData* pData = RoleDataExQuery();
    for (int i = 0; i < 20; ++i) {
        namespace L = NewsItemLayout;
        CRoleRecord rec(L::SIZE);
        rec.PutU32(L::CATEGORY, 0);
        rec.PutText(L::NAME, ("More " + std::to_string(i)).c_str(), NEWS_NAME_SIZE);
        pData->SetRecord(ROLETABLE_NEWS_ITEM,
                         static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_NEWS_ITEM)),
                         rec);
    }
    Filter().RefreshTree();
    Filter().ShowDialog(5);
    CMyYvNewsList& list = Filter().GetList();
    const int nMax = list.GetCount() - list.GetShowCount();
    ASSERT_EQ(nMax, 13);
    CYvCtrl& bar = *Filter().GetCtrl(CDlgInfoFilter::IDC_SLIDER);
    auto* pSlider = dynamic_cast<CYvSlider*>(&bar);
    ASSERT_NE(pSlider, nullptr);
    ASSERT_TRUE(bar.IsWindowVisible());
    EXPECT_FALSE(Filter().GetCtrl(CDlgInfoFilter::IDC_UP)->IsWindowEnabled());
    RECT rc{};
    bar.GetWindowRect(rc);
    // A press on the bar at a share of its length, as the player drags it.
    const auto PressBar = [&](int nAlong) {
        Filter().BringWindowToTop();
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                       static_cast<std::uint16_t>(rc.top + CYvSlider::kThumb / 2 + nAlong));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        Pump();
    };
    const int nLength = rc.bottom - rc.top - CYvSlider::kThumb;
    struct Step {
        const char* what;
        std::function<void()> act;
        int nTop;
        int nPos;
    };
    const Step steps[] = {
        {"down button", [&] { ClickOn(Filter(), CDlgInfoFilter::IDC_DOWN); }, 1, 100 / 13},
        {"bar to its end", [&] { PressBar(nLength); }, 13, 100},
        {"up button", [&] { ClickOn(Filter(), CDlgInfoFilter::IDC_UP); }, 12, 1200 / 13},
        {"bar to its middle", [&] { PressBar(nLength / 2); }, 6, 600 / 13},
        {"bar to its start", [&] { PressBar(0); }, 0, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(list.GetTopIndex(), step.nTop) << step.what;
        EXPECT_EQ(pSlider->GetPos(), step.nPos) << step.what;
        EXPECT_EQ(Filter().GetCtrl(CDlgInfoFilter::IDC_UP)->IsWindowEnabled(), step.nTop > 0)
            << step.what;
        EXPECT_EQ(Filter().GetCtrl(CDlgInfoFilter::IDC_DOWN)->IsWindowEnabled(), step.nTop < nMax)
            << step.what;
    }
    // The first category closed: everything fits and the bar goes.
    ClickRow(0);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(Filter().GetCtrl(CDlgInfoFilter::IDC_DOWN)->IsWindowEnabled());
}

TEST_F(NewsWindows, TheCharacterFileKeepsTheConfirmedTicksAndTheSwitch) {
    g_objHero.SetName("Newsreader");
    // The first load only makes the character's section; the next reads it.
    m_pDlg->LoadCharacterSettings();
    m_pDlg->LoadCharacterSettings();
    // Never saved: the first item of the first category alone.
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(Filter().GetShowFlag());
    Filter().ShowDialog(5);
    ClickOn(Filter(), CDlgInfoFilter::IDC_ALL);
    ClickOn(Filter(), CDlgInfoFilter::IDC_HIDE);
    ClickOn(Filter(), CDlgInfoFilter::IDC_OK);
    m_pDlg->SaveCharacterSettings();

    // A new run: the tree from the role data again, the file's ticks over it.
    Filter().RefreshTree();
    Filter().SetShowFlag();
    m_pDlg->LoadCharacterSettings();
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(Filter().GetShowFlag());
}

TEST_F(NewsWindows, DeleteItemHidesTheBarAndArmsTheMouseWhenItsCommandRuns) {
    CDlgItemPlace& bar = Gi().m_CDlgItemPlace;
    bar.ShowDialog(5);
    const int nMode = m_pDlg->GetMouseMode();
    // Placing an item does nothing.
    const auto placed = testshell::CatchPosted([&] { ClickOn(bar, CDlgItemPlace::IDC_PLACE); });
    EXPECT_TRUE(placed.empty());
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(m_pDlg->GetMouseMode(), nMode);
    // Deleting posts its command; only the command hides the bar.
    const auto deleted = testshell::CatchPosted([&] { ClickOn(bar, CDlgItemPlace::IDC_DELETE); });
    EXPECT_EQ(deleted, (std::vector<std::pair<int, int>>{{UICMD_PICK_ITEM_PLACE, 0}}));
    EXPECT_TRUE(bar.IsWindowVisible());
    for (int i = 0; i < 2; ++i) {
        m_pDlg->DispatchCommand(UICMD_PICK_ITEM_PLACE, 0);
        EXPECT_FALSE(bar.IsWindowVisible());
        EXPECT_EQ(m_pDlg->GetMouseMode(), 15);
    }
    bar.ShowDialog(5);
    ClickOn(bar, CDlgItemPlace::IDC_CLOSE_C);
    EXPECT_FALSE(bar.IsWindowVisible());
}

} // namespace newswindows
