#pragma once
// What the two warehouse windows share: the money kept in the warehouse with
// an amount field to move money, a grid of 20 cells a page with page
// buttons, help and close. A press on a cell takes its item out into the bag;
// a bag item dragged onto the window goes in. Each window names its controls,
// its grid kind and its package of the hero (0 the first, 1 the second).
#include "ui/base/DragManager.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"

#include <cstdint>
#include <string>

constexpr int DEPOT_PAGE_CELLS = 20;

// The control ids and kinds that tell the two warehouses apart.
struct SDepotWindowIds {
    unsigned nAmount;      // the amount field (digits only)
    unsigned nMoney;       // the money kept in the warehouse
    unsigned nGrid;        // 5 columns x 4 rows
    unsigned nMoneyOut;    // takes money out
    unsigned nMoneyIn;     // puts money in
    unsigned nClose;       // "C"
    unsigned nHelp;        // "H"
    unsigned nPageUp;      // "U"
    unsigned nPageDown;    // "D"
    unsigned nPageNumber;  // the page shown
    unsigned nPageCount;   // how many pages
    unsigned nHiddenClose; // a hidden button without an action
    int nGridKind;
    int nDepot;
};

template <unsigned Id> class CDepotWindow : public CItemWindow<Id, 130>, public CItemDropTarget {
public:
    explicit CDepotWindow(const SDepotWindowIds& ids) : m_ids(ids) {}

    // Keeps the warehouse NPC for the money and opens the package there:
    // both are asked for; the amount field is emptied and page 0 shown.
    void OpenPackageAt(std::uint32_t idNpc);
    // Only while shown: the page's items, the page texts and buttons.
    void RefreshItems();
    // Only while shown: the money kept in the warehouse.
    void RefreshMoney();
    void Refresh() override;
    // Posts UI command 19 (the bag closes), forgets the money NPC and the
    // package's items, then hides.
    void Close();

    int GetPage() const { return m_nPage; }
    // Pages follow the package's places, 20 a page (at least one).
    int GetPageCount() const;
    const CMyYvStatic& MoneyText() const { return m_staMoney; }
    const CMyYvStatic& PageNumberText() const { return m_staPageNumber; }
    const CMyYvStatic& PageCountText() const { return m_staPageCount; }
    CMyYvEdit& AmountEdit() { return m_edtAmount; }

    int BeginDrag() override;
    void OnDrop() override { OnDropDialog(); }
    void OnDropDialog() override;
    void OnDragEnd() override {}
    void OnDragRelease() override {}

    void PreSetParam() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    YV_DIALOG_HOOKS();

protected:
    // The text of the kept money.
    virtual std::string MoneyTextOf(std::uint64_t u64Money) const = 0;
    // Whether taking out is allowed now (the window shows its refusal).
    virtual bool CanTakeOut() { return true; }

private:
    void OnHidden() override;

    void OnMoney(bool bIn);
    void TurnPage(int nStep);

    SDepotWindowIds m_ids;
    CMyYvEdit m_edtAmount;
    CMyYvStatic m_staMoney;
    CMyYvStatic m_staPageNumber;
    CMyYvStatic m_staPageCount;
    CMyYvButton m_btnMoneyOut;
    CMyYvButton m_btnMoneyIn;
    CMyYvButton m_btnClose;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnPageUp;
    CMyYvButton m_btnPageDown;
    CMyYvButton m_btnHiddenClose;
    int m_nPage = 0;
};

// The thousands-comma text of a money amount.
std::string DepotMoneyText(std::uint64_t u64Money);
