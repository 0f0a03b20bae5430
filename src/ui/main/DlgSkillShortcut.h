#pragma once
// The skill shortcut bar (dialog 332): eight skill cells, one row, that the
// main dialog fills from the character's settings and reads for F1-F8, and
// the fly button (control 3884), which makes a hero of the flying profession
// take off on the weapon or land, with its tip of why not or what the
// flight gives.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvGrid.h"
#include "ui/main/MainWindowIds.h"

#include <string>

constexpr unsigned SKILLBAR_FLY = 3884;
constexpr unsigned SKILLBAR_GRID = 1507;
constexpr int SKILLBAR_CELLS = 8;
// The highlight that shows a new character where to fly.
constexpr const char* SKILLBAR_FLY_HIGHLIGHT = "select02";

class CDlgSkillShortcut : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgSkillShortcut;
    static constexpr unsigned OWNER = 130;

    CDlgSkillShortcut() : CMyYvDialog(IDD) {}

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    // The bulk close reasons 1 and 2 leave the bar open.
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }
    // The bar, then the fly button's tip while the cursor rests on it.
    int Show() override;

    // ---- The cells, as the main dialog fills and reads them. ----
    bool GetGridAble(int nIndex) const;
    int GetIdAt(int nIndex) const;
    void SetGridAble(POINT cell, bool bAble) { m_grid.SetGridAble(cell, bAble); }
    // Puts the skill into the first empty cell (nIndex is not the place); a
    // skill id 0 or a full bar adds nothing and gives -1.
    int AddGridItem(int nKind, int nIndex, int idSkill, int nQuality);
    // Empties every cell.
    void RemoveGridItem() { m_grid.RemoveGridItem(0, 0, true); }
    void SetDragging(bool bDragging) { m_grid.SetDragging(bDragging); }
    // The saved cells (0: empty): each cell cleared, then the ids packed
    // from the first cell on; and the cells as the settings save them.
    void LoadCells(const int* pIds, int nAmount);
    void SaveCells(int* pIds, int nAmount) const;
    CMyYvGrid& Grid() { return m_grid; }

    // ---- The fly button (the main dialog's UI 1850). ----
    void OnFly();
    void ShowFlyButton(bool bShow) { m_btnFly.ShowWindow(bShow ? 5 : 0); }
    bool IsFlyButtonShown() const { return m_btnFly.IsWindowVisible(); }
    void EnableFlyButton(bool bEnable) { m_btnFly.EnableWindow(bEnable); }
    bool IsFlyButtonEnabled() const { return m_btnFly.IsWindowEnabled(); }
    void SetFlyPicture(const char* pszName);
    const std::string& GetFlyPicture() const { return m_strFlyPicture; }
    void SetFlyTip(const char* pszTip) { m_strFlyTip = pszTip ? pszTip : ""; }
    const std::string& GetFlyTip() const { return m_strFlyTip; }
    CMyYvButton& FlyButton() { return m_btnFly; }
    // Whether the last Show drew the tip.
    bool IsFlyTipShown() const { return m_bTipShown; }

private:
    void ShowFlyTip();

    CMyYvButton m_btnFly;
    CMyYvGrid m_grid;
    std::string m_strFlyPicture;
    std::string m_strFlyTip;
    bool m_bTipShown = false;
};
