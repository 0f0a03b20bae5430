#pragma once
// The gathering backpacks (dialog 519): a page of up to four of the hero's
// gathering Phantlings as cards, the chosen one's backpack as a grid of
// material cells, and the backpack's upgrade. Herbs are dragged in from the
// hero's bag, out to it (the bag does that), or between two backpacks. The
// hero bag toggles it; the herbal furnace stands beside it.
#include "ui/base/ItemGridPart.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <vector>

class CPhantling;

// The control ids of layout 519.
enum : unsigned {
    GATHERBAG_IDC_FRAME1 = 4010,
    GATHERBAG_IDC_PORTRAIT1 = 4014,
    GATHERBAG_IDC_NAME1 = 4018,
    GATHERBAG_IDC_STARS1 = 4035,
    GATHERBAG_IDC_STARS2 = 2878,
    GATHERBAG_IDC_STARS3 = 2879,
    GATHERBAG_IDC_STARS4 = 2880,
    GATHERBAG_IDC_GRID = 4036,
    GATHERBAG_IDC_PAGE_UP = 4042,
    GATHERBAG_IDC_PAGE_DOWN = 4043,
    GATHERBAG_IDC_HERB_TAB = 4044,
    GATHERBAG_IDC_MINE_TAB = 4045,
    GATHERBAG_IDC_HELP = 4046,
    GATHERBAG_IDC_CLOSE = 4047,
    GATHERBAG_IDC_TITLE = 4048,
    GATHERBAG_IDC_HERO_BAG = 4049,
    GATHERBAG_IDC_PAGE = 4050,
    GATHERBAG_IDC_HINT = 4051,
    GATHERBAG_IDC_INFO_TABLE = 4133,
    GATHERBAG_IDC_UPGRADE = 4134,
};

class CDlgGatherBag : public CItemWindow<IDD_CDlgGatherBag, 130>, public CGridDropTarget {
public:
    static constexpr int CARDS = 4;
    static constexpr int CELLS = 20;
    // The Phantling type that gathers herbs, and the herbs' item kind.
    static constexpr std::uint32_t HERB_GATHERER_TYPE = 201200;
    static constexpr std::uint32_t HERB_KIND = 413;

    CDlgGatherBag();

    // The windows its buttons reach (the interface sets them).
    void SetWindows(CMyYvDialog* pHeroBag, CMyYvDialog* pFurnace, CMyYvDialog* pInfoTable) {
        m_pHeroBag = pHeroBag;
        m_pFurnace = pFurnace;
        m_pInfoTable = pInfoTable;
    }

    // The hero bag's button: hides the window, or shows it with the furnace
    // beside it.
    void Toggle();
    // With the hero bag shown, the bag's window layout with this window
    // beside it, or alone while this one is hidden.
    void ApplyLayout();
    // The Phantling list or one Phantling changed.
    void Refresh() override;
    // A backpack list of that Phantling arrived or changed.
    void OnBackpackChanged(std::uint32_t idPhantling);
    // The server upgraded the backpack of that Phantling.
    void OnBackpackUpgraded(std::uint32_t idPhantling);
    // A card of the page (0 to 3) chosen.
    void Select(int nCard);
    void OnUpgrade();
    void OnPage(int nStep);
    void OnTab(int nTab);

    int GetTab() const { return m_nTab; }
    int GetPage() const { return m_nPage; }
    std::uint32_t GetCurrent() const { return m_idCurrent; }
    const std::vector<std::uint32_t>& GetListed() const { return m_vecPhantlings; }
    const CMyYvStatic& PageText() const { return m_stcPage; }
    const CMyYvStatic& HintText() const { return m_stcHint; }
    const CMyYvButton& UpgradeButton() const { return m_btnUpgrade; }
    const CMyYvButton& PageUpButton() const { return m_btnPageUp; }
    const CMyYvButton& PageDownButton() const { return m_btnPageDown; }
    const CMyYvStatic& CardName(int nCard) const { return m_cards[nCard].name; }
    const CMyYvPicTextCtrl& CardStars(int nCard) const { return m_cards[nCard].stars; }
    std::uint32_t CardPhantling(int nCard) const { return m_cards[nCard].idPhantling; }
    int GetCapacity() const { return m_nCapacity; }
    bool IsCellEnabled(int nCell) const;

    // Drop target of grid kind 46.
    int BeginDrag() override;
    void OnDrop() override;
    void OnDropDialog() override;

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    // Draws the window, then the tip of the card under the cursor.
    int Show() override;
    // The furnace moves with the window.
    void MoveWindow(int x, int y, int width, int height, bool bRepaint = true) override;
    // Puts the furnace window beside this one while it is shown.
    void PlaceFurnaceWindow();

private:
    void OnShown() override;
    void OnHidden() override;

    struct SGatherCard {
        std::uint32_t idPhantling = 0;
        std::uint32_t idType = 0;
        CMyYvImage frame;
        CMyYvImage portrait;
        CMyYvPicTextCtrl stars;
        CMyYvStatic name;
    };

    // Its drag ends on the backpack it came from.
    bool ShowsDragPage() const override { return m_idCurrent == m_idDragSource; }
    void BuildList();
    void ShowCards();
    void MarkSelected();
    void ShowBackpack(std::uint32_t idPhantling);
    // The grid emptied with all cells disabled, the hint and upgrade gone.
    void ClearBackpack();
    void EnableCells(int nFrom, bool bEnable);
    void CheckTabs();
    const CPhantling* Current() const;

    SGatherCard m_cards[CARDS];
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_stcPage;
    CMyYvStatic m_stcHint;
    CMyYvCheck m_chkHerb;
    CMyYvCheck m_chkMine;
    CMyYvButton m_btnPageUp;
    CMyYvButton m_btnPageDown;
    CMyYvButton m_btnUpgrade;
    CMyYvButton m_btnInfoTable;
    CMyYvButton m_btnHeroBag;
    CMyYvButton m_btnClose;
    CMyYvDialog* m_pHeroBag = nullptr;
    CMyYvDialog* m_pFurnace = nullptr;
    CMyYvDialog* m_pInfoTable = nullptr;
    int m_nTab = 1;
    int m_nPage = 0;
    std::uint32_t m_idCurrent = 0;
    std::uint32_t m_idDragSource = 0;
    int m_nCapacity = 4;
    int m_nEntryCount = 0;
    bool m_abCellEnabled[CELLS] = {};
    std::vector<std::uint32_t> m_vecPhantlings;
};
