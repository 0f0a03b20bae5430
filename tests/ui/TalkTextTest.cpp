// The talk-text control: link texts read into parts and shown texts, rows
// of the control's width scrolled by the owner, the links drawn in their
// colours, and a click on a link through the GUI: the walk to a place or an
// NPC, the refusal without a route, inert groups, and the item popup.
#include "UiFixture.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/TaskTrack.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/TipWnd.h"
#include "ui/chat/TalkText.h"

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

using uitest::UiTest;

namespace {

constexpr unsigned kWindowId = 320;
constexpr unsigned kTextId = 9;
// The control's place: (110, 110) to (350, 210), 40 cells of 6 pixels a row.
constexpr int kLeft = 110;
constexpr int kTop = 110;
constexpr std::uint32_t kTown = 1001;
constexpr std::uint32_t kFar = 1002;
constexpr std::uint32_t kHerb = 1099;

class TalkWindow : public CMyYvDialog {
public:
    TalkWindow() : CMyYvDialog(kWindowId) {}
    void DoDataExchange() override { DDX_Control(kTextId, talk); }
    int OnInitDialog() override {
        AddCtrl(&talk, true);
        return 1;
    }
    CTalkText talk;
};

class PopupMainDlg : public uitest::FakeMainDlg {
public:
    void ShowItemTypeBeside(std::uint32_t idType, std::uint32_t dwAddition, std::uint8_t ucGem1,
                            std::uint8_t ucGem2, const RECT& rc) override {
        shown.push_back({idType, dwAddition, ucGem1, ucGem2});
        beside = rc;
    }
    bool IsItemTipShown() override { return itemTip; }
    void HideItemTip() override { itemTip = false; }
    std::vector<std::vector<std::uint32_t>> shown;
    RECT beside{};
    bool itemTip = false;
};

std::uint32_t HereMap() {
    IGamemap* pMap = QueryDefaultGamemap();
    return pMap != nullptr ? static_cast<std::uint32_t>(pMap->GetMapId()) : 0;
}

class TalkText : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallUiMainDlg(&popup);
        SetLayout(0, kWindowId, {{"Rect", "100,100,300,200"}});
        SetLayout(kWindowId, kTextId, {{"Rect", "10,10,240,100"}});
        QueryDefaultBattle()->SetActive(false);
        MapName(kTown, "Town");
        MapName(kFar, "Far");
        CRoleRecord herb;
        herb.PutText(ItemTypeLayout::NAME, "Herb", ItemTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kHerb, herb);
        GameDataSetQuery()->SetStr(CTalkText::TEXT_NO_ROUTE, "No way to %s.");
        GameDataSetQuery()->SetStr(CTalkText::TEXT_TIP_MAP, "Walk there");
        win = std::make_unique<TalkWindow>();
        ShowFresh(*win);
    }
    void TearDown() override {
        win.reset();
        g_objHero.ClearItems();
        g_objHero.GetTaskTrack().Reset();
        g_objHero.SetSeekDestination(-1, 0, 0);
        g_objChatMsgList.ClearHintText();
        QueryDefaultBattle()->SetActive(false);
        RoleDataQuery()->ClearTable(ROLETABLE_MAP_NAME);
        RoleDataQuery()->ClearTable(ROLETABLE_MAP_ROUTE);
        GameDataSetQuery()->Clear();
        UiTest::TearDown();
    }
    static void MapName(std::uint32_t idMap, const char* pszName) {
        RoleDataQuery()->SetRecord(ROLETABLE_MAP_NAME, idMap,
                                   CRoleRecord(32).PutText(0, pszName, 32));
    }
    // Planted, not read from a line: a route starts on whatever map the test
    // program's default map is, which no fixed line can name.
    static void Route(std::uint32_t idFrom, std::uint32_t idTo, int nType, int x, int y,
                      std::uint32_t idRole) {
        CRoleRecord r(MapRouteLayout::RECORD_SIZE);
        r.PutU32(MapRouteLayout::TYPE, static_cast<std::uint32_t>(nType));
        r.PutU32(MapRouteLayout::X, static_cast<std::uint32_t>(x));
        r.PutU32(MapRouteLayout::Y, static_cast<std::uint32_t>(y));
        r.PutU32(MapRouteLayout::ROLE, idRole);
        RoleDataQuery()->SetRecord(ROLETABLE_MAP_ROUTE, RoleKey(idFrom, idTo), r);
    }
    static void PutHerbs(int n) {
        g_objHero.ClearItems();
        for (int i = 0; i < n; ++i) {
            auto p = std::make_unique<CItem>();
            ASSERT_TRUE(p->Create(static_cast<OBJID>(5000 + i), kHerb));
            g_objHero.AddBagItem(std::move(p));
        }
    }
    std::vector<int> Kinds() const {
        std::vector<int> out;
        for (const TaskTargetInfo& part : win->talk.GetParts())
            out.push_back(part.nKind);
        return out;
    }
    // The mouse rests on the point while the frame draws; then a click.
    void Hover(POINT pt) {
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, At(pt.x, pt.y));
        plat::gfx::Reset();
        win->Show();
    }
    void ClickAt(POINT pt) {
        Hover(pt);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, At(pt.x, pt.y));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, At(pt.x, pt.y));
        Pump();
    }
    // Inside the drawn piece that starts at the byte index of the text.
    static POINT OnCell(int nCell, int nRow = 0) {
        return POINT{kLeft + nCell * 6 + 2, kTop + nRow * 16 + 3};
    }

    PopupMainDlg popup;
    std::unique_ptr<TalkWindow> win;
};

