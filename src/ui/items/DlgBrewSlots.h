#pragma once
// The brewing store of a Phantling (dialog 440): a grid of its materials,
// which drag into the brewing window's rows, and a grid of its products.
// The Phantling's stars open the cells: the rest are shaded.
#include "ui/base/DragManager.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

// The control ids of layout 440.
enum : unsigned {
    BREWSLOTS_IDC_TITLE = 3232,
    BREWSLOTS_IDC_MATERIALS = 3237,
    BREWSLOTS_IDC_PRODUCTS = 1470,
    BREWSLOTS_IDC_OK = 3235,
    BREWSLOTS_IDC_CANCEL = 3236,
    BREWSLOTS_IDC_CLOSE = 3234,
    BREWSLOTS_IDC_HELP = 3233,
};

class CDlgBrewSlots : public CMainWindow<IDD_CDlgBrewSlots, IDD_CDlgBrew>, public CItemDropTarget {
public:
    // The grids' drag kinds: the materials drag into the brewing window.
    static constexpr int GRIDKIND_MATERIALS = 38;
    static constexpr int GRIDKIND_PRODUCTS = 39;
    static constexpr int COLUMNS = 10;
    static constexpr int MATERIAL_ROWS = 4;
    static constexpr int PRODUCT_ROWS = 2;

    // Usable cells of a store by the Phantling's stars.
    struct SStoreSize {
        int nMaterials = 0;
        int nProducts = 0;
    };
    static SStoreSize GetBrewStoreSize(std::uint32_t nStars);

    // The help buttons of the brewing window: shows the store of the
    // Phantling and asks for its lists.
    void Open(std::uint32_t idPhantling);
    // The store lists arrived (UI 1337).
    void Refresh() override;

    std::uint32_t GetPhantling() const { return m_idPhantling; }
    CMyYvItemGrid& MaterialGrid() { return m_gridMaterial; }
    CMyYvItemGrid& ProductGrid() { return m_gridProduct; }

    // Drag source 38: a material picked up from the grid.
    int BeginDrag() override;
    void OnDrop() override {}
    void OnDropDialog() override {}
    void OnDragEnd() override { m_gridMaterial.RestoreDrag(); }
    void OnDragRelease() override { m_gridMaterial.EndDrag(); }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();

private:
    void OnShown() override;
    void OnHidden() override;

    void RegisterDrag();
    void ClearEffects();

    std::uint32_t m_idPhantling = 0;
    uibase::CWindowFrame m_frame;
    CMyYvItemGrid m_gridMaterial;
    CMyYvItemGrid m_gridProduct;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
};
