/*
 * Runs the brewing window, where a chosen product's recipe becomes up to six material rows that
 * the player fills before brewing starts. Open picks the Phantling, then SetProduct turns the
 * recipe into rows and clears old choices. PutMaterials fills the rows by itself through
 * FindMaterial, while OnSlotClicked places what is being dragged. Both write m_slot, which the
 * icons mirror and OnStartBrew reads to build the request. Slots refer to materials without moving
 * them, so emptying a row has nothing to give back. Rows are numbered from 1 in the handlers and
 * from 0 in the arrays.
 */
#include "ui/items/DlgBrew.h"

#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/DragManager.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/items/BagItemDrop.h"
#include "ui/items/DlgBrewSlots.h"
#include "ui/items/DlgListSelect.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <vector>

namespace {
constexpr int BREW_ICON_PICTURE_TYPE = 1;
constexpr int BREW_DRAG_FROM_BAG = 4;
constexpr const char* BREW_STUFF_EFFECT = "Stuff";

enum : std::uint32_t {
    BREW_TEXT_HEADING = 201002,
    BREW_TEXT_GRADE = 201003,
    BREW_TEXT_NOT_FITTING = 201004,
    BREW_TEXT_NO_PRODUCT = 201005,
    BREW_TEXT_ROW_EMPTY = 201006,
    BREW_TEXT_VALUE_LOW = 201007,
    BREW_TEXT_PRECIOUS = 201013,
    BREW_TEXT_ROW_FAILED = 201014,
    BREW_TEXT_ALREADY_IN = 201015,
};

// Callers test the row here before using nRow - 1 as an array index; 0 and ROWS + 1 are both
// refused.
bool BrewValidRow(int nRow) {
    return nRow >= 1 && nRow <= CDlgBrew::ROWS;
}

std::string BrewPictureName(std::uint32_t idType) {
    // The longest result is "Item" plus the ten digits of a 32-bit number and the closing zero, 15
    // characters, so nothing is cut off.
    char sz[32];
    std::snprintf(sz, sizeof sz, "Item%u", idType);
    return sz;
}

// Whether a candidate of this grade replaces the current choice.
bool BrewTakes(int nMode, bool bChosen, std::uint32_t nGrade, std::uint32_t nChosenGrade) {
    // The first candidate has to pass untested: the current grade is still 0 then, and the lowest
    // mode would refuse any grade above it.
    if (!bChosen)
        return true;
    // Equal grades replace the choice in both modes, so the last one scanned wins. With grades 2,
    // 4, 4 the best mode ends on the second 4.
    return nMode == CDlgBrew::FIND_BEST ? nGrade >= nChosenGrade : nGrade <= nChosenGrade;
}

} // namespace

void CDlgBrew::PreSetParam() {
    for (CMyYvImage& img : m_imgIcon)
        img.InitPicture(nullptr, BREW_ICON_PICTURE_TYPE, 0, -1);
    m_imgProduct.InitPicture(nullptr, BREW_ICON_PICTURE_TYPE, 0, -1);
}

void CDlgBrew::DoDataExchange() {
    BindFrame(m_frame, BREW_IDC_TITLE, BREW_IDC_HELP, BREW_IDC_CLOSE);
    DDX_Control(BREW_IDC_HEADING, m_staHeading);
    // Names and help buttons alternate in the layout, hence the doubled index: row 3 (i = 2) has
    // its name at 3035 and its help button at 3036. Icons and grades are numbered without gaps.
    for (unsigned i = 0; i < ROWS; ++i) {
        DDX_Control(BREW_IDC_ICON1 + i, m_imgIcon[i]);
        DDX_Control(BREW_IDC_NAME1 + 2 * i, m_staName[i]);
        DDX_Control(BREW_IDC_GRADE1 + i, m_staGrade[i]);
        DDX_Control(BREW_IDC_HELP1 + 2 * i, m_btnHelpRow[i]);
    }
    DDX_Control(BREW_IDC_PRODUCT, m_imgProduct);
    DDX_Control(BREW_IDC_PRODUCT_CAPTION, m_staProductCaption);
    DDX_Control(BREW_IDC_CHOOSE, m_btnChoose);
    DDX_Control(BREW_IDC_BEST, m_btnBest);
    DDX_Control(BREW_IDC_LOWEST, m_btnLowest);
    DDX_Control(BREW_IDC_START, m_btnStart);
}

