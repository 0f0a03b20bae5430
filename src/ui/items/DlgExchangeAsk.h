#pragma once
// The item exchange window (dialog 515): one equipment item dragged from
// the bag shows its grade points and is exchanged at NPC 1009 after OK; an
// item of quality 4 is asked about first (box 2009, whose OK places it
// through UI 4036).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

enum : unsigned {
    EXCHANGEASK_IDC_TITLE = 3944,
    EXCHANGEASK_IDC_TEXT = 3943,
    EXCHANGEASK_IDC_ITEM = 3942,
    EXCHANGEASK_IDC_OK = 1959,
    EXCHANGEASK_IDC_CANCEL = 1960,
    EXCHANGEASK_IDC_CLOSE = 1962,
    EXCHANGEASK_IDC_HELP = 1961,
};

class CDlgExchangeAsk : public CItemWindow<IDD_CDlgExchangeAsk, 130> {
public:
    YV_DIALOG_HOOKS();
    void Refresh() override;

    // Places a bag item (0 clears the window). The item placed before loses
    // its mark first; an id the bag does not hold is refused with text 100031
    // and leaves that item placed, unmarked.
    void PutInItem(std::uint32_t idItem);
    std::uint32_t GetPlacedItem() const { return m_idItem; }
    // The hero bag's grid, where the placed item is marked.
    void SetBagGrid(CMyYvItemGrid* pGrid) { m_pBagGrid = pGrid; }
    // The hero bag, moved beside the window when it opens.
    void SetBagWindow(CMyYvDialog* pBag) { m_pBag = pBag; }

    void OnItemDrop();
    void OnOk();
    const std::string& GetText() const { return m_staText.GetWindowText(); }

private:
    void OnShown() override;
    void OnHidden() override;

    std::uint32_t m_idItem = 0;
    CMyYvItemGrid* m_pBagGrid = nullptr;
    CMyYvDialog* m_pBag = nullptr;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staText;
    CMyYvImage m_imgItem;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnHelp;
};
