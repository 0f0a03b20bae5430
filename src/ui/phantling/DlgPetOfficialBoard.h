#pragma once
// The official positions board (dialog 496): the civil positions in the
// left column and the warrior positions in the right one, five panels a
// page each. A panel shows whether its position is open to the hero, who
// holds it with the holder's stars and bonus, and carries the buttons that
// open the position's candidate list, its conditions and the dismissal
// question. The toolbar's office button toggles it.
#include "feature/PhantlingAppoint.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/PagedRows.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CPetCandidateList;
class CDlgPositionCondition;
class CDlgPetAppointAsk;

class CDlgPetOfficialBoard : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPetOfficialBoard;
    static constexpr unsigned OWNER = 130;
    static constexpr int PANELS_PER_COLUMN = 5;
    // Panels 0-4 are the warrior column, 5-9 the civil one.
    static constexpr int PANELS = 10;
    enum : unsigned {
        IDC_CLOSE = 3784,
        IDC_CIVIL_PREV = 3776,
        IDC_CIVIL_PAGE = 3777,
        IDC_CIVIL_NEXT = 3778,
        IDC_WARRIOR_PREV = 3779,
        IDC_WARRIOR_PAGE = 3780,
        IDC_WARRIOR_NEXT = 3781,
        IDC_HINT = 3782,
        IDC_HELP = 3783,
        IDC_SOUL_ICON = 3775,
        IDC_EXP_ICON = 3790,
        IDC_CIVIL_HEADER = 3799,
        IDC_WARRIOR_HEADER = 3800,
    };
    // What a panel's appoint button does.
    enum { MODE_APPOINT = 0, MODE_CANCEL = 1, MODE_REPLACE = 2 };

    struct SPanel {
        std::uint32_t idHolder = 0;
        std::uint32_t idType = 0;
        int nPosition = 0;
        std::uint32_t dwScore = 0;
        bool bReachable = false;
        int nMode = MODE_APPOINT;
        CMyYvImage head;
        CMyYvImage panel;
        CMyYvPicTextCtrl stars;
        CMyYvPicTextCtrl effect;
        CMyYvButton conditions;
        CMyYvButton dismiss;
        CMyYvButton appoint;
        CMyYvButton ranking;
        // Warrior panels only.
        CMyYvButton soul;
        CMyYvButton exp;
        bool bWarrior = false;
        CMyYvStatic name;
        CMyYvStatic holder;
        CMyYvStatic state;

        // Every control of the panel, the warrior-only soul and exp buttons
        // last.
        std::array<CYvCtrl*, 13> Controls() {
            return {&panel,   &head, &stars,  &effect, &conditions, &dismiss, &appoint,
                    &ranking, &name, &holder, &state,  &soul,       &exp};
        }
        // The buttons that act on the position: usable only where it is open
        // and within the hero's reach.
        std::array<CYvCtrl*, 4> Actions() { return {&appoint, &ranking, &dismiss, &conditions}; }
    };

    CDlgPetOfficialBoard();
    ~CDlgPetOfficialBoard() override;

    // The windows the board opens: the civil (497) and warrior (498)
    // candidate lists, the conditions window (499), the appointment question
    // (501) and the experience-return window (514).
    void SetWindows(CPetCandidateList* pCivil, CPetCandidateList* pWarrior,
                    CDlgPositionCondition* pConditions, CDlgPetAppointAsk* pAsk,
                    CMyYvDialog* pExpReturn);

    // Refills both columns, the selection marks and the hint while shown.
    void Refresh() override;
    void ClearWarriorSelection();
    void ClearCivilSelection();
    // Places the shown candidate lists beside the board.
    void PlaceLists();
    // Checks the conditions buttons of the position the conditions window
    // shows (0: none).
    void CheckConditionButtons(int nPosition);

    // The panel handlers, by column slot 0-4.
    void OnWarriorAppoint(int nSlot, int nMode);
    void OnCivilAppoint(int nSlot, int nMode);
    void OnDismiss(int nType, int nSlot);
    void OnConditions(int nType, int nSlot);
    void OnPage(int nType, int nStep);

    int GetCivilPage() const { return m_civil.GetPage(); }
    int GetWarriorPage() const { return m_warrior.GetPage(); }
    int GetCivilSelection() const { return m_civil.GetSelection(); }
    int GetWarriorSelection() const { return m_warrior.GetSelection(); }
    const SPanel& GetPanel(int n) const { return m_panels[static_cast<std::size_t>(n)]; }
    // Panel k (0-4) of a column.
    const SPanel& ColumnPanel(int nType, int nSlot) const {
        return GetPanel(nType == POSITION_TYPE_WARRIOR ? nSlot : nSlot + PANELS_PER_COLUMN);
    }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    void OnMove(int x, int y) override;
    int OnCloseWindow(int nReason) override { return nReason == 2 ? 0 : 1; }

private:
    void OnShown() override;
    void OnHidden() override;

    SPanel& Panel(int nType, int nSlot) {
        return m_panels[static_cast<std::size_t>(
            nType == POSITION_TYPE_WARRIOR ? nSlot : nSlot + PANELS_PER_COLUMN)];
    }
    // A column's panels, a page of positions with the one whose candidate
    // list is open chosen.
    CPagedRows& Column(int nType) { return nType == POSITION_TYPE_WARRIOR ? m_warrior : m_civil; }
    CPetCandidateList* List(int nType) const {
        return nType == POSITION_TYPE_WARRIOR ? m_pWarriorList : m_pCivilList;
    }
    void ShowPage(int nType);
    void FillPanel(SPanel& panel, int nOrdinal, int nType);
    // Forgets the panel's holder and texts and hides all its controls.
    static void ResetPanel(SPanel& panel);
    void ShowBottomIcons();
    void ShowHint();
    int SelectPanel(int nSlot, int nType);
    void ClearSelection(int nType);
    void ShowSelection(int nType);
    void OnAppoint(int nType, int nSlot, int nMode);
    void OpenList(int nType, int nPosition);
    void OpenExpReturn();
    // The hover tips drawn every frame over the panels and bottom icons.
    void ShowFlyTip();
    void ShowSoulTip(const CYvCtrl& c);
    void ShowExpPanelTip(const CYvCtrl& c);
    void ShowExpReturnTip(const CYvCtrl& c);

    std::array<SPanel, PANELS> m_panels;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;
    CMyYvStatic m_staHint;
    CMyYvButton m_btnCivilHeader, m_btnWarriorHeader;
    CMyYvButton m_btnSoulIcon, m_btnExpIcon;
    std::array<CMyYvButton, 3> m_btnHidden;

    CPagedRows m_civil{PANELS_PER_COLUMN, {IDC_CIVIL_PREV, IDC_CIVIL_NEXT, IDC_CIVIL_PAGE}};
    CPagedRows m_warrior{PANELS_PER_COLUMN, {IDC_WARRIOR_PREV, IDC_WARRIOR_NEXT, IDC_WARRIOR_PAGE}};

    CPetCandidateList* m_pCivilList = nullptr;
    CPetCandidateList* m_pWarriorList = nullptr;
    CDlgPositionCondition* m_pConditions = nullptr;
    CDlgPetAppointAsk* m_pAsk = nullptr;
    CMyYvDialog* m_pExpReturn = nullptr;
};
