/*
 * Lists the brewing recipes a Phantling has, grouped and coloured by whether they can be brewed
 * now, and passes the chosen product to the brew window. Open stores the id and shows the window,
 * OnShown asks for the data, and RefreshList fills the rows once both answers are for that id.
 * Selecting a row shows its materials in a second window. The brew and material windows are
 * reached through pointers that may be null.
 */
#include "ui/items/DlgListSelect.h"

#include "feature/BrewData.h"
#include "role/Hero.h"
#include "ui/items/BagItemDrop.h"
#include "ui/items/DlgBrew.h"
#include "ui/items/DlgMissingMaterial.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <algorithm>

namespace {
// The selected row's colour.
constexpr DWORD LISTSELECT_SELECT_COLOUR = 255;

enum : std::uint32_t {
    LISTSELECT_TEXT_GROUP = 201000,
    LISTSELECT_TEXT_NO_PRODUCT = 201005,
};
} // namespace

void CDlgListSelect::PreSetParam() {
    m_list.m_bSingleCheck = 1;
}

void CDlgListSelect::DoDataExchange() {
    BindFrame(m_frame, LISTSELECT_IDC_TITLE, LISTSELECT_IDC_HELP, LISTSELECT_IDC_CLOSE);
    DDX_Control(LISTSELECT_IDC_LIST, m_list);
    DDX_Control(LISTSELECT_IDC_UP, m_btnUp);
    DDX_Control(LISTSELECT_IDC_DOWN, m_btnDown);
    DDX_Control(LISTSELECT_IDC_BAR, m_btnBar);
    DDX_Control(LISTSELECT_IDC_OK, m_btnOk);
    DDX_Control(LISTSELECT_IDC_CANCEL, m_btnCancel);
}

void CDlgListSelect::MessageMap() {
    // Scrolling up stops at row 0.
    PushMsgMap(WM_COMMAND, LISTSELECT_IDC_UP,
               [this] { m_list.SetTopIndex(std::max(0, m_list.GetTopIndex() - 1)); });
    PushMsgMap(WM_COMMAND, LISTSELECT_IDC_DOWN, [this] {
        // Scrolling down stops once the last row is in view: with 12 rows and 10 shown, the top
        // index goes no further than 2.
        if (m_list.GetTopIndex() + m_list.GetShowCount() < m_list.GetCount())
            m_list.SetTopIndex(m_list.GetTopIndex() + 1);
    });
    PushMsgMap(WM_COMMAND, LISTSELECT_IDC_OK, [this] { OnOK(); });
    MapCloseButton(LISTSELECT_IDC_CANCEL);
}

int CDlgListSelect::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_list, m_btnUp, m_btnDown, m_btnBar, m_btnOk, m_btnCancel);
    m_list.SetHighlightColor(LISTSELECT_SELECT_COLOUR);
    return 1;
}

void CDlgListSelect::OnShown() {
    // Rows of an earlier showing go at once, so the list stays empty until the answers asked for
    // below have arrived.
    m_list.ClearNodes();
    m_list.RefreshRows();
    CBrewData& brew = g_objHero.GetBrewData();
    brew.QueryList(m_idPhantling);
    brew.QueryProducts(m_idPhantling);
}

void CDlgListSelect::OnHidden() {
    // Open depends on this reset when it hides and shows the window again: it saves the old id
    // first and sets the new one afterwards.
    m_idPhantling = 0;
    if (m_pMissing != nullptr && m_pMissing->IsWindowVisible())
        m_pMissing->ShowDialog(0);
}

LRESULT CDlgListSelect::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r =
        CMainWindow<IDD_CDlgListSelect, IDD_CDlgBrew>::WindowProc(msg, wParam, lParam);
    // The list tells of a clicked row once it is selected.
    if (msg == NEWS_ROW_CLICKED)
        OnSelChange();
    return r;
}

// Works as a toggle. While shown for 7, Open(7) just closes the window, and Open(9) closes it and
// shows it again for 9. An id of 0 is ignored.
void CDlgListSelect::Open(std::uint32_t idPhantling) {
    if (idPhantling == 0)
        return;
    const std::uint32_t idShown = IsWindowVisible() ? m_idPhantling : 0;
    if (IsWindowVisible())
        ShowDialog(0);
    if (idPhantling == idShown)
        return;
    // Must be set before ShowDialog, since OnShown sends its queries with this id.
    m_idPhantling = idPhantling;
    ShowDialog(5);
}

void CDlgListSelect::Refresh() {
    CMainWindow<IDD_CDlgListSelect, IDD_CDlgBrew>::Refresh();
    RefreshList();
}