void CDlgBrew::MessageMap() {
    for (int n = 1; n <= ROWS; ++n) {
        const auto i = static_cast<unsigned>(n - 1);
        // The lambda copies n, so each button keeps its own row number after the loop has moved
        // on.
        PushMsgMap(WM_COMMAND, BREW_IDC_ICON1 + i, [this, n] { OnSlotClicked(n); });
        PushMsgMap(WM_COMMAND, BREW_IDC_HELP1 + 2 * i, [this, n] { OnHelpMaterial(n); });
    }
    PushMsgMap(WM_COMMAND, BREW_IDC_CHOOSE, [this] {
        if (m_pList != nullptr)
            m_pList->Open(m_idPhantling);
    });
    PushMsgMap(WM_COMMAND, BREW_IDC_BEST, [this] { PutMaterials(true); });
    PushMsgMap(WM_COMMAND, BREW_IDC_LOWEST, [this] { PutMaterials(false); });
    PushMsgMap(WM_COMMAND, BREW_IDC_START, [this] { OnStartBrew(); });
}

int CDlgBrew::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staHeading);
    for (int i = 0; i < ROWS; ++i) {
        AddShown(m_imgIcon[i], m_staName[i], m_staGrade[i], m_btnHelpRow[i]);
    }
    AddShown(m_imgProduct, m_staProductCaption, m_btnChoose, m_btnBest, m_btnLowest, m_btnStart);
    return 1;
}

int CDlgBrew::PreTranslateMessage(MSG* pMsg) {
    // A right release over a row's icon takes its material out; neither
    // half of that click closes the window as a right click elsewhere does.
    if (pMsg != nullptr && pMsg->hwnd != nullptr &&
        (pMsg->message == WM_RBUTTONUP || pMsg->message == WM_RBUTTONDOWN))
        for (int i = 0; i < ROWS; ++i)
            if (pMsg->hwnd == m_imgIcon[i].GetSafeHwnd()) {
                if (pMsg->message == WM_RBUTTONUP)
                    RemoveSlot(i + 1);
                return 1;
            }
    return CMainWindow<IDD_CDlgBrew, 130>::PreTranslateMessage(pMsg);
}

// Changing to another Phantling hides the window first, so that OnHidden drops the old product,
// slots and recipe list. The new id must be stored after that, because OnHidden sets it to 0.
// Opening the Phantling already on show changes nothing, and its filled rows stay.
void CDlgBrew::Open(std::uint32_t idPhantling) {
    if (IsWindowVisible() && m_idPhantling != idPhantling)
        ShowDialog(0);
    m_idPhantling = idPhantling;
    if (!IsWindowVisible())
        ShowDialog(5);
}

void CDlgBrew::OnShown() {
    m_staHeading.SetWindowTextA(CHero::DataSetText(BREW_TEXT_HEADING));
    for (int n = 1; n <= ROWS; ++n)
        EmptyRow(n);
}

// With the product back at 0, RowCode fails for any row, so a late click or drop on an icon does
// nothing until a product is chosen again.
void CDlgBrew::OnHidden() {
    m_idPhantling = 0;
    m_idProduct = 0;
    ClearSlots();
    if (m_pList != nullptr && m_pList->IsWindowVisible())
        m_pList->ShowDialog(0);
}

// Resets the row's controls but not its entry in m_slot. SetProduct clears the slots itself, and
// OnShown relies on OnHidden having done so; a new caller must see to the slot too.
void CDlgBrew::EmptyRow(int nRow) {
    const int i = nRow - 1;
    m_staName[i].SetWindowTextA("");
    m_staGrade[i].SetWindowTextA("");
    m_imgIcon[i].ClearPicture();
    m_strIcon[i].clear();
    m_imgIcon[i].EnableWindow(false);
    m_btnHelpRow[i].ShowWindow(0);
}

void CDlgBrew::ShowIcon(int nRow, std::uint32_t dwCode) {
    m_strIcon[nRow - 1] = BrewPictureName(dwCode);
    m_imgIcon[nRow - 1].SetPicture(m_strIcon[nRow - 1].c_str(), 0, false, -1);
}

void CDlgBrew::ShowProduct(std::uint32_t idProduct) {
    m_strProduct = BrewPictureName(idProduct);
    m_imgProduct.SetPicture(m_strProduct.c_str(), 0, false, -1);
}

