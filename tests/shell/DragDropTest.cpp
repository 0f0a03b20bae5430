// Drag and drop through the main dialog: windows of the test's own register
// with its drag manager, and injected clicks move an item from a bag grid
// (kind 4) to a warehouse grid (kind 10) and back through UI commands 10 to
// 12, 17 and 97.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/base/DragManager.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/base/TipWnd.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kCell = 32;

// A window with one item grid that takes part in drag and drop under its
// grid kind: it accepts drops from `accepts` onto an empty cell.
class ItemWindow : public CMyYvDialog, public CItemDropTarget {
public:
    ItemWindow(unsigned id, int kind, int accepts)
        : CMyYvDialog(id), m_nKind(kind), m_nAccepts(accepts) {}
    void DoDataExchange() override { DDX_Control(1, grid); }
    int OnInitDialog() override {
        grid.PreSetParam(4, 2, m_nKind);
        grid.SetGridSize(kCell, kCell);
        grid.InitData();
        AddCtrl(&grid, true);
        if (CDragManager* mgr = UiMainDlg()->GetDragManager())
            mgr->RegisterTarget(m_nKind, this);
        return 1;
    }
    CDragManager& Mgr() { return *UiMainDlg()->GetDragManager(); }
    int BeginDrag() override {
        grid.BeginDrag(true);
        SDragInfo info{};
        if (!grid.GetDragInfo(&info))
            return 0;
        return Mgr().StartDrag(1, &info);
    }
    void OnDrop() override {
        ++drops;
        SDragInfo dragged{}, cell{};
        if (!Mgr().GetDragInfo(&dragged) || dragged.nSrcKind != m_nAccepts ||
            !grid.GetCellInfo(&cell))
            return; // the drag goes on
        const POINT at = grid.GetCurCell();
        grid.SetGridItem(at, dragged.nId, dragged.nSlot, dragged.nKind, dragged.nQuality);
        Mgr().ReleaseDrag();
    }
    void OnDropDialog() override { OnDrop(); }
    void OnDragEnd() override {
        ++ends;
        grid.RestoreDrag();
    }
    void OnDragRelease() override { grid.EndDrag(); }

    CMyYvItemGrid grid;
    int drops = 0;
    int ends = 0;

private:
    int m_nKind;
    int m_nAccepts;
};

class DragDrop : public ::testing::Test {
protected:
    DragDrop() { InstallGameHooks(); }
    ~DragDrop() override {
        bag.reset();
        depot.reset();
        dlg.reset();
        GameDataSetQuery()->Clear();
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testshell::OpenMainDlgPastLogin(dlg));
        testsupport::Lay(0, 900, "100,100,200,100");
        testsupport::Lay(900, 1, "0,0,128,64");
        testsupport::Lay(0, 901, "400,100,200,100");
        testsupport::Lay(901, 1, "0,0,128,64");
        bag = std::make_unique<ItemWindow>(900, 4, 10);
        depot = std::make_unique<ItemWindow>(901, 10, 4);
        for (ItemWindow* w : {bag.get(), depot.get()}) {
            w->Create();
            w->ShowDialog(5);
            w->SetIgnoreRClose(true);
        }
        GameDataSetQuery()->SetAni("ani/ItemMinIcon.Ani", "Item1001", {{32, 32}});
        GameDataSetQuery()->SetAni("ani/ItemMinIcon.Ani", "Item2002", {{32, 32}});
        Pump();
    }
    void Pump() {
        while (plat::window::PumpMessages() > 0) {
        }
    }
    void Click(UINT msg, int x, int y) {
        const LPARAM at = testsupport::MouseAt(x, y);
        YvGuiMgrQuery()->DispatchMessage(msg, 0, at);
        Pump();
    }
    // Where the frame draws the dragged icon (empty when none).
    std::vector<std::pair<std::string, POINT>> IconsOfAFrame() {
        plat::gfx::Reset();
        dlg->DrawWindows();
        std::vector<std::pair<std::string, POINT>> out;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
            if (c.text.rfind("ani/ItemMinIcon.Ani", 0) == 0)
                out.emplace_back(c.text, POINT{c.x1, c.y1});
        return out;
    }

    testsupport::TempCwd cwd;
    std::unique_ptr<COrlentDlg> dlg;
    std::unique_ptr<ItemWindow> bag, depot;
};