TEST_F(TalkText, LinkTextsReadIntoPartsAndTheirShownText) {
    CTaskTrack::STask task{};
    const std::uint32_t idTask = 3105;
    std::memcpy(task.data(), &idTask, 4);
    const std::uint16_t counter2 = 7;
    std::memcpy(task.data() + 6 + 2, &counter2, 2);
    g_objHero.GetTaskTrack().UpdateTask(task);
    struct Case {
        const char* pszText;
        std::string shown;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"Go to [map 1001 12 34] now", "Go to (Town 12,34) now", {0, 1, 0}},
        {"[npc Smith 2001 5 1001 2 3]", "\xA1\xBESmith\xA1\xBF(Town 2,3)", {2}},
        {"Take [item 1099 1 2 3].", "Take Herb.", {0, 3, 0}},
        // What the role data does not know leaves no link behind.
        {"Take [item 4242 0 0 0].", "Take .", {0, 0}},
        {"Go [map 7777 1 1].", "Go .", {0, 0}},
        // A "]" before a link leaves it alone.
        {"a]b [map 1001 1 2] c", "a]b (Town 1,2) c", {0, 1, 0}},
        // Forms that do not read stay text.
        {"[map 1001 1] x", "[map 1001 1] x", {0}},
        {"[mapx 1 2 3]", "[mapx 1 2 3]", {0}},
        {"[npc Smith 1 2 3 4 99999999999]", "[npc Smith 1 2 3 4 99999999999]", {0}},
        {"[map 1001 1 2", "[map 1001 1 2", {0}},
        {"</#ff00ff>pink</D> rest", "pink rest", {6, 0}},
        {"</#ff00ff>pink", "</#ff00ff>pink", {0}},
        {"</#zz>bad</D>", "</#zz>bad</D>", {0}},
        // Counts: the task's counter 2 is 7.
        {"[chk_quest 3105 2 5]", "5/5", {5}},
        {"[chk_quest 3105 2 9]", "7/9", {5}},
        {"[chk_quest 3105 7 9] [chk_quest 1 2 9]", "0/9 0/9", {5, 0, 5}},
        // The break marks end a row.
        {"one\\ntwo[n]three/bfour", "one\ntwo\nthree\nfour", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        win->talk.SetText(c.pszText, 0);
        EXPECT_EQ(win->talk.GetShownText(), c.shown) << c.pszText;
        EXPECT_EQ(Kinds(), c.kinds) << c.pszText;
    }
    win->talk.SetText("[npc Smith 2001 5 1001 2 3]", 0);
    const TalkLinkInfo& npc = win->talk.GetParts().front().link;
    EXPECT_EQ(npc.strNpcName, "Smith");
    EXPECT_EQ(npc.idNpc, 2001u);
    EXPECT_EQ(npc.nNpcValue, 5);
    EXPECT_EQ(npc.idMap, kTown);
    EXPECT_EQ(npc.x, 2);
    EXPECT_EQ(npc.y, 3);
    win->talk.SetText("</#ff00ff>pink</D>", 0);
    EXPECT_EQ(win->talk.GetParts().front().link.dwColour, 0xff00ffu);
    // Group 0 starts anew, another group appends.
    win->talk.SetText("first ", 0);
    win->talk.SetText("second", 2);
    win->talk.SetText(nullptr, 3);
    EXPECT_EQ(win->talk.GetShownText(), "first second");
    EXPECT_EQ(win->talk.GetParts().back().link.nGroup, 2);
}

