// The place search: the groups of the current map that hold places, opened
// and closed by a click on their lines; a place marked on the maps (the world
// map opens on it) or walked to, unless the hero may not walk now.
#include "InGameDlgFixture.h"
#include "support/BoothStand.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "role/MiniMap.h"
#include "roledata/RoleData.h"
#include "support/GuiTestSupport.h"
#include "ui/main/DlgFindPos.h"

#include <string>
#include <vector>

namespace {

using namespace PlaceLayout;
using testshell::CatchPosted;

constexpr unsigned kPlaceMapId = 1000;

class PlaceSearch : public testshell::InGameDlg {
protected:
    PlaceSearch() : InGameDlg(10000, 600000, true) {
        RoleDataQuery()->Clear();
        m_idMapBefore = QueryDefaultGamemap()->GetMapId();
        QueryDefaultGamemap()->SetMapId(static_cast<int>(kPlaceMapId));
        // Groups 1 "Town" (two places here), 2 "Wilds" (one here), 3 "Far"
        // (only on another map); the first place lies on another map.
        Group(0, 1, "Town");
        Group(1, 2, "Wilds");
        Group(2, 3, "Far");
        Place(0, kPlaceMapId + 1, 1, 1, 1, "elsewhere", "");
        Place(1, kPlaceMapId, 1, 10, 20, "Well", "the old well");
        Place(2, kPlaceMapId, 2, 30, 40, "Cave", "");
        Place(3, kPlaceMapId, 1, 50, 60, "Gate", "");
        Place(4, kPlaceMapId + 1, 3, 5, 5, "Tower", "");
        GameDataSetQuery()->SetStr(FINDPOS_TEXT_NOT_LEADER, "not the leader");
        GameDataSetQuery()->SetStr(FINDPOS_TEXT_OWN_BOOTH, "own booth");
        GameDataSetQuery()->SetStr(FINDPOS_TEXT_IN_BATTLE, "in battle");
    }
    ~PlaceSearch() override {
        g_objHero.ClearTeam();
        g_objHero.GetMiniMap().DelMark(MINIMAP_MARK_ANY);
        QueryDefaultGamemap()->SetMapId(m_idMapBefore);
        RoleDataQuery()->Clear();
    }
    static void Group(std::uint64_t k, int id, const char* name) {
        CRoleRecord r(GROUP_RECORD_SIZE);
        r.PutU32(GROUP_ID, static_cast<std::uint32_t>(id))
            .PutText(GROUP_NAME, name, GROUP_NAME_SIZE);
        RoleDataQuery()->SetRecord(ROLETABLE_PLACE_GROUP, k, r);
    }
    static void Place(std::uint64_t k, unsigned idMap, int nGroup, int x, int y, const char* name,
                      const char* tip) {
        CRoleRecord r(PLACE_RECORD_SIZE);
        r.PutU32(PLACE_MAP, idMap)
            .PutU32(PLACE_GROUP, static_cast<std::uint32_t>(nGroup))
            .PutU32(PLACE_X, static_cast<std::uint32_t>(x))
            .PutU32(PLACE_Y, static_cast<std::uint32_t>(y))
            .PutText(PLACE_NAME, name, PLACE_NAME_SIZE)
            .PutText(PLACE_TIP, tip, PLACE_TIP_SIZE);
        RoleDataQuery()->SetRecord(ROLETABLE_PLACE, k, r);
    }
    CDlgFindPos& Find() { return m_pDlg->m_dlgGameInterface.m_CDlgFindPos; }
    std::vector<std::string> Lines() { return testshell::ListRows(Find().List()); }
    // A left press on a line of the list, through the GUI.
    void ClickLine(int nLine) {
        RECT rc{};
        ASSERT_TRUE(Find().List().GetItemRect(nLine, rc));
        RECT list{};
        Find().List().GetWindowRect(list);
        const int x = list.left + rc.left + 4;
        const int y = list.top + rc.top + 2;
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, testsupport::MouseAt(x, y));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, testsupport::MouseAt(x, y));
    }
    void Open() {
        m_pDlg->DispatchCommand(1140, 1);
        ASSERT_TRUE(Find().IsWindowVisible());
    }
    bool HintSaid(const char* text) {
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i)
            if (g_objChatMsgList.GetLine(i)->text == text &&
                g_objChatMsgList.GetLine(i)->channel == CHAT_CHANNEL_HINT_SECOND)
                return true;
        return false;
    }

    int m_idMapBefore = 0;
};

using Lines_t = std::vector<std::string>;