TEST_F(DragDrop, AnItemGoesToTheWarehouseAndBackAndARightClickReturnsIt) {
    bag->grid.AddGridItem(0, 0, 1001, 5, 0, 0, false);
    CDragManager& mgr = dlg->m_dragMgr;

    // Pick it up: the cell empties, the icon follows the cursor.
    Click(WM_LBUTTONDOWN, 110, 110);
    ASSERT_TRUE(mgr.IsDragging());
    EXPECT_FALSE(bag->grid.GetGridAble(POINT{0, 0}));
    Click(WM_MOUSEMOVE, 300, 250);
    auto icons = IconsOfAFrame();
    ASSERT_EQ(icons.size(), 1u); // the bag no longer draws it in its cell
    EXPECT_EQ(icons[0].first, "ani/ItemMinIcon.Ani:Item1001:0");
    EXPECT_EQ(icons[0].second.x, 284);
    EXPECT_EQ(icons[0].second.y, 234);

    // Put it down on an empty warehouse cell.
    Click(WM_LBUTTONDOWN, 400 + 2 * kCell + 5, 100 + kCell + 5);
    EXPECT_FALSE(mgr.IsDragging());
    EXPECT_EQ(depot->grid.GetGridItemId(2, 1), 1001);
    EXPECT_FALSE(bag->grid.IsDragging());

    // And back to the bag's third cell.
    Click(WM_LBUTTONDOWN, 400 + 2 * kCell + 5, 100 + kCell + 5);
    ASSERT_TRUE(mgr.IsDragging());
    EXPECT_EQ(mgr.GetDragSrcKind(), 10);
    Click(WM_LBUTTONDOWN, 100 + 2 * kCell + 5, 105);
    EXPECT_EQ(bag->grid.GetGridItemId(2, 0), 1001);
    EXPECT_FALSE(depot->grid.GetGridAble(POINT{2, 1}));

    // A drag ended by a right-click on any game window: the item returns.
    Click(WM_LBUTTONDOWN, 100 + 2 * kCell + 5, 105);
    ASSERT_TRUE(mgr.IsDragging());
    PostMainDlgCmd(UICMD_DRAG_SET_DATA, 2002); // only the id changes
    Pump();
    EXPECT_EQ(mgr.GetDragSrcKind(), 4);
    EXPECT_EQ(mgr.GetDragIndex(), 5);
    EXPECT_EQ(IconsOfAFrame().at(0).first, "ani/ItemMinIcon.Ani:Item2002:0");
    PostMainDlgCmd(UICMD_DRAG_SET_DATA, 1001);
    Pump();
    Click(WM_RBUTTONDOWN, 450, 150);
    EXPECT_FALSE(mgr.IsDragging());
    EXPECT_EQ(bag->ends, 1);
    EXPECT_EQ(bag->grid.GetGridItemId(2, 0), 1001);
    Click(WM_MOUSEMOVE, 300, 250);
    for (const auto& icon : IconsOfAFrame())
        EXPECT_NE(icon.second.x, 284); // only the cells draw their icons now
}

TEST_F(DragDrop, DropOn37EndsTheDragWithoutADrop) {
    bag->grid.AddGridItem(0, 0, 1001, 5, 0, 0, false);
    for (int cmd : {UICMD_DRAG_DROP, UICMD_DRAG_DROP_DIALOG, -1}) {
        SCOPED_TRACE(cmd);
        Click(WM_LBUTTONDOWN, 110, 110);
        ASSERT_TRUE(dlg->m_dragMgr.IsDragging());
        if (cmd < 0)
            PostMainDlgCmd(UICMD_DRAG_END, 0);
        else
            PostMainDlgCmd(cmd, DROP_END_DRAG);
        Pump();
        EXPECT_FALSE(dlg->m_dragMgr.IsDragging());
        EXPECT_EQ(bag->grid.GetGridItemId(0, 0), 1001);
    }
    EXPECT_EQ(bag->ends, 3);
    EXPECT_EQ(bag->drops + depot->drops, 0);

    // A drop from a source the warehouse does not take leaves the drag on.
    depot->grid.AddGridItem(0, 0, 2002, 1, 0, 0, false);
    Click(WM_LBUTTONDOWN, 405, 105);             // from the warehouse
    Click(WM_LBUTTONDOWN, 400 + kCell + 5, 105); // onto its own empty cell
    EXPECT_EQ(depot->drops, 1);
    EXPECT_TRUE(dlg->m_dragMgr.IsDragging());
    PostMainDlgCmd(UICMD_DRAG_RESET, 0);
    Pump();
    EXPECT_FALSE(dlg->m_dragMgr.IsDragging());
    EXPECT_EQ(dlg->m_dragMgr.GetDragId(), 0);
}

