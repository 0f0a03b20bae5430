#pragma once
// The battle item bar (dialog 311): in a battle the bag's items, of which a
// press picks one that may be used in battle and hands over to the choice
// of its target (the main dialog's item-target mouse mode).
#include "ui/base/DragManager.h"
#include "ui/base/MyYvControls.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CItem;

class CDlgItemBar : public CItemWindow<IDD_CDlgItemBar, 130>, public CItemDropTarget {
public:
    // Only while shown: the bag's first 40 items.
    void Refresh() override;
    // Only while shown: hides, ends the target choice and the tip.
    void Close();
    // Sex, profession, level and a battle item's type; each refusal is told.
    static bool CanUseInBattle(const CItem& item);
    // The bag index picked (-1 none).
    int GetSelected() const { return m_nSelected; }

    int BeginDrag() override;
    void OnDrop() override {}
    void OnDropDialog() override {}
    void OnDragEnd() override { m_nSelected = -1; }
    void OnDragRelease() override { m_nSelected = -1; }

    void PreSetParam() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    YV_DIALOG_HOOKS();

private:
    void OnShown() override;
    void OnHidden() override;

    CMyYvButton m_btnClose;
    int m_nSelected = -1;
};