TEST_F(PlaceSearch, GroupsOfTheMapOpenAndCloseAndKeepEachOthersState) {
    Open();
    EXPECT_EQ(Lines(), (Lines_t{"+ Town", "+ Wilds"})) << "groups with places on this map only";
    EXPECT_EQ(Find().List().GetCurSel(), -1);

    ClickLine(0);
    EXPECT_EQ(Lines(), (Lines_t{"- Town", "  . Well", "  . Gate", "+ Wilds"}));
    EXPECT_EQ(Find().List().GetLineData(1), 1);
    EXPECT_EQ(Find().List().GetLineData(2), 3);
    EXPECT_EQ(Find().List().GetLineTip(1), "the old well");
    EXPECT_EQ(Find().List().GetCurSel(), -1);
    // Opening the second keeps the first open; a place line toggles nothing.
    ClickLine(3);
    EXPECT_EQ(Lines(), (Lines_t{"- Town", "  . Well", "  . Gate", "- Wilds", "  . Cave"}));
    ClickLine(1);
    EXPECT_EQ(Lines().size(), 5u);
    ClickLine(0);
    EXPECT_EQ(Lines(), (Lines_t{"+ Town", "- Wilds", "  . Cave"}));
    // A name differing only in letter case still toggles its group.
    Group(1, 2, "WILDS");
    Find().ShowDialog(0);
    Open();
    Group(1, 2, "Wilds");
    ClickLine(1); // "+ WILDS" was listed; the table now says "Wilds"
    EXPECT_EQ(Lines(), (Lines_t{"+ Town", "- Wilds", "  . Cave"}));

    // Shown again, everything is closed; on a map without places the list is empty.
    Find().ShowDialog(0);
    Open();
    EXPECT_EQ(Lines(), (Lines_t{"+ Town", "+ Wilds"}));
    QueryDefaultGamemap()->SetMapId(static_cast<int>(kPlaceMapId + 7));
    Find().ShowDialog(0);
    Open();
    EXPECT_TRUE(Lines().empty());
    // A map change closes it.
    m_pDlg->DispatchCommand(1124, 0);
    EXPECT_FALSE(Find().IsWindowVisible());
}

TEST_F(PlaceSearch, MarkingAPlaceSetsOneSearchMarkAndOpensTheWorldMap) {
    GameDataSetQuery()->SetAni(MINIMAP_ANI, std::to_string(kPlaceMapId), {{400, 200}});
    Open();
    // A group line marks nothing but still opens the world map.
    Find().List().SetCurSel(0);
    EXPECT_EQ(CatchPosted([&] { Find().OnSetSearch(); }),
              (std::vector<std::pair<int, int>>{{76, 0}}));
    EXPECT_EQ(g_objHero.GetMiniMap().GetMarkAmount(), 0);

    ClickLine(0); // "- Town", "  . Well", "  . Gate"
    g_objHero.GetMiniMap().AddMark(MINIMAP_MARK_BLINK, kPlaceMapId, POINT{1, 1}, "findpos", "old");
    Find().List().SetCurSel(2);
    Find().OnSetSearch();
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    ASSERT_EQ(miniMap.GetMarkAmount(), 1);
    EXPECT_EQ(miniMap.GetMark(0)->nType, MINIMAP_MARK_BLINK);
    EXPECT_EQ(miniMap.GetMark(0)->strPicture, "findpos");
    EXPECT_EQ(miniMap.GetMark(0)->strText, "Gate");
    EXPECT_EQ(miniMap.GetMark(0)->idMap, kPlaceMapId);
    // The posted command reaches the world map, which opens on the picture.
    m_pDlg->DispatchCommand(76, 0);
    EXPECT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgMipMap.IsWindowVisible());
}

TEST_F(PlaceSearch, TheWalkIsRefusedInItsOrderOrSeeksThePlace) {
    Open();
    ClickLine(0);
    const OBJID idHero = g_objHero.GetID();
    const struct {
        int nTeam; // 0 alone, 1 leader, 2 member
        bool bBooth;
        bool bBattle;
        int nLine;
        const char* pszRefusal;
        bool bSeeks;
    } cases[] = {
        {2, true, true, 1, "not the leader", false}, {1, true, true, 1, "own booth", false},
        {0, false, true, 1, "in battle", false},     {1, false, false, 1, nullptr, true},
        {0, false, false, 0, nullptr, false}, // a group line walks nowhere
        {0, false, false, -1, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.nTeam << " line " << c.nLine);
        g_objChatMsgList.Clear();
        g_objHero.ClearTeam();
        if (c.nTeam != 0) {
            g_objHero.AddTeamMember(c.nTeam == 1 ? idHero : idHero + 1);
            g_objHero.AddTeamMember(c.nTeam == 1 ? idHero + 1 : idHero);
        }
        if (c.bBooth)
            testsupport::OpenHeroBoothAt(1, 0);
        else
            g_objHero.GetBooth().Close();
        QueryDefaultBattle()->SetActive(c.bBattle);
        g_objHero.SetSeekDestination(-1, 0, 0);
        Find().List().SetCurSel(c.nLine);
        const auto posted = CatchPosted([&] { Find().OnAutoMove(); });
        if (c.pszRefusal != nullptr) {
            EXPECT_TRUE(HintSaid(c.pszRefusal));
        }
        EXPECT_EQ(posted == (std::vector<std::pair<int, int>>{{1117, 0}}), c.bSeeks);
        EXPECT_EQ(g_objHero.GetSeekPlace(), c.bSeeks ? 1 : -1);
    }
    g_objHero.GetBooth().Close();
    QueryDefaultBattle()->SetActive(false);
}

} // namespace