void CDlgBrew::EnableActions(bool bEnable) {
    m_btnStart.EnableWindow(bEnable);
    m_btnBest.EnableWindow(bEnable);
    m_btnLowest.EnableWindow(bEnable);
}

void CDlgBrew::ClearSlots() {
    for (int i = 0; i < ROWS; ++i) {
        m_slot[i] = SBrewSlot{};
    }
}

// Rebuilds all the rows for the new product. A product without a recipe is still remembered, but
// it leaves the rows empty and the start, best and lowest buttons disabled.
void CDlgBrew::SetProduct(std::uint32_t idProduct) {
    if (!IsWindowVisible())
        return;
    m_idProduct = idProduct;
    ShowProduct(idProduct);
    SBrewRecipe recipe;
    const bool bRecipe = FindRecipe(idProduct, recipe);
    for (int n = 1; n <= ROWS; ++n) {
        // Code 0 marks a row the recipe does not use; without a recipe all rows are treated that
        // way.
        const std::uint32_t dwCode = bRecipe ? recipe.dwMaterial[n - 1] : 0;
        if (dwCode == 0) {
            EmptyRow(n);
            continue;
        }
        const int i = n - 1;
        m_imgIcon[i].ClearPicture();
        m_strIcon[i].clear();
        m_imgIcon[i].EnableWindow(true);
        m_btnHelpRow[i].ShowWindow(5);
        m_staName[i].SetWindowTextA(GetMaterialName(dwCode).c_str());
        // The last digit of a code is its grade counted from 0, while the player sees it counted
        // from 1: a code ending in 4 shows grade 5.
        m_staGrade[i].SetWindowTextA(
            ItemText(BREW_TEXT_GRADE, static_cast<int>(dwCode % 10) + 1).c_str());
    }
    EnableActions(bRecipe);
    // Materials chosen for the previous product must not stay behind the cleared icons, or
    // OnStartBrew would send them.
    ClearSlots();
}

std::string CDlgBrew::GetItemTypeName(std::uint32_t idType) {
    SItemTypeInfo info;
    return GetItemTypeInfo(idType, info, "CDlgBrew") ? info.szName : std::string();
}

int CDlgBrew::GetRecipeKey(std::uint32_t idProduct) {
    SBrewRecipe recipe;
    return FindRecipe(idProduct, recipe) ? static_cast<int>(recipe.nKey) : -1;
}

// The hero's brew data holds the store lists of one Phantling at a time, so they must be matched
// before use; otherwise another Phantling's materials would be offered. The test for 0 keeps "no
// Phantling" from matching an equally unset store.
bool CDlgBrew::StoreIsMine() const {
    return m_idPhantling != 0 && g_objHero.GetBrewData().GetStorePhantling() == m_idPhantling;
}

// Scans the bag, then the store, keeping one running choice across both, so on equal grades a
// store material wins over a bag item. On failure out is left empty and used is unchanged. Passing
// the same used for all rows of one filling keeps a material from serving two rows.
bool CDlgBrew::FindMaterial(std::uint32_t dwCode, int nMode, SBrewSlot& out,
                            SUsedMaterials& used) const {
    out = SBrewSlot{};
    SMaterialCode want;
    if ((nMode != FIND_BEST && nMode != FIND_LOWEST) || !DecodeMaterialCode(dwCode, want))
        return false;
    bool bChosen = false;
    // The bag: the kind alone decides; the sub-kind is not compared.
    for (int i = 0; i < g_objHero.GetItemAmount(); ++i) {
        const CItem* pItem = g_objHero.GetItemByIndex(i);
        SMaterialCode have;
        // Skips empty places, items taken by an earlier row, types that are no material, other
        // kinds and grades below the one asked.
        if (pItem == nullptr || used.items.count(pItem->GetID()) != 0 ||
            !DecodeMaterialCode(pItem->GetType(), have) || have.nKind != want.nKind ||
            have.nGrade < want.nGrade)
            continue;
        const auto nGrade = static_cast<std::uint32_t>(have.nGrade);
        if (BrewTakes(nMode, bChosen, nGrade, out.nGrade)) {
            out = SBrewSlot{pItem->GetID(), pItem->GetType(), nGrade, CBrewData::SOURCE_BAG};
            bChosen = true;
        }
    }
    if (StoreIsMine())
        for (std::uint32_t dwStore : g_objHero.GetBrewData().GetMaterials()) {
            SMaterialCode have;
            // Store codes are compared by sub-kind too, and must equal the recipe's unless it
            // accepts any. A code in used is skipped wherever it appears in the list.
            if (used.codes.count(dwStore) != 0 || !DecodeMaterialCode(dwStore, have) ||
                have.nKind != want.nKind ||
                (want.nSubKind != SMaterialCode::ANY_SUB_KIND && have.nSubKind != want.nSubKind) ||
                have.nGrade < want.nGrade)
                continue;
            const auto nGrade = static_cast<std::uint32_t>(have.nGrade);
            if (BrewTakes(nMode, bChosen, nGrade, out.nGrade)) {
                out = SBrewSlot{0, dwStore, nGrade, CBrewData::SOURCE_STORE};
                bChosen = true;
            }
        }
    if (!bChosen)
        return false;
    // Reserving waits until both scans are over, since a bag item chosen first may still lose to a
    // store material and must then stay free for other rows.
    if (out.nSource == CBrewData::SOURCE_BAG)
        used.items.insert(out.idItem);
    else
        used.codes.insert(out.dwCode);
    return true;
}

