#pragma once
// The battle trade bag (dialog 521): the hero's side of a player trade while
// a battle runs, when the hero bag and the Phantling host are put away. It
// offers the first 40 bag items, the money, and the Phantlings of the three
// follower groups, nine to a page; both are dragged into the trade window.
#include "ui/base/ItemGridPart.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>
#include <vector>

class CDlgPhantlingHost;
class CPhantling;

// The control ids of layout 521.
enum : unsigned {
    PHANTLINGBAG_IDC_FRAME1 = 3399,
    PHANTLINGBAG_IDC_FACE1 = 3408,
    PHANTLINGBAG_IDC_LEVEL1 = 3417,
    PHANTLINGBAG_IDC_STARS1 = 3426,
    PHANTLINGBAG_IDC_GRID = 4004,
    PHANTLINGBAG_IDC_MONEY = 4005,
    PHANTLINGBAG_IDC_EMONEY = 4006,
    PHANTLINGBAG_IDC_TAB0 = 4007,
    PHANTLINGBAG_IDC_TAB1 = 4008,
    PHANTLINGBAG_IDC_TAB2 = 4009,
    PHANTLINGBAG_IDC_TAB3 = 4010,
    PHANTLINGBAG_IDC_HELP = 4011,
    PHANTLINGBAG_IDC_CLOSE = 4012,
    PHANTLINGBAG_IDC_NAME1 = 4013,
};

// The drag source of a Phantling picked from this window (its items drag as
// grid kind 47).
constexpr int DRAG_SOURCE_BATTLE_TRADE_PHANTLING = 48;

class CDlgPhantlingBag : public CItemWindow<IDD_CDlgPhantlingBag, 130>, public CGridDropTarget {
public:
    static constexpr int SLOTS = 9;
    static constexpr int GROUPS = 3;
    static constexpr int ITEM_CELLS = 40;

    // A digit or mark drawn beside a slot, relative to its control's corner.
    struct SPiece {
        std::string section;
        int dx = 0;
        int dy = 0;
        bool operator==(const SPiece&) const = default;
    };
    // What a score (hundredths of stars) and a level draw.
    static std::vector<SPiece> StarPieces(std::uint32_t nScore);
    static std::vector<SPiece> LevelPieces(std::uint32_t nLevel);

    CDlgPhantlingBag();

    // The host whose shown line-up gives the follower groups.
    void SetHost(const CDlgPhantlingHost* pHost) { m_pHost = pHost; }

    void OnPage(int nPage);
    // A click on any control of a Phantling slot picks its Phantling.
    void OnSlotClick(unsigned idCtrl);
    // The hero's items or money changed.
    void Refresh() override;
    int RefreshItems();
    void RefreshMoney();
    // The grid's hover on a new cell: the quality mark of an equipment item.
    void OnGridHover(int nSlot);

    int GetPage() const { return m_nPage; }
    std::uint32_t GetPicked() const { return m_idPicked; }
    std::uint32_t GetHovered() const { return m_idHovered; }
    std::uint32_t GetShownId(int nGroup, int nSlot) const;
    const CMyYvCheck& Tab(int n) const { return m_chkTabs[n]; }
    const CMyYvStatic& SlotName(int n) const { return m_stcNames[n]; }
    const CMyYvStatic& MoneyText() const { return m_stcMoney; }
    const CMyYvStatic& EmoneyText() const { return m_stcEmoney; }
    // Where a slot's control stands (the click and cursor tests use these).
    const CMyYvImage& SlotFrame(int n) const { return m_imgFrames[n]; }

    // Drop target of ids 47 (items) and 48 (Phantlings).
    int BeginDrag() override;
    void OnDrop() override;
    void OnDropDialog() override;

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    void UpdateTabs();
    void ShowPage(int nGroup);
    bool IsOffered(const CPhantling& phantling) const;
    void ShowFace(int nSlot, const CPhantling& phantling, const POINT& cursor);
    void DrawPieces(const CMyYvImage& ctrl, const std::vector<SPiece>& pieces) const;
    void ShowFlyTip();
    // The hovered Phantling's name, level and place under its face.
    void ShowNameTip(const CPhantling& phantling) const;
    int BeginPhantlingDrag();

    CMyYvImage m_imgFrames[SLOTS];
    CMyYvImage m_imgFaces[SLOTS];
    CMyYvImage m_imgLevels[SLOTS];
    CMyYvImage m_imgStars[SLOTS];
    CMyYvStatic m_stcNames[SLOTS];
    CMyYvStatic m_stcMoney;
    CMyYvStatic m_stcEmoney;
    CMyYvCheck m_chkTabs[4];
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
    const CDlgPhantlingHost* m_pHost = nullptr;
    int m_nPage = 1;
    std::uint32_t m_idPicked = 0;
    const CMyYvImage* m_pHoveredFace = nullptr;
    std::uint32_t m_idHovered = 0;
    std::uint32_t m_shown[GROUPS][SLOTS] = {};
};