std::vector<std::uint32_t> CDlgListSelect::CollectGroups() {
    std::vector<std::uint32_t> groups;
    SBrewRecipe recipe;
    const int n = BrewRecipeCount();
    for (int i = 0; i < n; ++i)
        if (GetBrewRecipe(i, recipe))
            groups.push_back(recipe.nGroup);
    // Sorting comes first because std::unique drops adjacent duplicates only: groups 3, 1, 3
    // become 1, 3.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    return groups;
}

void CDlgListSelect::RefreshList() {
    const CBrewData& brew = g_objHero.GetBrewData();
    // The two queries are answered separately, so the rows are left as they are until store and
    // recipes both belong to this Phantling.
    if (!IsWindowVisible() || m_idPhantling == 0 || brew.GetStorePhantling() != m_idPhantling ||
        brew.GetRecipePhantling() != m_idPhantling)
        return;
    m_list.ClearNodes();
    const int nRecipes = BrewRecipeCount();
    for (std::uint32_t nGroup : CollectGroups()) {
        // The group's node is added before it is known to have recipes, because children need a
        // node to hang on; an empty one is removed below.
        const int node = m_list.AddNode(ItemText(LISTSELECT_TEXT_GROUP, nGroup).c_str(), 1);
        SBrewRecipe recipe;
        for (int i = 0; i < nRecipes; ++i) {
            if (!GetBrewRecipe(i, recipe) || recipe.nGroup != nGroup ||
                !brew.HasRecipeItem(m_idPhantling, recipe.idProduct))
                continue;
            const int child = m_list.AddChild(node, recipe.strName.c_str(), 0);
            // The product id travels with the row, and SelectedChild reads it back.
            m_list.SetChildData(node, child, static_cast<int>(recipe.idProduct));
        }
        if (m_list.GetChildCount(node) == 0)
            m_list.RemoveNode(node);
    }
    // Colours are set in a second pass, when the removal of empty groups can no longer shift node
    // indexes.
    for (int node = 0; node < m_list.GetNodeCount(); ++node)
        for (int child = 0; child < m_list.GetChildCount(node); ++child) {
            const auto idProduct = static_cast<std::uint32_t>(m_list.GetChildData(node, child));
            // Without a brew window, each product counts as not brewable.
            const bool bBrewable = m_pBrew != nullptr && m_pBrew->CanBrew(idProduct);
            m_list.SetChildColor(node, child, bBrewable ? COLOUR_BREWABLE : COLOUR_MISSING);
        }
    m_list.RefreshRows();
}

bool CDlgListSelect::SelectedChild(std::uint32_t& idProduct) const {
    idProduct = 0;
    int node = -1, child = -1;
    const int sel = m_list.GetCurSel();
    // A group heading maps to a node with no child, so it counts as no product; idProduct is then
    // 0.
    if (sel < 0 || !m_list.RowToNode(sel, &node, &child) || child < 0)
        return false;
    idProduct = static_cast<std::uint32_t>(m_list.GetChildData(node, child));
    return true;
}

void CDlgListSelect::OnOK() {
    std::uint32_t idProduct = 0;
    // The message is for no selection at all; pressing OK on a group heading does nothing.
    if (m_list.GetCurSel() < 0) {
        ItemRedText(LISTSELECT_TEXT_NO_PRODUCT);
        return;
    }
    if (!SelectedChild(idProduct) || idProduct == 0 || m_pBrew == nullptr)
        return;
    if (m_pBrew->CanBrew(idProduct)) {
        // Hiding clears m_idPhantling and closes the material window, so the product is passed
        // from the local copy. The other branch needs the id and keeps this window open.
        ShowDialog(0);
        m_pBrew->SetProduct(idProduct);
    } else if (m_pMissing != nullptr) {
        m_pMissing->Show(m_idPhantling, idProduct, CDlgMissingMaterial::MODE_MISSING);
    }
}

void CDlgListSelect::OnSelChange() {
    if (m_idPhantling == 0 || m_pMissing == nullptr)
        return;
    std::uint32_t idProduct = 0;
    // Moving to a group heading closes the material window, which would otherwise still show the
    // product selected before.
    if (!SelectedChild(idProduct)) {
        if (m_pMissing->IsWindowVisible())
            m_pMissing->ShowDialog(0);
        return;
    }
    if (idProduct == 0)
        return;
    const bool bBrewable = m_pBrew != nullptr && m_pBrew->CanBrew(idProduct);
    m_pMissing->Show(m_idPhantling, idProduct,
                     bBrewable ? CDlgMissingMaterial::MODE_BREWABLE
                               : CDlgMissingMaterial::MODE_MISSING);
}