// Tries a whole filling without touching the slots. Taking the lowest sufficient grade saves the
// higher ones for stricter rows: with grades 1 and 3 at hand and rows asking 1 and then 3, both
// are filled, whereas taking the best first would spend the 3 on the first row. The Phantling's
// brew value is not considered here; OnStartBrew checks it.
bool CDlgBrew::CanBrew(std::uint32_t idProduct) const {
    SBrewRecipe recipe;
    if (idProduct == 0 || !FindRecipe(idProduct, recipe))
        return false;
    SUsedMaterials used;
    for (std::uint32_t dwCode : recipe.dwMaterial) {
        SBrewSlot found;
        if (dwCode != 0 && !FindMaterial(dwCode, FIND_LOWEST, found, used))
            return false;
    }
    return true;
}

// For a row of sub-kind 2 and grade 3, a material of sub-kind 4 and grade 3 fits, but one of
// sub-kind 4 and grade 2 does not. A code that cannot be decoded fits nowhere.
bool CDlgBrew::Fits(std::uint32_t dwRowCode, std::uint32_t dwCode) {
    SMaterialCode row, have;
    if (!DecodeMaterialCode(dwRowCode, row) || !DecodeMaterialCode(dwCode, have))
        return false;
    return have.nKind == row.nKind &&
           (row.nSubKind == SMaterialCode::ANY_SUB_KIND || have.nSubKind >= row.nSubKind) &&
           have.nGrade >= row.nGrade;
}

// Uses the bag test of FindMaterial, by kind and grade, but without reservations: an item already
// placed in a row still counts.
bool CDlgBrew::HasMaterialInBag(std::uint32_t dwCode) const {
    SMaterialCode want;
    if (!DecodeMaterialCode(dwCode, want))
        return false;
    for (int i = 0; i < g_objHero.GetItemAmount(); ++i) {
        const CItem* pItem = g_objHero.GetItemByIndex(i);
        SMaterialCode have;
        if (pItem != nullptr && DecodeMaterialCode(pItem->GetType(), have) &&
            have.nKind == want.nKind && have.nGrade >= want.nGrade)
            return true;
    }
    return false;
}

// Answers false while the loaded lists belong to another Phantling. As with the bag, materials
// already placed in a row still count.
bool CDlgBrew::HasMaterialInStore(std::uint32_t dwCode) const {
    SMaterialCode want;
    if (!StoreIsMine() || !DecodeMaterialCode(dwCode, want))
        return false;
    for (std::uint32_t dwStore : g_objHero.GetBrewData().GetMaterials()) {
        SMaterialCode have;
        if (DecodeMaterialCode(dwStore, have) && have.nKind == want.nKind &&
            (want.nSubKind == SMaterialCode::ANY_SUB_KIND || have.nSubKind == want.nSubKind) &&
            have.nGrade >= want.nGrade)
            return true;
    }
    return false;
}