// A Phantling picked up in the line-up window follows the cursor as its
// figure, placed by its type's preview record; the wheel turns it.
class PhantlingDrag : public testshell::InGameDlg {
protected:
    static constexpr OBJID kDragged = 3000991;
    PhantlingDrag() : InGameDlg(1000991, 900000) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = kDragged;
        p->m_idType = 1101;
        g_objHero.AddPhantling(std::move(p));
        CRoleRecord type;
        type.PutU32(PhantlingTypeLayout::LOOK, 701);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 1101, type);
    }
    ~PhantlingDrag() override {
        m_pDlg->m_dragMgr.Reset();
        g_objHero.ClearPhantlings();
        RoleDataQuery()->ClearTable(ROLETABLE_PREVIEW_FIGURE);
        RoleDataExQuery()->ClearTable(ROLETABLE_PHANTLING_TYPE);
    }
    // The figures a frame of the windows draws with the cursor at a point.
    std::vector<plat::gfx::DrawCall> FiguresAt(int x, int y) {
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, testsupport::MouseAt(x, y));
        plat::gfx::Reset();
        m_pDlg->DrawWindows();
        return plat::gfx::Calls(plat::gfx::DrawKind::Figure);
    }
    void StartLineupDrag(OBJID id) {
        // As the line-up window starts it: source 29, the Phantling's id,
        // content kind 4, its face as the id.
        const SDragInfo info{29, static_cast<int>(id), GRIDCONTENT_PHANTLING, 0, 1003, 0};
        m_pDlg->m_dragMgr.Reset();
        m_pDlg->m_dragMgr.StartDrag(1, &info);
    }
};

TEST_F(PhantlingDrag, TheFigureFollowsTheCursorPlacedByItsTypeAndTurnsWithTheWheel) {
    const plat::ScopedRecording recording{true};
    // Without a preview record the type's own look stands at the cursor.
    StartLineupDrag(kDragged);
    const auto plain = FiguresAt(400, 300);
    ASSERT_EQ(plain.size(), 1u);
    const auto moved = FiguresAt(450, 320);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].x1 - plain[0].x1, 50);
    EXPECT_EQ(moved[0].y1 - plain[0].y1, 20);

    // The preview record moves it by its offsets.
    CRoleRecord figure;
    figure.PutU32(PREVIEWFIGURE_LOOK, 701);
    figure.PutU32(PREVIEWFIGURE_OFFSET_X, static_cast<std::uint32_t>(5));
    figure.PutU32(PREVIEWFIGURE_OFFSET_Y, static_cast<std::uint32_t>(-10));
    figure.PutU32(PREVIEWFIGURE_ZOOM, 100);
    RoleDataQuery()->SetRecord(ROLETABLE_PREVIEW_FIGURE, 1101, figure);
    StartLineupDrag(kDragged);
    EXPECT_FLOAT_EQ(m_pDlg->GetDragModelAngle(), -45.0f);
    const auto placed = FiguresAt(400, 300);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].x1 - plain[0].x1, 5);
    EXPECT_EQ(placed[0].y1 - plain[0].y1, -10);
    // The wheel turns it while the drag runs.
    m_pDlg->OnMouseWheel(0, 120, POINT{});
    EXPECT_FLOAT_EQ(m_pDlg->GetDragModelAngle(), -25.0f);
    const auto turned = FiguresAt(400, 300);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NE(turned[0].a, placed[0].a);

    // A record that names no Phantling of the hero draws nothing; the drag
    // ends with nothing at the cursor.
    StartLineupDrag(kDragged + 1);
    EXPECT_TRUE(FiguresAt(400, 300).empty());
    m_pDlg->m_dragMgr.Reset();
    EXPECT_TRUE(FiguresAt(400, 300).empty());
}

} // namespace
