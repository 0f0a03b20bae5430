// What the cursor finds under it each frame, the named cursor of map
// objects, the pick hints beside the cursor and the software cursor's
// frame.
#include "InGameDlgFixture.h"
#include "feature/Phantling.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "roledata/RoleData.h"
#include "shell/WorldClick.h"
#include "ui/base/TipWnd.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Drives the main dialog's per-frame cursor search and the builders of the tips drawn beside the
// cursor. Most tests put a role, or the cursor itself, in place, mark the cursor as over the view,
// call UpdateCursorTargets and read back the flags and the cursor's name. The tip tests hand a
// local CTipWnd to a builder and check its boxes, and the last test reads the drawing journal.
// Role tables, texts, the hero's Phantlings, the battle and the map are global, so a test must
// fill them before the call that reads them.
class CursorTarget : public testshell::InGameDlg {
protected:
    CursorTarget() : InGameDlg(1000777, 100000) {}
    static void Hover(OBJID id, int nKind) { HoverRole(id, nKind); }
    // Joins the set flags in a fixed order, each with a trailing space, so one comparison also
    // catches a flag that should not be there: bNpc with bStall would give "npc stall ". No flag
    // gives "-". bNamedRole and bMapObject are not part of the text and need checks of their own.
    static std::string Flags(const COrlentDlg::SHoverFlags& f) {
        std::string s;
        s += f.bNpc ? "npc " : "";
        s += f.bKind13 ? "kind13 " : "";
        s += f.bStall ? "stall " : "";
        s += f.bMapItem ? "item " : "";
        s += f.bGatherA ? "gatherA " : "";
        s += f.bGatherB ? "gatherB " : "";
        return s.empty() ? "-" : s;
    }
};

// Each case hovers a role of one kind in one mouse mode and compares the whole flag text. Kinds 14
// and 111 share the stall flag, and kind 9 shows that the mode counts too: it is an NPC in mode 1
// and nothing in mode 15.
TEST_F(CursorTarget, TheRoleUnderTheCursorSetsItsFlagOutsideBattleOnly) {
    struct Case {
        OBJID id;
        int nKind;
        int nMode;
        const char* flags;
    };
    const Case cases[] = {
        {300, 14, 1, "stall "}, {301, 111, 1, "stall "}, {302, 13, 1, "kind13 "},
        {303, 3, 1, "npc "},    {304, 11, 1, "-"},       {305, 9, 15, "-"},
        {306, 9, 1, "npc "},    {307, 115, 1, "-"},      {1000400, 0, 1, "-"},
    };
    // Must be set before the cases: with the cursor off the view no flag is raised, as the end of
    // this test shows.
    m_pDlg->SetCursorOverView(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " kind " + std::to_string(c.nKind));
        Hover(c.id, c.nKind);
        m_pDlg->SetMouseMode(c.nMode);
        m_pDlg->UpdateCursorTargets();
        EXPECT_EQ(Flags(m_pDlg->GetHoverFlags()), c.flags);
    }
    // In battle, or with the cursor on a window, the stall cursor never shows.
    Hover(300, 14);
    // Kind 14 gave the stall flag in this mode above, so the empty result that follows comes from
    // the battle alone.
    m_pDlg->SetMouseMode(1);
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->UpdateCursorTargets();
    EXPECT_EQ(Flags(m_pDlg->GetHoverFlags()), "-");
    // The battle ends before the view flag is cleared, so that the second check depends on the
    // view only.
    QueryDefaultBattle()->SetActive(false);
    m_pDlg->SetCursorOverView(false);
    m_pDlg->UpdateCursorTargets();
    EXPECT_EQ(Flags(m_pDlg->GetHoverFlags()), "-");
}

// The gathering record of look 1001 (the test roles' look) and one
// Phantling of the hero of that score whose type suits the object or not.
void GatherSetUp(std::uint32_t dwKind, std::uint32_t dwScore, bool bSuits) {
    // Drops the records of the case before, so that a suit record or kind set there cannot decide
    // this one.
    RoleDataExQuery()->Clear();
    CRoleRecord record;
    record.PutU32(GatherLayout::KIND, dwKind);
    record.PutU32(GatherLayout::REQ_LEVEL, 30);
    record.PutText(GatherLayout::NAME, "Copper vein", GatherLayout::NAME_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_GATHER, 1001, record);
    CRoleRecord suit;
    suit.PutU32(GatherLayout::SUITS, bSuits ? 1 : 0);
    // The key pairs the object's look, 1001, with the Phantling type, 77. It has to match m_idType
    // below, or the suit record would not belong to this Phantling.
    RoleDataExQuery()->SetRecord(ROLETABLE_GATHER_SUIT, RoleKey(1001, 77), suit);
    // A stronger Phantling left from an earlier case could meet the requirement in place of the
    // new one.
    g_objHero.ClearPhantlings();
    auto p = std::make_unique<CPhantling>();
    p->m_id = 5001;
    p->m_idType = 77;
    p->m_nBaseScore = dwScore;
    g_objHero.AddPhantling(std::move(p));
}