TEST_F(TalkText, ItemCountsShowTheBagsProgressInTheirColour) {
    for (const auto& [nHeld, pszShown] : {std::pair{12, "10/10"}, std::pair{3, "3/10"}}) {
        PutHerbs(nHeld);
        win->talk.SetText("Herbs: [chk_item 1099 10]", 0);
        EXPECT_EQ(win->talk.GetShownText(), std::string("Herbs: ") + pszShown);
        plat::gfx::Reset();
        win->Show();
        bool bDrawn = false;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
            if (call.text == pszShown) {
                bDrawn = true;
                EXPECT_EQ(call.colour, 0xFFFF0000u);
                EXPECT_EQ(call.x1, kLeft + 7 * 6);
            }
        EXPECT_TRUE(bDrawn) << pszShown;
    }
    // A stack counts its pieces, as the task's condition does.
    PutHerbs(2);
    g_objHero.GetItemByIndex(0)->m_nAmount = 6;
    win->talk.SetText("Herbs: [chk_item 1099 10]", 0);
    EXPECT_EQ(win->talk.GetShownText(), "Herbs: 7/10");
}

TEST_F(TalkText, ParsingStaysWithinItsBounds) {
    // The parse reads 1999 bytes at most; a span keeps 499, never half a
    // character.
    win->talk.SetText(std::string(3000, 'a').c_str(), 0);
    EXPECT_EQ(win->talk.GetShownText().size(), CTalkText::PARSE_MAX);
    std::string wide;
    for (int i = 0; i < 300; ++i)
        wide += "\xB0\xA1";
    win->talk.SetText(("</#ff>" + wide + "</D>").c_str(), 0);
    EXPECT_EQ(win->talk.GetParts().front().link.strSpanText.size(), 498u);
    // Parts hold a row's 40 cells; a double-byte character goes whole to
    // the next part.
    win->talk.SetText(("a" + wide.substr(0, 60)).c_str(), 0);
    ASSERT_GE(win->talk.GetParts().size(), 2u);
    EXPECT_EQ(win->talk.GetParts()[0].strText.size(), 39u);
    EXPECT_TRUE(win->talk.GetParts()[0].bFirst);
    EXPECT_FALSE(win->talk.GetParts()[1].bFirst);
}

TEST_F(TalkText, AMapLinkIsDrawnBetweenItsWordsUnderlinedInBlue) {
    win->talk.SetText("Go [map 1001 3 4] now", 0);
    plat::gfx::Reset();
    win->Show();
    std::vector<std::pair<std::string, int>> drawn;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
        if (call.x1 >= kLeft && call.y1 == kTop) {
            drawn.emplace_back(std::string(call.text), call.x1);
            if (call.text == "(Town 3,4)") {
                EXPECT_EQ(call.colour, CTalkText::LINK_COLOUR);
            }
        }
    EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int>>{
                         {"Go ", kLeft}, {"(Town 3,4)", kLeft + 18}, {" now", kLeft + 78}}));
    std::vector<plat::gfx::DrawCall> lines;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Line))
        if (call.y1 == kTop + 15)
            lines.push_back(call);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, kLeft + 18);
    EXPECT_EQ(lines[0].x2, kLeft + 78);
    EXPECT_EQ(lines[0].y1, kTop + 15);
    EXPECT_EQ(lines[0].colour, CTalkText::UNDERLINE_COLOUR);
    // The anchor of the link, for the owner's buttons.
    ASSERT_EQ(win->talk.GetAnchors().size(), 1u);
    EXPECT_EQ(win->talk.GetAnchors()[0].x, kLeft + 18);
    EXPECT_TRUE(win->talk.GetAnchors()[0].bShown);
}