// Fills the rows in order with a fresh set of reservations, so what the slots held before does not
// limit the choice. A row with no match is noted and the remaining rows are still tried.
void CDlgBrew::PutMaterials(bool bBest) {
    SBrewRecipe recipe;
    if (!ProductRecipe(recipe))
        return;
    const int nMode = bBest ? FIND_BEST : FIND_LOWEST;
    SUsedMaterials used;
    bool bPrecious = false;
    bool bFailed = false;
    for (int n = 1; n <= ROWS; ++n) {
        const std::uint32_t dwCode = recipe.dwMaterial[n - 1];
        if (dwCode == 0)
            continue;
        SBrewSlot found;
        if (!FindMaterial(dwCode, nMode, found, used)) {
            bFailed = true;
            continue;
        }
        m_slot[n - 1] = found;
        ShowIcon(n, found.dwCode);
        // Compares the digit counted from 0: a code ending in 5 gives no warning, one ending in 6
        // does.
        if (static_cast<int>(found.dwCode % 10) > PRECIOUS_GRADE)
            bPrecious = true;
    }
    // One red line at most: a row that could not be filled matters more than the warning about
    // precious materials.
    if (bFailed)
        ItemRedText(BREW_TEXT_ROW_FAILED);
    else if (bPrecious)
        ItemRedText(BREW_TEXT_PRECIOUS);
}

// The source is tested because idItem is 0 in store slots and means something for bag items alone.
bool CDlgBrew::SlotHoldsItem(std::uint32_t idItem) const {
    for (const SBrewSlot& s : m_slot)
        if (s.dwCode != 0 && s.nSource == CBrewData::SOURCE_BAG && s.idItem == idItem)
            return true;
    return false;
}

bool CDlgBrew::SlotHoldsCode(std::uint32_t dwCode) const {
    // Empty slots have code 0 and are passed over, so asking for code 0 finds nothing.
    for (const SBrewSlot& s : m_slot)
        if (s.dwCode != 0 && s.dwCode == dwCode)
            return true;
    return false;
}

bool CDlgBrew::ProductRecipe(SBrewRecipe& recipe) const {
    if (m_idProduct == 0) {
        ItemRedText(BREW_TEXT_NO_PRODUCT);
        return false;
    }
    // Fails without a red line, as SetProduct has already disabled the action buttons for a
    // product that has no recipe.
    return FindRecipe(m_idProduct, recipe);
}

bool CDlgBrew::RowCode(int nRow, std::uint32_t& dwRowCode) const {
    SBrewRecipe recipe;
    if (m_idProduct == 0 || !BrewValidRow(nRow) || !FindRecipe(m_idProduct, recipe))
        return false;
    dwRowCode = recipe.dwMaterial[nRow - 1];
    SMaterialCode row;
    return DecodeMaterialCode(dwRowCode, row);
}

// A click counts as a drop when a drag is under way, and otherwise does nothing. The dragged
// material comes from the bag or the store grid, is checked for being placed already and then for
// fitting the row, and the slot changes only after all checks have passed.
void CDlgBrew::OnSlotClicked(int nRow) {
    std::uint32_t dwRowCode = 0;
    if (!RowCode(nRow, dwRowCode))
        return;
    const CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    SBrewSlot placed;
    if (pMgr->GetDragSrcKind() == BREW_DRAG_FROM_BAG) {
        const SBagDrag drag = CurrentBagDrag();
        if (!drag.bGridDragging)
            return;
        // The item is looked up again by its id, since it may have left the bag or no longer match
        // the type recorded with the drag; the drop is then ignored.
        const CItem* pItem = g_objHero.GetItem(drag.idItem, true);
        if (pItem == nullptr || pItem->GetType() != drag.idType)
            return;
        if (SlotHoldsItem(drag.idItem)) {
            ItemRedText(BREW_TEXT_ALREADY_IN);
            return;
        }
        if (!Fits(dwRowCode, drag.idType)) {
            ItemRedText(BREW_TEXT_NOT_FITTING);
            return;
        }
        placed = SBrewSlot{drag.idItem, drag.idType, drag.idType % 10, CBrewData::SOURCE_BAG};
    } else if (pMgr->GetDragSrcKind() == CDlgBrewSlots::GRIDKIND_MATERIALS) {
        // The store grid is filled with the material codes themselves as ids, so the drag id is
        // the code and there is no item to look up.
        const auto dwCode = static_cast<std::uint32_t>(pMgr->GetDragId());
        if (SlotHoldsCode(dwCode)) {
            ItemRedText(BREW_TEXT_ALREADY_IN);
            return;
        }
        if (!Fits(dwRowCode, dwCode)) {
            ItemRedText(BREW_TEXT_NOT_FITTING);
            return;
        }
        placed = SBrewSlot{0, dwCode, dwCode % 10, CBrewData::SOURCE_STORE};
    } else {
        return;
    }
    // The refusals above return before this point, so the end of the drag is posted for an
    // accepted material alone.
    PostCmdToMainWnd(UICMD_DRAG_DROP, DROP_END_DRAG);
    PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
    // Replaces whatever the row held; the former material becomes free for other rows at once.
    m_slot[nRow - 1] = placed;
    ShowIcon(nRow, placed.dwCode);
}