// The record's kind alone picks the cursor flag, while score and suitability only change the
// colour of the tip's level line. An object the hero cannot gather therefore still shows its
// gathering cursor.
TEST_F(CursorTarget, AGatheringObjectShowsItsCursorAndTheLevelItNeeds) {
    GameDataSetQuery()->SetStr(251310, "Needs level %d");
    struct Case {
        const char* what;
        std::uint32_t dwKind;
        std::uint32_t dwScore;
        bool bSuits;
        const char* flags;
        std::uint32_t dwLevelColour;
    };
    // The record asks for level 30. A score of 3000 is just enough and 2999 is one short, which
    // pins the limit; 9000 without a suit record that says yes stays red, so both conditions must
    // hold.
    const Case cases[] = {
        {"kind 1, qualified", 1, 3000, true, "gatherA ", 0xFF00FF00u},
        {"kind 2, too weak", 2, 2999, true, "gatherB ", 0xFFFF0000u},
        {"strong but unsuited", 1, 9000, false, "gatherA ", 0xFFFF0000u},
    };
    m_pDlg->SetCursorOverView(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GatherSetUp(c.dwKind, c.dwScore, c.bSuits);
        CPlayer* pObject = HoverRole(300, ROLEKIND_GATHER_OBJECT);
        m_pDlg->UpdateCursorTargets();
        EXPECT_EQ(Flags(m_pDlg->GetHoverFlags()), c.flags);
        CTipWnd tip;
        ASSERT_TRUE(BuildGatherTip(tip, *pObject, POINT{100, 60}));
        ASSERT_EQ(tip.GetBoxes().size(), 1u);
        const STipBox& box = tip.GetBoxes()[0];
        // The box stands 20 pixels right of and below the given point: 100 + 20 = 120 and 60 + 20
        // = 80.
        EXPECT_EQ(box.x, 120);
        EXPECT_EQ(box.y, 80);
        EXPECT_EQ(box.nWidth, 280);
        ASSERT_EQ(box.vecText.size(), 2u);
        EXPECT_EQ(box.vecText[0].strText, "Copper vein");
        EXPECT_EQ(box.vecText[0].dwColor, 0xFFFFFFu);
        EXPECT_EQ(box.vecText[1].strText, "Needs level 30");
        EXPECT_EQ(box.vecText[1].dwColor, c.dwLevelColour);
    }
    // Without a gathering record: no cursor and no tip.
    RoleDataExQuery()->Clear();
    CPlayer* pObject = HoverRole(300, ROLEKIND_GATHER_OBJECT);
    m_pDlg->UpdateCursorTargets();
    EXPECT_EQ(Flags(m_pDlg->GetHoverFlags()), "-");
    CTipWnd tip;
    EXPECT_FALSE(BuildGatherTip(tip, *pObject, POINT{100, 60}));
    g_objHero.ClearPhantlings();
}

// The demo square's herb patch (look 1050) by the shipped gathering table:
// the gathering cursor, and a tip the hero's herb gatherer (type 201200)
// turns green; a Phantling of another type leaves it red.
TEST_F(CursorTarget, TheShippedHerbPatchShowsTheGatheringCursorAndItsTip) {
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("gathering.txt").string()), 0);
    GameDataSetQuery()->SetStr(251310, "Required level: %d");
    // The cases differ in the Phantling's type only. The patch needs level 0 and no score is set,
    // so the colour is decided by whether the type suits it.
    const struct {
        const char* what;
        std::uint32_t idType;
        std::uint32_t dwColour;
    } cases[] = {
        {"the herb gatherer", 201200, 0xFF00FF00u},
        {"a Phantling of the battle", 1101, 0xFFFF0000u},
    };
    m_pDlg->SetCursorOverView(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.ClearPhantlings();
        auto p = std::make_unique<CPhantling>();
        p->m_id = 3000003;
        p->m_idType = c.idType;
        g_objHero.AddPhantling(std::move(p));
        CPlayer* pPatch = HoverRole(2014, ROLEKIND_GATHER_OBJECT, 1050);
        m_pDlg->UpdateCursorTargets();
        EXPECT_EQ(Flags(m_pDlg->GetHoverFlags()), "gatherA ");
        CTipWnd tip;
        ASSERT_TRUE(BuildGatherTip(tip, *pPatch, POINT{100, 60}));
        ASSERT_EQ(tip.GetBoxes().size(), 1u);
        const STipBox& box = tip.GetBoxes()[0];
        ASSERT_EQ(box.vecText.size(), 2u);
        EXPECT_EQ(box.vecText[0].strText, "Herb Patch");
        EXPECT_EQ(box.vecText[1].strText, "Required level: 0");
        EXPECT_EQ(box.vecText[1].dwColor, c.dwColour);
    }
    g_objHero.ClearPhantlings();
    // The shipped file was loaded into global tables, which would otherwise keep its records for
    // later tests.
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
}

