#pragma once
// The magic-bag bar (dialog 277): the content of the item box the player
// opened from the bag, which is the hero's first package of kind 30. It
// takes no drops and no clicks on its grid; closing it empties the package.
#include "ui/base/MyYvControls.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgMagicBag : public CItemWindow<IDD_CDlgMagicBag, 130> {
public:
    // The bar for n rows of three places: its region, its grid's place and
    // size, and the grid's rows.
    void SetSlotCount(int n);
    int GetRowsMinusOne() const { return m_ucRowsMinusOne; }
    // Only while shown: the package's items.
    void Refresh() override;
    // The close button: hides and empties the package.
    void Close();

    YV_DIALOG_HOOKS();

private:
    CMyYvButton m_btnClose;
    std::uint8_t m_ucRowsMinusOne = 0;
};