// Words of single-byte letters wrap whole, at their blanks; a link that
// does not fit the rest of a row starts the next; a word longer than a row
// is cut where the row ends (the 40 cells of a row here).
TEST_F(TalkText, EnglishWordsAndLinksWrapWhole) {
    struct Case {
        std::string text;
        std::vector<std::string> rows;
    };
    for (const Case& c : {
             Case{"Speak with the smith who stands in the square.",
                  {"Speak with the smith who stands in the ", "square."}},
             Case{std::string(35, 'a') + " [map 1001 1 1] now",
                  {std::string(35, 'a') + " ", "(Town 1,1) now"}},
             Case{"ab " + std::string(45, 'x'),
                  {"ab " + std::string(37, 'x'), std::string(8, 'x')}},
         }) {
        SCOPED_TRACE(c.text);
        win->talk.SetText(c.text.c_str(), 0);
        Hover(POINT{0, 0});
        std::vector<std::string> rows;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String)) {
            if (call.x1 < kLeft || call.y1 < kTop)
                continue;
            const std::size_t row = static_cast<std::size_t>((call.y1 - kTop) / 16);
            if (rows.size() <= row)
                rows.resize(row + 1);
            rows[row] += call.text;
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(TalkText, RowsFollowTheControlAndTheOwnersFirstRow) {
    // 100 pixels of 16-pixel lines: 100 / 20 = 5 rows, the remainder 4 adds
    // none; of 12-pixel lines 6 (the remainder 4 of 12 does not either).
    EXPECT_EQ(win->talk.GetVisibleLineCount(), 6);
    win->talk.SetFont(nullptr, 8, 16);
    EXPECT_EQ(win->talk.GetVisibleLineCount(), 5);
    win->talk.SetFont(nullptr, 6, 12);
    // Eight rows of 40 cells; a link on the first.
    win->talk.SetText(("[map 1001 1 1]" + std::string(300, 'x')).c_str(), 0);
    EXPECT_EQ(win->talk.GetRowCount(), 8);
    win->talk.m_bClickable = true;
    win->talk.SetFirstLine(1);
    plat::gfx::Reset();
    Hover(OnCell(1));
    // The rows shown are 1 to 7 (the first row to the first row plus the
    // rows that fit), drawn from the top; row 0's link is not.
    std::set<int> rows;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
        if (call.x1 >= kLeft && call.y1 >= kTop) {
            rows.insert(call.y1);
            EXPECT_NE(call.text, "(Town 1,1)");
        }
    EXPECT_EQ(rows, (std::set<int>{kTop, kTop + 16, kTop + 32, kTop + 48, kTop + 64, kTop + 80,
                                   kTop + 96}));
    EXPECT_NE(win->talk.GetHoveredPart().nKind, TalkLinkInfo::MAP);
    ASSERT_EQ(win->talk.GetAnchors().size(), 1u);
    EXPECT_FALSE(win->talk.GetAnchors()[0].bShown);
    ClickAt(OnCell(1));
    EXPECT_EQ(CountCommands(1117), 0);
}

TEST_F(TalkText, AClickOnAPlaceWalksByTheRouteOrSaysThereIsNone) {
    win->talk.m_bClickable = true;
    // No route to the far map: the hint names it, nobody walks.
    win->talk.SetText("Go [map 1002 7 8]", 0);
    ClickAt(OnCell(4));
    EXPECT_EQ(g_objChatMsgList.GetHintText(), "No way to Far.");
    EXPECT_EQ(CountCommands(1117), 0);
    EXPECT_EQ(win->talk.GetTarget().nKind, TalkLinkInfo::NONE);
    // With a route of type 1 the hero walks to its cell and talks to its
    // role there.
    Route(HereMap(), kFar, 1, 20, 21, 777);
    ClickAt(OnCell(4));
    EXPECT_EQ(CountCommands(1117), 1);
    EXPECT_EQ(g_objHero.GetSeekPlace(), -1);
    EXPECT_EQ(g_objHero.GetSeekCell().x, 20);
    EXPECT_EQ(g_objHero.GetSeekCell().y, 21);
    EXPECT_EQ(g_objHero.GetSeekNpc(), 777u);
    EXPECT_EQ(win->talk.GetTarget().nKind, TalkLinkInfo::MAP);
    // On the link's own map an NPC link walks straight to its cell.
    MapName(HereMap(), "Here");
    win->talk.SetText(("[npc Smith 2001 0 " + std::to_string(HereMap()) + " 2 3]").c_str(), 0);
    ClickAt(OnCell(2));
    EXPECT_EQ(CountCommands(1117), 2);
    EXPECT_EQ(g_objHero.GetSeekCell().x, 2);
    EXPECT_EQ(g_objHero.GetSeekNpc(), 2001u);
    // A battle on the screen keeps the hero where it is.
    QueryDefaultBattle()->SetActive(true);
    ClickAt(OnCell(2));
    EXPECT_EQ(CountCommands(1117), 2);
}

TEST_F(TalkText, OnlyTheActiveGroupsLinksActAndOnlyWhenClickable) {
    Route(HereMap(), kFar, 0, 5, 6, 0);
    win->talk.SetText("Step one. ", 0);
    win->talk.SetText("[map 1002 1 1]", 2);
    const POINT link = OnCell(12);
    // Not clickable: nothing.
    ClickAt(link);
    EXPECT_EQ(CountCommands(1117), 0);
    win->talk.m_bClickable = true;
    win->talk.m_nActiveGroup = 1;
    ClickAt(link);
    EXPECT_EQ(CountCommands(1117), 0);
    win->talk.m_nActiveGroup = 2;
    ClickAt(link);
    EXPECT_EQ(CountCommands(1117), 1);
    EXPECT_EQ(g_objHero.GetSeekNpc(), 0u); // a route of type 0 talks to nobody
    // A click on plain text does nothing.
    ClickAt(OnCell(1));
    EXPECT_EQ(CountCommands(1117), 1);
}

TEST_F(TalkText, AnItemLinkOpensThePopupBesideTheWindow) {
    win->talk.m_bClickable = true;
    popup.itemTip = true;
    win->talk.SetText("[item 1099 30 2 1]", 0);
    ClickAt(OnCell(1));
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0], (std::vector<std::uint32_t>{kHerb, 30, 2, 1}));
    EXPECT_FALSE(popup.itemTip);
    EXPECT_EQ(popup.beside.left, 100);
    EXPECT_EQ(popup.beside.right, 400);
    EXPECT_EQ(CountCommands(1117), 0);
}

