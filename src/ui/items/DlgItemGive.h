#pragma once
// The give-item window (dialog 346): the bag mirrored in a grid of its own;
// a press on a cell picks that item, the amount edit is held to the item's
// stack, and the give button hands item, amount and target to the hero's
// give operation.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

class CItem;

// The control ids of layout 346.
enum : unsigned {
    ITEMGIVE_IDC_GRID = 1668,
    ITEMGIVE_IDC_PICTURE = 1181,
    ITEMGIVE_IDC_AMOUNT = 1961,
    ITEMGIVE_IDC_GIVE = 1669,
    ITEMGIVE_IDC_HELP = 1667,
    ITEMGIVE_IDC_CLOSE = 1670,
    ITEMGIVE_IDC_CLOSE_X = 1180,
};

class CDlgItemGive : public CItemWindow<IDD_CDlgItemGive, 130> {
public:
    // Refills the grid from the bag (only while shown): UI command 1003 and
    // every showing.
    void Refresh() override;
    // Picks the bag item of that id, as a press on its cell does.
    void Select(std::uint32_t idItem);
    // The amount edit changed.
    void OnAmountChanged();
    void OnGive();

    std::uint32_t GetSelected() const { return m_idSelected; }
    int GetAmount() const { return m_nAmount; }
    const CMyYvImage& Picture() const { return m_imgPicture; }
    const CMyYvEdit& AmountEdit() const { return m_edtAmount; }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    void ShowSelection();
    // The item's picture with its plus level.
    void ShowItemPicture(const CItem& item);
    // The window's own write into the edit, which is no typed change.
    void WriteAmount(const std::string& text);

    CMyYvImage m_imgPicture;
    CMyYvEdit m_edtAmount;
    CMyYvButton m_btnGive;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnCloseX;
    std::uint32_t m_idSelected = 0;
    int m_nAmount = 0;
    bool m_bWriting = false;
};
