#pragma once
// The item modification window (dialog 405): a broken item (durability 0)
// dragged from the bag is restored for money and, for an item with a
// quality digit 1-4, an ore of its grade, at the NPC that opened the window
// (the request names the interaction it was opened with).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

enum : unsigned {
    ITEMMODIFY_IDC_TITLE = 3026,
    ITEMMODIFY_IDC_ITEM_LABEL = 3021,
    ITEMMODIFY_IDC_ORE_LABEL = 3023,
    ITEMMODIFY_IDC_INFO = 3017,
    ITEMMODIFY_IDC_ITEM = 3020,
    ITEMMODIFY_IDC_ORE = 3022,
    ITEMMODIFY_IDC_ICON = 3016,
    ITEMMODIFY_IDC_MONEY = 3019,
    ITEMMODIFY_IDC_OK = 3024,
    ITEMMODIFY_IDC_CANCEL = 3025,
    ITEMMODIFY_IDC_HELP = 3027,
    ITEMMODIFY_IDC_CLOSE = 3028,
};

// Whether the ore type suits an item of the quality digit: 1 takes 4112140-
// 4112190, 2 4112040-4112090, 3 4111040-4111090 (each also 4110090), 4
// 4110040-4110090; other digits take none.
bool OreSuitsQuality(std::uint32_t dwOre, int nQuality);

class CDlgItemModify : public CItemWindow<IDD_CDlgItemModify, 130> {
public:
    YV_DIALOG_HOOKS();

    // The value of the NPC interaction the window was opened with (0 after
    // it is hidden); the request carries it.
    void SetNpc(std::uint32_t idNpc) { m_idNpc = idNpc; }
    std::uint32_t GetNpc() const { return m_idNpc; }

    void OnItemDrop();
    void OnOreDrop();
    void OnOk();
    // Empties the window (show, cancel).
    void Reset();

    std::uint32_t GetPlacedItem() const { return m_idItem; }
    std::uint32_t GetPlacedOre() const { return m_idOre; }
    const std::string& GetInfo() const { return m_staInfo.GetWindowText(); }
    bool IsOkEnabled() const { return m_btnOk.IsWindowEnabled(); }

private:
    void OnShown() override;
    void OnHidden() override;

    void Info(const std::string& text, bool bError);
    std::string CostText() const;

    std::uint32_t m_idItem = 0;
    std::uint32_t m_dwItemType = 0;
    std::uint32_t m_idOre = 0;
    std::uint32_t m_dwOreType = 0;
    std::uint32_t m_dwCost = 0;
    std::uint32_t m_idNpc = 0;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staItemLabel;
    CMyYvStatic m_staOreLabel;
    CMyYvStatic m_staInfo;
    CMyYvImage m_imgItem;
    CMyYvImage m_imgOre;
    CMyYvImage m_imgIcon;
    CMyYvStatic m_staMoney;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
};
