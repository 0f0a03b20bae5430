/*
 * Shows the brewing store of one Phantling as a grid of materials and a grid of products, and lets
 * the materials be dragged out. Open remembers the Phantling, shows the window and requests the
 * lists; the grids are filled later, when Refresh finds that the hero's brew data belongs to the
 * same Phantling. The Phantling's stars decide how many cells are usable, and the rest are shaded.
 * Hiding the window forgets the Phantling and removes the marks from the cells.
 */
#include "ui/items/DlgBrewSlots.h"

#include "feature/BrewData.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "role/Hero.h"
#include "ui/base/MainDlgLink.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {
// The stars up to which the store grows by one material cell a pair of
// stars; beyond them one a star, up to the last star count that has a store.
constexpr std::uint32_t BREWSLOTS_SLOW_STARS = 29;
constexpr std::uint32_t BREWSLOTS_MAX_STARS = 40;

// Fills a grid from a list, at most nUsable entries (all for 0), then shades
// the cells from nUsable on.
void FillStoreGrid(CMyYvItemGrid& grid, const std::vector<std::uint32_t>& list, int nUsable) {
    grid.RemoveAllItems();
    const int nColumns = grid.GetColumns();
    // Cells shaded by an earlier fill are opened first; otherwise they would stay shaded after the
    // usable count has grown.
    for (int i = 0; i < grid.GetGridCount(); ++i)
        grid.SetGridEnable(POINT{i % nColumns, i / nColumns}, true);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (nUsable != 0 && static_cast<int>(i) >= nUsable)
            break;
        grid.AddGridItemAuto(static_cast<int>(list[i]), static_cast<int>(i), GRIDCONTENT_ITEM,
                             GetItemColorGrade(list[i]));
    }
    // With nUsable 0 this starts at the first cell, so the whole grid is shaded although the
    // entries are listed.
    for (int i = nUsable; i < grid.GetGridCount(); ++i)
        grid.SetGridEnable(POINT{i % nColumns, i / nColumns}, false);
}

void ClearStoreGridEffects(CMyYvGrid& grid) {
    const int nColumns = grid.GetColumns();
    for (int i = 0; nColumns > 0 && i < grid.GetGridCount(); ++i) {
        const POINT pos{i % nColumns, i / nColumns};
        // The names are held in a separate list, so deleting effects cannot disturb the loop over
        // them.
        const std::vector<std::string> names = grid.GetGridEffects(pos);
        for (const std::string& name : names)
            grid.DeleteGridEffect(pos, name.c_str());
    }
}
} // namespace

// The two material formulas join without a jump: 29 stars give 10 + 14 = 24 cells and 30 give 25.
// At 40 stars there are 35 material and 15 product cells, within the grids' 40 and 20. Above 40
// both counts stay 0.
CDlgBrewSlots::SStoreSize CDlgBrewSlots::GetBrewStoreSize(std::uint32_t nStars) {
    SStoreSize size;
    if (nStars > BREWSLOTS_MAX_STARS)
        return size;
    const auto s = static_cast<int>(nStars);
    size.nMaterials = nStars <= BREWSLOTS_SLOW_STARS ? 10 + s / 2 : s - 5;
    size.nProducts = 5 + s / 4;
    return size;
}

void CDlgBrewSlots::PreSetParam() {
    // The kind given here is what the brewing window's OnSlotClicked compares to recognise a
    // material from the store.
    m_gridMaterial.PreSetParam(COLUMNS, MATERIAL_ROWS, GRIDKIND_MATERIALS);
    m_gridProduct.PreSetParam(COLUMNS, PRODUCT_ROWS, GRIDKIND_PRODUCTS);
    // The products stay where they are: only materials go into a brew.
    m_gridProduct.SetDragEnable(false);
}

void CDlgBrewSlots::DoDataExchange() {
    BindFrame(m_frame, BREWSLOTS_IDC_TITLE, BREWSLOTS_IDC_HELP, BREWSLOTS_IDC_CLOSE);
    DDX_Control(BREWSLOTS_IDC_MATERIALS, m_gridMaterial);
    DDX_Control(BREWSLOTS_IDC_PRODUCTS, m_gridProduct);
    DDX_Control(BREWSLOTS_IDC_OK, m_btnOk);
    DDX_Control(BREWSLOTS_IDC_CANCEL, m_btnCancel);
}

void CDlgBrewSlots::MessageMap() {
    for (unsigned id : {BREWSLOTS_IDC_OK, BREWSLOTS_IDC_CANCEL})
        MapCloseButton(id);
}

int CDlgBrewSlots::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_gridMaterial, m_gridProduct, m_btnOk, m_btnCancel);
    RegisterDrag();
    return 1;
}

// Does nothing while there is no drag manager, so it may be called too early.
void CDlgBrewSlots::RegisterDrag() {
    if (CDragManager* pMgr = MainDragManager())
        pMgr->RegisterTarget(GRIDKIND_MATERIALS, this);
}

void CDlgBrewSlots::OnShown() {
    // The main dialog may come after the interface's windows.
    RegisterDrag();
}

// Once the id is 0, Refresh ignores lists that arrive after closing. The effects include the marks
// the brewing window put on fitting materials.
void CDlgBrewSlots::OnHidden() {
    m_idPhantling = 0;
    ClearEffects();
}

void CDlgBrewSlots::ClearEffects() {
    ClearStoreGridEffects(m_gridMaterial);
    ClearStoreGridEffects(m_gridProduct);
}

// Asking again for the Phantling on show sends no second request. The lists are requested only if
// the window really is visible after ShowDialog.
void CDlgBrewSlots::Open(std::uint32_t idPhantling) {
    if (idPhantling == 0 || (IsWindowVisible() && m_idPhantling == idPhantling))
        return;
    m_idPhantling = idPhantling;
    if (!IsWindowVisible())
        ShowDialog(5);
    if (IsWindowVisible())
        g_objHero.GetBrewData().QueryList(m_idPhantling);
}

void CDlgBrewSlots::Refresh() {
    CMainWindow<IDD_CDlgBrewSlots, IDD_CDlgBrew>::Refresh();
    const CBrewData& brew = g_objHero.GetBrewData();
    // An answer for another Phantling, such as one requested before the player switched, must not
    // fill these grids.
    if (!IsWindowVisible() || m_idPhantling == 0 || brew.GetStorePhantling() != m_idPhantling)
        return;
    const CPhantling* pPhantling = g_objHero.GetPhantling(m_idPhantling);
    const SStoreSize size =
        pPhantling != nullptr ? GetBrewStoreSize(pPhantling->GetStars()) : SStoreSize{};
    FillStoreGrid(m_gridProduct, brew.GetProducts(), size.nProducts);
    FillStoreGrid(m_gridMaterial, brew.GetMaterials(), size.nMaterials);
}

int CDlgBrewSlots::BeginDrag() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr)
        return 0;
    // The grid has to pick up the material before it can describe the drag; if it has nothing to
    // describe, no drag starts and the result is 0.
    m_gridMaterial.BeginDrag(false);
    SDragInfo info{};
    if (!m_gridMaterial.GetDragInfo(&info))
        return 0;
    return pMgr->StartDrag(1, &info);
}
