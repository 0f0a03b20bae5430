#pragma once
// The refining window (dialog 330): one of the hero's Phantlings is refined
// by using up a second Phantling or an item. The first and second come from
// the list of the hero's Phantlings, the item from a bar that mirrors the
// first 20 bag items; the window checks the level against the kind of item
// and sends the request (1129). The toolbar's button 1506 toggles it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <memory>

class CDummy;

// The control ids of layout 330.
enum : unsigned {
    PETREFINE_IDC_LIST = 1522,
    PETREFINE_IDC_BAR = 1814,
    PETREFINE_IDC_ITEM = 1811,
    PETREFINE_IDC_FIRST = 1896,
    PETREFINE_IDC_SECOND = 1897,
    PETREFINE_IDC_SEND = 1812,
    PETREFINE_IDC_CLOSE = 1622,
    PETREFINE_IDC_HELP = 1667,
};

class CDlgPetRefine : public CItemWindow<IDD_CDlgPetRefine, 130> {
public:
    // What has been chosen so far.
    enum : int {
        STATE_NONE = 0,
        STATE_FIRST = 1,
        STATE_SECOND = 2,
        STATE_ITEM_STONE = 3, // an item of 8010000-8010200
        STATE_ITEM_PILL = 4,  // item 8000000 or 8000001
    };
    static constexpr int BAR_CELLS = 20;

    CDlgPetRefine();
    ~CDlgPetRefine() override;

    void Refresh() override;
    void OnListSelect();
    // An item of the bar was chosen: the bag index of the cell.
    void OnItemChosen(int nBagIndex);
    void OnRefine();

    int GetState() const { return m_nState; }
    std::uint32_t GetFirstId() const { return m_idFirst; }
    std::uint32_t GetSecondId() const { return m_idSecond; }
    std::uint32_t GetItemId() const { return m_idItem; }
    // The chosen item while the cursor rests on its slot (0: none), and the
    // bag index of the bar's cell last under the cursor.
    std::uint32_t GetHoverItemId() const;
    int GetHoverBagIndex() const;

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;

    CMyYvList m_lstPhantlings;
    CMyYvImage m_imgItem;
    CMyYvStatic m_staFirst;
    CMyYvStatic m_staSecond;
    CMyYvButton m_btnSend;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;

    std::uint32_t m_idFirst = 0;
    std::uint32_t m_idSecond = 0;
    std::uint32_t m_idItem = 0;
    int m_nState = STATE_NONE;
    std::unique_ptr<CDummy> m_pFirst;
    std::unique_ptr<CDummy> m_pSecond;
};