TEST_F(TalkText, AHoveredPlaceShowsItsTip) {
    win->talk.SetText("Go [map 1001 3 4]", 0);
    Hover(OnCell(4));
    ASSERT_TRUE(win->talk.IsHovering());
    EXPECT_EQ(win->talk.GetHoveredPart().link.nTipX, kLeft + 18);
    EXPECT_EQ(win->talk.GetHoveredPart().link.nTipY, kTop + 16);
    plat::gfx::Reset();
    EXPECT_TRUE(ShowControlTip());
    bool bTip = false;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
        bTip = bTip || call.text == "Walk there";
    EXPECT_TRUE(bTip);
    // Not while an item's tip is up; not over plain text.
    popup.itemTip = true;
    EXPECT_FALSE(win->talk.ShowTip());
    popup.itemTip = false;
    Hover(OnCell(1));
    EXPECT_FALSE(win->talk.ShowTip());
}

TEST_F(TalkText, PageUpMovesThePageAndItsButtons) {
    CYvButton up, down;
    win->talk.SetPageButtons(&up, &down);
    win->talk.m_nPageCount = 3;
    win->talk.m_nPage = 2;
    win->talk.PageUp();
    EXPECT_EQ(win->talk.m_nPage, 1);
    EXPECT_TRUE(up.IsWindowEnabled());
    EXPECT_TRUE(down.IsWindowEnabled());
    win->talk.PageUp();
    win->talk.PageUp();
    EXPECT_EQ(win->talk.m_nPage, 0);
    EXPECT_FALSE(up.IsWindowEnabled());
    EXPECT_TRUE(down.IsWindowEnabled());
}

} // namespace