// The text "NULL", an empty name and a null pointer all count as no name, while a real path comes
// back unchanged.
TEST_F(CursorTarget, AnEmptyOrNullCursorNameGivesTheNormalCursor) {
    EXPECT_STREQ(NamedCursorOf("NULL"), "Data2/Cursor/Normal.ani");
    EXPECT_STREQ(NamedCursorOf(""), "Data2/Cursor/Normal.ani");
    EXPECT_STREQ(NamedCursorOf(nullptr), "Data2/Cursor/Normal.ani");
    EXPECT_STREQ(NamedCursorOf("Data2/Cursor/Gate.ani"), "Data2/Cursor/Gate.ani");
}

TEST_F(CursorTarget, NamedRolesAndMapObjectsGiveTheCursorTheirOwnAnimation) {
    // The demo square's cart (a carrier, kind 212, of look 1060) names its
    // cursor in the shipped tips file; without the table it is an NPC.
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("tips.txt").string()), 0);
    m_pDlg->SetCursorOverView(true);
    HoverRole(2015, ROLEKIND_CARRIER, 1060);
    m_pDlg->UpdateCursorTargets();
    EXPECT_TRUE(m_pDlg->GetHoverFlags().bNamedRole);
    // A role with a cursor name of its own loses the NPC flag, so the two never compete for the
    // cursor.
    EXPECT_FALSE(m_pDlg->GetHoverFlags().bNpc);
    EXPECT_EQ(m_pDlg->GetNamedCursor(), "Data2/Cursor/Hold.ani");
    EXPECT_TRUE(m_pDlg->m_cursorOver.bOwnCursor);
    // The same cart stays under the cursor and only the tables go, so the next update shows that
    // the flags are worked out afresh and fall back to the NPC.
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
    m_pDlg->UpdateCursorTargets();
    EXPECT_FALSE(m_pDlg->GetHoverFlags().bNamedRole);
    EXPECT_TRUE(m_pDlg->GetHoverFlags().bNpc);
    EXPECT_TRUE(m_pDlg->m_cursorOver.bTalk);

    // Map objects on cells of the map: one named, one "NULL", none.
    std::string map = testsupport::ReadFile(testsupport::DataDir() / "maps" / "small.DMap");
    // The first two numbers are the cell, which the cases below aim at: (2,3) and (3,3).
    map += "object 2 3 0 1 Data2/Cursor/Gate.ani\nobject 3 3 0 0 NULL\n";
    m_cwd.Write("objects.DMap", map);
    ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap((m_cwd.Path() / "objects.DMap").c_str()));
    // With the cart and all other roles gone, only a map object can be found under the cursor.
    g_objPlayerSet.DelAllPlayer(FALSE);
    struct Case {
        int x, y;
        bool bObject;
        const char* cursor;
    };
    // An object named "NULL" still counts as an object and gets the normal cursor, whereas a cell
    // without one gives an empty name. Coming last, the bare cell also proves that the name of the
    // case before is cleared.
    for (const Case& c : {Case{2, 3, true, "Data2/Cursor/Gate.ani"},
                          Case{3, 3, true, "Data2/Cursor/Normal.ani"}, Case{4, 3, false, ""}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        POINT pt{};
        QueryDefaultGamemap()->CellToScreen(c.x, c.y, &pt.x, &pt.y);
        YvGuiMgrQuery()->SetCursorPos(pt);
        m_pDlg->UpdateCursorTargets();
        EXPECT_EQ(m_pDlg->GetHoverFlags().bMapObject, c.bObject);
        EXPECT_EQ(m_pDlg->GetNamedCursor(), c.cursor);
        EXPECT_EQ(m_pDlg->m_cursorOver.bOwnCursor, c.bObject);
    }
}

