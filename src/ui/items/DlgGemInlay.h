#pragma once
// The gem inlay window (dialog 229): an equipment item dragged from the bag
// onto the item slot, gems dragged onto its two gem slots and set by the
// inlay button; a set gem chosen and taken out by remove after the player
// confirms (message box 134, whose OK comes back as UI 171).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

enum : unsigned {
    GEMINLAY_IDC_TITLE = 3169,
    GEMINLAY_IDC_HINT = 3170,
    GEMINLAY_IDC_ITEM = 1688,
    GEMINLAY_IDC_GEM1 = 1689,
    GEMINLAY_IDC_GEM2 = 1685,
    GEMINLAY_IDC_INLAY = 1686,
    GEMINLAY_IDC_REMOVE = 1687,
    GEMINLAY_IDC_HELP = 1776,
    GEMINLAY_IDC_CLOSE = 1691,
    GEMINLAY_IDC_CANCEL = 1690,
};

class CItem;

// Whether a gem of the applicability mask suits an item of the type
// position: 2 takes bit 0x02, 3 0x08, 4 and 5 0x20, 6 0x04, 8 0x10, no
// position (-1) 0x01; no other position takes a gem.
bool GemSuitsPosition(std::uint8_t ucMask, int nPosition);

class CDlgGemInlay : public CItemWindow<IDD_CDlgGemInlay, 130> {
public:
    YV_DIALOG_HOOKS();

    // The bag item in the item slot (0: none) and the gem slot picked for a
    // take-out (0 none, 1, 2).
    void SetItem(std::uint32_t idItem) { m_idItem = idItem; }
    std::uint32_t GetItem() const { return m_idItem; }
    void SelectSlot(int nSlot) { m_nSelectedSlot = nSlot == 1 || nSlot == 2 ? nSlot : 0; }
    int GetSelectedSlot() const { return m_nSelectedSlot; }
    // The bag gem placed for slot 1 or 2 (0: none).
    std::uint32_t GetPlacedGem(int nSlot) const {
        return nSlot == 1 ? m_idGem[0] : nSlot == 2 ? m_idGem[1] : 0;
    }
    // Empties the window.
    void ResetInlay();
    // The bag drag dropped on the item slot, on gem slot 1 or 2 (or a click
    // there).
    void OnItemSlot();
    void OnGemSlot(int nSlot);
    void OnInlay();
    void OnRemove();
    // UI 171: takes the gem out of the item: the only gem, or the one of the
    // selected slot when the item holds two.
    void ConfirmRemove();

private:
    void OnShown() override;
    void OnHidden() override;

    CMyYvImage& GemImage(int nSlot) { return nSlot == 1 ? m_imgGem1 : m_imgGem2; }
    void ShowGemSlots(const CItem& item);

    std::uint32_t m_idItem = 0;
    std::uint32_t m_idGem[2] = {0, 0};
    int m_nSelectedSlot = 0;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staHint;
    CMyYvImage m_imgItem;
    CMyYvImage m_imgGem1;
    CMyYvImage m_imgGem2;
    CMyYvButton m_btnInlay;
    CMyYvButton m_btnRemove;
    CMyYvButton m_btnCancel;
};
