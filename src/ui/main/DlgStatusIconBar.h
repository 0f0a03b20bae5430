#pragma once
// The status icon bar (dialog 293): the row of small pictures over the game
// view for the hero's buffs, blessing, flowers, nobility and coach chances.
// It owns the icons (ui/base/StatusIcon.h), lays them out eight to a row,
// draws them, hands them the mouse, shows their tips, adds them when the game
// says so and releases them when they expire.
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/StatusIcon.h"
#include "ui/main/MainWindowIds.h"

#include <list>
#include <string>

// The bless icon (kind 4): the hero's blessing and when it ends.
class CStatusIconBless : public CStatusIcon {
public:
    CStatusIconBless();
    void Show(int x, int y) override;
    const char* GetTip(std::string& text) override;
    void OnMouseHover() override;
    bool IsExpired() override;
    int GetType() override { return 4; }
};
CStatusIcon* CreateBlessIcon();

class CDlgStatusIconBar : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgStatusIconBar;
    static constexpr unsigned OWNER = IDD_CDlgStatusHead;

    CDlgStatusIconBar();
    ~CDlgStatusIconBar() override;
    CDlgStatusIconBar(const CDlgStatusIconBar&) = delete;
    CDlgStatusIconBar& operator=(const CDlgStatusIconBar&) = delete;

    CStatusIcon* FindIcon(int nKind) const;
    bool HasIcon(int nKind) const { return FindIcon(nKind) != nullptr; }
    int GetIconAmount() const { return static_cast<int>(m_listIcons.size()); }

    void AddBuffIcon(int nStatus);
    void AddBlessIcon();
    void AddCoachChanceIcon();
    void AddCoachChanceIconEarly();
    void AddFacCoachChanceIcon();
    void AddCoachExpGraspIcon();
    // Once per in-game frame and on UI 1855: adds the icons the hero's state
    // calls for, runs the midnight request, steps every icon and drops the
    // expired ones.
    virtual void UpdateIcons();
    void Clear();
    // Drops the coach icons' pending picks: their searches end, the players'
    // marks go and the mouse is back to normal (UI 1747).
    void ResetCoachMarks();
    // A coach icon marks the players in view.
    bool IsCoachSearchOn() const;
    // UI 1357: the girl flower icon, when listed, plays the flower arrival.
    void PlayFlowerArrival();

    // The layout position of the icon at nIndex in the bar's list, in the
    // main window's client coordinates; false outside the list.
    bool GetIconPos(int nIndex, int& x, int& y) const;
    // The first icon whose layout rectangle holds the point, or null.
    CStatusIcon* IconAt(POINT pt, int* pX = nullptr, int* pY = nullptr) const;
    void UpdateSize();
    // The tip of the icon under the cursor as the bar shows it: the tip text,
    // the box's top-left corner and width (0: as wide as its text, the
    // recently changed title's tip); false when there is none to show.
    bool GetFlyTip(POINT cursor, std::string& text, int& x, int& y, int* pWidth = nullptr);

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;
    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void OnRButtonDown(unsigned nFlags, POINT pt) override;
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }
    void ShowFlyTip();

    CStatusIcon* GetHoverIcon() const { return m_pHover; }

private:
    void Append(CStatusIcon* pIcon);
    void CheckMidnight();

    std::list<CStatusIcon*> m_listIcons;
    CMyYvImage m_imgTip;
    bool m_bMidnight = false;
    CStatusIcon* m_pHover = nullptr;
    // When the title icon last changed its picture, for the tip of the
    // first seconds.
    DWORD m_dwTitleChanged = 0;
};