TEST_F(CursorTarget, PickHintsStandBesideTheCursorAndInsideTheRightEdge) {
    struct Case {
        int nMode;
        bool bLegion;
        std::uint32_t idText;
        int dx, dy;
    };
    // The two families of modes differ in their offset. From the cursor at (300, 200), modes 8 to
    // 11 put the box at (335, 204) and modes 30 to 32 at (314, 186).
    const Case cases[] = {
        {8, true, 200400, 35, 4},     {9, true, 200401, 35, 4},     {10, true, 200420, 35, 4},
        {11, true, 200431, 35, 4},    {30, false, 200334, 14, -14}, {31, false, 200338, 14, -14},
        {32, false, 200305, 14, -14},
    };
    const POINT cursor{300, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMode);
        GameDataSetQuery()->SetStr(c.idText, "hint " + std::to_string(c.idText));
        CTipWnd tip;
        ASSERT_TRUE(BuildModeHint(tip, c.nMode, c.bLegion, cursor, 1024));
        ASSERT_EQ(tip.GetBoxes().size(), 1u);
        const STipBox& box = tip.GetBoxes()[0];
        EXPECT_EQ(box.x, cursor.x + c.dx);
        EXPECT_EQ(box.y, cursor.y + c.dy);
        EXPECT_EQ(box.dwColor, 0x80000000u);
        ASSERT_EQ(box.vecText.size(), 1u);
        EXPECT_EQ(box.vecText[0].strText, "hint " + std::to_string(c.idText));
        EXPECT_EQ(box.vecText[0].dwColor, 0xFFFFFFu);
        EXPECT_EQ(box.vecText[0].wFontSize, 14);
        // Another kind of pick, or the other family of modes: nothing.
        CTipWnd other;
        EXPECT_FALSE(BuildModeHint(other, c.nMode, !c.bLegion, cursor, 1024));
    }
    CTipWnd none;
    EXPECT_FALSE(BuildModeHint(none, 12, true, cursor, 1024));
    // Mode 9 had its hint in the loop above, so emptying its text is the only reason for the
    // refusal.
    GameDataSetQuery()->SetStr(200401, "");
    EXPECT_FALSE(BuildModeHint(none, 9, true, cursor, 1024)); // a missing text

    // Near the right edge the box moves left to end 10 pixels before it.
    CTipWnd edge;
    // Unmoved, the box would start at 1000 + 35 = 1035, already past the width of 1024. Its width
    // depends on the text, so the test asks for it and checks the right end, 1014, rather than a
    // fixed x.
    ASSERT_TRUE(BuildModeHint(edge, 8, true, POINT{1000, 200}, 1024));
    int w = 0;
    int h = 0;
    ASSERT_TRUE(edge.GetBoxSize(0, w, h));
    EXPECT_EQ(edge.GetBoxes()[0].x + w, 1024 - 10);
}

TEST_F(CursorTarget, TheSoftCursorShowsOneFrameEvery200Ms) {
    GameDataSetQuery()->SetAni("Ani/Cursor.ani", "Pick", {{32, 32}, {32, 32}, {32, 32}});
    YvGuiMgrQuery()->SetCursorPos(POINT{40, 50});
    // Finds the first picture of the "Pick" section in the journal and returns the last character
    // of its text, the frame number, with its position, such as "2@40,50". One character is enough
    // for the three frames set up here.
    auto frameShown = [] {
        for (const auto& call : plat::gfx::Journal())
            if (call.kind == plat::backend::DrawKind::Picture &&
                call.text.rfind("Ani/Cursor.ani:Pick:", 0) == 0)
                return call.text.substr(call.text.size() - 1) + "@" + std::to_string(call.x1) +
                       "," + std::to_string(call.y1);
        return std::string("none");
    };
    m_pDlg->DrawSoftCursor();
    EXPECT_EQ(frameShown(), "none"); // no section: no software cursor
    m_pDlg->SetSoftCursor("Pick");
    // The frame follows from the clock as ms / 200 modulo 3: 100000 gives 500 and frame 2, 100199
    // is still 500, 100200 gives 501 and frame 0, and 100400 gives 502 and frame 1.
    const std::pair<unsigned, const char*> frames[] = {
        {100000, "2@40,50"}, {100199, "2@40,50"}, {100200, "0@40,50"}, {100400, "1@40,50"}};
    for (const auto& [ms, shown] : frames) {
        SCOPED_TRACE(ms);
        m_clock.Set(ms);
        // Empties the journal before each draw, since frameShown takes the first match and would
        // otherwise report an earlier frame.
        plat::gfx::Reset();
        m_pDlg->DrawSoftCursor();
        EXPECT_EQ(frameShown(), shown);
    }
    // A null section switches the software cursor off again, and the next draw leaves no picture
    // of it.
    m_pDlg->SetSoftCursor(nullptr);
    plat::gfx::Reset();
    m_pDlg->DrawSoftCursor();
    EXPECT_EQ(frameShown(), "none");
}

} // namespace