// The name, grade and help button stay, because the recipe still asks for a material in this row.
void CDlgBrew::RemoveSlot(int nRow) {
    if (!BrewValidRow(nRow))
        return;
    m_imgIcon[nRow - 1].ClearPicture();
    m_strIcon[nRow - 1].clear();
    m_slot[nRow - 1] = SBrewSlot{};
}

void CDlgBrew::MarkFitting(std::uint32_t dwRowCode) const {
    auto mark = [dwRowCode](CMyYvGrid& grid) {
        // The column count divides the cell index below, so a grid without columns is left alone.
        // With 10 columns, cell 23 is at column 3, row 2.
        const int nColumns = grid.GetColumns();
        if (nColumns <= 0)
            return;
        for (int i = 0; i < grid.GetGridCount() && i < GRID_TABLE_SIZE; ++i)
            if (Fits(dwRowCode, static_cast<std::uint32_t>(grid.GetIdAt(i))))
                grid.AddGridEffect(POINT{i % nColumns, i / nColumns}, BREW_STUFF_EFFECT);
    };
    if (m_pBagGrid != nullptr)
        mark(*m_pBagGrid);
    if (m_pStore != nullptr)
        mark(m_pStore->MaterialGrid());
}

// Works in two steps. While the bag or the store is hidden, a click opens them and stops there,
// since the store's lists are only being requested and there may be nothing to mark yet. A click
// with both showing marks the fitting cells.
void CDlgBrew::OnHelpMaterial(int nRow) {
    std::uint32_t dwRowCode = 0;
    if (!RowCode(nRow, dwRowCode))
        return;
    const bool bBagShown = m_pHeroBag != nullptr && m_pHeroBag->IsWindowVisible();
    const bool bStoreShown = m_pStore != nullptr && m_pStore->IsWindowVisible();
    if (!bBagShown || !bStoreShown) {
        if (m_pHeroBag != nullptr && !bBagShown)
            m_pHeroBag->ShowDialog(5);
        if (m_pStore != nullptr)
            m_pStore->Open(m_idPhantling);
        return;
    }
    if (HasMaterialInBag(dwRowCode) || HasMaterialInStore(dwRowCode))
        MarkFitting(dwRowCode);
}

// Checks the product, the rows, the Phantling and its brew value in that order, and the first
// failure ends the attempt with nothing sent.
void CDlgBrew::OnStartBrew() {
    SBrewRecipe recipe;
    if (!ProductRecipe(recipe))
        return;
    // Only rows the recipe uses must be filled.
    for (int i = 0; i < ROWS; ++i)
        if (recipe.dwMaterial[i] != 0 && m_slot[i].dwCode == 0) {
            ItemRedText(BREW_TEXT_ROW_EMPTY);
            return;
        }
    const CPhantling* pPhantling =
        m_idPhantling != 0 ? g_objHero.GetPhantling(m_idPhantling) : nullptr;
    if (pPhantling == nullptr)
        return;
    // A brew value equal to the recipe's is enough.
    if (pPhantling->m_dwBrewValue < recipe.dwValue) {
        ItemRedText(BREW_TEXT_VALUE_LOW);
        return;
    }
    // The two lists run in parallel: the source at a position tells whether the value there is an
    // item id or a store code. A bag item 501 followed by store code 30 gives values 501, 30 and
    // sources SOURCE_BAG, SOURCE_STORE. Empty slots are left out, so a position is not a row
    // number.
    std::vector<std::uint32_t> values, sources;
    for (const SBrewSlot& s : m_slot) {
        if (s.dwCode == 0)
            continue;
        values.push_back(s.nSource == CBrewData::SOURCE_BAG ? s.idItem : s.dwCode);
        sources.push_back(s.nSource);
    }
    g_objHero.GetBrewData().Brew(m_idPhantling, m_idProduct, values, sources);
}
